// Opening K215AX record files: both headers, the full and the compact layout, packed or not, and
// the older model files this program exports.
#include <gtest/gtest.h>

#include <cstring>

#include "files/old_model_export.h"
#include "files/record_file_fixture.h"
#include "siblings/support/data_set_diff.h"
#include "siblings/support/k215ax_record_file.h"
#include "siblings/support/k215ax_world.h"

namespace k230r {
namespace {

using testing::K215AXContent;
using testing::K215AXRecordFile;
using testing::K215AXRecordLayout;

struct RecordWorld : testing::RecordFilesWorld {
    // The services member is declared last, but its initialiser has run by the time this body
    // does, so the importers are registered with complete services.
    RecordWorld() { RegisterSiblingImporters(loaders, services); }

    // Calls that leave the name at its default write to the same path and replace the earlier
    // file. A test that needs two record files at once has to name them.
    std::filesystem::path WriteRecords(const K215AXContent& content, const K215AXRecordLayout& layout,
                                       const std::string& name = "k215ax.dat") {
        const auto bytes = K215AXRecordFile(content, layout, ansi);
        const auto path = Path(name);
        testing::WriteBytes(path, std::string(bytes.begin(), bytes.end()));
        return path;
    }
    // The content as a data file.
    std::filesystem::path Write(const K215AXContent& content, int version) {
        // The version is used twice, for the form of the body and for the tag of the container,
        // and the two have to agree for the file to open as a regular one.
        const auto body = testing::K215AXBody(content, version, ansi);
        const auto path = Path("k215ax.rdt");
        testing::WriteBytes(path, testing::Container(std::string(body.begin(), body.end()), testing::VersionTag(version)));
        return path;
    }
    // The tables a record file reads into; null when it does not read.
    std::unique_ptr<K215AXTables> Read(const std::filesystem::path& path, ImportNotes& notes) {
        // Calls the table reader directly instead of going through Open, so a test can look at the
        // tables before they are converted. Each call starts from new tables, and the caller's
        // notes are filled even where the result is null.
        const ReadOnlyFile file(path);
        const CodePageFileTextCodec codec(ansi);
        auto t = std::make_unique<K215AXTables>();
        if (!LoadRecordLayoutFile_K215AX(file, codec, *t, notes)) return nullptr;
        return t;
    }
    SiblingServices services{notifier, texts, ansi, store};
};

// Rich content whose receive groups also fit the older 14-member records.
K215AXContent RichRecords(std::uint32_t seed) {
    auto c = testing::RichK215AX(seed);
    for (auto& g : c.t->RxGroupLists) {
        // A group of 20 keeps its first 14 members and gets -1 in slots 14 and up. Without the
        // refill, members past the count would still be in the content, and a comparison with what
        // was read from 14-member records would fail on them.
        if (g.G_Count > kOldRxGroupMembers) g.G_Count = kOldRxGroupMembers;
        for (int m = g.G_Count; m < kRxGroupMembers; ++m) g.ContactID[static_cast<std::size_t>(m)] = -1;
        // Names are cut to 20 characters for the same reason. A shorter or empty name passes
        // unchanged, since substr stops at the end of the text.
        SetFixedText(g.G_Name, TrimFixedView(g.G_Name).substr(0, 20));
    }
    return c;
}

TEST(K215AXRecordFile, ACompactFileOpensAsItsDataFileDoes) {
    struct Case {
        const char* name;
        K215AXRecordLayout layout;
    };
    K215AXRecordLayout plain;
    plain.compact = true;
    // Each variant starts as a copy of an earlier one: all four are compact, and the last is
    // packed as well.
    K215AXRecordLayout packed = plain;
    packed.packedTalkGroups = packed.packedContacts = 1;
    K215AXRecordLayout older = plain;
    older.priorityAsStored = 0;
    older.groupRecords = 0;
    K215AXRecordLayout passed = packed;
    // The five lists get the unequal counts 2, 4, 5, 7 and 10. They must leave no trace in the
    // result, and a wrong step over one of them would shift whatever is read after it.
    for (const int list : {7, 9, 10, 12, 15}) passed.passedCounts[static_cast<std::size_t>(list)] = list - 5;
    const std::vector<Case> cases = {{"records", plain}, {"packed", packed}, {"older priorities and groups", older},
                                     {"lists read past", passed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordWorld w;
        const auto content = RichRecords(5);
        // The data file sets the standard: its result and its messages are kept, the world is
        // reset, and the record file then has to give the same of both from the same starting
        // point. The reset must come before the second open, or data left by the first could hide
        // a list that was not read.
        ASSERT_TRUE(w.Open(w.Write(content, 1244)));
        const auto expected = NewDataSet(w.cfg.work);
        const auto told = w.notifier.texts();
        w.Reset();
        ASSERT_TRUE(w.Open(w.WriteRecords(content, c.layout)));
        EXPECT_EQ(w.notifier.texts(), told);
        EXPECT_EQ(testing::FirstDifference(w.cfg.work, *expected), "");
    }
}

TEST(K215AXRecordFile, CompactListsReturnToTheirSlots) {
    RecordWorld w;
    K215AXContent content;
    auto& t = *content.t;
    SetFixedText(t.RadioSettings.Model, "K215AXE");
    SetFixedText(t.RadioSettings.Version, "V101");
    // The slots have gaps between them, so the place of a record in the file (0, 1, 2) differs
    // from its slot (4, 8, 11). The codes 104, 108 and 111 show whether each record came back to
    // its own slot.
    for (const std::size_t slot : {4, 8, 11}) {
        t.TalkGroupList[slot].Valid = 1;
        t.TalkGroupList[slot].Code = static_cast<Long>(100 + slot);
        SetFixedText(t.TalkGroupList[slot].Name, "TG");
    }
    t.ScanLists[3].Valid = 1;
    // One priority is a real number and the other is zero. Both have to survive the form selected
    // by priorityAsStored = 0, so zero must come back as zero and not as some marker for "none".
    t.ScanLists[3].ScanSet.Scn_PriorityCH1 = 7;
    t.ScanLists[3].ScanSet.Scn_PriorityCH2 = 0;
    K215AXRecordLayout layout;
    layout.compact = true;
    layout.priorityAsStored = 0;
    for (const Byte packed : {0, 1}) {
        SCOPED_TRACE(packed);
        layout.packedTalkGroups = packed;
        ImportNotes notes;
        const auto read = w.Read(w.WriteRecords(content, layout), notes);
        ASSERT_NE(read, nullptr);
        EXPECT_TRUE(notes.empty());
        // Every slot is checked, not just the three used ones: an entry that the file does not
        // carry must read as unused and still have its one-based ID, slot 0 giving 1.
        for (std::size_t i = 0; i < read->TalkGroupList.size(); ++i) {
            const bool used = i == 4 || i == 8 || i == 11;
            ASSERT_EQ(read->TalkGroupList[i].Valid, used ? 1 : 0) << i;
            ASSERT_EQ(read->TalkGroupList[i].ID, static_cast<Long>(i + 1));
            if (used) EXPECT_EQ(read->TalkGroupList[i].Code, static_cast<Long>(100 + i));
        }
        EXPECT_EQ(read->ScanLists[3].ScanSet.Scn_PriorityCH1, 7);
        EXPECT_EQ(read->ScanLists[3].ScanSet.Scn_PriorityCH2, 0);
        // The converter to the standard tree looks at this flag to decide whether the late
        // settings get nodes, so a compact file has to set it.
        EXPECT_TRUE(read->HoldsLateSettings);
    }

    // A packed area holding two records for a count of three: the third entry stays empty.
    layout.packedTalkGroups = 1;
    // Slot 11 is the last of the three, so its record is the one missing.
    layout.droppedTalkGroups = 1;
    ImportNotes notes;
    const auto cut = w.Read(w.WriteRecords(content, layout), notes);
    // A short packed area does not fail the load. The tables come back with the records that were
    // there, and a single note names the section; talk groups go by the name "Contacts" here, as
    // they do in the standard tree.
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->TalkGroupList[4].Valid, 1);
    EXPECT_EQ(cut->TalkGroupList[8].Valid, 1);
    EXPECT_EQ(cut->TalkGroupList[11].Valid, 0);
    EXPECT_EQ(notes.SkippedSections(), std::vector<std::string>{"Contacts"});
}

TEST(K215AXRecordFile, ADamagedFileGivesOneMessageAndChangesNothing) {
    RecordWorld w;
    const auto content = RichRecords(9);
    K215AXRecordLayout layout;
    layout.compact = true;
    const auto good = K215AXRecordFile(content, layout, w.ansi);
    // Takes the bytes by value, so each case damages its own copy and the good file stays as it
    // was. The value is written over the existing bytes, which keeps the length right and leaves
    // the number itself as the only damage.
    const auto at = [&](std::vector<Byte> bytes, std::size_t offset, Long value) {
        std::memcpy(bytes.data() + offset, &value, sizeof value);
        return bytes;
    };
    // The list counts start directly behind the header, so offsets into them are taken from its
    // size in the file.
    constexpr std::size_t counts = FileFormSize<K215AX_RecordFileHeader>;
    K215AXRecordLayout olderGroups = layout;
    // The older group records have room for 14 members. RichRecords has already limited its groups
    // to that, so the count of 15 is set afterwards, one more than fits, on a group marked used so
    // that it is written.
    olderGroups.groupRecords = 0;
    auto wide = RichRecords(9);
    wide.t->RxGroupLists[0].Valid = 1;
    wide.t->RxGroupLists[0].G_Count = 15;
    struct Case {
        const char* name;
        std::vector<Byte> bytes;
    };
    // The first three cases break the length and the rest break a number inside a file of
    // consistent length. The value 4003 | (1 << 16) has 4003 in its low 16 bits and 1 above them,
    // so one write sets two neighbouring 16-bit numbers.
    const std::vector<Case> cases = {
        {"one byte short", std::vector<Byte>(good.begin(), good.end() - 1)},
        {"one byte long", [&] { auto b = good; b.push_back(0); return b; }()},
        {"cut inside the header", std::vector<Byte>(good.begin(), good.begin() + 100)},
        {"channel count 4003", at(good, counts, 4003)},
        {"negative zone count", at(good, counts + 8, -1)},
        {"a channel numbered past its list", at(good, counts + 400, 4003 | (1 << 16))},
        {"an older group of 15", K215AXRecordFile(wide, olderGroups, w.ansi)},
    };
    // Taken once for all cases, with no reset in between: a change made by one damaged file would
    // show in its own round and in those after it.
    const auto before = NewDataSet(w.cfg.work);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The notifier collects texts, so it is emptied for each case; otherwise the check for
        // exactly one message would fail from the second case on.
        w.notifier.clear();
        const auto path = w.Path("damaged.dat");
        testing::WriteBytes(path, std::string(c.bytes.begin(), c.bytes.end()));
        EXPECT_FALSE(w.Open(path));
        EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{w.Text(99113)});
        EXPECT_EQ(testing::FirstDifference(w.cfg.work, *before), "");
    }
}

// A full-layout file holds no alert tones, GPS text, ranges, APRS or start-up settings: the
// working ones stay.
TEST(K215AXRecordFile, FullLayoutsOfBothHeaders) {
    RecordWorld w;
    K215AXContent content;
    auto& t = *content.t;
    SetFixedText(t.RadioSettings.Model, "K215AXE");
    SetFixedText(t.RadioSettings.Version, "V102");
    t.RadioSettings.Optional.TOT = 9;
    t.RadioSettings.Alarm.AloneTime = 17;
    t.ChannelList[4].Valid = 1;
    t.ChannelList[4].RX_Fre = 438.125;
    SetFixedText(t.ChannelList[4].Name, "Repeater");
    t.RxGroupLists[2].Valid = 1;
    // 14 members fill an older group record completely. Their numbers run from 0 to 13, so each
    // one tells its own position.
    t.RxGroupLists[2].G_Count = 14;
    for (int m = 0; m < 14; ++m) t.RxGroupLists[2].ContactID[static_cast<std::size_t>(m)] = m;
    SetFixedText(t.RxGroupLists[2].G_Name, "Group");
    // This tone and the latitude below are set in the content although the layout has no place for
    // them. Should 51 turn up in the working data, it was read from bytes that mean something
    // else.
    t.AlertToneList[0].Freq = 1234;
    t.AprsSettings.LatiDegree = 51;

    K215AXRecordLayout newer;
    const std::size_t newerBytes = K215AXRecordFile(content, newer, w.ansi).size();
    K215AXRecordLayout older;
    older.older = true;
    // The older header is recognised by the exact size of the file, so the text is sized to reach
    // it. Swapping the headers turns the newer size into newer + older header - newer header, and
    // the text fills the rest: with sizes of, say, 1000, 150 and 200 and a target of 1100, it
    // takes 1100 - 950 = 150 bytes. The sizes are unsigned, so the target must not be below the
    // sum; the assertion that follows confirms the result.
    older.carriedTextBytes = kOlderHeaderFileBytes - (newerBytes + FileFormSize<K215AX_OlderHeaderData> -
                                                      FileFormSize<K215AX_RecordFileHeader>);
    ASSERT_EQ(K215AXRecordFile(content, older, w.ansi).size(), kOlderHeaderFileBytes);

    for (const auto& layout : {newer, older}) {
        SCOPED_TRACE(layout.older);
        w.Reset();
        // 44 differs from the 51 in the content, so the check below can tell a kept value from one
        // that was read. It has to be set after the reset, which would otherwise undo it.
        w.cfg.work.AprsSettings.LatiDegree = 44;
        const auto tones = w.cfg.work.AlertToneList;
        ASSERT_TRUE(w.Open(w.WriteRecords(content, layout)));
        EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{kLoadFileOkText});
        const DataSet& d = w.cfg.work;
        EXPECT_EQ(FixedTextUtf8(d.ChannelList[4].Name), "Repeater");
        EXPECT_EQ(d.RadioSettings.Optional.TOT, 9);
        EXPECT_EQ(d.RadioSettings.Alarm.AloneTime, 17);
        EXPECT_EQ(d.RxGroupLists[2].G_Count, 14);
        EXPECT_EQ(d.RxGroupLists[2].ContactID[13], 13);
        // The slot after the 14 members read must be -1 and not 0, because 0 is a valid member, as
        // the first one here shows.
        EXPECT_EQ(d.RxGroupLists[2].ContactID[14], -1);
        EXPECT_EQ(d.AprsSettings.LatiDegree, 44);
        EXPECT_TRUE(d.AlertToneList == tones);
    }

    // One byte more and the file is read with the newer header, where the older one's settings
    // are not.
    auto longer = K215AXRecordFile(content, older, w.ansi);
    // The added byte breaks the size match, so the newer header is laid over the older file's
    // bytes.
    longer.push_back(0);
    const auto path = w.Path("longer.dat");
    testing::WriteBytes(path, std::string(longer.begin(), longer.end()));
    w.Reset();
    ImportNotes notes;
    const auto read = w.Read(path, notes);
    // Both outcomes are accepted: the file may be refused, or it may read with other values. What
    // must not happen is that the older header's 9 is still found.
    if (read != nullptr) EXPECT_NE(read->RadioSettings.Optional.TOT, 9);
}

TEST(K215AXRecordFile, AFileReadAfterAnotherGivesWhatItGivesAlone) {
    RecordWorld w;
    OldModelRecordFileLoader& loader = *w.loaders.OldModelRecordFiles();
    K215AXContent x;
    SetFixedText(x.t->RadioSettings.Model, "K215AXE");
    SetFixedText(x.t->RadioSettings.Version, "V100");
    x.t->ChannelList[0].Valid = 1;
    x.t->ChannelList[0].RX_Fre = 145.5;
    K215AXRecordLayout compact;
    compact.compact = true;
    compact.packedTalkGroups = 1;
    // x is nearly empty and y is rich, so almost everything y fills has to be undone by reading x.
    // x is written in the full and in the compact layout, while y is compact, so the loader is
    // tried both across a change of layout and within one.
    const auto pathX = w.WriteRecords(x, K215AXRecordLayout{}, "x.dat");
    const auto pathY = w.WriteRecords(RichRecords(3), compact, "y.dat");
    const auto pathCompactX = w.WriteRecords(x, compact, "cx.dat");
    for (const auto& path : {pathX, pathCompactX}) {
        ImportNotes notes;
        const auto alone = NewDataSet(w.cfg.file);
        ASSERT_TRUE(loader.LoadRecordLayoutFile(path, w.cfg, *alone, notes));
        // The same set takes y and then x through the same loader, so values left in the set or in
        // the loader itself would both show against the set that took x alone.
        const auto after = NewDataSet(w.cfg.file);
        ASSERT_TRUE(loader.LoadRecordLayoutFile(pathY, w.cfg, *after, notes));
        ASSERT_TRUE(loader.LoadRecordLayoutFile(path, w.cfg, *after, notes));
        EXPECT_EQ(testing::FirstDifference(*alone, *after), "");
    }
}

// Tables that loads filled, cleared again where they wrote, are fresh tables to the byte, whatever
// the loads read: both layouts, packed or not, files cut short or with one list too long, and
// used records that repeat.
TEST(K215AXRecordFile, TablesClearedAfterLoadsAreFresh) {
    RecordWorld w;
    auto content = RichRecords(8);
    content.t->ChannelList[5].Valid = 1;
    // Assignment runs from right to left, so slots 5, 6 and 7 end as three equal used records in a
    // row.
    content.t->ChannelList[7] = content.t->ChannelList[6] = content.t->ChannelList[5];
    K215AXRecordLayout full;
    K215AXRecordLayout compact;
    compact.compact = true;
    K215AXRecordLayout packed = compact;
    packed.packedTalkGroups = packed.packedContacts = 1;
    packed.priorityAsStored = packed.groupRecords = 0;
    const auto bytes = [&](const K215AXRecordLayout& layout) { return K215AXRecordFile(content, layout, w.ansi); };
    auto cut = bytes(packed);
    // Half a file fails only after part of it may have been read, which leaves tables partly
    // written. These are the ones a clearing step could most easily miss.
    cut.resize(cut.size() / 2);
    auto longer = bytes(compact);
    longer.push_back(1);
    // The order matters to the loop: files 0 to 2 load, while 3 (cut) and 4 (one byte too long)
    // must fail, which is what i < 3 expects.
    const std::vector<std::vector<Byte>> files = {bytes(full), bytes(compact), bytes(packed), cut, longer};

    const CodePageFileTextCodec codec(w.ansi);
    const auto fresh = std::make_unique<K215AXTables>();
    // One set of tables serves all the files, so anything a clearing left behind would be carried
    // into the next round. The fresh set is never loaded into and stays the measure.
    const auto t = std::make_unique<K215AXTables>();
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(i);
        const auto path = w.Path("cleared.dat");
        testing::WriteBytes(path, std::string(files[i].begin(), files[i].end()));
        const ReadOnlyFile file(path);
        ImportNotes notes;
        EXPECT_EQ(LoadRecordLayoutFile_K215AX(file, codec, *t, notes), i < 3);
        if (i == 0) EXPECT_TRUE(t->ChannelList[7] == t->ChannelList[5] && t->ChannelList[7].Valid == 1);
        // Runs after failed loads as well, so the clearing has to cover whatever a load wrote
        // before it gave up.
        ClearK215AXRecordTables(*t);
        // memcmp is stricter than comparing fields: it also covers padding bytes and entries
        // marked unused, where leftovers would otherwise go unseen.
        EXPECT_EQ(std::memcmp(static_cast<const void*>(t.get()), static_cast<const void*>(fresh.get()), sizeof *t), 0);
    }
}

// A loader that keeps its staging set and conversion tree from load to load ends each load as a
// loader made for it does, whatever the loads before it read, or failed to read.
TEST(K215AXRecordFile, AKeptStagingSetAndTreeEndEachLoadAsAFreshLoaderDoes) {
    RecordWorld w;
    auto rich = RichRecords(8);
    auto other = RichRecords(9);
    K215AXRecordLayout compact;
    compact.compact = true;
    K215AXRecordLayout packed = compact;
    packed.packedTalkGroups = packed.packedContacts = 1;
    auto cut = K215AXRecordFile(rich, packed, w.ansi);
    cut.resize(cut.size() / 2);
    // Contents and layouts alternate, so each load has something different to clear away. The cut
    // file stands in the middle, at index 2, and the rich packed file after it has to load
    // correctly over whatever the failure left.
    const std::vector<std::vector<Byte>> files = {K215AXRecordFile(rich, {}, w.ansi), K215AXRecordFile(other, compact, w.ansi),
                                                  cut, K215AXRecordFile(rich, packed, w.ansi),
                                                  K215AXRecordFile(other, {}, w.ansi)};
    // Declared before the loader that gets a pointer to it, so it is destroyed after that loader.
    KeptStaging kept;
    K215AXRecordFileLoader keeping(w.services);
    keeping.KeepStaging(&kept);
    // This one set is handed to every load of the keeping loader, while each fresh loader gets a
    // new set made from the same working data. They can match only if each load first removes what
    // the one before it put into the staging set.
    const auto staging = NewDataSet(w.cfg.work);
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(i);
        const auto path = w.Path("kept.dat");
        testing::WriteBytes(path, std::string(files[i].begin(), files[i].end()));
        ImportNotes notes;
        const bool loaded = keeping.LoadRecordLayoutFile(path, w.cfg, *staging, notes);
        EXPECT_EQ(loaded, i != 2);
        K215AXRecordFileLoader fresh(w.services);
        const auto freshSet = NewDataSet(w.cfg.work);
        ImportNotes freshNotes;
        EXPECT_EQ(fresh.LoadRecordLayoutFile(path, w.cfg, *freshSet, freshNotes), loaded);
        // After a failed load the contents are not compared, since a caller has no use for them;
        // the next round shows whether the loader recovered.
        if (loaded) EXPECT_EQ(testing::FirstDifference(*staging, *freshSet), "");
    }
}

}  // namespace
}  // namespace k230r

namespace k230r {
namespace {

// What the export writes of a set opens into a new set as that set.
TEST(K215AXRecordFile, TheOlderModelExportOpensAsTheSetItCameFrom) {
    for (const std::string_view edition : {"Soft_German", "Soft_English"}) {
        SCOPED_TRACE(edition);
        RecordWorld w;
        // The export names band 0, the world's.
        auto content = RichRecords(12);
        content.t->RadioSettings.BandCode = 0;
        ASSERT_TRUE(w.Open(w.Write(content, 1244)));
        // Kept before the reset below, which discards the working data that the export was made
        // from.
        const auto exported = NewDataSet(w.cfg.work);
        const auto path = w.Path("export.dcf");
        w.notifier.clear();
        ASSERT_TRUE(ExportOldModelFile(path, OldModelExportServices{w.cfg, w.notifier, w.texts, w.ansi, edition, {}}));
        w.Reset();
        ASSERT_TRUE(w.Open(path));
        const DataSet& got = w.cfg.work;
        EXPECT_EQ(got.RadioSettings.BandCode, exported->RadioSettings.BandCode);
        // Every used entry of the lists the export carries, and the lists it keeps whole.
        std::string d;
        // A slot is compared when either side uses it, so an entry that got lost and one that
        // appeared from nowhere are both found. Slots unused on both sides are passed over, as the
        // export need not keep what they hold. The loop stops at the first difference, so d names
        // the earliest one, such as ZoneList[3].
        const auto used = [&](const auto& a, const auto& b, const char* name) {
            for (std::size_t slot = 0; slot < a.size() && d.empty(); ++slot) {
                if (a[slot].Valid > 0 || b[slot].Valid > 0) {
                    d = testing::FirstDifference(a[slot], b[slot], std::string(name) + "[" + std::to_string(slot) + "]");
                }
            }
        };
// Each macro takes the list's name once and uses it for both sets and, through #list, for the text
// of the difference. Both do nothing once d holds a difference, so later lists cannot overwrite
// the first finding.
#define K215AX_USED(list) used(got.list, exported->list, #list);
#define K215AX_WHOLE(list) \
    if (d.empty()) d = testing::FirstDifference(got.list, exported->list, #list);
        K215AX_USED(ChannelList)
        K215AX_USED(RadioIDList)
        K215AX_USED(ZoneList)
        K215AX_USED(ScanLists)
        K215AX_USED(AddressBookList)
        K215AX_USED(TalkGroupList)
        K215AX_USED(PrefabSmsList)
        K215AX_USED(FMChannelList)
        K215AX_USED(RxGroupLists)
        K215AX_WHOLE(EncryptionCodeList)
        K215AX_WHOLE(AutoRepeaterOffsetList)
        K215AX_WHOLE(TwoToneDecodeList)
        K215AX_WHOLE(AlertToneList)
        K215AX_WHOLE(GpsTemplateText)
#undef K215AX_USED
#undef K215AX_WHOLE
        EXPECT_EQ(d, "");
    }
}

// A program reads back the export it wrote in another code page than the one in force (the Russian
// edition on a Traditional Chinese system writes Cyrillic and Chinese names in the Simplified
// Chinese code page): the code page is found from the file's texts alone, not from bytes that a form
// the file does not have read as texts at other offsets, nor from fields that hold no text.
TEST(K215AXRecordFile, TheOlderModelExportInAnotherCodePageReadsAsWritten) {
    for (const std::string_view edition : {"Soft_German", "Soft_English"}) {
        SCOPED_TRACE(edition);
        RecordWorld w;
        auto content = RichRecords(12);
        content.t->RadioSettings.BandCode = 0;
        ASSERT_TRUE(w.Open(w.Write(content, 1244)));
        // One name is Cyrillic and one Traditional Chinese; the Simplified Chinese code page has
        // characters for both, so neither is damaged when the file is written.
        const std::array<std::u16string_view, 2> names = {u"Дежурный", u"臺北值班台"};
        for (std::size_t i = 0; i < names.size(); ++i) {
            w.cfg.work.ChannelList[i].Valid = 1;
            SetFixedText(w.cfg.work.ChannelList[i].Name, names[i]);
        }
        const auto path = w.Path("export.dcf");
        const CodePageConverter& written = ProgramCodePage(kCodePageSimplifiedChinese);
        ASSERT_TRUE(ExportOldModelFile(path, OldModelExportServices{w.cfg, w.notifier, w.texts, written, edition, {},
                                                                    FileCodePageSet::Only(kCodePageSimplifiedChinese)}));
        // The reader is given the Cyrillic code page, which is not the one the file was written
        // in, so names decoded with it come out wrong.
        const CodePageConverter& inForce = ProgramCodePage(kCodePageCyrillic);
        std::vector<std::string> texts;
        ImportNotes notes;
        const auto t = std::make_unique<K215AXTables>();
        // The last argument collects the bytes of the texts as they stand in the file. They are
        // decoded below with the converter that wrote them, so the check does not depend on the
        // wrong code page passed in here.
        ASSERT_TRUE(LoadRecordLayoutFile_K215AX(ReadOnlyFile(path), CodePageFileTextCodec(inForce), *t, notes, &texts));
        std::vector<std::u16string> read;
        for (const std::string& text : texts) read.push_back(written.Decode(text));
        // The whole list has to match, in order: a stray text taken from a wrong offset or from a
        // field without text fails the test just as a missing name does.
        EXPECT_EQ(read, std::vector<std::u16string>(names.begin(), names.end()));

        // Simplified Chinese is not among these code pages, so the loader has to work it out from
        // the file's texts.
        const SiblingServices russian{w.notifier, w.texts, inForce, w.store,
                                      FileCodePageSet{kCodePageTraditionalChinese, kCodePageCyrillic, kCodePageCyrillic}};
        K215AXRecordFileLoader loader(russian);
        const auto staging = std::make_unique<DataSet>(w.cfg.work);
        ImportNotes told;
        w.notifier.clear();
        ASSERT_TRUE(loader.LoadRecordLayoutFile(path, w.cfg, *staging, told));
        EXPECT_TRUE(w.notifier.texts().empty());
        for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(TrimFixedView(staging->ChannelList[i].Name.view()), names[i]);
    }
}

}  // namespace
}  // namespace k230r
