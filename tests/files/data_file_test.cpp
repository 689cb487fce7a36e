// Opening, saving, a new data set and the template load, over real files in a temporary folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/model/file_side_copy.h"
#include "core/model/member_cleanup.h"
#include "core/text/plain_letters.h"
#include "data_file_fixture.h"
#include "files/body_compare.h"
#include "files/contact_pack.h"
#include "files/stored_entries.h"

namespace k230r {
namespace {

using testing::Bytes;
using testing::Container;
using testing::FilesWorld;
using testing::LittleEndian32;
using testing::LoggingSibling;
using testing::ReadBytes;
using testing::WriteBytes;

constexpr const char* kFileError = "<99113>";  // stands for the language text in expectations

std::vector<std::string> Expected(const FilesWorld& w, std::vector<std::string> texts) {
    for (auto& t : texts) {
        if (t == kFileError) t = w.Text(99113);
    }
    return texts;
}

std::string VersionMessage(std::string_view tag) {
    return "IsFileData_Ver_Error!\r\nSoft FileVersion:V1299\r\nOpen FileVersion:" + std::string(tag);
}

// An edit that no save has taken yet.
void EditChannelName(Configuration& cfg, const char* name = "Unsaved") { SetFixedText(cfg.work.ChannelList[0].Name, name); }

TEST(DataFileSave, WritesTagLengthBodyTagOverALongerFileKeepingItsMode) {
    FilesWorld w;
    const auto path = w.Path("radio.rdt");
    WriteBytes(path, std::string(100000, 'x'));
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    EditChannelName(w.cfg, "Saved");

    ASSERT_TRUE(w.Save(path));

    const std::string body = w.Body(w.cfg.work);
    const std::string bytes = ReadBytes(path);
    EXPECT_EQ(bytes.size(), body.size() + 14);
    EXPECT_EQ(bytes, "V1299" + LittleEndian32(static_cast<std::uint32_t>(body.size())) + body + "V1299");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{"Save File OK"});
    EXPECT_EQ(w.view.captions, std::vector<std::string>{"K230R[:UHF{400 - 480 MHz}][" + w.Text(2012) + ":" +
                                                        path.string() + "]"});
    EXPECT_EQ(w.cfg.CurFileName, path.string());
    EXPECT_EQ(w.cfg.IsUntitled, 0);
    EXPECT_EQ(w.file.FileVersionTag, "V1299");
    EXPECT_FALSE(IsCurDataChanged(w.cfg)) << "the save is the new baseline";
}

// Numbers wider than their place in the file (the zone editor allows a radius of 100000 m; a radio
// read gives repeater offsets up to 260 MHz): the save succeeds, stores the nearest value and says
// which values it stored so; the configuration keeps them as they are.
TEST(DataFileSave, StoresTheNearestValueOfANumberTheFileCannotHoldAndSaysWhich) {
    FilesWorld w;
    const auto path = w.Path("radio.rdt");
    DataSet& work = w.cfg.work;
    work.GpsZoneList[0].Radius = 100000;
    work.GpsZoneList[1].Radius = 5000;
    work.AutoRepeaterOffsetList[3] = 200.0;
    work.AutoRepeaterOffsetList[4] = 5.0;
    const auto saved = NewDataSet(work);

    ASSERT_TRUE(w.Save(path));

    EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{"Save File OK\r\n\r\n" + w.Text(99132) +
                                                           "\r\nRepeater Offsets 4: Offset Frequency"
                                                           "\r\nGPS Zone Switching 1: Radius(m)"});
    EXPECT_EQ(w.cfg.work.GpsZoneList[0].Radius, 100000) << "the configuration keeps its value";
    EXPECT_EQ(w.cfg.CurFileName, path.string());
    w.file.NewCurData();
    w.notifier.clear();
    ASSERT_TRUE(w.Open(path));
    EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{"Load File OK"});
    EXPECT_EQ(w.cfg.work.GpsZoneList[0].Radius, 65535);
    EXPECT_EQ(w.cfg.work.GpsZoneList[1].Radius, 5000);
    EXPECT_EQ(w.cfg.work.AutoRepeaterOffsetList[3], 167.77215);
    EXPECT_EQ(w.cfg.work.AutoRepeaterOffsetList[4], 5.0);
    DataSet& expected = *saved;
    expected.GpsZoneList[0].Radius = 65535;
    expected.AutoRepeaterOffsetList[3] = 167.77215;
    const auto difference = FirstStoredDifference(expected, w.cfg.work);
    EXPECT_FALSE(difference) << DescribeBodyPlace(*difference);

    // Many such values: the first twenty are named, the others counted.
    for (auto& zone : w.cfg.work.GpsZoneList) zone.Radius = 70000;
    w.notifier.clear();
    ASSERT_TRUE(w.Save(path));
    const std::string told = w.notifier.texts().at(0);
    EXPECT_NE(told.find("GPS Zone Switching 20: Radius(m)"), std::string::npos);
    EXPECT_EQ(told.find("GPS Zone Switching 21: Radius(m)"), std::string::npos);
    EXPECT_TRUE(told.ends_with("\r\n" + w.Text(99133) + " 12")) << told;
}

// A text no code page of the program's files holds (a Polish "Ł", a contact database name beyond
// the packed texts' seven bits) is named before anything is written: No writes nothing, Yes writes
// it with "?" and says so after "Save File OK". Texts the file holds ask nothing: a Cyrillic or
// Chinese channel name the system's Western code page lacks goes out in a code page that holds it,
// and reads back as it was.
TEST(DataFileSave, NamesTheTextsTheFileCannotKeepAndAsksBeforeWriting) {
    struct Case {
        const char16_t* channelName;
        const char16_t* contactName;
        MsgAnswer answer;                // to the question, when one is asked
        std::vector<std::string> named;  // empty: no question
        bool saved;
        const char16_t* channelNameRead;
    };
    const Case cases[] = {
        {u"Café „Zürich“ ½", u"Relay-7", MsgAnswer::Yes, {}, true, u"Café „Zürich“ ½"},
        {u"Дежурный", u"Relay-7", MsgAnswer::Yes, {}, true, u"Дежурный"},
        {u"Łódź", u"Relay-7", MsgAnswer::No, {": \"Łódź\""}, false, nullptr},
        {u"Łódź", u"Relay-7", MsgAnswer::Yes, {": \"Łódź\""}, true, u"?ód?"},
        {u"Repeater", u"Zoë", MsgAnswer::Yes, {": \"Zoë\""}, true, u"Repeater"},
        {u"值班台", u"Иван", MsgAnswer::Yes, {": \"Иван\""}, true, u"值班台"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.channelName) + " / " + Utf16ToUtf8(c.contactName));
        FilesWorld w;
        const auto path = w.Path("names.rdt");
        SetFixedText(w.cfg.work.ChannelList[0].Name, std::u16string_view(c.channelName));
        ContactData& contact = w.cfg.work.DigitalContactList[4];
        contact.Valid = 1;
        contact.Code = 2620001;
        SetFixedText(contact.Name, std::u16string_view(c.contactName));
        if (!c.named.empty()) w.notifier.queueAnswer(c.answer);

        EXPECT_EQ(w.Save(path), c.saved);

        const auto& told = w.notifier.texts();
        if (c.named.empty()) {
            EXPECT_EQ(told, std::vector<std::string>{"Save File OK"}) << "nothing asked";
            w.file.NewCurData();
            ASSERT_TRUE(w.Open(path));
            EXPECT_EQ(TrimFixedString(w.cfg.work.ChannelList[0].Name), c.channelNameRead);
            continue;
        }
        ASSERT_FALSE(told.empty());
        EXPECT_TRUE(told.front().starts_with(w.Text(99161) + "\r\n")) << told.front();
        EXPECT_TRUE(told.front().ends_with("\r\n\r\n" + w.Text(99163))) << told.front();
        for (const std::string& name : c.named) EXPECT_NE(told.front().find(name), std::string::npos) << name;
        if (!c.saved) {
            EXPECT_EQ(told.size(), 1u);
            EXPECT_FALSE(std::filesystem::exists(path));
            EXPECT_NE(w.cfg.IsUntitled, 0) << "nothing was saved";
            continue;
        }
        ASSERT_EQ(told.size(), 2u);
        EXPECT_EQ(told.back(), "Save File OK\r\n\r\n" + w.Text(99164) + " " + std::to_string(c.named.size()));
        EXPECT_EQ(TrimFixedString(w.cfg.work.ChannelList[0].Name), c.channelName) << "the configuration keeps it";
        w.file.NewCurData();
        ASSERT_TRUE(w.Open(path));
        EXPECT_EQ(TrimFixedString(w.cfg.work.ChannelList[0].Name), c.channelNameRead);
    }
}

// The contact database's texts beyond 7 bits are kept as their nearest plain letters, and a save
// asks about texts the file cannot keep as they are once: a later save of the same texts asks
// nothing and counts them after "Save File OK"; a text new or changed since is asked about alone.
// No lets nothing go.
TEST(DataFileSave, AsksAboutTheSameLostTextsOnce) {
    struct Step {
        const char* what;
        std::vector<std::u16string> names;  // contacts 1, 2, ...
        MsgAnswer answer;
        std::vector<std::string> asked;  // the texts the question names; empty: none asked
        bool saved;
    };
    const Step steps[] = {
        {"declined", {u"München", u"Kraków"}, MsgAnswer::No, {"München", "Kraków"}, false},
        {"asked again after No", {u"München", u"Kraków"}, MsgAnswer::Yes, {"München", "Kraków"}, true},
        {"the same texts", {u"München", u"Kraków"}, MsgAnswer::Yes, {}, true},
        {"one text more", {u"München", u"Kraków", u"Zoë"}, MsgAnswer::Yes, {"Zoë"}, true},
        {"one text changed", {u"Münster", u"Kraków", u"Zoë"}, MsgAnswer::Yes, {"Münster"}, true},
        {"fewer texts", {u"Münster", u"Relay-7", u"Zoë"}, MsgAnswer::Yes, {}, true},
    };
    FilesWorld w;
    const auto path = w.Path("contacts.rdt");
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        for (std::size_t i = 0; i < step.names.size(); ++i) {
            ContactData& contact = w.cfg.work.DigitalContactList[i];
            contact.Valid = 1;
            contact.Code = static_cast<Long>(2620001 + i);
            SetFixedText(contact.Name, std::u16string_view(step.names[i]));
        }
        w.notifier.clear();
        if (!step.asked.empty()) w.notifier.queueAnswer(step.answer);

        EXPECT_EQ(w.Save(path), step.saved);

        const std::vector<std::string> told = w.notifier.texts();
        ASSERT_EQ(told.size(), (step.asked.empty() ? 0u : 1u) + (step.saved ? 1u : 0u));
        if (!step.asked.empty()) {
            const std::string& question = told.front();
            EXPECT_EQ(std::count(question.begin(), question.end(), '\n'), static_cast<long>(step.asked.size()) + 2);
            for (const std::string& name : step.asked) EXPECT_NE(question.find("\"" + name + "\" \xE2\x86\x92 \""), std::string::npos) << question;
        }
        if (!step.saved) continue;
        const auto lost = std::count_if(step.names.begin(), step.names.end(),
                                        [](const std::u16string& n) { return n != PlainLetters(n); });
        EXPECT_EQ(told.back(), "Save File OK\r\n\r\n" + w.Text(99164) + " " + std::to_string(lost));
    }
    // The file holds the plain letters; the configuration, the names as they are.
    EXPECT_EQ(TrimFixedString(w.cfg.work.DigitalContactList[0].Name), u"Münster");
    w.file.NewCurData();
    ASSERT_TRUE(w.Open(path));
    EXPECT_EQ(TrimFixedString(w.cfg.work.DigitalContactList[0].Name), u"Munster");
    EXPECT_EQ(TrimFixedString(w.cfg.work.DigitalContactList[2].Name), u"Zoe");
}

// The save's message names each such value as the program shows it, in the language of the
// program: the tree's name of the list, the entry's number in its grid, the column's title (the
// radius with the unit the grid shows).
TEST(DataFileSave, NamesTheNearestValuesByTheTreeAndTheGridsInTheProgramsLanguage) {
    struct Case {
        LanguageChoice language;
        bool feet;
        std::vector<std::string> places;
    };
    const std::vector<Case> cases{
        {{4, "German.ini"}, false,
         {"Kanäle VFO A: RX-Frequenz", "Funk-IDs 3: DMR-ID", "Relaisablagen 4: Ablagefrequenz",
          "GPS-Zonenwechsel 1: Radius(m)", "Digitale Kontakte 5: DMR-ID"}},
        {{5, "Russian.ini"}, true,
         {"Каналы VFO A: Частота приёма", "ID радиостанции 3: DMR ID", "Сдвиги ретранслятора 4: Частота сдвига",
          "Переключение GPS-зон 1: Радиус(фут)", "Цифровые контакты 5: DMR ID"}},
    };
    for (const Case& c : cases) {
        FilesWorld w;
        ASSERT_TRUE(w.texts.SetLanguage(c.language));
        DataSet& work = w.cfg.work;
        if (c.feet) work.RadioSettings.Optional.LockFlags |= OptionalLockBits::DisUnitSet;
        ChannelData& vfo = work.ChannelList[4000];
        vfo.Valid = 1;
        vfo.RX_Fre = 30000.0;
        RadioIDData& id = work.RadioIDList[2];
        id.Valid = 1;
        id.Code = 99999999;
        work.AutoRepeaterOffsetList[3] = 200.0;
        work.GpsZoneList[0].Radius = 100000;
        ContactData& contact = work.DigitalContactList[4];
        contact.Valid = 1;
        contact.Code = 99999999;

        ASSERT_TRUE(w.Save(w.Path("radio.rdt")));

        ASSERT_EQ(w.notifier.texts().size(), 1u);
        const std::string told = w.notifier.texts().front();
        EXPECT_TRUE(told.starts_with("Save File OK\r\n\r\n" + w.Text(99132) + "\r\n")) << told;
        for (const std::string& place : c.places) {
            EXPECT_NE(told.find("\r\n" + place), std::string::npos) << place << " in\n" << told;
        }
        EXPECT_EQ(told.find("GPS zones"), std::string::npos) << "no name of the file's own in " << told;
        EXPECT_EQ(told.find("RX_Fre"), std::string::npos) << told;
    }
}

TEST(DataFileOpen, GivesBackWhatWasSavedWithRingsOnOrOffAndNoRepeatedMembers) {
    FilesWorld w;
    const auto path = w.Path("radio.rdt");
    EditChannelName(w.cfg, "Saved");
    auto& optional = w.cfg.work.RadioSettings.Optional;
    optional.MsgRing = 3;
    optional.CallRing = 2;
    ZoneData& zone = w.cfg.work.ZoneList[0];
    zone.Valid = 1;
    zone.CHs = 3;
    zone.CH_Index[0] = 1;
    zone.CH_Index[1] = 1;
    zone.CH_Index[2] = 0;
    ASSERT_TRUE(w.Save(path));
    const auto saved = NewDataSet(w.cfg.work);

    w.file.NewCurData();
    w.notifier.clear();
    ASSERT_TRUE(w.Open(path));

    EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{"Load File OK"});
    EXPECT_EQ(w.view.refreshes, 2) << "new data set, then the open";
    EXPECT_EQ(w.cfg.CurFileName, path.string());
    EXPECT_EQ(w.cfg.IsUntitled, 0);
    EXPECT_EQ(FixedTextUtf8(w.cfg.work.ChannelList[0].Name), "Saved");
    EXPECT_EQ(w.cfg.work.RadioSettings.Optional.MsgRing, 1);
    EXPECT_EQ(w.cfg.work.RadioSettings.Optional.CallRing, 0);
    EXPECT_EQ(w.cfg.work.ZoneList[0].CHs, 2);
    EXPECT_EQ(w.cfg.work.ZoneList[0].CH_Index[1], 0);
    // Apart from the clean-up, the file gave back every stored value.
    DataSet& expected = *saved;
    expected.RadioSettings.Optional.MsgRing = 1;
    expected.RadioSettings.Optional.CallRing = 0;
    RemoveDuplicateMembers(expected);
    const auto difference = FirstStoredDifference(expected, w.cfg.work);
    EXPECT_FALSE(difference) << DescribeBodyPlace(*difference);

    w.notifier.clear();
    ASSERT_TRUE(w.Open(path, true));
    EXPECT_TRUE(w.notifier.texts().empty()) << "a quiet open of a data file says nothing";
}

// Every kind of file the open meets, after edits no save has taken: a file that opens gives its
// data and the one message; any other leaves data, baseline, file name and window as they were,
// after exactly one message (or none from the open itself, where a loader told the user).
TEST(DataFileOpen, ClassifiesEachKindOfFileAndKeepsEverythingWhenItFails) {
    struct Case {
        const char* what;
        std::function<std::string(FilesWorld&)> bytes;  // the file; empty: no file at all
        bool opens;
        std::vector<std::string> messages;
        std::vector<std::string> log;  // what the registered loaders were asked
        bool quiet = false;
    };
    const auto body = [](FilesWorld& w, int version = kFileVersion) {
        auto data = NewDataSet(w.cfg.file);
        SetFixedText(data->ChannelList[0].Name, "From file");
        return w.Body(*data, version);
    };
    const auto header = [](FilesWorld& w, const char* model, const char* version) {
        auto data = NewDataSet(w.cfg.file);
        SetFixedText(data->RadioSettings.Model, model);
        SetFixedText(data->RadioSettings.Version, version);
        return w.Body(*data);
    };
    const std::vector<std::string> allHeaders = {
        "K215AX header K230R/V102", "LP-QT7 header K230R/V102", "LPQT7Z header K230R/V102", "WN600 header K230R/V102",
        "K230AXV2 header K230R/V102", "K410AX header K230R/V102", "K230AX header K230R/V102"};
    const std::vector<Case> cases = {
        {"V1231", [&](FilesWorld& w) { return Container(body(w, 1231), "V1231"); }, true, {"Load File OK"}, {}},
        {"V1299", [&](FilesWorld& w) { return Container(body(w)); }, true, {"Load File OK"}, {}},
        {"V1299, quiet", [&](FilesWorld& w) { return Container(body(w)); }, true, {}, {}, true},
        {"V1299 with bytes after the second tag", [&](FilesWorld& w) { return Container(body(w)) + "more"; }, true,
         {"Load File OK"}, {}},
        {"V1230", [&](FilesWorld& w) { return Container(body(w), "V1230"); }, false, {VersionMessage("V1230")}, {}},
        {"V1220", [&](FilesWorld& w) { return Container(body(w), "V1220"); }, false, {VersionMessage("V1220")}, {}},
        {"V1300", [&](FilesWorld& w) { return Container(body(w), "V1300"); }, false, {VersionMessage("V1300")}, {}},
        {"not a version tag", [](FilesWorld&) { return std::string("ABCDEFGHIJKLMNOP"); }, false, {}, {"record file load"}},
        {"shorter than a tag", [](FilesWorld&) { return std::string("V12"); }, false, {}, {"record file load"}},
        {"second tag differs", [&](FilesWorld& w) { return Container(body(w), "V1299", "V1298"); }, false, {kFileError}, {}},
        {"cut short", [&](FilesWorld& w) { auto b = Container(body(w)); b.pop_back(); return b; }, false, {kFileError}, {}},
        {"length -1", [&](FilesWorld& w) { return "V1299" + LittleEndian32(0xFFFFFFFF) + body(w) + "V1299"; }, false,
         {kFileError}, {}},
        {"length past the end",
         [&](FilesWorld& w) {
             const auto b = body(w);
             return "V1299" + LittleEndian32(static_cast<std::uint32_t>(b.size() + 1)) + b + "V1299";
         },
         false, {kFileError}, {}},
        {"length beyond any body", [](FilesWorld&) { return "V1299" + LittleEndian32(0x2000002) + "V1299"; }, false,
         {kFileError}, {}},
        {"a tag and no length", [](FilesWorld&) { return std::string("V1299V"); }, false, {kFileError}, {}},
        {"no file", [](FilesWorld&) { return std::string(); }, false, {kFileError}, {}},
        {"damaged body", [&](FilesWorld& w) { return Container(body(w) + Bytes({0})); }, false, {"Get_FileData_Ver_Error"}, {}},
        {"unknown band",
         [](FilesWorld& w) {
             auto data = NewDataSet(w.cfg.file);
             data->RadioSettings.BandCode = 31;
             return Container(w.Body(*data));
         },
         false, {"Band Error!"}, {}},
        {"K230R data set V102, no sibling claims it", [&](FilesWorld& w) { return Container(header(w, "K230R", "V102")); },
         false, {kFileError}, allHeaders},
    };

    FilesWorld w;
    w.AddSiblings();
    w.AddRecordLoader();
    DataSet& work = SpareDataSet(0);
    DataSet& file = SpareDataSet(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.Reset();
        const auto path = w.Path("open.rdt");
        std::filesystem::remove(path);
        if (const std::string bytes = c.bytes(w); !bytes.empty()) WriteBytes(path, bytes);
        EditChannelName(w.cfg);
        work = w.cfg.work;
        file = w.cfg.file;

        EXPECT_EQ(w.Open(path, c.quiet), c.opens);

        EXPECT_EQ(w.notifier.texts(), Expected(w, c.messages));
        EXPECT_EQ(w.log, c.log);
        if (c.opens) {
            EXPECT_EQ(FixedTextUtf8(w.cfg.work.ChannelList[0].Name), "From file");
            EXPECT_EQ(w.cfg.CurFileName, path.string());
            EXPECT_EQ(w.view.refreshes, 1);
            EXPECT_FALSE(IsCurDataChanged(w.cfg));
        } else {
            EXPECT_TRUE(work == w.cfg.work) << "working data changed";
            EXPECT_TRUE(file == w.cfg.file) << "baseline changed";
            EXPECT_EQ(w.cfg.CurFileName, "new.rdt");
            EXPECT_EQ(w.cfg.IsUntitled, -1);
            EXPECT_EQ(w.view.refreshes, 0);
            EXPECT_TRUE(IsCurDataChanged(w.cfg)) << "the unsaved edit still counts";
        }
    }
}

// Start-up builds a new data set into the baseline alone (its contact database left as it was)
// and reads its last file straight into it; a failure makes the whole new data set. Whatever the
// file, that leaves exactly what a new data set and an open into a copy leave: result, messages,
// data, baseline, file name and window.
TEST(DataFileOpen, OverANewDataSetEqualsAnOpenIntoACopy) {
    struct Case {
        const char* what;
        std::function<std::string(FilesWorld&)> bytes;  // empty: no file at all
        bool opens;
    };
    const auto body = [](FilesWorld& w, int version = kFileVersion) {
        auto data = NewDataSet(w.cfg.file);
        SetFixedText(data->ChannelList[0].Name, "From file");
        data->DigitalContactList[7].Valid = 1;
        return w.Body(*data, version);
    };
    const std::vector<Case> cases = {
        {"V1299", [&](FilesWorld& w) { return Container(body(w)); }, true},
        {"V1231", [&](FilesWorld& w) { return Container(body(w, 1231), "V1231"); }, true},
        {"V1300", [&](FilesWorld& w) { return Container(body(w), "V1300"); }, false},
        {"cut short", [&](FilesWorld& w) { auto b = Container(body(w)); b.pop_back(); return b; }, false},
        {"no file", [](FilesWorld&) { return std::string(); }, false},
        {"damaged body", [&](FilesWorld& w) { return Container(body(w) + Bytes({0})); }, false},
        {"unknown band",
         [](FilesWorld& w) {
             auto data = NewDataSet(w.cfg.file);
             SetFixedText(data->ChannelList[0].Name, "From file");
             data->RadioSettings.BandCode = 31;
             return Container(w.Body(*data));
         },
         false},
    };
    struct Outcome {
        bool opened = false;
        std::vector<std::string> messages;
        std::string fileName;
        Integer untitled = 0;
        int refreshes = 0;
    };
    FilesWorld w;
    DataSet& work = SpareDataSet(0);
    DataSet& file = SpareDataSet(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto path = w.Path("last.rdt");
        std::filesystem::remove(path);
        w.Reset();
        if (const std::string bytes = c.bytes(w); !bytes.empty()) WriteBytes(path, bytes);
        const auto outcome = [&] { return Outcome{false, w.notifier.texts(), w.cfg.CurFileName, w.cfg.IsUntitled, w.view.refreshes}; };
        const auto same = [](const Outcome& a, const Outcome& b) {
            return a.opened == b.opened && a.messages == b.messages && a.fileName == b.fileName &&
                   a.untitled == b.untitled && a.refreshes == b.refreshes;
        };

        w.Reset();
        const bool copied = w.file.OpenDataFile(path, true);
        Outcome intoCopy = outcome();
        intoCopy.opened = copied;
        work = w.cfg.work;
        file = w.cfg.file;

        w.Reset();
        // Contacts the baseline's new data set does not reset: the reader must.
        for (DataSet* d : {&w.cfg.work, &w.cfg.file}) {
            d->DigitalContactList[3].Valid = 1;
            d->DigitalContactList[3].Code = 77;
            d->DigitalContactList[4].MyFriend = 1;
            NoteListEdited(*d, ListDigitalContacts);
        }
        InitNewBaseline(w.cfg, w.store);
        const bool direct = w.file.OpenDataFileOverNewData(path, true);
        if (!direct) InitNewData(w.cfg, w.store);
        Outcome overNew = outcome();
        overNew.opened = direct;

        EXPECT_EQ(direct, c.opens);
        EXPECT_TRUE(same(intoCopy, overNew));
        EXPECT_EQ(intoCopy.messages, overNew.messages);
        EXPECT_TRUE(work == w.cfg.work) << "working data differ";
        EXPECT_TRUE(file == w.cfg.file) << "baseline differs";
        EXPECT_FALSE(IsCurDataChanged(w.cfg));
        EXPECT_EQ(FixedTextUtf8(w.cfg.work.ChannelList[0].Name) == "From file", c.opens);
    }
}

// Opens told where the baseline's blank contact records begin, one after another with one staging
// set, take and refuse what opens told nothing take and refuse.
TEST(DataFileOpen, ToldOfTheBaselinesBlankRecordsOpensWhatAWholeOpenOpens) {
    struct Case {
        const char* what;
        std::vector<int> contacts;  // used database records, the first of them a friend
        bool damaged;               // a byte after the body: refused after its records were read
        bool usedBaseline;          // the baseline holds a record that is not blank
    };
    const std::vector<Case> cases = {
        {"far records", {199999, 0, 150000}, false, false},
        {"one record", {5}, false, false},
        {"refused after its records", {120000, 7}, true, false},
        {"no records", {}, false, false},
        {"a baseline with a record", {3}, false, true},
        {"refused over a baseline with a record", {180000}, true, true},
        {"one record again", {2}, false, false},
    };
    FilesWorld w;
    DataFile whole(DataFileServices{w.cfg, w.notifier, w.texts, w.ansi, "Soft_German", w.view, w.loaders, w.store, {}});
    DataSet& work = SpareDataSet(0);
    DataSet& file = SpareDataSet(1);
    const auto path = w.Path("told.rdt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto data = NewDataSet(w.cfg.file);
        for (int slot : c.contacts) {
            data->DigitalContactList[static_cast<std::size_t>(slot)].Valid = 1;
            data->DigitalContactList[static_cast<std::size_t>(slot)].Code = slot + 1000;
        }
        if (!c.contacts.empty()) data->DigitalContactList[static_cast<std::size_t>(c.contacts[0])].MyFriend = 1;
        WriteBytes(path, Container(w.Body(*data) + (c.damaged ? Bytes({0}) : std::string())));
        const auto start = [&] {
            w.Reset();
            if (!c.usedBaseline) return;
            for (DataSet* d : {&w.cfg.work, &w.cfg.file}) {
                d->DigitalContactList[60000].Valid = 1;
                d->DigitalContactList[60000].Reserve[0] = 9;
                NoteListEdited(*d, ListDigitalContacts);
            }
        };

        start();
        const bool wholeOpened = whole.OpenDataFile(path, false);
        const auto wholeMessages = w.notifier.texts();
        work = w.cfg.work;
        file = w.cfg.file;

        start();
        const Long blankFrom = DatabaseBlankFrom(w.cfg.file);
        EXPECT_EQ(blankFrom, c.usedBaseline ? 60001 : 0);
        w.file.NoteBaselineDatabaseBlankFrom(blankFrom);
        EXPECT_EQ(w.Open(path), !c.damaged);
        EXPECT_EQ(wholeOpened, !c.damaged);
        EXPECT_EQ(w.notifier.texts(), wholeMessages);
        EXPECT_TRUE(work == w.cfg.work) << "working data differ";
        EXPECT_TRUE(file == w.cfg.file) << "baseline differs";
        if (!c.damaged) EXPECT_EQ(w.file.TakenDatabaseBlankFrom(), DatabaseBlankFrom(w.cfg.file));
    }
}

// What the body reader says about a packed contact cut by the end of its stream is shown only
// when the data are taken; a load that fails after it shows its one failure.
TEST(DataFileOpen, TellsOfACutContactOnlyWhenTheDataAreTaken) {
    struct Case {
        const char* what;
        int bandCode;
        std::string tail;  // bytes after the body's end
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {"taken", 0, "", {kContactStreamCutText, "Load File OK"}},
        {"bytes after the body", 0, Bytes({0}), {"Get_FileData_Ver_Error"}},
        {"unknown band", 31, "", {"Band Error!"}},
    };
    FilesWorld w;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.Reset();
        auto data = NewDataSet(w.cfg.file);
        data->RadioSettings.BandCode = static_cast<Integer>(c.bandCode);
        for (int i = 0; i < 2; ++i) {
            ContactData& contact = data->DigitalContactList[static_cast<std::size_t>(i)];
            contact.Valid = 1;
            contact.Call_Type = 1;
            contact.Code = 0xABCDEF - i;
        }
        std::string body = w.Body(*data);
        // Take the spare byte out of the contact stream, whose 3-byte length directly precedes
        // the first record (a short stream: its high bytes are 0): the last record now reaches
        // the stream's end.
        const std::size_t first = body.find(Bytes({0xEF, 0xCD, 0xAB}));
        ASSERT_NE(first, std::string::npos);
        const std::size_t lengthAt = first - 3;
        const auto length = static_cast<std::size_t>(static_cast<Byte>(body[lengthAt]) |
                                                     static_cast<Byte>(body[lengthAt + 1]) << 8);
        body.erase(lengthAt + 3 + length - 1, 1);
        body[lengthAt] = static_cast<char>(length - 1);
        WriteBytes(w.Path("cut.rdt"), Container(body + c.tail));

        w.Open(w.Path("cut.rdt"));

        EXPECT_EQ(w.notifier.texts(), c.messages);
    }
}

// The sibling steps in their order: the first header check that claims the file gets its version
// check and its loader, and no later step is asked.
TEST(DataFileOpen, HandsAnotherModelsFileToTheFirstSiblingThatClaimsIt) {
    struct Case {
        const char* what;
        int versionResult;
        bool loads;
        bool opens;
        std::vector<std::string> log;
        std::vector<std::string> messages;  // "notes": what the importer noted, in place of "Load File OK"
        bool notes = false;
    };
    const std::vector<std::string> headers = {"K215AX header K230AXV2/V101", "LP-QT7 header K230AXV2/V101",
                                              "LPQT7Z header K230AXV2/V101", "WN600 header K230AXV2/V101",
                                              "K230AXV2 header K230AXV2/V101"};
    const auto with = [&](std::vector<std::string> more) {
        auto log = headers;
        log.insert(log.end(), more.begin(), more.end());
        return log;
    };
    const std::vector<Case> cases = {
        {"loads, quiet", 0, true, true, with({"K230AXV2 version V1299", "K230AXV2 load"}), {"Load File OK"}},
        {"loads with notes", 0, true, true, with({"K230AXV2 version V1299", "K230AXV2 load"}), {"notes"}, true},
        {"version refused", 3, true, false, with({"K230AXV2 version V1299"}), {}},
        {"load fails", 0, false, false, with({"K230AXV2 version V1299", "K230AXV2 load"}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FilesWorld w;
        auto siblings = w.AddSiblings();
        LoggingSibling& claimer = *siblings[static_cast<std::size_t>(SiblingModel::K230AXV2)];
        claimer.claims = true;
        claimer.versionResult = c.versionResult;
        claimer.loads = c.loads;
        claimer.fill = [](DataSet& staging) { SetFixedText(staging.ChannelList[0].Name, "From sibling"); };
        if (c.notes) {
            claimer.note = [](ImportNotes& notes) {
                notes.NoteSkipped("Channel");
                notes.NoteBandKept();
            };
        }
        siblings[static_cast<std::size_t>(SiblingModel::K230AX)]->claims = true;  // never asked
        auto data = NewDataSet(w.cfg.file);
        SetFixedText(data->RadioSettings.Model, "K230AXV2");
        const auto path = w.Path("sibling.rdt");
        WriteBytes(path, Container(w.Body(*data)));
        EditChannelName(w.cfg);
        w.cfg.IsUntitled = 0;  // as after opening a file of this program

        EXPECT_EQ(w.Open(path, true), c.opens);

        EXPECT_EQ(w.log, c.log);
        auto messages = c.messages;
        for (auto& m : messages) {
            if (m == "notes") m = w.Text(98101) + "\nChannel\n" + w.Text(98102);
        }
        EXPECT_EQ(w.notifier.texts(), messages);
        // Saving must not write this program's format over the other model's file unasked.
        EXPECT_EQ(w.cfg.IsUntitled, c.opens ? -1 : 0);
        EXPECT_EQ(FixedTextUtf8(w.cfg.work.ChannelList[0].Name), c.opens ? "From sibling" : "Unsaved");
        EXPECT_EQ(IsCurDataChanged(w.cfg), !c.opens);
    }
}

TEST(DataFileOpen, ARecordFileLoaderThatReadsItsFileOpensIt) {
    FilesWorld w;
    auto& loader = w.AddRecordLoader();
    loader.loads = true;
    loader.fill = [](DataSet& staging) {
        SetFixedText(staging.ChannelList[0].Name, "Old file");
        staging.RadioSettings.Optional.MsgRing = 3;
    };
    const auto path = w.Path("old.dat");
    WriteBytes(path, "K230R   ");

    ASSERT_TRUE(w.Open(path));

    EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{"Load File OK"});
    EXPECT_EQ(FixedTextUtf8(w.cfg.work.ChannelList[0].Name), "Old file");
    EXPECT_EQ(w.cfg.work.RadioSettings.Optional.MsgRing, 1);
    EXPECT_EQ(w.cfg.CurFileName, path.string());
    EXPECT_EQ(w.cfg.IsUntitled, 0);

    // What the loader could not take is told once, also on a quiet open.
    loader.note = [](ImportNotes& notes) { notes.AddLine("Two contacts were cut."); };
    w.notifier.clear();
    ASSERT_TRUE(w.Open(path, true));
    EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{"Two contacts were cut."});
}

// A save that does not reach the disk changes nothing: the old file, the data, the baseline (so
// the unsaved edits still count), the file name, the caption and the untitled mark.
TEST(DataFileSave, ASaveThatFailsLeavesTheOldFileAndEverythingInMemory) {
    struct Case {
        const char* what;
        std::function<std::filesystem::path(FilesWorld&)> prepare;  // the path saved to
        std::string placeLine;                                      // the message's second line
    };
    const std::vector<Case> cases = {
        {"the disk refuses the write",
         [](FilesWorld& w) {
             w.failWrites = true;
             return w.Path("old.rdt");
         },
         ""},
        {"a folder that is a regular file",
         [](FilesWorld& w) {
             WriteBytes(w.Path("plain"), "plain");
             return w.Path("plain") / "new.rdt";
         },
         ""},
        {"more friends than the file counts",
         [](FilesWorld& w) {
             for (std::size_t i = 0; i < 65536; ++i) {
                 w.cfg.work.DigitalContactList[i].Valid = 1;
                 w.cfg.work.DigitalContactList[i].MyFriend = 1;
             }
             return w.Path("old.rdt");
         },
         "Digital Contacts 65536"},
    };
    FilesWorld w;
    DataSet& work = SpareDataSet(0);
    DataSet& file = SpareDataSet(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.Reset();
        const std::string oldBytes = "V1299 an old file";
        WriteBytes(w.Path("old.rdt"), oldBytes);
        // The header as an older file left it: a failed save must not leave it stamped.
        w.cfg.work.RadioSettings.Version.assign(u"V100");
        EditChannelName(w.cfg);
        const auto path = c.prepare(w);
        work = w.cfg.work;
        file = w.cfg.file;

        EXPECT_FALSE(w.Save(path));

        const std::string message =
            w.Text(99113) + (c.placeLine.empty() ? std::string() : "\r\n" + c.placeLine);
        EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{message});
        EXPECT_EQ(ReadBytes(w.Path("old.rdt")), oldBytes);
        if (std::filesystem::exists(w.Path("plain"))) EXPECT_EQ(ReadBytes(w.Path("plain")), "plain");
        EXPECT_TRUE(work == w.cfg.work) << "the header stamp stays too";
        EXPECT_TRUE(file == w.cfg.file);
        EXPECT_TRUE(IsCurDataChanged(w.cfg));
        EXPECT_EQ(w.cfg.CurFileName, "new.rdt");
        EXPECT_EQ(w.cfg.IsUntitled, -1);
        EXPECT_TRUE(w.view.captions.empty());
    }
}

TEST(DataFileNew, ANewDataSetIsTheNewBaselineAndIsShown) {
    FilesWorld w;
    ASSERT_TRUE(w.Save(w.Path("radio.rdt")));
    EditChannelName(w.cfg);
    ASSERT_TRUE(IsCurDataChanged(w.cfg));

    w.file.NewCurData();

    EXPECT_FALSE(IsCurDataChanged(w.cfg));
    EXPECT_EQ(w.view.refreshes, 1);
    EXPECT_EQ(w.cfg.CurFileName, "new.rdt");
    EXPECT_EQ(w.cfg.IsUntitled, -1);
    EXPECT_NE(FixedTextUtf8(w.cfg.work.ChannelList[0].Name), "Unsaved");
}

TEST(DataFileTemplate, LoadsAVersionedFileWithoutRefreshOrMessageAndKeepsTheDataOnFailure) {
    FilesWorld w;
    const auto path = w.Path("template.rdt");
    EditChannelName(w.cfg, "Template");
    ASSERT_TRUE(w.Save(path));
    w.file.NewCurData();
    w.notifier.clear();
    w.view.refreshes = 0;
    w.cfg.work.AesKeyList[0].KeyKnown = 1;

    ASSERT_TRUE(w.file.LoadCurDataFile(path));
    EXPECT_EQ(FixedTextUtf8(w.cfg.work.ChannelList[0].Name), "Template");
    EXPECT_EQ(w.cfg.work.AesKeyList[0].KeyKnown, 0) << "restored keys show masked";
    EXPECT_TRUE(w.notifier.texts().empty());
    EXPECT_EQ(w.view.refreshes, 0);
    EXPECT_EQ(w.cfg.CurFileName, "new.rdt");
    EXPECT_FALSE(IsCurDataChanged(w.cfg));

    EditChannelName(w.cfg);
    WriteBytes(path, Container(w.Body(w.cfg.file), "V1300"));
    EXPECT_FALSE(w.file.LoadCurDataFile(path));
    EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{VersionMessage("V1300")});
    EXPECT_EQ(FixedTextUtf8(w.cfg.work.ChannelList[0].Name), "Unsaved");
    EXPECT_TRUE(IsCurDataChanged(w.cfg));
}

TEST(DataFileNames, VersionTagsAndHeaders) {
    for (const auto& [text, result] : std::vector<std::pair<std::string, int>>{
             {"V1299", 0}, {"V0000", 0}, {"V129", 1}, {"V12999", 1}, {"v1299", 1}, {"V12a9", 1}, {"ABCDE", 1}, {"", 1}}) {
        EXPECT_EQ(IsNotVerText(text), result) << text;
    }
    const auto check = [](const char* model, const char* version) {
        FixedText<8> m;
        FixedText<4> v;
        SetFixedText(m, model);
        SetFixedText(v, version);
        return CheckFileHeader(m, v);
    };
    EXPECT_EQ(check("K230R", "V100"), 0);
    EXPECT_EQ(check("K230R   ", "V101"), 0);
    EXPECT_EQ(check("K230R", "V102"), 2);
    EXPECT_EQ(check("K230AX", "V101"), 1);
    EXPECT_EQ(check("k230r", "V101"), 1);
}

}  // namespace
}  // namespace k230r
