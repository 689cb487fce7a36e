// Opening WN600 data files: which heads and tags the model takes, what a file of several versions
// gives the staging set, the contact slots beyond this radio's, and files that give nothing.
#include <gtest/gtest.h>

#include "files/body_reader.h"
#include "files/data_changed.h"
#include "siblings/k230axv2/k230axv2.h"
#include "siblings/common/sibling_order.h"
#include "siblings/support/wn600_world.h"

namespace k230r {
namespace {

using testing::PackedContact;
using testing::RichWN600;
using testing::WN600World;

// The file's road into a staging set, through the importer the program registers.
bool Load(WN600World& w, const std::filesystem::path& path, DataSet& staging, ImportNotes& notes) {
    // Goes straight to the importer and not through w.Open, so a test can look at the staging set
    // itself while the working data stay out of it.
    return w.loaders.Sibling(SiblingModel::WN600)->Load(path, w.cfg, staging, notes);
}

// A small set: a channel in the working band named "Repeater", the timeout 9, a talk group.
testing::WN600Content SmallWN600() {
    testing::WN600Content c;
    auto& t = *c.t;
    // The head decides whether the model takes the file at all, so content that is to be opened
    // needs a model and a version it accepts.
    SetFixedText(t.RadioSettings.Header.Model, "WN600");
    SetFixedText(t.RadioSettings.Header.Version, "V102");
    auto& ch = t.ChannelList[4];
    ch.Valid = 1;
    ch.RX_Fre = 438.125;
    ch.Type = 1;
    SetFixedText(ch.Name, "Repeater");
    t.RadioSettings.Optional.TOT = 9;
    // The packed number is the slot plus one, here 8 for slot 7.
    t.TalkGroupList[7] = PackedContact(8, "World");
    return c;
}

// What the model says a file of that content and version gives the staging set.
DataSetPtr ModelStaging(WN600World& w, const testing::WN600Content& content, int version,
                                      ImportNotes& notes) {
    // Starts from the same baseline as the staging set it is compared with, so fields that a WN600
    // file doesn't touch are equal from the outset.
    auto expected = NewDataSet(w.cfg.file);
    WN600Import model;
    // The tables come from the model of the content and not from bytes, so no file is written or
    // read on this side of the comparison.
    model.tables() = *testing::ExpectedWN600(content, version);
    EXPECT_TRUE(ConvertSiblingTables(model, w.cfg, *expected, notes, w.services));
    return expected;
}

TEST(WN600Open, TheModelClaimsItsHeadAndReadsItsVersions) {
    WN600World w;
    const auto variant = [&](std::string_view model, std::string_view version, int tag = 1028) {
        // The tag given here shapes the body only. The tag the file claims is the separate number
        // in each case below, which is how a V1028 body comes to be opened as V1029.
        return testing::WithHead(w.Body(SmallWN600(), tag), model, version);
    };
    // The last member of a case lists the messages expected, none where the file is taken. V1007
    // is refused although V1006 and V1008 are accepted: the tags are a chosen set and not a range,
    // even though the body reader itself can read 1007.
    testing::ExpectOpenCases(w, {
        {"model padded with NUL bytes", variant(std::string("WN600\0\0\0", 8), "V100"), 1028, {}},
        {"V101 in V1000", variant("WN600   ", "V101", 1000), 1000, {}},
        {"V102 in V1006", variant("WN600   ", "V102", 1006), 1006, {}},
        {"V102 in V1008", variant("WN600   ", "V102", 1008), 1008, {}},
        {"model version V103", variant("WN600   ", "V103"), 1028, {w.Text(99113)}},
        {"tag V1007", variant("WN600   ", "V102", 1007), 1007, {testing::VersionMessage("V1028", "V1007")}},
        {"tag V1029", variant("WN600   ", "V102"), 1029, {testing::VersionMessage("V1028", "V1029")}},
    });
}

TEST(WN600Open, TheFileBecomesTheWorkingDataAndItsBaseline) {
    WN600World w;
    ASSERT_TRUE(w.Open(w.Write(SmallWN600(), 1028)));
    EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{kLoadFileOkText});
    EXPECT_EQ(w.cfg.work.ChannelList[4].RX_Fre, 438.125);
    EXPECT_EQ(FixedTextUtf8(w.cfg.work.TalkGroupList[7].Name), "World");
    EXPECT_EQ(w.cfg.work.RadioSettings.Optional.TOT, 9);
    // After a successful open the baseline equals the working data, which is why no change is
    // reported.
    EXPECT_TRUE(w.cfg.file == w.cfg.work);
    EXPECT_FALSE(IsCurDataChanged(w.cfg));
    // Not the file's own format: a save asks for a name.
    EXPECT_EQ(w.cfg.IsUntitled, -1);
}

TEST(WN600Open, ContactsPastThisRadiosSlotsAreCountedNotImported) {
    WN600World w;
    struct Case {
        std::vector<std::size_t> slots;
        std::vector<std::size_t> kept;
        long past;
    };
    // In the first case 250000 comes twice and counts once, and the slots around it are still
    // kept. In the second, 199999 is kept, so nothing is counted.
    for (const auto& c : {Case{{5, 250000, 7, 250000}, {5, 7}, 1}, Case{{0, 199999}, {0, 199999}, 0}}) {
        SCOPED_TRACE(c.past);
        // Each case expects exactly one message and an exact number of contacts, so what the case
        // before left must be gone.
        w.Reset();
        auto content = SmallWN600();
        for (std::size_t slot : c.slots) content.Contact(slot) = PackedContact(static_cast<Long>(slot + 1), "C");
        ASSERT_TRUE(w.Open(w.Write(content, 1028)));
        long used = 0;
        // Counts over the whole table, because the check of the kept slots alone would miss a
        // contact that landed somewhere else.
        for (const auto& x : w.cfg.work.DigitalContactList) used += x.Valid > 0 ? 1 : 0;
        EXPECT_EQ(used, static_cast<long>(c.kept.size()));
        for (std::size_t slot : c.kept) EXPECT_EQ(w.cfg.work.DigitalContactList[slot].Valid, 1) << slot;
        // The count takes the place of the usual success text and doesn't follow it: for one slot
        // past the table, the notifier holds a single text ending in " 1".
        const std::string told = c.past == 0 ? std::string(kLoadFileOkText)
                                             : w.Text(kContactsPastTableTextId) + " " + std::to_string(c.past);
        EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{told});
    }
}

TEST(WN600Open, AFailureLeavesTheDataTheirBaselineAndTheBandAsTheyWere) {
    WN600World w;
    auto content = SmallWN600();
    // Gives the file a band code of its own, so that a failed open which had already applied the
    // header could show in cfg.
    content.t->RadioSettings.Header.BandCode = 5;
    // A used zone is needed for its member count to be in the body, where the fault is placed.
    content.t->ZoneList[0].Valid = 1;
    testing::StreamBuilder s(w.ansi);
    testing::WriteWN600Body(s, content, 1028);
    auto zone = s.bytes();
    zone[s.At("zone CHs")] = 251;
    auto cut = s.bytes();
    cut.pop_back();
    // The working data now differ from their baseline, so restoring one from the other after a
    // failure would be noticed. The copies below are taken after this edit for the same reason.
    w.cfg.work.RadioSettings.Optional.TOT = 4;  // unsaved
    const auto work = NewDataSet(w.cfg.work);
    const auto file = NewDataSet(w.cfg.file);
    const auto band = w.cfg.BandCode;
    const auto text = w.cfg.BandText;
    // One body breaks in the middle and the other lacks only its last byte, when nearly everything
    // has been read. Both must give the same message and leave all four states alone.
    for (const auto& body : {zone, cut}) {
        w.notifier.clear();
        EXPECT_FALSE(w.Open(w.Write(body, 1028)));
        EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{kBodyReadErrorText});
        EXPECT_EQ(testing::FirstDifference(w.cfg.work, *work), "");
        EXPECT_EQ(testing::FirstDifference(w.cfg.file, *file), "");
        EXPECT_EQ(w.cfg.BandCode, band);
        EXPECT_EQ(w.cfg.BandText, text);
    }
}

TEST(WN600Open, TheModelTakesItsHeadsAndTags) {
    const SiblingOrderRow* row = nullptr;
    for (const auto& r : SiblingOrder()) {
        if (r.model == SiblingModel::WN600) row = &r;
    }
    // Must stop the test here, since row is dereferenced in the checks that follow.
    ASSERT_NE(row, nullptr);
    // The row's place in the order is part of what is checked: index 3, the fourth.
    EXPECT_EQ(row - SiblingOrder().data(), 3);
    const auto head = [&](std::u16string_view model, std::u16string_view version) {
        FixedText<8> m{};
        FixedText<4> v{};
        // Units beyond the text stay zero, so a short model is padded with NULs. The text must
        // fit, at most 8 units for the model and 4 for the version.
        for (std::size_t i = 0; i < model.size(); ++i) m.units[i] = model[i];
        for (std::size_t i = 0; i < version.size(); ++i) v.units[i] = version[i];
        return CheckSiblingHeader(*row, m, v);
    };
    EXPECT_EQ(head(u"WN600", u"V100"), 0);
    EXPECT_EQ(head(u"WN600   ", u"V101"), 0);
    EXPECT_EQ(head(u"WN600", u"V102"), 0);
    // The results differ by what fails: 2 for a known model with another version, 1 for another
    // model. "WN6000" gives 1, so beginning with the right name isn't enough.
    EXPECT_EQ(head(u"WN600", u"V103"), 2);
    EXPECT_EQ(head(u"WN6000", u"V100"), 1);

    WN600World w;
    const std::string message = "IsFileData_Ver_Error!\r\nSoft FileVersion:V1028\r\nOpen FileVersion:";
    // Result 0 takes the tag, 3 refuses it with a message naming both versions, and 1 refuses it
    // silently. "X1000" has an accepted number, but without the V it isn't a version tag.
    const std::vector<std::pair<std::string, int>> tags = {
        {"V1000", 0}, {"V1006", 0}, {"V1008", 0}, {"V1028", 0}, {"V1007", 3}, {"V1029", 3}, {"V0999", 3}, {"X1000", 1},
    };
    for (const auto& [tag, result] : tags) {
        w.notifier.clear();
        EXPECT_EQ(SiblingVersionCheck(tag, WN600_AcceptsTag(VersionTagNumber(tag)), kWN600ShownTag, w.notifier), result)
            << tag;
        EXPECT_EQ(w.notifier.texts(), result == 3 ? std::vector<std::string>{message + tag} : std::vector<std::string>{})
            << tag;
    }
}

TEST(WN600Open, FilesOfSeveralVersionsGiveTheStagingTheModelSays) {
    WN600World w;
    for (const int version : {1000, 1008, 1013, 1028}) {
        SCOPED_TRACE(version);
        const auto content = RichWN600(static_cast<std::uint32_t>(version + 100));
        auto staging = NewDataSet(w.cfg.file);
        // The two sides collect their notes apart, so the skipped sections can be compared as well
        // as the data.
        ImportNotes notes, expectedNotes;
        ASSERT_TRUE(Load(w, w.Write(content, version), *staging, notes));
        const auto expected = ModelStaging(w, content, version, expectedNotes);
        EXPECT_EQ(testing::FirstDifference(*staging, *expected), "");
        EXPECT_EQ(notes.SkippedSections(), expectedNotes.SkippedSections());
        // A successful Load says nothing by itself; the success text appears in the tests that go
        // through w.Open.
        EXPECT_TRUE(w.notifier.texts().empty());
    }
}

// The staging set of a failed load is dropped (the contact database may have gone into it); the
// working data and their baseline stay.
TEST(WN600Open, ADamagedFileShowsOneMessageAndLeavesTheDataAsTheyWere) {
    WN600World w;
    auto content = RichWN600(31);
    content.t->ZoneList[0].Valid = 1;
    testing::StreamBuilder s(w.ansi);
    testing::WriteWN600Body(s, content, 1028);
    const std::vector<Byte> good = s.bytes();
    std::vector<std::pair<std::string, std::vector<Byte>>> bodies;
    // Gives at most seven cuts, the first at 0. That one leaves an empty body, which gets a
    // different message from the rest.
    for (std::size_t cut = 0; cut < good.size(); cut += good.size() / 7 + 1) {
        bodies.emplace_back("cut at " + std::to_string(cut), std::vector<Byte>(good.begin(), good.begin() + cut));
    }
    bodies.emplace_back("one spare byte", good);
    // back() is the entry just added, so the order of these lines matters: each change must follow
    // its own emplace_back.
    bodies.back().second.push_back(0);
    bodies.emplace_back("zone of 251 members", good);
    bodies.back().second[s.At("zone CHs")] = 251;
    const auto before = NewDataSet(w.cfg.file);
    for (const auto& [fault, body] : bodies) {
        SCOPED_TRACE(fault);
        w.notifier.clear();
        // Every fault gets a new staging set, because a failed load may leave part of its data in
        // the one it was given.
        auto staging = NewDataSet(*before);
        ImportNotes notes;
        EXPECT_FALSE(Load(w, w.Write(body, 1028), *staging, notes));
        // A body of no bytes is no container.
        EXPECT_EQ(w.notifier.texts(),
                  std::vector<std::string>{body.empty() ? w.Text(99113) : std::string(kBodyReadErrorText)});
        EXPECT_TRUE(w.cfg.work == *before && w.cfg.file == *before);
    }
    // A file that ends before the length it states is refused before its body is read.
    w.notifier.clear();
    auto file = testing::Container(std::string(good.begin(), good.end()), "V1028");
    // Takes one byte out near the end and leaves the stated length as it was, so the file is one
    // byte too short for it. The message is therefore that of a bad container and not of a bad
    // body.
    file.erase(file.size() - 6, 1);
    const auto path = w.Path("short.rdt");
    testing::WriteBytes(path, file);
    auto staging = NewDataSet(*before);
    ImportNotes notes;
    EXPECT_FALSE(Load(w, path, *staging, notes));
    EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{w.Text(99113)});
}

TEST(WN600Open, AFileReadAfterAnotherGivesWhatItGivesAlone) {
    WN600World w;
    // What the earlier file holds and the later one lacks: start and end codes, single DTMF codes,
    // their texts, quick calls of kind 0 with a call number, a later version's bytes.
    auto a = RichWN600(41);
    auto& rs = a.t->RadioSettings;
    rs.FiveTone.InfoStart.ToneCount = 2;
    SetFixedText(rs.FiveTone.InfoStart.Tones, "12");
    rs.Dtmf.EncStart.Length = 3;
    SetFixedText(rs.Dtmf.EncStart.Code, "123");
    rs.OneKey.Q_Call[2] = {1, 77};
    a.t->OptionalSettingsEx.bkpic = 9;
    auto b = RichWN600(42);
    b.t->RadioSettings.FiveTone.InfoStart = FiveToneIdData{};
    b.t->RadioSettings.Dtmf.EncStart = DtmfCodeData{};
    b.t->RadioSettings.OneKey.Q_Call[2] = {0, 0};
    const auto pathA = w.Write(a, 1028, "a.rdt");
    // Written as V1010, this file also lacks the bytes of all later gates, such as bkpic, which
    // the first file has set to 9.
    const auto pathB = w.Write(b, 1010, "b.rdt");
    ImportNotes notes;
    // The result to match: the second file loaded into a set that has seen no other file.
    const auto alone = NewDataSet(w.cfg.file);
    ASSERT_TRUE(Load(w, pathB, *alone, notes));
    const auto after = NewDataSet(w.cfg.file);
    ASSERT_TRUE(Load(w, pathA, *after, notes));
    // Loads into the same staging set without clearing it. Any field the second file leaves out
    // and the importer fails to reset would still hold the first file's value, such as the call
    // number 77.
    ASSERT_TRUE(Load(w, pathB, *after, notes));
    EXPECT_EQ(testing::FirstDifference(*alone, *after), "");
}

}  // namespace
}  // namespace k230r
