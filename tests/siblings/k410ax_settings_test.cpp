// The K410AX data file's checks and its settings blocks: the head, signalling, optional settings,
// alarm, one-touch keys, tone tips, GPS text, APRS settings, the option tail and the blocks after
// it, read at every version tag; the bytes each version adds; the numbers that stop a read; and
// the nodes in which its tree differs from the K230AX's.
#include <gtest/gtest.h>

#include <map>

#include "siblings/k230ax/alarm_aprs.h"
#include "siblings/k410ax/k410ax.h"
#include "siblings/support/k230ax_world.h"
#include "siblings/support/k410ax_model.h"

namespace k230r {
namespace {

using testing::ChildNames;
using testing::ChildNode;
using testing::ExpectedK410AXSettings;
using testing::K230AXTag;
using testing::K230AXWorld;
using testing::K410AXModel;
using testing::K410AXSettingsDifference;
using testing::TopNode;

// The settings blocks in file order, without the lists between them.
constexpr K230AXBlockReader kSettingsBlocks[] = {
    &ReadK230AXHeader,     &ReadK230AXFiveTone,     &ReadK230AXDtmf,      &ReadK230AXTwoTone,
    &ReadK230AXOptional,   &ReadK230AXAlarm,        &ReadK410AXOneKey,    &ReadK230AXAprs,
    &ReadK230AXAprsLate,   &ReadK410AXOptionalTail, &ReadK410AXTailExtra, &ReadK230AXAesKeys,
    &ReadK410AXTailList,   &ReadK230AXGpsZones,     &ReadK230AXArc4Keys,
};

// The same seed gives the same content, so a test can write it at several versions and put any
// difference down to the version. The reset comes first so that fields the filler leaves alone
// have known values.
std::unique_ptr<K230AXTables> Content(std::uint32_t seed) {
    auto t = testing::ResetK410AX();
    testing::SeededFiller f(seed);
    testing::FillK410AXSettings(f, *t);
    return t;
}

testing::StreamBuilder Stream(const K230AXWorld& w, const K230AXTables& t, int version) {
    testing::StreamBuilder s(w.ansi);
    K410AXModel(s, version).Settings(t);
    return s;
}

// Reads `bytes` as the settings of a file of `version`; false, with the one message checked, when
// the read fails.
bool Read(K230AXWorld& w, std::span<const Byte> bytes, int version, K230AXTables& t) {
    // Cleared first, so that the check below sees only the messages of this read and not those of
    // an earlier one in the same test.
    w.notifier.clear();
    // This goes straight to the block reader without the check of the version tag. That is why the
    // loops here can also read V1007, which IsFileData_Ver_K410AX refuses.
    const bool read = Get_FileData_Ver_K230AX(bytes, K230AXTag(version), t, w.cfg, w.ansi, w.notifier,
                                              kSettingsBlocks, kK410AXTraits.gateColumn);
    EXPECT_EQ(w.notifier.texts(), read ? std::vector<std::string>{}
                                       : std::vector<std::string>{"Get_FileData_Ver_Error"});
    return read;
}

// Copies raw code units, NUL included, cuts at N and leaves the rest 0. Header fields padded with
// NUL can thus be built exactly as given.
template <std::size_t N>
FixedText<N> Units(std::u16string_view units) {
    FixedText<N> t{};
    for (std::size_t i = 0; i < N && i < units.size(); ++i) t.units[i] = units[i];
    return t;
}

TEST(K410AXChecks, TheHeaderIsTheModelTrimmedWithOneOfItsVersions) {
    struct Case {
        std::u16string model;
        std::u16string version;
        int expected;
    };
    // 0 means accepted, 1 another model and 2 a version that is not on the list. "K410AXE " gives
    // 1, so the trimmed name must match in full and not just at its start. The NUL-padded name
    // needs its length of 8 spelled out, or the string would end at the first NUL.
    const Case cases[] = {
        {u"K410AX  ", u"V100", 0}, {u"K410AX  ", u"V101", 0}, {u"K410AX  ", u"V102", 0},
        {u"K410AX  ", u"V110", 0}, {std::u16string(u"K410AX\0\0", 8), u"V110", 0},
        {u"K410AX  ", u"V103", 2}, {u"K410AX  ", u"V111", 2}, {u"K230AX  ", u"V100", 1},
        {u"K410AXE ", u"V100", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.model) + "/" + Utf16ToUtf8(c.version));
        EXPECT_EQ(CheckFileHeader_K410AX(Units<8>(c.model), Units<4>(c.version)), c.expected);
    }
}

TEST(K410AXChecks, TheVersionTagIsOneOfV1000ToV1053ButV1007AndAnyOtherNumberIsRefusedWithOneMessage) {
    ScriptedNotifier notifier;
    for (int version = 1000; version <= 1053; ++version) {
        if (version != 1007) EXPECT_EQ(IsFileData_Ver_K410AX(K230AXTag(version), notifier), 0) << version;
    }
    EXPECT_TRUE(notifier.shown().empty());
    // These are well formed but not readable: the gap in the range, the numbers just outside both
    // ends, and one far above. Each gives 3 and one message naming the newest version and the
    // refused tag.
    for (const char* tag : {"V1007", "V1054", "V0999", "V1298"}) {
        notifier.clear();
        EXPECT_EQ(IsFileData_Ver_K410AX(tag, notifier), 3) << tag;
        ASSERT_EQ(notifier.shown().size(), 1U) << tag;
        EXPECT_EQ(notifier.shown()[0].text,
                  std::string("IsFileData_Ver_Error!\r\nSoft FileVersion:V1053\r\nOpen FileVersion:") + tag);
    }
    // The last refused tag left its message behind. Without this the check that malformed tags
    // give 1 and stay silent would fail.
    notifier.clear();
    for (const char* tag : {"X1000", "V10a0", "", "V"}) EXPECT_EQ(IsFileData_Ver_K410AX(tag, notifier), 1) << tag;
    EXPECT_TRUE(notifier.shown().empty());
}

TEST(K410AXChecks, BandTextsAndKeyNames) {
    // Codes outside the table, here 16 and -1, give an empty text and no error.
    const std::map<int, std::string_view> bands = {
        {0, "UHF{400 - 480 MHz} VHF{136 - 174 MHz}"},
        {9, "UHF{430 - 432 MHz} VHF{144 - 146 MHz}"},
        {10, "UHF{Rx(400 - 480 MHz) Tx(430 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}"},
        {14, "UHF{400 - 520 MHz} MHF{220 - 225 MHz} VHF{136 - 174 MHz}"},
        {15, "UHF{430 - 440 MHz} MHF{222 - 225 MHz} VHF{144 - 148 MHz}"},
        {16, ""},
        {-1, ""},
    };
    for (const auto& [code, text] : bands) EXPECT_EQ(Get_K410AX_Band_Text(static_cast<Integer>(code)), text) << code;
    // A name's position is the key's number. The empty entry at 20 stands for the first number
    // past the last key, which must give an empty name just as -1 does.
    const std::vector<std::string_view> keys = {
        "PF1_S", "PF2_S", "PF3_S", "PF4_S", "PF5_S", "PF6_S", "PA_S", "PB_S", "PC_S", "PD_S",
        "PF1_L", "PF2_L", "PF3_L", "PF4_L", "PF5_L", "PF6_L", "PA_L", "PB_L", "PC_L", "PD_L", "",
    };
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(Get_K410AX_Key_Name(static_cast<Long>(i)), keys[i]) << i;
    EXPECT_EQ(Get_K410AX_Key_Name(-1), "");
}

// What each version adds to the settings blocks, in bytes (the list after the AES keys holds
// three entries).
int AddedBytes(int version) {
    // Must equal the number of entries that the filler puts in that list, since two rows scale
    // with it: V1028 adds 2 + 1 + 3 * 4 = 15 bytes and V1032 adds 3 * 18 = 54.
    constexpr int kListed = 3;
    // V1007 has a row although its tag is refused, because later versions keep its byte. V1011
    // widens the 255 key texts from 32 to 64 bytes, which gives its 255 * 32. A new gate in the
    // settings blocks needs a row here.
    static const std::map<int, int> added = {
        {1001, 4},        {1002, 5},         {1005, 1 + 255 * 34},     {1007, 1},
        {1008, 2},        {1009, 4},         {1010, 1},                {1011, 4 + 255 * 32},
        {1014, 32 + 8},   {1015, 2},         {1016, 1},                {1017, 1},
        {1018, 1},        {1019, 1},         {1020, 1},                {1022, 1},
        {1023, 1},        {1024, 3},         {1026, 1},                {1028, 2 + 1 + kListed * 4},
        {1029, 1},        {1030, 1 + 32 * 7}, {1031, 32 + 36},         {1032, kListed * (2 + 16)},
        {1033, 1 + 4},    {1034, 1},         {1036, 9},                {1037, 5},
        {1038, 1},        {1039, 1},         {1040, 10},               {1041, 1 + 16 * 12},
        {1043, 2 + 32},   {1044, 2},         {1045, 1 + 16 * 12},      {1046, 5},
        {1047, 1},        {1048, 1},         {1049, 2},                {1050, 2},
        {1051, 2 * 5 * 4}, {1052, 1},        {1053, 255 * 11},
    };
    const auto found = added.find(version);
    // A version without a row adds nothing to these blocks; V1003 and V1013, for instance, change
    // only the channel entries, which are not part of this stream.
    return found == added.end() ? 0 : found->second;
}

TEST(K410AXSettings, EveryVersionReadsBackWhatItHoldsAndEachGateTakesItsBytesFromItsVersionOn) {
    K230AXWorld w;
    const auto content = Content(410);
    // A stream for 999 lies below the first version and serves as the base. V1000 has no row
    // above, so it must have exactly this size.
    std::size_t before = Stream(w, *content, 999).size();
    for (int version = 1000; version <= 1053; ++version) {
        SCOPED_TRACE(version);
        const auto stream = Stream(w, *content, version);
        // ASSERT and not EXPECT: each size is the base for the next version, so one wrong step
        // would make the message for the next version misleading too.
        ASSERT_EQ(stream.size() - before, static_cast<std::size_t>(AddedBytes(version)));
        before = stream.size();
        auto t = std::make_unique<K230AXTables>();
        ASSERT_TRUE(Read(w, stream.bytes(), version, *t));
        EXPECT_EQ(K410AXSettingsDifference(*t, *ExpectedK410AXSettings(*content, version)), "");
        if (AddedBytes(version) != 0) {
            // The version before does not take these bytes for its own content.
            auto older = std::make_unique<K230AXTables>();
            const bool read = Read(w, stream.bytes(), version - 1, *older);
            // The older reader may fail, or may finish with other tables than it should. Only a
            // read that succeeds with exactly the older version's content would mean that the new
            // bytes went unnoticed.
            EXPECT_TRUE(!read || K410AXSettingsDifference(*older, *ExpectedK410AXSettings(*content, version - 1)) != "");
        }
    }
}

TEST(K410AXSettings, Bkpic) {
    // Absent to V1017, where OptExtra8 follows OptExtra7; from V1018 right after OptExtra7.
    K230AXWorld w;
    auto content = Content(411);
    // Any value but 0 will do: the fresh tables hold 0, so a byte that was read can be told from
    // one that was not.
    content->OptionalEx.bkpic = 0x3C;
    for (int version : {1015, 1016, 1017, 1018, 1019}) {
        SCOPED_TRACE(version);
        const auto stream = Stream(w, *content, version);
        ASSERT_EQ(stream.Has("bkpic"), version >= 1018);
        // OptExtra7 takes 4 bytes, so the new byte starts right behind it. Up to V1017 OptExtra8
        // starts at that same offset.
        if (version >= 1018) ASSERT_EQ(stream.At("bkpic"), stream.At("OptExtra7") + 4);
        if (version < 1018) ASSERT_EQ(stream.At("OptExtra8"), stream.At("OptExtra7") + 4);
        auto t = std::make_unique<K230AXTables>();
        ASSERT_TRUE(Read(w, stream.bytes(), version, *t));
        EXPECT_EQ(t->OptionalEx.bkpic, version >= 1018 ? 0x3C : 0);
        // Comparing a second field shows that taking or skipping the one byte did not shift the
        // rest of the read.
        EXPECT_EQ(t->TalkerAlias, content->TalkerAlias);
    }
}

TEST(K410AXSettings, TheAesKeysTextsTake32BytesToV1010And64From) {
    // A key of 40 characters: its field keeps 32 either way; the key's number after it and the
    // next key come from their own bytes.
    K230AXWorld w;
    auto content = Content(412);
    // 40 characters are more than the field's 32 and fewer than the 64 stored from V1011. The
    // longer text must therefore be cut in the tables while all of its stored bytes are still
    // consumed.
    const std::u16string key(40, u'K');
    SetFixedText(content->AesKeyList[7].Key, key);
    for (int version : {1010, 1011}) {
        const auto stream = Stream(w, *content, version);
        // An entry is its text and 2 bytes more: 255 * 34 = 8670 bytes in V1010 and 255 * 66 =
        // 16830 in V1011.
        EXPECT_EQ(stream.At("TailList2") - stream.At("TailList1"), 255U * (version >= 1011 ? 66 : 34));
        auto t = std::make_unique<K230AXTables>();
        ASSERT_TRUE(Read(w, stream.bytes(), version, *t)) << version;
        EXPECT_EQ(TrimFixedView(t->AesKeyList[7].Key), key.substr(0, 32)) << version;
        EXPECT_EQ(t->AesKeyList[7].AesKeyId, content->AesKeyList[7].AesKeyId) << version;
        EXPECT_EQ(t->AesKeyList[8], content->AesKeyList[8]) << version;
    }
}

TEST(K410AXSettings, AnEntryNumberPastItsListStopsTheRead) {
    struct Case {
        const char* mark;
        Byte number;
        bool reads;
    };
    // Each pair is the last number that fits and the first that does not, so the lists take 0 to
    // 31, 0 to 23 and 0 to 100.
    const Case cases[] = {
        {"message content entry", 31, true}, {"message content entry", 32, false},
        {"one-touch key entry", 23, true},   {"one-touch key entry", 24, false},
        {"TailList2 entry", 100, true},      {"TailList2 entry", 101, false},
    };
    K230AXWorld w;
    const auto content = Content(413);
    const auto stream = Stream(w, *content, 1053);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mark) + " " + std::to_string(c.number));
        // The byte before the first entry must not be 0. If the list were empty, the mark would
        // point at whatever comes next and the patch below would test something else.
        ASSERT_NE(stream.bytes()[stream.At(c.mark) - 1], 0) << "no entry listed";
        // A new copy for each case, so that one case's patch does not carry over to the next.
        auto bytes = stream.bytes();
        bytes[stream.At(c.mark)] = c.number;
        auto t = std::make_unique<K230AXTables>();
        EXPECT_EQ(Read(w, bytes, 1053, *t), c.reads);
    }
}

TEST(K410AXSettings, AnImportStartsFromItsOwnTablesNotTheLastImports) {
    // The quick calls' numbers, the 5-tone start and end codes, the DTMF codes and the 5-tone
    // codes' texts that a file does not carry are empty, whatever a file opened before held.
    K230AXWorld w;
    auto first = Content(414);
    first->OneKey.Q_Call[0] = QuickCallData{2, 300};
    first->FiveTone.InfoStart.ToneCount = 2;
    SetFixedText(first->FiveTone.InfoStart.Tones, "12");
    first->Dtmf.EncStart.Length = 3;
    SetFixedText(first->Dtmf.EncStart.Code, "123");
    first->FiveTone.Info[5].Valid = 1;
    SetFixedText(first->FiveTone.Info[5].ToneShow, "AB");
    // The copy keeps the texts and numbers and clears only the kinds, counts and flags that decide
    // whether they are stored. A leftover found after the second read would thus come from tables
    // that were not fresh.
    auto second = std::make_unique<K230AXTables>(*first);
    second->OneKey.Q_Call[0].Kind = 0;
    second->FiveTone.InfoStart.ToneCount = 0;
    second->Dtmf.EncStart.Length = 0;
    second->FiveTone.Info[5].Valid = 0;

    // The order is the point: the file that carries the values is read first, then the one that
    // lacks them, each into tables newly made by NewK410AXTables.
    for (const auto* content : {first.get(), second.get()}) {
        const auto tables = NewK410AXTables();
        auto& t = static_cast<K230AXImport&>(*tables).tables();
        ASSERT_TRUE(Read(w, Stream(w, *content, 1053).bytes(), 1053, t));
        const bool carried = content == first.get();
        // Call_ID is 300 after the first file and 0 after the second, whose quick call has Kind 0
        // and so stores no number.
        EXPECT_EQ(t.OneKey.Q_Call[0].Call_ID, carried ? 300 : 0);
        EXPECT_EQ(TrimFixedView(t.FiveTone.InfoStart.Tones), carried ? u"12" : u"");
        EXPECT_EQ(TrimFixedView(t.Dtmf.EncStart.Code), carried ? u"123" : u"");
        EXPECT_EQ(TrimFixedView(t.FiveTone.Info[5].ToneShow), carried ? u"AB" : u"");
    }
}

TEST(K410AXTree, OneTouchKeysTheFileDoesNotListCarryTheirPresets) {
    K230AXWorld w;
    auto content = Content(416);
    testing::ResetK410AXSettings(*content);
    // The settings reset is followed by the key contents of a freshly reset body, so the seeded
    // key contents from Content(416) do not reach the file.
    content->OneKey.S_Content = testing::ResetK410AX()->OneKey.S_Content;
    auto t = std::make_unique<K230AXTables>();
    ASSERT_TRUE(Read(w, Stream(w, *content, 1053).bytes(), 1053, *t));
    StandardTree tree;
    K230AX_Data_TO_Standard(*t, tree, kK410AXTraits);
    std::vector<Long> keys;
    // The section also has children with other names, so the keys are picked by name. A negative
    // node number ends the walk.
    for (Long n = tree.FirstChild(TopNode(tree, "OneKey")); n >= 0; n = tree.Next(n)) {
        if (tree.Name(n) == "OneKeys") keys.push_back(n);
    }
    // Stops the test before the lookups by index below, which go up to keys[23].
    ASSERT_EQ(keys.size(), 24U);
    const auto menuType = [&](std::size_t i) { return Utf16ToUtf8(tree.Value(ChildNode(tree, keys[i], "MenuType"))); };
    EXPECT_EQ(menuType(12), "13");
    EXPECT_EQ(menuType(13), "1");
    // The key node's own value is its index from 0, so the last of the 24 holds 23. MenuType is a
    // child of that node and is checked separately.
    EXPECT_EQ(Utf16ToUtf8(tree.Value(keys[23])), "23");
}

// Names come back in tree order with repeats kept, because the test below relies both on positions
// and on counts.
std::vector<std::string> ChildNamesOf(const StandardTree& tree, std::string_view section) {
    return ChildNames(tree, TopNode(tree, section));
}

TEST(K410AXTree, OptionOneKeyAndAprsAreTheK230AXsWithTheFamilysKeysAndWithoutWhatItsFilesLack) {
    K230AXWorld w;
    auto content = Content(415);
    SetFixedText(content->TalkerAlias.ExTxTalkAliasName, "ABC");
    auto t = std::make_unique<K230AXTables>();
    ASSERT_TRUE(Read(w, Stream(w, *content, 1053).bytes(), 1053, *t));
    StandardTree tree;
    K230AX_Data_TO_Standard(*t, tree, kK410AXTraits);

    const auto option = ChildNamesOf(tree, "Option");
    EXPECT_EQ(option.size(), 147U);
    for (const auto name : kK410AXNodesLeftOut) {
        EXPECT_EQ(std::count(option.begin(), option.end(), name), 0) << name;
    }
    const auto micLevel = std::find(option.begin(), option.end(), "MicLevel") - option.begin();
    for (Long key = 0; key < kK410AXKeySettings; ++key) {
        const auto at = static_cast<std::size_t>(micLevel + 1 + key);
        // Also covers a missing MicLevel: its position would then be the size of the list, and the
        // first key would already fail here instead of reading past the end.
        ASSERT_LT(at, option.size());
        EXPECT_EQ(option[at], Get_K410AX_Key_Name(key));
        EXPECT_EQ(Utf16ToUtf8(tree.Value(ChildNode(tree, TopNode(tree, "Option"), option[at]))),
                  std::to_string(t->Optional.PfKeys[static_cast<std::size_t>(key)]));
    }
    // The key settings fill positions 1 to 20 after MicLevel, so the next node is at 21.
    EXPECT_EQ(option[static_cast<std::size_t>(micLevel) + 21], "RMV1");
    const auto bkpic = std::find(option.begin(), option.end(), "bkpic");
    // The line below reads the node before this one, which only makes sense once bkpic has been
    // found.
    ASSERT_NE(bkpic, option.end());
    EXPECT_EQ(*(bkpic - 1), "CurRoamZone");
    // The text is padded with blanks to its full width: 3 characters and 24 blanks make 27.
    EXPECT_EQ(testing::SectionValue(tree, "Option", "ExTxTalkAliasName"), "ABC" + std::string(24, ' '));

    const auto oneKey = ChildNamesOf(tree, "OneKey");
    EXPECT_EQ(std::count(oneKey.begin(), oneKey.end(), "OneKeys"), kK410AXOneKeys);
    const auto aprs = ChildNamesOf(tree, "APRS");
    EXPECT_EQ(aprs.size(), 51U);
    EXPECT_EQ(std::count(aprs.begin(), aprs.end(), "AnaAprsBusy"), 0);

    // The K230AX's tree of the same tables keeps them.
    StandardTree k230ax;
    // Only the traits differ from the call above. What is missing from the K410AX's tree is
    // therefore left out by the conversion, not lost in the read.
    K230AX_Data_TO_Standard(*t, k230ax, kK230AXTraits);
    const auto k230axAprs = ChildNamesOf(k230ax, "APRS");
    EXPECT_EQ(std::count(k230axAprs.begin(), k230axAprs.end(), "AnaAprsBusy"), 1);
    const auto k230axOneKey = ChildNamesOf(k230ax, "OneKey");
    EXPECT_EQ(std::count(k230axOneKey.begin(), k230axOneKey.end(), "OneKeys"), 18);
}

}  // namespace
}  // namespace k230r
