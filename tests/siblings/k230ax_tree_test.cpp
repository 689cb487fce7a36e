// The K230AX tables as the model-neutral tree: the sections of the head, signalling and optional
// settings, their nodes in order at every version, the values of flag bits, frequencies and the
// talker alias, and nothing of one import reaching the next.
#include <gtest/gtest.h>

#include <charconv>
#include <clocale>

#include "siblings/k230ax/k230ax.h"
#include "siblings/support/k230ax_world.h"

namespace k230r {
namespace {

using testing::ChildNames;
using testing::ChildNode;
using testing::DumpTree;
using testing::K230AXSettingsStream;
using testing::K230AXTag;
using testing::K230AXWorld;
using testing::RichK230AX;
using testing::SectionValue;
using testing::TopNode;

// Compared as a whole with the children of Option, so order, spelling and number of names all
// count. The names are the tree's own, including irregular ones such as bkpic and WanderPerod, and
// must not be tidied here alone.
const std::vector<std::string> kOptionNodes = {
    "Beep", "DSP", "KeyLock", "AutoPowerOff", "TOT", "Language", "StartDspSet", "Password", "Step", "SQL1", "SQL2",
    "PowerSave", "VOX", "VOX_Delay", "ScanType", "MicLevel", "PF1_S", "PF2_S", "PF3_S", "P1_S", "P2_S", "PF1_L",
    "PF2_L", "PF3_L", "P1_L", "P2_L", "RMV1", "RMV2", "STE_Type", "STE_Freq", "GroupTalkHold", "PersonTalkHold",
    "PreWave", "Preamble", "Work_FMCH", "FM_VFO", "Work_Zone1", "Work_Zone2", "FM_En", "Record_En", "FailAlarm",
    "MonType", "Lightness", "AutoBKLightTime", "Gps", "MsgRing", "FreqDis", "FmMon", "MainState", "SubMode", "TBST",
    "CallRing", "TmZone", "TalkTips", "OverVoice", "VoxHeadset", "Start_Char", "Password_Char", "Voice_Note",
    "SqOnVoice", "IdleWait", "MissCallFilter", "Boot_Sound", "TalkOverPoint", "MaxVol", "DigiStunKillEn",
    "RemoteMoniEn", "GpsReplyEn", "ContactOutSetEn", "Start_Char2", "PfLongTime", "VolNoteEn", "AutoRepeater",
    "DigiMoni", "AprsUpDate", "AprsTxFreq", "ManDownWait", "AnaHoldTime", "DateDisKind", "VfoScanFreq0",
    "VfoScanFreq1", "VfoScanFreq2", "VfoScanFreq3", "UhfAutoRep", "VhfAutoRep", "CurTalkPathHold", "PriZoneA",
    "PriZoneB", "EnSoundEffect", "MsgOacsuSet", "DigiMoniCc", "DigiMoniId", "DigiMoniSlot", "LastCallDis",
    "EarMaxVol", "GpsTextUsed", "RecordDelay", "CallModeDisKind", "BlueToothOn", "MicInBlueTooth", "SpkInBlueTooth",
    "WtRecordNote", "MeasurePeriod", "BhtMicGain", "BhtSpkGain", "ChanNumDisKind", "MenuDisWorkContact",
    "WanderPerod", "ForcedLock", "CallSignRedDis", "DisUnitSet", "Knob_Lock", "Keyboard_Lock", "SideKey_Lock",
    "WorkCharDisColour", "WorkBackPic", "WanderEffectWait", "TxLastCallDis", "SmsFormat", "KeyVoiceSet",
    "AutoRepeaterB", "AutoRepFreq0", "AutoRepFreq1", "AutoRepFreq2", "AutoRepFreq3", "BookOwnId", "AprsDistanceDis",
    "StartChUse", "StartZone1", "StartZone2", "StartCurChan1", "StartCurChan2", "MenuLowPower", "BsModeCheck",
    "TimeBsCheck", "BsCheckTimes", "FixRomanStartOp", "TxDimWait", "DiviDisEn", "LastHeardChanSet", "ChanNameColour",
    "OutRepNote", "RxDimWait", "TimeRoamOn", "CurRoamZone", "RoamEffectChanDis", "FixTimeMute", "ComVersion", "bkpic",
    "SctTxTalkAliasEn", "SctTxTalkAliasKind", "SctRxTalkAliasDis", "SctTalkAliasForm", "ExTxTalkAliasName",
};

// The shortest text that reads back as the number.
std::string Shortest(double v) {
    // to_chars writes no terminating NUL, so the string is built from the start and the returned
    // end pointer. It also ignores the locale, and 32 characters are enough for the shortest form
    // of any double.
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
}

// Converts tables directly, without touching a file; the tests mostly pass it the result of a
// round trip, so that it sees what a file of the given version really delivers.
StandardTree TreeOf(const K230AXTables& t) {
    StandardTree tree;
    K230AX_Data_TO_Standard(t, tree);
    return tree;
}

// Counts only the direct children of a top-level section with the given name; nodes of the same
// name deeper down are not included.
std::size_t CountChildren(const StandardTree& tree, std::string_view section, std::string_view name) {
    std::size_t n = 0;
    for (const auto& child : ChildNames(tree, TopNode(tree, section))) n += child == name ? 1 : 0;
    return n;
}

TEST(K230AXTree, TheSectionsAndEveryOptionNodeInOrderAtEveryVersion) {
    K230AXWorld w;
    for (int version = 1231; version <= 1298; ++version) {
        SCOPED_TRACE(version);
        // The contents are written at the version and read back, so fields that an older layout
        // lacks have the values the reader gives them. The nodes must be there all the same, in
        // the same order.
        const auto read = w.RoundTrip(*RichK230AX(static_cast<std::uint32_t>(version)), version);
        const auto tree = TreeOf(*read);
        std::vector<std::string> top;
        // Node 0 is the first top-level node, and Next answers with a negative number after the
        // last one.
        for (Long n = 0; n >= 0; n = tree.Next(n)) top.emplace_back(tree.Name(n));
        EXPECT_EQ(top, (std::vector<std::string>{"Model",        "Band",           "Version",    "5Tone",
                                                 "DTMF",         "2Tone",          "Option",     "Alert",
                                                 "OneKey",       "Channel",        "Person",     "Zones",
                                                 "Scans",        "CBs",            "Contacts",   "RX_Contacts",
                                                 "PreSMSs",      "FMDadas",        "GCall_List", "EMG_Codes",
                                                 "AutoRepFreqs", "Tone2_Decodes",  "Opt_ToneTip", "GpsExampleText",
                                                 "Wander_CHs",   "RomaZones",      "APRS"}));
        EXPECT_EQ(ChildNames(tree, TopNode(tree, "Option")), kOptionNodes);
    }
}

TEST(K230AXTree, EveryEntryOfTheFixedListsWhateverTheCounts) {
    K230AXWorld w;
    // Starts from rich contents and clears only the lists under test, so the rest of the file is
    // still filled.
    auto empty = RichK230AX(3);
    auto& f = empty->FiveTone;
    f.InfoCode.fill(FiveToneInfoCodeData{});
    for (auto& e : f.Info) e.Valid = 0;
    for (auto& e : empty->Dtmf.EncInfo) e.Length = 0;
    for (auto& e : empty->TwoTone.Inf) e.Valid = 0;
    const auto rich = RichK230AX(4);
    // The same counts are asked of cleared and of filled lists: the tree gives 16, 100, 16 and 24
    // entries even where the file holds fewer of them.
    for (const auto* content : {empty.get(), rich.get()}) {
        const auto tree = TreeOf(*w.RoundTrip(*content, 1298));
        EXPECT_EQ(CountChildren(tree, "5Tone", "InfoCode"), 16U);
        EXPECT_EQ(CountChildren(tree, "5Tone", "Info"), 100U);
        EXPECT_EQ(CountChildren(tree, "DTMF", "EncInfo"), 16U);
        EXPECT_EQ(CountChildren(tree, "2Tone", "Inf"), 24U);
        const Long defineTs = ChildNode(tree, TopNode(tree, "5Tone"), "DefineTS");
        EXPECT_EQ(ChildNames(tree, defineTs), std::vector<std::string>(16, "Code"));
    }
    // With no DTMF code in the file every code is of length 0.
    const auto tree = TreeOf(*w.RoundTrip(*empty, 1298));
    // Checks each EncInfo node and not just the first, as a missing entry must still say length 0
    // and not show some earlier value.
    for (Long n = tree.FirstChild(TopNode(tree, "DTMF")); n >= 0; n = tree.Next(n)) {
        if (tree.Name(n) == "EncInfo") EXPECT_EQ(Utf16ToUtf8(tree.Value(ChildNode(tree, n, "Length"))), "0");
    }
}

TEST(K230AXTree, HeadAndTwoToneValues) {
    K230AXWorld w;
    auto content = RichK230AX(5);
    // Code 16 is outside the band table, as in the open test; here it shows as an empty Band
    // value, while the node itself remains.
    content->Header.BandCode = 16;
    auto& inf = content->TwoTone.Inf[2];
    inf.Valid = 1;
    // Tones are stored in tenths, low byte first: 1023.5 becomes 10235, or 27FB in hexadecimal,
    // and 30 becomes 300, or 012C. The two values cover a fraction and a whole number, which must
    // come out without a decimal part.
    inf.FirstTone = 1023.5;  // stored FB 27
    inf.SecondTone = 30;     // stored 2C 01
    const auto tree = TreeOf(*w.RoundTrip(*content, 1298));
    EXPECT_EQ(Utf16ToUtf8(tree.Value(TopNode(tree, "Model"))), "K230AX");
    EXPECT_EQ(Utf16ToUtf8(tree.Value(TopNode(tree, "Band"))), "");
    EXPECT_EQ(Utf16ToUtf8(tree.Value(TopNode(tree, "Version"))), "V102");
    Long third = -1;
    for (Long n = tree.FirstChild(TopNode(tree, "2Tone")); n >= 0; n = tree.Next(n)) {
        // The value of an Inf node counts from one, so the entry at index 2 is found under 3.
        if (tree.Name(n) == "Inf" && tree.Value(n) == u"3") third = n;
    }
    // Stops here if the entry was not found, since the lookups below need a real node.
    ASSERT_GE(third, 0);
    EXPECT_EQ(Utf16ToUtf8(tree.Value(ChildNode(tree, third, "FirstTone"))), "1023.5");
    EXPECT_EQ(Utf16ToUtf8(tree.Value(ChildNode(tree, third, "SecondTone"))), "30");
    EXPECT_EQ(Utf16ToUtf8(tree.Value(ChildNode(tree, third, "Valid"))), "1");
    EXPECT_EQ(SectionValue(tree, "2Tone", "Decode_FirstTone"), "0");
}

TEST(K230AXTree, FlagBitsFrequenciesAndFieldsInNoFile) {
    K230AXWorld w;
    struct Case {
        Byte lockDisplay, callMsg;
        std::vector<std::pair<const char*, const char*>> nodes;
    };
    // In the first byte each flag has one bit, from bit 0 for ForcedLock to bit 7 for WorkBackPic:
    // A5 has bits 0, 2, 5 and 7 set. In the second, bit 0 is TxLastCallDis, bit 1 is SmsFormat and
    // the upper four bits are KeyVoiceSet, so 7E gives 0, 1 and 7.
    const Case cases[] = {
        {0xA5, 0x7E,
         {{"ForcedLock", "1"}, {"CallSignRedDis", "0"}, {"DisUnitSet", "1"}, {"Knob_Lock", "0"},
          {"Keyboard_Lock", "0"}, {"SideKey_Lock", "1"}, {"WorkCharDisColour", "0"}, {"WorkBackPic", "1"},
          {"TxLastCallDis", "0"}, {"SmsFormat", "1"}, {"KeyVoiceSet", "7"}}},
        // Bits 2 and 3 of the call and message flags have no node.
        {0x00, 0x0C, {{"TxLastCallDis", "0"}, {"SmsFormat", "0"}, {"KeyVoiceSet", "0"}}},
        {0xFF, 0xF3, {{"WorkBackPic", "1"}, {"TxLastCallDis", "1"}, {"SmsFormat", "1"}, {"KeyVoiceSet", "15"}}},
    };
    for (const auto& c : cases) {
        auto content = RichK230AX(c.lockDisplay);
        content->Optional.LockDisplayFlags = c.lockDisplay;
        content->Optional.CallMsgFlags = c.callMsg;
        content->Optional.AprsUpDate = 3;  // never read from a file, whatever the tables held
        content->Optional.AprsTxFreq = 438.5;
        auto stream = K230AXSettingsStream(*content, 1298, w.ansi);
        // Two scan frequencies as stored bytes: 14 452 500 and the lowest four-byte number.
        auto& bytes = stream.bytes();
        // The bytes are replaced in the finished stream, which allows stored values to be tested
        // directly, without passing through the writer's own conversion.
        const std::size_t at = stream.At("VfoScanFreq");
        const Byte stored[] = {0x14, 0x87, 0xDC, 0x00, 0x00, 0x00, 0x00, 0x80};
        std::copy(std::begin(stored), std::end(stored), bytes.begin() + static_cast<long>(at));
        // Read into new tables, so the APRS values set in the contents above cannot reach the tree
        // except through the file.
        auto t = std::make_unique<K230AXTables>();
        ASSERT_TRUE(w.Read(bytes, 1298, *t));
        const auto tree = TreeOf(*t);
        for (const auto& [name, value] : c.nodes) EXPECT_EQ(SectionValue(tree, "Option", name), value) << name;
        EXPECT_EQ(SectionValue(tree, "Option", "AprsUpDate"), "0");
        EXPECT_EQ(SectionValue(tree, "Option", "AprsTxFreq"), "0");
        // The stored number is a signed count of hundred-thousandths: 14452500 gives 144.525. The
        // lowest number, -2147483648, gives -21474.83648, which the tree shows shortened to
        // -21474.84.
        EXPECT_EQ(SectionValue(tree, "Option", "VfoScanFreq0"), "144.525");
        EXPECT_EQ(SectionValue(tree, "Option", "VfoScanFreq1"), "-21474.84");
    }
}

TEST(K230AXTree, RepeaterLimitsOfOlderFilesAreTheWorkingLimitsAndAnUnsetOneHasNoNode) {
    K230AXWorld w;
    // These are copies of both limit arrays, needed to put the configuration back after the part
    // below that unsets them.
    const auto low = w.cfg.RxFreqLow, high = w.cfg.RxFreqHigh;
    const auto content = RichK230AX(8);
    // The working band is a single one: both band parts alike.
    ASSERT_EQ(low[0], low[1]);
    ASSERT_EQ(high[0], high[1]);
    auto tree = TreeOf(*w.RoundTrip(*content, 1240));
    EXPECT_EQ(SectionValue(tree, "Option", "AutoRepFreq0"), Shortest(low[1]));
    EXPECT_EQ(SectionValue(tree, "Option", "AutoRepFreq1"), Shortest(high[1]));
    EXPECT_EQ(SectionValue(tree, "Option", "AutoRepFreq2"), Shortest(low[0]));
    EXPECT_EQ(SectionValue(tree, "Option", "AutoRepFreq3"), Shortest(high[0]));
    // Before any band was parsed.
    w.cfg.RxFreqLow[1] = w.cfg.RxFreqHigh[1] = Configuration::kUnsetLimit;
    tree = TreeOf(*w.RoundTrip(*content, 1240));
    // The limits are put back before the V1241 round trip, so that the last check runs with an
    // ordinary working band.
    w.cfg.RxFreqLow = low;
    w.cfg.RxFreqHigh = high;
    // The text "(none)" is how a node that does not exist is reported, which differs from a node
    // whose value is empty or 0.
    EXPECT_EQ(SectionValue(tree, "Option", "AutoRepFreq0"), "(none)");
    EXPECT_EQ(SectionValue(tree, "Option", "AutoRepFreq1"), "(none)");
    EXPECT_EQ(SectionValue(tree, "Option", "AutoRepFreq2"), Shortest(low[0]));
    EXPECT_EQ(SectionValue(tree, "Option", "AutoRepeaterB"), "0");
    // From V1241 the file's own.
    tree = TreeOf(*w.RoundTrip(*content, 1241));
    // At V1241 the limit is stored in the file, so the expected value comes from the contents and
    // no longer from the configuration.
    EXPECT_EQ(SectionValue(tree, "Option", "AutoRepFreq3"), Shortest(content->OptionalEx.AutoRepFreq3));
}

TEST(K230AXTree, TextsTrimmedButTheTalkerAliasWhole) {
    K230AXWorld w;
    auto content = RichK230AX(9);
    SetFixedText(content->Optional.Start_Char, "HELLO");
    SetFixedText(content->Optional.Password_Char, "12345678");
    struct Case {
        int version;
        std::u16string alias, expected;
    };
    // Exactly 27 characters, the full width of the alias, so there is no room for a terminator or
    // padding.
    const std::u16string full = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ1";
    // Each expected alias is 27 characters long. ABC gives 3 letters, a NUL and 23 spaces. At
    // V1253 the alias set in the contents does not arrive, and the result is a NUL and 26 spaces.
    // The NUL is built by count because a literal would end at it.
    const Case cases[] = {
        {1298, full, full},
        {1298, u"ABC", u"ABC" + std::u16string(1, u'\0') + std::u16string(23, u' ')},
        {1253, u"ABC", std::u16string(1, u'\0') + std::u16string(26, u' ')},
    };
    for (const auto& c : cases) {
        SetFixedText(content->TalkerAlias.ExTxTalkAliasName, c.alias);
        const auto tree = TreeOf(*w.RoundTrip(*content, c.version));
        // Compared as the raw UTF-16 value, so the NUL and the trailing spaces count; the two
        // texts below must come out without any padding.
        EXPECT_EQ(tree.Value(ChildNode(tree, TopNode(tree, "Option"), "ExTxTalkAliasName")), c.expected);
        EXPECT_EQ(SectionValue(tree, "Option", "Start_Char"), "HELLO");
        EXPECT_EQ(SectionValue(tree, "Option", "Password_Char"), "12345678");
    }
}

TEST(K230AXTree, NothingOfOneImportReachesTheNext) {
    K230AXWorld w;
    // The first file: a start code, an encode start code and DTMF code 3.
    auto first = RichK230AX(21);
    // The first file is given values that are easy to recognise in a dump, at places that the
    // second one clears.
    first->FiveTone.InfoStart.ToneCount = 2;
    SetFixedText(first->FiveTone.InfoStart.Tones, "12");
    first->FiveTone.InfoStart.ToneSet = first->FiveTone.InfoStart.ToneLong = 7;
    first->Dtmf.EncStart.Length = 4;
    SetFixedText(first->Dtmf.EncStart.Code, "D9C8");
    first->Dtmf.EncInfo[3].Length = 2;
    SetFixedText(first->Dtmf.EncInfo[3].Code, "45");
    first->FiveTone.Info[5].Valid = 1;
    SetFixedText(first->FiveTone.Info[5].ToneShow, "SHOW");
    // The second: none of them.
    auto second = RichK230AX(22);
    // The same places are cleared explicitly, because the rich contents might fill them for this
    // seed as well.
    second->FiveTone.InfoStart = FiveToneIdData{};
    second->Dtmf.EncStart = DtmfCodeData{};
    second->Dtmf.EncInfo[3] = DtmfCodeData{};
    second->FiveTone.Info[5] = FiveToneIdData{6, 0, 0, 0, 0, 70};
    // Each call makes new tables and a new tree, so anything carried over could only live outside
    // them, for example in static data or in the shared configuration.
    const auto import = [&](const K230AXTables& content) {
        const auto tables = NewK230AXTables();
        auto bytes = K230AXSettingsStream(content, 1298, w.ansi).bytes();
        BodyStream in(bytes, K230AXTag(1298), w.ansi);
        ImportNotes notes;
        tables->ReadBody(in, w.cfg, notes);
        StandardTree tree;
        tables->ToStandard(tree);
        return DumpTree(tree);
    };
    // The second file is imported before the first to get a result with no earlier import in this
    // test, and again afterwards; the two dumps must be identical.
    const std::string alone = import(*second);
    import(*first);
    const std::string after = import(*second);
    EXPECT_EQ(after, alone);
    // These checks make sure that the reference dump itself is free of the first file's texts;
    // otherwise two equally spoiled dumps would still compare as equal.
    EXPECT_EQ(alone.find("SHOW"), std::string::npos);
    EXPECT_EQ(alone.find("=D9C8\n"), std::string::npos);
}

TEST(K230AXTree, TheSameTreeUnderADecimalCommaLocale) {
    K230AXWorld w;
    const auto content = RichK230AX(31);
    const std::string plain = DumpTree(TreeOf(*w.RoundTrip(*content, 1298)));
    // The name is copied into a string at once, because the pointer returned by setlocale may no
    // longer be valid after the next call.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // A null result leaves the locale as it was, so the test can be skipped here without putting
    // anything back.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale installed";
    // The whole round trip is repeated under the other locale, so writing, reading and the
    // formatting of the tree are all exercised with a decimal comma in force.
    const std::string german = DumpTree(TreeOf(*w.RoundTrip(*content, 1298)));
    // The locale belongs to the whole process, so it is restored before the checks and before
    // other tests can run.
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(german, plain);
    // At least one decimal point must occur in the dump, or the comparison above would say nothing
    // about number formatting.
    EXPECT_NE(plain.find('.'), std::string::npos);
}

}  // namespace
}  // namespace k230r
