// The K230AX data file's checks and the first blocks of its body: the head, 5-tone, DTMF, 2-tone
// and the optional settings with their tail, read at every version tag, the fields each version
// added, and the bytes that make no body.
#include <gtest/gtest.h>

#include <functional>

#include "siblings/k230ax/k230ax.h"
#include "siblings/support/k230ax_world.h"

namespace k230r {
namespace {

using testing::K230AXModel;
using testing::K230AXSettingsStream;
using testing::K230AXTag;
using testing::K230AXWorld;
using testing::RichK230AX;

// Copies raw code units, so embedded NULs survive. Units beyond N are dropped, and missing ones
// stay 0 because the text is value-initialised.
template <std::size_t N>
FixedText<N> Units(std::u16string_view units) {
    FixedText<N> t{};
    for (std::size_t i = 0; i < N && i < units.size(); ++i) t.units[i] = units[i];
    return t;
}

// Result 0 accepts the header, 1 means another model and 2 another version. Both comparisons
// respect case: "k230ax" gives 1 and "v100" gives 2.
TEST(K230AXChecks, TheHeaderIsTheModelTrimmedWithOneOfItsVersions) {
    struct Case {
        std::u16string model;
        std::u16string version;
        int expected;
    };
    // The two models with embedded NULs are given their length of 8, because a plain literal would
    // end at the first NUL. "K230AX\0X" still passes, so the model ends at the NUL and the X
    // behind it does not count.
    const Case cases[] = {
        {u"K230AX  ", u"V100", 0},
        {u"K230AX  ", u"V101", 0},
        {u"K230AX  ", u"V102", 0},
        {std::u16string(u"K230AX\0\0", 8), u"V101", 0},
        {std::u16string(u"K230AX\0X", 8), u"V102", 0},
        {u"K230AX  ", u"V103", 2},
        {u"K230AX  ", u"v100", 2},
        {u"K230AXV2", u"V100", 1},
        {u"k230ax  ", u"V100", 1},
        {u"K410AX  ", u"V100", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.model) + "/" + Utf16ToUtf8(c.version));
        EXPECT_EQ(CheckFileHeader_K230AX(Units<8>(c.model), Units<4>(c.version)), c.expected);
    }
}

// Two kinds of refusal are kept apart. A well-formed tag outside the range gives 3 and one message
// with the newest and the opened version; a tag that is not V and digits gives 1 without a
// message.
TEST(K230AXChecks, TheVersionTagIsOneOfV1231ToV1298AndAnyOtherNumberIsRefusedWithOneMessage) {
    ScriptedNotifier notifier;
    for (int version = 1231; version <= 1298; ++version) {
        EXPECT_EQ(IsFileData_Ver_K230AX(K230AXTag(version), notifier), 0) << version;
    }
    EXPECT_TRUE(notifier.shown().empty());
    // V1230 and V1299 lie directly beside the accepted range and fix both of its ends.
    for (const char* tag : {"V1220", "V1230", "V1299", "V1000"}) {
        notifier.clear();
        EXPECT_EQ(IsFileData_Ver_K230AX(tag, notifier), 3) << tag;
        ASSERT_EQ(notifier.shown().size(), 1U) << tag;
        EXPECT_EQ(notifier.shown()[0].text,
                  std::string("IsFileData_Ver_Error!\r\nSoft FileVersion:V1298\r\nOpen FileVersion:") + tag);
    }
    notifier.clear();
    // These fail on form: a wrong first letter, a letter among the digits, no text at all, and a V
    // with no number. The notifier was cleared just before, so the empty list checked next covers
    // all four.
    for (const char* tag : {"X1250", "V12a0", "", "V"}) EXPECT_EQ(IsFileData_Ver_K230AX(tag, notifier), 1) << tag;
    EXPECT_TRUE(notifier.shown().empty());
}

TEST(K230AXChecks, BandAndKeyNames) {
    const char* const bands[] = {
        "UHF{400 - 480 MHz} VHF{136 - 174 MHz}",
        "UHF{400 - 480 MHz} VHF{144 - 146 MHz}",
        "UHF{430 - 440 MHz} VHF{136 - 174 MHz}",
        "UHF{430 - 440 MHz} VHF{144 - 146 MHz}",
        "UHF{440 - 480 MHz} VHF{136 - 174 MHz}",
        "UHF{440 - 480 MHz} VHF{144 - 146 MHz}",
        "UHF{446 - 447 MHz} VHF{136 - 174 MHz}",
        "UHF{446 - 447 MHz} VHF{144 - 146 MHz}",
        "UHF{400 - 470 MHz} VHF{136 - 174 MHz}",
        "UHF{430 - 432 MHz} VHF{144 - 146 MHz}",
        "UHF{Rx(400 - 480 MHz) Tx(420 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}",
        "UHF{400 - 520 MHz} VHF{136 - 174 MHz}",
        "UHF{400 - 490 MHz} VHF{136 - 174 MHz}",
        "UHF{403 - 470 MHz} VHF{136 - 174 MHz}",
        "UHF{400 - 520 MHz} MHF{220 - 225 MHz} VHF{136 - 174 MHz}",
        "UHF{420 - 450 MHz} VHF{144 - 148 MHz}",
    };
    for (Integer code = 0; code < 16; ++code) EXPECT_EQ(Get_K230AX_Band_Text(code), bands[code]) << code;
    // A code outside 0 to 15 must give an empty text instead of reaching beyond the table; both
    // directions are tried, as the codes are signed.
    for (Integer code : {-1, 16, 255, -32768}) EXPECT_EQ(Get_K230AX_Band_Text(code), "") << code;
    // Keys 0 to 4 are the _S names and 5 to 9 the same five with _L, so a key and its counterpart
    // are 5 apart.
    const char* const keys[] = {"PF1_S", "PF2_S", "PF3_S", "P1_S", "P2_S", "PF1_L", "PF2_L", "PF3_L", "P1_L", "P2_L"};
    for (Long key = 0; key < 10; ++key) EXPECT_EQ(Get_K230AX_Key_Name(key), keys[key]) << key;
    for (Long key : {-1, 10}) EXPECT_EQ(Get_K230AX_Key_Name(key), "") << key;
}

TEST(K230AXChecks, PresetsOfTheLists) {
    std::array<OneKeyEntryData, 18> keys{};
    for (int i = 0; i < 18; ++i) InitOneKeyEntries_K230AX(keys[static_cast<std::size_t>(i)], i);
    // Written out in full instead of computed, so the wrap after 13 is checked against plain
    // numbers: entry 13 starts again at 1 and entry 17 has 5.
    const int menus[18] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 2, 3, 4, 5};
    for (int i = 0; i < 18; ++i) {
        const auto& k = keys[static_cast<std::size_t>(i)];
        EXPECT_EQ(std::tuple(k.Kind, k.MenuType, k.CallAttr, k.CallList, k.CallKind, k.Content_ID),
                  std::tuple(1, menus[i], 1, 0, 0, 0))
            << i;
    }
    EncryptionCodeData code{};
    InitEMG_Code1List_K230AX(code, 5);
    EXPECT_EQ(std::pair(code.Code_N, code.Code_E), std::pair(Long{65535}, Long{65535}));
    // The offset starts at 7 and the ID below starts filled in, so the checks prove that the
    // preset functions overwrite old values. Starting from zeros they would pass even if the
    // functions did nothing.
    Double offset = 7;
    InitAutoRepFreqList_K230AX(offset, 9);
    EXPECT_EQ(offset, 0);
    FiveToneInfoCodeData id{};
    id.ToneCount = 3;
    SetFixedText(id.Tones, "123");
    Init5ToneIdList_K230AX(id, 0);
    EXPECT_EQ(id, FiveToneInfoCodeData{});
}

// Distinct receive limits for the repeater limits of files before V1241 (part 1's, then part 0's).
struct LimitsWorld : K230AXWorld {
    // The old limits are saved in the initialiser list, before the body changes them; saving them
    // afterwards would keep the test's own numbers. The base class is constructed first, so cfg is
    // ready by then.
    LimitsWorld() : low(cfg.RxFreqLow), high(cfg.RxFreqHigh) {
        // Index 0 is the 400 to 480 part and index 1 the 136 to 174 part. The four set limits all
        // differ, so mixing up parts or ends changes a result: AutoRepFreq0 to AutoRepFreq3 become
        // 136, 174, 400 and 480.
        cfg.RxFreqLow = {400.0, 136.0, Configuration::kUnsetLimit};
        cfg.RxFreqHigh = {480.0, 174.0, Configuration::kUnsetLimit};
    }
    // Puts the saved limits back, so the changed ones last only as long as this world.
    ~LimitsWorld() {
        cfg.RxFreqLow = low;
        cfg.RxFreqHigh = high;
    }
    std::array<Double, 3> low, high;
};

// The version is also the number passed to RichK230AX, so the content is built anew for each of
// the 68 tags. The expected tables come from the same content and version, with cfg supplying the
// limits that old bodies lack.
TEST(K230AXBody, EveryVersionTagReadsRichSettingsToTheirLastByte) {
    LimitsWorld w;
    for (int version = 1231; version <= 1298; ++version) {
        SCOPED_TRACE(version);
        const auto content = RichK230AX(static_cast<std::uint32_t>(version));
        const auto read = w.RoundTrip(*content, version);
        EXPECT_EQ(testing::K230AXDifference(*read, *testing::ExpectedK230AX(*content, version, w.cfg)), "");
    }
    // Checked once after the loop: no message may have been shown during any of the reads.
    EXPECT_TRUE(w.notifier.shown().empty());
}

// A field that a version brought: read from that version on, at its fixed value before.
struct Gate {
    // A label for the trace of a failed case; it plays no part in the lookup.
    std::string field;
    int since;
    std::function<void(K230AXTables&)> set;  // a value the fixed one is not
    // Returns a double so that bytes, text lengths and frequencies fit in one table. Texts are
    // therefore compared by trimmed length alone, not by their characters.
    std::function<double(const K230AXTables&)> get;
    // What a read of version since - 1 must give. The value stored by set has to differ from it,
    // or the gate could not tell the two versions apart.
    double absent;
};

// The table has three sources: rows written by hand, the single bytes of the first optional part,
// and the tail bytes taken from the model's own table. A byte added to that table is tested
// without a change here.
std::vector<Gate> Gates() {
    using OX = K230AXOptionalSettingsEx;
    // Some fixed values are not zero. ContactsPacked is 1 before V1253, so it is set to 0.
    // UncodeTones2 is measured by length: seven tones go in, and an older version gives back six.
    // The fixed values of AutoRepFreq0 to AutoRepFreq3 are LimitsWorld's limits, so these rows
    // fail in a plain K230AXWorld.
    std::vector<Gate> gates = {
        {"ContactsPacked", 1253, [](auto& t) { t.Header.ContactsPacked = 0; },
         [](auto& t) { return t.Header.ContactsPacked; }, 1},
        {"UncodeTones2 (7th tone)", 1239, [](auto& t) { SetFixedText(t.FiveTone.UncodeTones2, "1234567"); },
         [](auto& t) { return TrimFixedView(t.FiveTone.UncodeTones2).size(); }, 6},
        {"FiveToneExtra1", 1283, [](auto& t) { t.FiveTone.FiveToneExtra1 = 9; },
         [](auto& t) { return t.FiveTone.FiveToneExtra1; }, 0},
        {"FiveToneExtra2", 1294, [](auto& t) { t.FiveTone.FiveToneExtra2 = 9; },
         [](auto& t) { return t.FiveTone.FiveToneExtra2; }, 0},
        {"SctTalkAliasForm", 1254, [](auto& t) { t.TalkerAlias.SctTalkAliasForm = 9; },
         [](auto& t) { return t.TalkerAlias.SctTalkAliasForm; }, 0},
        {"ExTxTalkAliasName", 1254, [](auto& t) { SetFixedText(t.TalkerAlias.ExTxTalkAliasName, "ALIAS"); },
         [](auto& t) { return TrimFixedView(t.TalkerAlias.ExTxTalkAliasName).size(); }, 0},
        {"AutoRepFreq0", 1241, [](auto& t) { t.OptionalEx.AutoRepFreq0 = 145.5; },
         [](auto& t) { return t.OptionalEx.AutoRepFreq0; }, 136.0},
        {"AutoRepFreq1", 1241, [](auto& t) { t.OptionalEx.AutoRepFreq1 = 145.5; },
         [](auto& t) { return t.OptionalEx.AutoRepFreq1; }, 174.0},
        {"AutoRepFreq2", 1241, [](auto& t) { t.OptionalEx.AutoRepFreq2 = 445.5; },
         [](auto& t) { return t.OptionalEx.AutoRepFreq2; }, 400.0},
        {"AutoRepFreq3", 1241, [](auto& t) { t.OptionalEx.AutoRepFreq3 = 445.5; },
         [](auto& t) { return t.OptionalEx.AutoRepFreq3; }, 480.0},
        {"AutoRepFreq7", 1267, [](auto& t) { t.OptionalEx.AutoRepFreq7 = 445.5; },
         [](auto& t) { return t.OptionalEx.AutoRepFreq7; }, 0},
    };
    // The first part's groups.
    using OP = K230AXOptionalSettings;
    const std::pair<Byte OP::*, int> first[] = {
        {&OP::BlueToothOn, 1232},   {&OP::WtRecordNote, 1232},       {&OP::MeasurePeriod, 1235},
        {&OP::BhtMicGain, 1236},    {&OP::WanderPerod, 1236},        {&OP::LockDisplayFlags, 1237},
        {&OP::WanderEffectWait, 1237}, {&OP::CallMsgFlags, 1238},
    };
    for (const auto& entry : first) {
        Byte OP::* field = entry.first;
        const int since = entry.second;
        // The lambdas live on in the returned vector, after the loop variables are gone, so they
        // capture the member pointer by value. MeasurePeriod is the one field of this group whose
        // fixed value is 5 instead of 0.
        gates.push_back({"optional byte of V" + std::to_string(since), since,
                         [field](auto& t) { t.Optional.*field = 9; }, [field](auto& t) { return t.Optional.*field; },
                         field == &OP::MeasurePeriod ? 5.0 : 0.0});
    }
    // Every byte of the tail.
    for (const auto& row : K230AXModel::kTail) {
        // A row without a byte member gives the pointer below nothing to refer to, so it makes no
        // gate here.
        if (row.byte == nullptr) continue;
        Byte OX::* field = row.byte;
        gates.push_back({"tail byte of V" + std::to_string(row.since), row.since,
                         [field](auto& t) { t.OptionalEx.*field = 9; },
                         [field](auto& t) { return t.OptionalEx.*field; }, static_cast<double>(row.absent)});
    }
    return gates;
}

TEST(K230AXBody, EachFieldArrivesFromTheVersionThatBroughtItAndHasItsFixedValueBefore) {
    LimitsWorld w;
    for (const auto& gate : Gates()) {
        SCOPED_TRACE(gate.field);
        auto content = RichK230AX(static_cast<std::uint32_t>(gate.since));
        gate.set(*content);
        const double present = gate.get(*content);
        // Stops a gate whose test value equals its fixed value. For a tail row whose fixed value
        // was 9, for example, both reads would give 9 and the check below would mean nothing.
        ASSERT_NE(present, gate.absent);
        // The pair closest to the change is enough: a field of V1253 is read at V1252, where the
        // fixed value must appear, and at V1253, where the content's value must. The lowest
        // version accepted is V1231, so a gate cannot be earlier than V1232.
        for (const int version : {gate.since - 1, gate.since}) {
            const auto read = w.RoundTrip(*content, version);
            EXPECT_EQ(gate.get(*read), version < gate.since ? gate.absent : present) << version;
        }
    }
}

// The oldest body is read into fresh tables, so each value checked here is one the reader supplied
// or the tables began with, not one carried over from richer content.
TEST(K230AXBody, AV1231BodyHasNoTailAndTheFixedValuesOfEverythingLater) {
    LimitsWorld w;
    const auto content = RichK230AX(1231);
    auto stream = K230AXSettingsStream(*content, 1231, w.ansi);
    // The mark of the tail falls on the end of the body, which means that not one byte was written
    // for it.
    EXPECT_EQ(stream.At("optional tail"), stream.size());
    auto fresh = std::make_unique<K230AXTables>();
    auto& t = *fresh;
    ASSERT_TRUE(w.Read(stream.bytes(), 1231, t));
    EXPECT_EQ(t.Optional.MeasurePeriod, 5);
    EXPECT_EQ(t.Optional.BlueToothOn, 0);
    EXPECT_EQ(t.Optional.CallMsgFlags, 0);
    EXPECT_EQ(t.OptionalEx.StartCurChan1, 250);
    EXPECT_EQ(t.OptionalEx.StartCurChan2, 250);
    EXPECT_EQ(t.OptionalEx.ComVersion, 0);
    EXPECT_EQ(std::tuple(t.OptionalEx.AutoRepFreq0, t.OptionalEx.AutoRepFreq1, t.OptionalEx.AutoRepFreq2,
                         t.OptionalEx.AutoRepFreq3),
              std::tuple(136.0, 174.0, 400.0, 480.0));
    // The raw units are compared, because a trimmed view would hide the difference between this
    // and 27 NULs or 27 spaces. The absent name is one NUL followed by 26 spaces.
    EXPECT_EQ(t.TalkerAlias.ExTxTalkAliasName.view(), std::u16string(1, u'\0') + std::u16string(26, u' '));
    EXPECT_EQ(t.Header.ContactsPacked, 1);
}

TEST(K230AXBody, AStartCodeOfNoTonesAndACodeOfLengthZeroTakeOneByteEach) {
    K230AXWorld w;
    auto content = RichK230AX(7);
    auto& f = content->FiveTone;
    // The start code stays empty while the end code has two tones, and among the DTMF codes Kill
    // alone has a length. The filled codes show that the reader is still in step after the
    // one-byte ones.
    f.InfoStart = f.InfoEnd = FiveToneIdData{};
    f.InfoEnd.ToneCount = 2;
    SetFixedText(f.InfoEnd.Tones, "12");
    f.InfoEnd.ToneLong = 9;
    auto& d = content->Dtmf;
    d.EncStart = d.EncEnd = d.Kill = d.Stun = DtmfCodeData{};
    d.Kill.Length = 3;
    SetFixedText(d.Kill.Code, "123");
    const auto stream = K230AXSettingsStream(*content, 1298, w.ansi);
    // The distance between the two marks is the size of the empty start code: its zero count and
    // nothing else.
    EXPECT_EQ(stream.At("InfoEnd") - stream.At("InfoStart"), 1U);
    const auto read = w.RoundTrip(*content, 1298);
    EXPECT_EQ(read->FiveTone.InfoStart, FiveToneIdData{});
    EXPECT_EQ(read->FiveTone.InfoEnd, f.InfoEnd);
    EXPECT_EQ(read->Dtmf.EncStart, DtmfCodeData{});
    EXPECT_EQ(read->Dtmf.Kill, d.Kill);
    EXPECT_EQ(read->Dtmf.Stun, DtmfCodeData{});
}

TEST(K230AXBody, AnEntryNumberOutsideItsListFailsWithOneMessage) {
    K230AXWorld w;
    auto content = RichK230AX(11);
    // One entry at least in every list, the first slot.
    content->FiveTone.InfoCode[0].ToneCount = 1;
    content->FiveTone.Info[0].Valid = 1;
    content->Dtmf.EncInfo[0].Length = 1;
    content->TwoTone.Inf[0].Valid = 1;
    auto stream = K230AXSettingsStream(*content, 1298, w.ansi);
    struct Case {
        const char* list;
        Byte bad;
    };
    // The lists do not count alike. 5-tone IDs run from 1 to 16, 5-tone codes from 1 to 100 and
    // 2-tone codes from 1 to 24, so 0 is bad for them; DTMF codes run from 0 to 15, so 0 is good
    // and 16 is the first bad number.
    for (const auto& c : {Case{"5-tone IDs", 0}, Case{"5-tone IDs", 17}, Case{"5-tone codes", 0},
                          Case{"5-tone codes", 101}, Case{"DTMF codes", 16}, Case{"2-tone codes", 0},
                          Case{"2-tone codes", 25}}) {
        SCOPED_TRACE(std::string(c.list) + " " + std::to_string(c.bad));
        // The copy brings its marks along and leaves the original whole, so just one number is
        // wrong in each case.
        auto body = stream;
        body.bytes()[body.At(c.list) + 1] = c.bad;  // the first entry's number
        w.notifier.clear();
        auto t = std::make_unique<K230AXTables>();
        EXPECT_FALSE(w.Read(body.bytes(), 1298, *t));
        EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{"Get_FileData_Ver_Error"});
    }
    // The last numbers of each list are good ones.
    auto body = stream;
    for (const auto& [list, last] : {std::pair("5-tone IDs", 16), std::pair("5-tone codes", 100),
                                     std::pair("DTMF codes", 15), std::pair("2-tone codes", 24)}) {
        // All four last numbers go into the same body. Each replaces one byte, so the offsets of
        // the other lists stay right.
        body.bytes()[body.At(list) + 1] = static_cast<Byte>(last);
    }
    auto t = std::make_unique<K230AXTables>();
    w.notifier.clear();
    EXPECT_TRUE(w.Read(body.bytes(), 1298, *t));
    EXPECT_TRUE(w.notifier.shown().empty());
}

// The body is put together by hand and holds the DTMF block alone, so the count can be set to a
// value that the list has no room for.
TEST(K230AXBody, ACountAboveItsListIsNoFaultAndARepeatedNumberOverwrites) {
    K230AXWorld w;
    testing::StreamBuilder s(w.ansi);
    s.B(17);  // DTMF codes 0 to 15, then 0 again
    // The 17 entries use the numbers i % 16, so the last one is 0 again and its text C16 replaces
    // C0. Entry 15 keeps C15, which shows that the extra entry did not run past the end of the
    // list.
    for (int i = 0; i < 17; ++i) s.B(i % 16).B(2).Z(16, Utf8ToUtf16("C" + std::to_string(i)));
    // Four codes of length zero take one byte each. The single bytes on both sides of the ID count
    // from 0 to 5, so a reader that had slipped would give D_Code something other than 5.
    for (int code = 0; code < 4; ++code) s.B(0);
    for (int field = 0; field < 6; ++field) s.B(field);
    s.T(3, u"ID");
    for (int field = 0; field < 6; ++field) s.B(field);
    auto fresh = std::make_unique<K230AXTables>();
    auto& t = *fresh;
    // With this one-reader list the body must consist of the DTMF block and end where it ends.
    const K230AXBlockReader dtmf[] = {&ReadK230AXDtmf};
    ASSERT_TRUE(w.Read(s.bytes(), 1298, t, dtmf));
    EXPECT_EQ(FixedTextUtf8(t.Dtmf.EncInfo[0].Code), "C16");
    EXPECT_EQ(FixedTextUtf8(t.Dtmf.EncInfo[15].Code), "C15");
    EXPECT_EQ(FixedTextUtf8(t.Dtmf.ID), "ID");
    EXPECT_EQ(t.Dtmf.D_Code, 5);
}

TEST(K230AXBody, EveryBlockCutAtEveryOffsetFailsWithOneMessage) {
    K230AXWorld w;
    auto content = RichK230AX(13);
    // Each byte in a block costs a separate read, so the lists are cut down to keep the number of
    // reads small. Three entries still leave cuts inside an entry and between entries.
    testing::KeepFirstK230AXListEntries(*content, 3);
    // A few contacts: every cut is a read of its own.
    content->DigitalContactList.resize(3);
    for (std::size_t i = 20; i < content->TalkGroupList.size(); ++i) content->TalkGroupList[i].Valid = 0;
    auto stream = K230AXSettingsStream(*content, 1298, w.ansi);
    const auto blocks = K230AXBlocks();
    // The marks give the start of each block in reading order and must stay in step with
    // K230AXBlocks(). A block added there needs its mark here at the same position; the size check
    // below notices a missing one, but not a swapped pair.
    const char* const marks[] = {"header",           "5-tone",           "DTMF",          "2-tone",
                                 "optional",         "alarm",            "quick calls",   "channels",
                                 "radio IDs",        "zones",            "scan lists",    "address book",
                                 "talk groups",      "contact database", "messages",      "FM",
                                 "receive groups",   "encryption codes", "repeater offsets", "2-tone decode",
                                 "tone tips",        "roaming channels", "APRS late",     "optional tail",
                                 "AES keys"};
    ASSERT_EQ(blocks.size(), std::size(marks));
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        SCOPED_TRACE(marks[b]);
        const std::size_t from = stream.At(marks[b]);
        // A block ends where the next mark begins and the last one at the end of the body, so "AES
        // keys" also covers the GPS zones and ARC4 keys behind it.
        const std::size_t to = b + 1 < blocks.size() ? stream.At(marks[b + 1]) : stream.size();
        const auto& all = stream.bytes();
        const std::span<const Byte> span(all.data() + from, to - from);
        const auto one = blocks.subspan(b, 1);
        auto whole = std::make_unique<K230AXTables>();
        // A block read alone has no header block before it to fill in ContactsPacked, so the value
        // is set by hand to match the way the bytes were written.
        whole->Header.ContactsPacked = content->Header.ContactsPacked;
        // The uncut span must be read first. If the marks were wrong and the span too short, all
        // the cuts below would fail as expected and hide it.
        EXPECT_TRUE(w.Read(span, 1298, *whole, one));
        auto t = std::make_unique<K230AXTables>();
        t->Header.ContactsPacked = content->Header.ContactsPacked;
        // The key lists' thousands of fixed entries are cut at every 13th offset and their last.
        const std::size_t step = span.size() > 4096 ? 13 : 1;
        // The long step would jump over the last offset, so it is replaced by size - 1 when it
        // would leave the span. For 20019 bytes the cuts are 0, 13 and so on to 20007, then 20018;
        // from there cut + 1 equals the size and the loop ends.
        for (std::size_t cut = 0; cut < span.size(); cut = cut + step < span.size() ? cut + step : std::max(cut + 1, span.size() - 1)) {
            w.notifier.clear();
            EXPECT_FALSE(w.Read(span.first(cut), 1298, *t, one)) << cut;
            // An ASSERT, unlike the check before it, so that a wrong message ends the test instead
            // of being reported again for thousands of cuts.
            ASSERT_EQ(w.notifier.texts(), std::vector<std::string>{"Get_FileData_Ver_Error"}) << cut;
        }
    }
    // One byte more than the blocks take.
    auto longer = stream.bytes();
    // All blocks run here, and the added byte is left over after the last one. A read must use up
    // its body, so a surplus fails with the same message as a shortage.
    longer.push_back(0);
    w.notifier.clear();
    auto t = std::make_unique<K230AXTables>();
    EXPECT_FALSE(w.Read(longer, 1298, *t));
    EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{"Get_FileData_Ver_Error"});
}

}  // namespace
}  // namespace k230r
