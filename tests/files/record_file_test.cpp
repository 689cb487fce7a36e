// Opening the record files this program saved before it had versioned data files, over files the
// fixture writes as the program once did.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>

#include "core/model/member_cleanup.h"
#include "files/data_changed.h"
#include "record_file_fixture.h"
#include "support/kept_index_check.h"
#include "support/shared_data_sets.h"

namespace k230r {
namespace {

using testing::CompactRecordFile;
using testing::ExpectSameRecordData;
using testing::FillRichRecordData;
using testing::FullRecordFile;
using testing::OlderGroup;
using testing::RecordFilesWorld;
using testing::RecordFlags;
using testing::RecordHeader;
using testing::SetRecordFlags;

constexpr std::size_t kCountsAt = kRecordHeaderBytes;  // the count table follows the header

// The rich data set the tests write, on the world's new data set.
DataSet& RichData(RecordFilesWorld& w, std::uint32_t seed = 7) {
    DataSet& d = SpareDataSet(0);
    d = w.cfg.file;
    FillRichRecordData(d, seed);
    return d;
}

void PutLong(std::string& bytes, std::size_t at, std::int32_t value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

void ClearDenseLists(DataSet& d) {
    ForEachDenseList([](int, auto& table) { for (auto& e : table) e.Valid = 0; }, d);
}

TEST(RecordFileCompact, LoadsBackEqualUnderEveryStorageForm) {
    RecordFilesWorld w;
    const DataSet& data = RichData(w);
    DataSet& staging = SpareDataSet(1);
    for (int form = 0; form < 8; ++form) {
        const RecordFlags flags{.groups = static_cast<Byte>(form & 1), .packedTalkGroups = static_cast<Byte>(form >> 1 & 1),
                                .packedContacts = static_cast<Byte>(form >> 2 & 1)};
        SCOPED_TRACE("groups " + std::to_string(flags.groups) + ", packed talk groups " +
                     std::to_string(flags.packedTalkGroups) + ", packed contacts " + std::to_string(flags.packedContacts));
        w.progressView = {};
        const auto path = w.WriteFile(CompactRecordFile(data, flags));

        ASSERT_TRUE(w.Load(path, staging));

        auto want = NewDataSet(data);
        SetRecordFlags(want->RadioSettings, flags);
        ExpectSameRecordData(staging, *want);
        EXPECT_EQ(w.progressView.shown, std::vector<std::string>{w.Text(30600)});
        EXPECT_FALSE(w.progressView.open) << "the progress window closes";
        EXPECT_TRUE(w.notifier.texts().empty());
    }
}

// Files loaded one after another into one staging set by a loader that keeps where the contact
// records that are not unused and numbered end give the databases a loader that puts every record
// back gives, loads that fail and full-layout files between them included.
TEST(RecordFileCompact, KeptDatabaseEndLoadsWhatTheWholeWalkLoads) {
    struct Case {
        const char* what;
        std::vector<int> contacts;  // used database slots
        RecordFlags flags;
        bool cut;                   // the file ends before its lists are put back
    };
    const std::vector<Case> cases = {
        {"far records", {4, 150000, 199999}, {}, false},
        {"one record, packed", {2}, {.packedContacts = 1}, false},
        {"cut after its records", {120000}, {}, true},
        {"no records", {}, {}, false},
        {"full layout", {30}, {.compact = 0}, false},
        {"one record after the full layout", {9}, {}, false},
    };
    RecordFilesWorld w;
    DataSet& staging = SpareDataSet(1);
    staging = w.cfg.file;
    RecordLayoutFileLoader kept(RecordFileServices{w.texts, w.ansi, w.progress, w.loaders, w.notifier});
    Long numberedFrom = kDigitalContacts;
    kept.KeepDatabaseNumberedFrom(&numberedFrom);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto data = NewDataSet(w.cfg.file);
        for (int slot : c.contacts) {
            data->DigitalContactList[static_cast<std::size_t>(slot)].Valid = 1;
            data->DigitalContactList[static_cast<std::size_t>(slot)].Code = slot + 1000;
        }
        std::string bytes = c.flags.compact == 1 ? CompactRecordFile(*data, c.flags) : FullRecordFile(*data, c.flags);
        if (c.cut) bytes.resize(bytes.size() - 8);
        const auto path = w.WriteFile(bytes);

        auto whole = NewDataSet(staging);
        ImportNotes notes;
        const bool wholeLoaded = RecordLayoutFileLoader(RecordFileServices{w.texts, w.ansi, w.progress, w.loaders, w.notifier})
                                     .LoadRecordLayoutFile(path, w.cfg, *whole, notes);
        EXPECT_EQ(kept.LoadRecordLayoutFile(path, w.cfg, staging, notes), !c.cut);
        EXPECT_EQ(wholeLoaded, !c.cut);
        EXPECT_TRUE(whole->DigitalContactList == staging.DigitalContactList);
        for (Long i = numberedFrom; i < kDigitalContacts; ++i) {
            const ContactData& r = staging.DigitalContactList[static_cast<std::size_t>(i)];
            ASSERT_TRUE(r.Valid == 0 && r.ID == i + 1) << "record " << i;
        }
    }
}

// Single rules of the compact layout, each on a small data set.
TEST(RecordFileCompact, OlderFilesAndEmptyLists) {
    struct Case {
        const char* what;
        std::function<void(DataSet&)> data;    // the data set written
        RecordFlags flags;
        std::function<void(DataSet&)> expect;  // what the load gives beyond the data set
    };
    const std::vector<Case> cases = {
        {"first flag 0 raises priorities above 0",
         [](DataSet& d) {
             d.ScanLists[4].Valid = 1;
             d.ScanLists[4].ScanSet.Scn_PriorityCH1 = 0;
             d.ScanLists[4].ScanSet.Scn_PriorityCH2 = 5;
         },
         {.priorities = 0},
         [](DataSet& d) { d.ScanLists[4].ScanSet.Scn_PriorityCH2 = 6; }},
        {"an empty 7-character decode text is filled from the 6-character one",
         [](DataSet& d) {
             SetFixedText(d.RadioSettings.FiveTone.UncodeTones, "");
             d.RadioSettings.FiveTone.Spare_Text6.assign(u"12AB  ");
         },
         {},
         [](DataSet& d) {
             d.RadioSettings.FiveTone.UncodeTones.units = {u'1', u'2', u'A', u'B', u'\0', u' ', u' '};
         }},
        {"all counts 0: an empty set that still takes the header and the whole lists",
         [](DataSet& d) {
             ClearDenseLists(d);
             d.RadioSettings.Optional.Beep = 3;
             d.EncryptionCodeList[31] = {12, 34};
             d.AutoRepeaterOffsetList[0] = 0.6;
             d.AlertToneList[24] = {1000, 20};
             SetFixedText(d.GpsTemplateText, "gps");
             d.OptionalSettingsEx.TxPowAgc3 = 9;
         },
         {}, {}},
    };
    RecordFilesWorld w;
    DataSet& data = SpareDataSet(0);
    DataSet& staging = SpareDataSet(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.Reset();
        data = w.cfg.file;
        c.data(data);
        const auto path = w.WriteFile(CompactRecordFile(data, c.flags));

        ASSERT_TRUE(w.Load(path, staging));

        auto want = NewDataSet(data);
        SetRecordFlags(want->RadioSettings, c.flags);
        if (c.expect) c.expect(*want);
        ExpectSameRecordData(staging, *want);
    }
}

// Counts past the lists (the 2-tone count, and others a file may hold) add progress stages that
// no record steps: the window closes all the same.
TEST(RecordFileCompact, ClosesTheProgressWhateverTheCountsPastTheLists) {
    RecordFilesWorld w;
    DataSet& data = SpareDataSet(0);
    data = w.cfg.file;
    for (auto& decode : data.TwoToneDecodeList) decode.Valid = 1;
    std::string bytes = CompactRecordFile(data);
    PutLong(bytes, kCountsAt + 4 * 40, 5);
    PutLong(bytes, kCountsAt + 4 * 99, -3);

    ASSERT_TRUE(w.Load(w.WriteFile(bytes), SpareDataSet(1)));

    EXPECT_EQ(w.progressView.shown.size(), 1u);
    EXPECT_FALSE(w.progressView.open);
}

TEST(RecordFileFull, ReadsEverySlotOfEveryListAndOlderGroupsWithoutProgress) {
    RecordFilesWorld w;
    DataSet& data = RichData(w);
    data.AlertToneList[0] = {1234, 56};  // not in a full file: the file side's stay
    DataSet& staging = SpareDataSet(1);
    // The second flag says "today's records"; a full file holds the older ones all the same.
    const RecordFlags flags{.groups = 1, .compact = 0};
    const auto path = w.WriteFile(FullRecordFile(data, flags));

    // Loaded as an open does, into a copy of the file side, which has asked its name indexes.
    staging = w.cfg.file;
    testing::WarmKeptIndexes(staging, w.ansi);
    RecordLayoutFileLoader loader(RecordFileServices{w.texts, w.ansi, w.progress, w.loaders, w.notifier});
    ASSERT_TRUE(loader.LoadRecordLayoutFile(path, w.cfg, staging, w.notes));

    // Default names and duplicate checks on the staging set see what was read.
    EXPECT_TRUE(testing::KeptIndexesAreTrue(staging, w.ansi,
                                            {TrimFixedString(data.ChannelList[0].Name), TrimFixedString(data.ZoneList[0].ZoneName),
                                             TrimFixedString(data.TalkGroupList[1].Name)}));
    auto want = NewDataSet(data);
    SetRecordFlags(want->RadioSettings, flags);
    want->RadioSettings.Optional.ContactOutSetEn = 1;
    ExpectSameRecordData(staging, *want, false);
    EXPECT_TRUE(staging.EncryptionCodeList == data.EncryptionCodeList);
    EXPECT_TRUE(staging.AutoRepeaterOffsetList == data.AutoRepeaterOffsetList);
    EXPECT_TRUE(staging.TwoToneDecodeList == data.TwoToneDecodeList);
    EXPECT_TRUE(staging.AlertToneList == w.cfg.file.AlertToneList);
    EXPECT_TRUE(staging.OptionalSettingsEx == w.cfg.file.OptionalSettingsEx);
    for (std::size_t slot = 0; slot < kChannels; ++slot) {
        ASSERT_TRUE(staging.ChannelList[slot] == data.ChannelList[slot]) << "unused slots are read too: " << slot;
    }
    EXPECT_TRUE(w.progressView.shown.empty());
}

// A record file of exactly 33,032,348 bytes begins with the older header; any other length with
// today's. Both files hold the same data set, padded with zero bytes at their end.
TEST(RecordFileHeader, TheOlderHeaderGoesWithOneFileLength) {
    struct Case {
        RecordHeader header;
        long long delta;  // from 33,032,348 bytes
        bool same;        // the data set comes back
    };
    const std::vector<Case> cases = {
        {RecordHeader::Older, 0, true},
        {RecordHeader::Current, -1, true},
        {RecordHeader::Current, 1, true},
        {RecordHeader::Current, 0, false},
    };
    RecordFilesWorld w;
    const DataSet& data = RichData(w);
    DataSet& staging = SpareDataSet(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.delta) + (c.header == RecordHeader::Older ? " older" : " current"));
        const auto path = w.WriteFile(CompactRecordFile(data, {}, c.header));
        std::filesystem::resize_file(path, kOlderHeaderFileBytes + c.delta);

        const bool loaded = w.Load(path, staging);

        if (c.same) {
            ASSERT_TRUE(loaded);
            auto want = NewDataSet(data);
            SetRecordFlags(want->RadioSettings, {});
            ExpectSameRecordData(staging, *want);
        } else {
            EXPECT_FALSE(loaded && staging.RadioSettings == data.RadioSettings);
        }
    }
}

TEST(ConvertOldGCallData, KeepsTheCountedMembersAndTrimsTheName) {
    OldRxGroupListData old{};
    old.ID = 9;
    old.Valid = 2;
    old.G_Name.assign(u"North  ");
    old.G_Count = 3;
    old.ContactID = {10, 20, 30, 40, 50};
    const auto group = ConvertOldGCallData(old);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->ID, 9);
    EXPECT_EQ(group->Valid, 2);
    EXPECT_EQ(group->G_Count, 3);
    EXPECT_EQ(group->G_Name.view(), std::u16string(u"North") + std::u16string(30, u' '));
    EXPECT_EQ((std::vector<Long>(group->ContactID.begin(), group->ContactID.begin() + 4)),
              (std::vector<Long>{10, 20, 30, -1}));
    EXPECT_EQ(std::count(group->ContactID.begin(), group->ContactID.end(), -1), 61);

    for (const Integer count : {Integer{15}, Integer{-1}}) {
        old.G_Count = count;
        EXPECT_FALSE(ConvertOldGCallData(old)) << count;
    }
    old.G_Count = 14;
    EXPECT_TRUE(ConvertOldGCallData(old));
}

// Opening files that are not whole, or whose counts, own numbers or lengths do not fit: text
// 99113 alone, and data, baseline, file name and window as they were.
TEST(RecordFileOpen, RefusesWhatDoesNotFitAndKeepsEverything) {
    struct Case {
        const char* what;
        std::function<void(DataSet&)> data;  // changes to the data set written
        RecordFlags flags;
        std::function<void(std::string&)> bytes;  // changes to the file's bytes
    };
    const auto cut = [](std::size_t keep) { return [keep](std::string& b) { b.resize(std::min(b.size(), keep)); }; };
    const auto count = [](int index, std::int32_t value) {
        return [=](std::string& b) { PutLong(b, kCountsAt + 4 * static_cast<std::size_t>(index), value); };
    };
    // With one talk group and nothing else used, its stream's length follows the count table.
    const auto streamLength = [=](std::int32_t value) { return [=](std::string& b) { PutLong(b, kCountsAt + 400, value); }; };
    const auto oneTalkGroup = [](DataSet& d) {
        ClearDenseLists(d);
        d.TalkGroupList[0].Valid = 1;
    };
    const std::vector<Case> cases = {
        {"empty file", {}, {}, cut(0)},
        {"inside the model text", {}, {}, cut(5)},
        {"inside the header", {}, {}, cut(kRecordHeaderBytes - 1)},
        {"inside the count table", {}, {}, cut(kCountsAt + 399)},
        {"inside a record", {}, {}, cut(kCountsAt + 400 + 10)},
        {"inside the lists kept whole", {}, {},
         [](std::string& b) { b.resize(b.size() - FileFormSize<OptionalSettingsExData> - 1); }},
        {"a count below 0", {}, {}, count(2, -1)},
        {"a count past its list", {}, {}, count(1, kRadioIds + 1)},
        {"an own number past its list",
         [](DataSet& d) {
             d.RadioIDList[0].Valid = 1;
             d.RadioIDList[0].ID = kRadioIds + 1;
         },
         {}, {}},
        {"an older receive group of 15 members",
         [](DataSet& d) {
             d.RxGroupLists[0].Valid = 1;
             d.RxGroupLists[0].G_Count = 15;
         },
         {.groups = 0}, {}},
        {"a priority that cannot be raised",
         [](DataSet& d) {
             d.ScanLists[0].Valid = 1;
             d.ScanLists[0].ScanSet.Scn_PriorityCH1 = 32767;
         },
         {.priorities = 0}, {}},
        {"a stream length of 0", oneTalkGroup, {.packedTalkGroups = 1}, streamLength(0)},
        {"a stream length below 0", oneTalkGroup, {.packedTalkGroups = 1}, streamLength(-5)},
        {"a stream length past the limit", oneTalkGroup, {.packedTalkGroups = 1}, streamLength(17800002)},
        {"a stream past the end of the file", oneTalkGroup, {.packedTalkGroups = 1}, streamLength(100000)},
        {"the model of the older files' version V102",
         [](DataSet& d) { d.RadioSettings.Version.assign(u"V102"); }, {}, {}},
        {"another model", [](DataSet& d) { d.RadioSettings.Model.assign(u"K410AXE"); }, {}, {}},
        {"a full file cut short", {}, {.compact = 0}, cut(kRecordHeaderBytes + 1000)},
    };

    RecordFilesWorld w;
    w.AddOldModelLoader();  // claims none of these
    DataSet& data = SpareDataSet(0);
    auto work = NewDataSet();
    auto file = NewDataSet();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.Reset();
        w.progressView = {};
        data = w.cfg.file;
        if (c.data) c.data(data);
        std::string bytes = c.flags.compact == 1 ? CompactRecordFile(data, c.flags) : FullRecordFile(data, c.flags);
        if (c.bytes) c.bytes(bytes);
        const auto path = w.WriteFile(bytes);
        SetFixedText(w.cfg.work.ChannelList[0].Name, "Unsaved");
        *work = w.cfg.work;
        *file = w.cfg.file;

        EXPECT_FALSE(w.Open(path));

        EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{w.Text(99113)});
        EXPECT_TRUE(*work == w.cfg.work) << "working data changed";
        EXPECT_TRUE(*file == w.cfg.file) << "baseline changed";
        EXPECT_EQ(w.cfg.CurFileName, "new.rdt");
        EXPECT_EQ(w.view.refreshes, 0);
        EXPECT_TRUE(IsCurDataChanged(w.cfg));
        EXPECT_FALSE(w.progressView.open) << "the progress window closes";
    }
}

TEST(RecordFileOpen, TakesTheDataAndTellsWhatTheLoadSaidOnlyWhenItSucceeds) {
    RecordFilesWorld w;
    DataSet& data = SpareDataSet(0);
    data = w.cfg.file;
    ClearDenseLists(data);
    ZoneData& zone = data.ZoneList[3];
    zone.Valid = 1;
    zone.CHs = 3;
    zone.CH_Index[0] = 1;
    zone.CH_Index[1] = 1;
    zone.CH_Index[2] = 0;
    data.RadioSettings.Optional.MsgRing = 3;
    for (int slot : {0, 1, 2}) {
        ContactData& c = data.DigitalContactList[static_cast<std::size_t>(slot)];
        c.Valid = 1;
        SetFixedText(c.Name, "Contact " + std::to_string(slot));
    }
    std::string bytes = CompactRecordFile(data, {.packedContacts = 1});
    const auto path = w.Path("cut.dat");
    // The stream of the contact database loses its last record: the rest loads, and the user hears
    // of the loss with the data.
    {
        const std::size_t streamAt = kCountsAt + 400 + FileFormSize<ZoneData>;
        std::int32_t length = 0;
        std::memcpy(&length, bytes.data() + streamAt, 4);
        PutLong(bytes, streamAt, length - 8);
        bytes.erase(streamAt + 4 + static_cast<std::size_t>(length) - 8, 8);
    }

    for (const bool quiet : {false, true}) {
        SCOPED_TRACE(quiet ? "quiet" : "not quiet");
        w.Reset();
        w.WriteFile(bytes, "cut.dat");
        ASSERT_TRUE(w.Open(path, quiet));

        // What was lost is told in place of "Load File OK", quiet or not.
        EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{"Open file RX_Contact Error!"});
        EXPECT_EQ(w.cfg.work.DigitalContactList[1].Valid, 1);
        EXPECT_EQ(w.cfg.work.DigitalContactList[2].Valid, 0);
        EXPECT_EQ(w.cfg.work.ZoneList[3].CHs, 2) << "repeated members removed";
        EXPECT_EQ(w.cfg.work.RadioSettings.Optional.MsgRing, 1);
        EXPECT_EQ(w.cfg.CurFileName, path.string());
        EXPECT_EQ(w.cfg.IsUntitled, 0);
        EXPECT_EQ(w.view.refreshes, 1);
        EXPECT_EQ(w.cfg.file.DigitalContactList[1].Valid, 1) << "the file's data are the baseline";
    }
}

// A header the older model's loader claims goes on to it; the data it gives are taken as a record
// file's.
TEST(RecordFileOpen, HandsTheOlderModelsFilesOnToItsLoader) {
    struct Case {
        const char* what;
        const char* model;
        bool registered;
        bool loads;
        bool quiet;
        std::vector<std::string> log;
        std::vector<std::string> said;  // "" for text 99113
    };
    const std::vector<Case> cases = {
        {"its file", "K215AXE", true, true, false, {"older model header K215AXE/V102", "older model load"}, {"Load File OK"}},
        // Another model's file is told as taken even on a quiet open.
        {"its file, quiet", "K215AXE", true, true, true, {"older model header K215AXE/V102", "older model load"}, {"Load File OK"}},
        {"its loader fails", "K215AXE", true, false, false, {"older model header K215AXE/V102", "older model load"}, {}},
        {"no loader for it", "K215AXE", false, true, false, {}, {""}},
        {"our model, a version we never wrote", "K230R", true, true, false, {"older model header K230R/V102"}, {""}},
    };
    RecordFilesWorld w;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.Reset();
        w.loaders.SetOldModelRecordFileLoader(nullptr);
        if (c.registered) {
            auto& loader = w.AddOldModelLoader();
            loader.loads = c.loads;
            loader.fill = [](DataSet& d) {
                SetFixedText(d.ChannelList[0].Name, "From K215AXE");
                d.ZoneList[0].Valid = 1;
                d.ZoneList[0].CHs = 2;
                d.ZoneList[0].CH_Index[0] = 5;
                d.ZoneList[0].CH_Index[1] = 5;
            };
        }
        std::string bytes(kOldModelHeaderBytes + 400, '\0');
        std::memcpy(bytes.data(), c.model, std::strlen(c.model));
        std::memcpy(bytes.data() + 10, "V102", 4);

        const bool opened = w.Open(w.WriteFile(bytes, "export.dcf"), c.quiet);

        EXPECT_EQ(opened, c.registered && c.loads && std::string(c.model) == "K215AXE");
        EXPECT_EQ(w.log, c.log);
        std::vector<std::string> said = c.said;
        for (auto& s : said) {
            if (s.empty()) s = w.Text(99113);
        }
        EXPECT_EQ(w.notifier.texts(), said);
        if (opened) {
            EXPECT_EQ(FixedTextUtf8(w.cfg.work.ChannelList[0].Name), "From K215AXE");
            EXPECT_EQ(FixedTextUtf8(w.cfg.file.ChannelList[0].Name), "From K215AXE") << "the baseline";
            EXPECT_EQ(w.cfg.work.ZoneList[0].CHs, 1) << "repeated members removed";
            EXPECT_EQ(w.view.refreshes, 1);
            EXPECT_EQ(w.cfg.IsUntitled, -1) << "a save asks for a name rather than write over that model's file";
        }
    }
}

TEST(IsNewGCallHeader, FindsTheNewerLayoutsTitle) {
    RecordFilesWorld w;
    const std::string title = w.Text(11515);
    ASSERT_FALSE(title.empty());
    EXPECT_TRUE(IsNewGCallHeader("No.,Name," + title + ",Member1", w.texts));
    EXPECT_FALSE(IsNewGCallHeader("No.,Name,Contacts", w.texts));
    EXPECT_FALSE(IsNewGCallHeader("", w.texts));

    // Where the language files hold no such title, every line that is not empty counts.
    TempFolder folder;
    std::filesystem::create_directories(folder.path() / "language");
    std::ofstream(folder.path() / "language" / "english.ini") << "[OTHER]\n11515=\n";
    const LanguageTexts blank(AppPaths{folder.path(), folder.path() / "user", folder.path() / "state"}, {},
                              ChangeCheck::StatEachCall);
    EXPECT_TRUE(IsNewGCallHeader("No.,Name,Contacts", blank));
    EXPECT_FALSE(IsNewGCallHeader("", blank));
}

}  // namespace
}  // namespace k230r
