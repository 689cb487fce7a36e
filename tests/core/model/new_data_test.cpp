/*
 * Checks how a new data set is made from the channel template, how the template is kept in its
 * file, and how the working side of a configuration and its file side are copied to and from each
 * other. InitNewData fills the working data from the template and takes the snapshot;
 * GetCurAllData copies the working side to the file side, and SetCurAllData brings it back
 * together with the band and other derived values. Further tests cover a snapshot put off until
 * first use, name indexes kept through edits, a fresh configuration's tables and the dates in the
 * embedded information.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "core/platform/atomic_file.h"
#include "core/model/band_fit.h"
#include "core/model/bands.h"
#include "core/model/file_side_copy.h"
#include "core/model/new_data.h"
#include "core/model/unique_names.h"
#include "support/configuration_suite.h"
#include "support/kept_index_check.h"
#include "support/scripted_notifier.h"
#include "support/temp_folder.h"

namespace k230r {
namespace {

using Saved = ChannelTemplateStore::Saved;

// Gives each test a template store with its folders below a temporary one, and a configuration
// whose band is already parsed. Tests that need the template read back from disk make a second
// store on the same paths.
class NewData : public ConfigurationSuite {
protected:
    void SetUp() override {
        paths_.shareDir = folder_.path() / "share";
        paths_.configDir = folder_.path() / "config";
        store_ = std::make_unique<ChannelTemplateStore>(paths_);
        SetBand(0);
    }
    // ParseBandString works on the configuration, so code and text go in first. A failed ASSERT
    // here leaves this helper alone, and the calling test goes on.
    void SetBand(int code) {
        cfg_->BandCode = static_cast<Integer>(code);
        cfg_->BandText = GetBandText(code);
        ASSERT_TRUE(ParseBandString(*cfg_, notifier_));
    }
    std::vector<std::uint8_t> TemplateBytes() const {
        const auto bytes = ReadWholeFile(paths_.writePath(kChannelTemplateFile));
        return bytes ? std::vector<std::uint8_t>(bytes->begin(), bytes->end()) : std::vector<std::uint8_t>{};
    }

    TempFolder folder_;
    AppPaths paths_;
    ScriptedNotifier notifier_;
    // Declared last, so it is destroyed first, while the folder and notifier still exist.
    std::unique_ptr<ChannelTemplateStore> store_;
};

TEST_F(NewData, FactoryTemplateGivesFourChannels) {
    // Left-overs of an earlier file: the name, the untitled mark and a filled clipboard must all
    // be reset.
    cfg_->ClipboardFilled[3] = -1;
    cfg_->CurFileName = "old.rdt";
    cfg_->IsUntitled = 0;
    InitNewData(*cfg_, *store_);
    const auto& ch = cfg_->work.ChannelList;
    struct Case {
        int index;
        const char* name;
    };
    for (const Case c : {Case{0, "Channel 1"}, Case{1, "Channel 2"}, Case{kVfoA, "Channel VFO A"}, Case{kVfoB, "Channel VFO B"}}) {
        EXPECT_EQ(ch[c.index].Valid, 1) << c.name;
        EXPECT_EQ(ch[c.index].ID, c.index + 1) << c.name;
        EXPECT_EQ(ch[c.index].RX_Fre, 440.0) << c.name;
        EXPECT_EQ(FixedTextUtf8(ch[c.index].Name), c.name);
    }
    const auto& first = ch[0];
    EXPECT_EQ(first.Type, 1);
    EXPECT_EQ(first.Power, 2);
    EXPECT_EQ(first.CC, 1);
    EXPECT_EQ(first.Dec_DCS, 17);
    EXPECT_EQ(first.Define_CTCSS, 2511);
    EXPECT_EQ(first.ScanList, 255);
    EXPECT_EQ(first.Radio_Call_ID, 0) << "the template's own value, not the cleared table's";
    EXPECT_EQ(ch[2].Valid, 0);
    // Channel 3 is not made, so it shows what clearing the table leaves: -1 here, where the
    // template puts 0.
    EXPECT_EQ(ch[2].Radio_Call_ID, -1);
    EXPECT_EQ(cfg_->CurFileName, "new.rdt");
    EXPECT_NE(cfg_->IsUntitled, 0);
    EXPECT_EQ(cfg_->ClipboardFilled[3], 0);
    EXPECT_TRUE(cfg_->work == cfg_->file) << "the new data set is the baseline";
    EXPECT_EQ(cfg_->file.RadioSettings.Version.view(), u"V101");
}

TEST_F(NewData, FactoryTemplateFileForm) {
    store_->MakeFactoryChannel(*cfg_);
    ASSERT_EQ(store_->SaveDefaultChannel(store_->ChannelTemplate, notifier_, LanguageTexts(paths_)), Saved::Written);
    const auto bytes = TemplateBytes();
    // The record is 142 bytes long, and the offsets below pin its layout; moving a field would
    // make existing template files read wrongly.
    ASSERT_EQ(bytes.size(), 142u);
    const std::vector<std::uint8_t> rx(bytes.begin() + 4, bytes.begin() + 12);
    // The eight bytes at offset 4 are a little-endian double: 440 is 1.71875 * 2^8, so the
    // exponent field is 1023 + 8 = 0x407 and the fraction starts with B8, giving 407B8000 and
    // zeros, written backwards.
    EXPECT_EQ(rx, (std::vector<std::uint8_t>{0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x7B, 0x40}));  // 440.0
    EXPECT_EQ(bytes[2], 1) << "Valid";
    EXPECT_EQ(bytes[74], 1) << "CC";
    EXPECT_EQ(bytes[62], 255) << "ScanList";
    EXPECT_EQ(std::string(bytes.begin() + 92, bytes.begin() + 102), std::string("Channel 1\0", 10));
}

// The template's file keeps its name in the files' code page: a name it cannot hold is named
// first, with what the file would keep; No writes nothing and leaves the template as it was, Yes
// writes it with "?" and makes it the template.
TEST_F(NewData, TemplateNameTheFileCannotHoldIsAskedAbout) {
    struct Case {
        const char16_t* name;
        MsgAnswer answer;  // to the question, where one is asked
        bool asked;
        Saved saved;
        std::string fileName;  // the name's bytes in Default.ini
    };
    const Case cases[] = {
        {u"Repeater 7", MsgAnswer::No, false, Saved::Written, std::string("Repeater 7\0", 11)},
        {u"Дежурный", MsgAnswer::No, true, Saved::Declined, std::string("Channel 1\0", 10)},
        {u"Дежурный", MsgAnswer::Yes, true, Saved::Written, std::string(8, '?') + '\0'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.name));
        store_->MakeFactoryChannel(*cfg_);
        // The factory template is written first in each round, so that a declined save shows
        // Channel 1 in the file and not what the case before it left.
        ASSERT_EQ(store_->SaveDefaultChannel(store_->ChannelTemplate, notifier_, LanguageTexts(paths_)), Saved::Written);
        const ChannelData before = store_->ChannelTemplate;
        ChannelData typed = before;
        SetFixedText(typed.Name, std::u16string_view(c.name));
        notifier_.clear();
        // An answer is queued even where no question is due. Were one asked about Repeater 7, No
        // would decline the save and the case would fail.
        notifier_.queueAnswer(c.answer);

        EXPECT_EQ(store_->SaveDefaultChannel(typed, notifier_, LanguageTexts(paths_)), c.saved);

        ASSERT_EQ(notifier_.texts().size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_NE(notifier_.texts()[0].find("\"" + Utf16ToUtf8(c.name) + "\" \xE2\x86\x92 \"????????\""),
                      std::string::npos)
                << notifier_.texts()[0];
        }
        // After Yes the template in memory keeps the typed letters, although the file holds
        // question marks; after No it is the one from before.
        EXPECT_TRUE(store_->ChannelTemplate == (c.saved == Saved::Declined ? before : typed));
        const auto bytes = TemplateBytes();
        EXPECT_EQ(std::string(bytes.begin() + 92, bytes.begin() + 92 + static_cast<std::ptrdiff_t>(c.fileName.size())),
                  c.fileName);
    }
}

// One short Chinese name reads as likely text in both Chinese code pages ("北京值班台" of GBK is
// "控儔硉啤怢" in Big5, GBK's "臺北值班台" "鰭控硉啤怢"): the template this program wrote is read as written, unasked, wherever the
// system's code page is; one that came from elsewhere is asked about once, with the bytes'
// reading in the code page in force the default, and Cancel gives the factory template.
TEST_F(NewData, ATemplateNameTwoChineseCodePagesReadAlikeIsAskedAboutOnce) {
    const LanguageTexts texts(paths_);
    const auto nameOf = [](const ChannelTemplateStore& s) { return FixedTextUtf8(s.ChannelTemplate.Name); };
    const struct {
        const char* name;
        int writtenIn;
    } cases[] = {{"北京值班台", 936}, {"臺北值班台", 936}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int other = c.writtenIn == 936 ? 950 : 936;
        // Written where its code page is the system's; read back there, unasked.
        TempFolder written;
        const AppPaths writer{written.path(), written.path(), written.path()};
        ChannelTemplateStore own(writer, FileCodePageSet::Only(c.writtenIn), &notifier_, &texts);
        own.MakeFactoryChannel(*cfg_);
        ChannelData typed = own.ChannelTemplate;
        SetFixedText(typed.Name, std::u16string_view(Utf8ToUtf16(c.name)));
        notifier_.clear();
        ASSERT_EQ(own.SaveDefaultChannel(typed, notifier_, texts), Saved::Written);
        // A second store on the same folder stands for the next start: what it knows comes from
        // disk, not from the store that wrote the file.
        ChannelTemplateStore again(writer, FileCodePageSet::Only(c.writtenIn), &notifier_, &texts);
        again.LoadDefaultChannel(*cfg_);
        EXPECT_EQ(nameOf(again), c.name);
        EXPECT_TRUE(notifier_.texts().empty());

        // Where the other Chinese code page is the system's and in force: asked, both readings shown.
        for (const MsgAnswer answer : {MsgAnswer::Cancel, MsgAnswer::No}) {
            TempFolder elsewhere;
            const AppPaths reader{elsewhere.path(), elsewhere.path(), elsewhere.path()};
            std::filesystem::copy_file(written.path() / kChannelTemplateFile, elsewhere.path() / kChannelTemplateFile);
            ChannelTemplateStore theirs(reader, FileCodePageSet::Only(other), &notifier_, &texts);
            notifier_.clear();
            notifier_.queueAnswer(answer);
            theirs.LoadDefaultChannel(*cfg_);
            ASSERT_EQ(notifier_.texts().size(), 1u);
            const std::string question = notifier_.texts()[0];
            // The question has to show the name as it was written and also what the same bytes say
            // in the other code page, which the next check works out by encoding in one and
            // decoding in the other.
            EXPECT_NE(question.find(std::string("\"") + c.name + "\""), std::string::npos) << question;
            EXPECT_NE(question.find(Utf16ToUtf8(CodePageConverter(other).Decode(CodePageConverter(c.writtenIn).Encode(
                          Utf8ToUtf16(c.name))))),
                      std::string::npos)
                << question;
            // No takes the reading that is not the default, which is the name as written; Cancel
            // takes neither and leaves the factory's Channel 1.
            EXPECT_EQ(nameOf(theirs), answer == MsgAnswer::No ? c.name : "Channel 1");
            // The choice is kept: the next start reads the name so, unasked; after Cancel it asks again.
            ChannelTemplateStore next(reader, FileCodePageSet::Only(other), &notifier_, &texts);
            notifier_.clear();
            // Cancel is queued in both rounds: a question that should not come after No would then
            // turn the name into Channel 1.
            notifier_.queueAnswer(MsgAnswer::Cancel);
            next.LoadDefaultChannel(*cfg_);
            EXPECT_EQ(notifier_.texts().size(), answer == MsgAnswer::No ? 0u : 1u);
            EXPECT_EQ(nameOf(next), answer == MsgAnswer::No ? c.name : "Channel 1");
        }
        // The answer is for that file: the same bytes come again in another file, and are asked about.
        TempFolder elsewhere;
        const AppPaths reader{elsewhere.path(), elsewhere.path(), elsewhere.path()};
        const auto copy = elsewhere.path() / kChannelTemplateFile;
        std::filesystem::copy_file(written.path() / kChannelTemplateFile, copy);
        ChannelTemplateStore theirs(reader, FileCodePageSet::Only(other), &notifier_, &texts);
        notifier_.clear();
        notifier_.queueAnswer(MsgAnswer::No);
        theirs.LoadDefaultChannel(*cfg_);
        std::filesystem::remove(copy);
        std::filesystem::copy_file(written.path() / kChannelTemplateFile, copy);
        // The new copy's time is moved on by five seconds, so it differs from the first copy's
        // even where both were made within one step of the file system's clock.
        std::filesystem::last_write_time(copy, std::filesystem::last_write_time(copy) + std::chrono::seconds(5));
        ChannelTemplateStore later(reader, FileCodePageSet::Only(other), &notifier_, &texts);
        later.LoadDefaultChannel(*cfg_);
        EXPECT_EQ(notifier_.texts().size(), 2u);
    }
}

TEST_F(NewData, SavedTemplateIsUsedAndKeepsTheFileTail) {
    // A longer file keeps its bytes after the record.
    std::string longer(150, 'x');
    ASSERT_TRUE(WriteFileAtomically(paths_.writePath(kChannelTemplateFile), longer));
    store_->MakeFactoryChannel(*cfg_);
    store_->ChannelTemplate.Power = 0;
    store_->ChannelTemplate.CC = 7;
    // Offset and name are set here to show that they are not carried over: channel 2 gets offset
    // 0.0 and its own numbered name, while power and CC follow the template.
    store_->ChannelTemplate.Offset_Fre = 5.0;
    SetFixedText(store_->ChannelTemplate.Name, "Repeater");
    ASSERT_EQ(store_->SaveDefaultChannel(store_->ChannelTemplate, notifier_, LanguageTexts(paths_)), Saved::Written);
    const auto bytes = TemplateBytes();
    ASSERT_EQ(bytes.size(), 150u);
    EXPECT_EQ(std::string(bytes.begin() + 142, bytes.end()), std::string(8, 'x'));

    // A new store has to read the template from the file, as it shares no memory with store_.
    ChannelTemplateStore fresh(paths_);
    InitNewData(*cfg_, fresh);
    const auto& c = cfg_->work.ChannelList[1];
    EXPECT_EQ(c.Power, 0);
    EXPECT_EQ(c.CC, 7);
    EXPECT_EQ(c.ID, 2);
    EXPECT_EQ(c.RX_Fre, 440.0);
    EXPECT_EQ(c.Offset_Fre, 0.0);
    EXPECT_EQ(FixedTextUtf8(c.Name), "Channel 2");
}

TEST_F(NewData, DamagedTemplateFallsBack) {
    struct Case {
        const char* what;
        std::function<std::string()> bytes;
        int expectedPower;
        Integer expectedScanList;
    };
    // Each record built here starts as a good template with power 3, where the factory's power is
    // 2. The power read back thus tells two outcomes apart: 2 means the whole template was
    // refused, 3 that it was kept. A scan list of 300 costs just that field, which becomes 255,
    // while a power of 9 or a frequency that is not a number drops the template.
    auto valid = [this](auto change) {
        store_->MakeFactoryChannel(*cfg_);
        store_->ChannelTemplate.Power = 3;
        change(store_->ChannelTemplate);
        const auto record = ToFileForm(store_->ChannelTemplate);
        return std::string(record.begin(), record.end());
    };
    const Case cases[] = {
        {"short file", [] { return std::string(100, '\0'); }, 2, 255},
        {"NaN frequency", [&] { return valid([](ChannelData& c) { c.RX_Fre = std::nan(""); }); }, 2, 255},
        {"scan list past its table", [&] { return valid([](ChannelData& c) { c.ScanList = 300; }); }, 3, 255},
        {"power out of range", [&] { return valid([](ChannelData& c) { c.Power = 9; }); }, 2, 255},
        {"good file", [&] { return valid([](ChannelData& c) { c.ScanList = 4; }); }, 3, 4},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteFileAtomically(paths_.writePath(kChannelTemplateFile), c.bytes()));
        ChannelTemplateStore store(paths_);
        store.LoadDefaultChannel(*cfg_);
        EXPECT_EQ(store.ChannelTemplate.Power, c.expectedPower) << c.what;
        EXPECT_EQ(store.ChannelTemplate.ScanList, c.expectedScanList) << c.what;
        EXPECT_EQ(store.ChannelTemplate.RX_Fre, 440.0) << c.what;
    }
}

TEST_F(NewData, TemplateSaveFailureIsTold) {
    // The config folder is a file: nothing can be written below it.
    ASSERT_TRUE(WriteFileAtomically(folder_.path() / "blocker", "x"));
    paths_.configDir = folder_.path() / "blocker";
    ChannelTemplateStore store(paths_);
    store.MakeFactoryChannel(*cfg_);
    LanguageTexts texts(paths_);
    ChannelData typed = store.ChannelTemplate;
    typed.Power = 0;
    EXPECT_EQ(store.SaveDefaultChannel(typed, notifier_, texts), Saved::NotWritten);
    ASSERT_EQ(notifier_.shown().size(), 1u);
    // Unlike a declined save, a failed write still takes the typed channel over as the template.
    EXPECT_EQ(store.ChannelTemplate.Power, 0) << "the template in memory is what was saved";
}

TEST_F(NewData, NewChannelTakesAUniqueName) {
    InitNewData(*cfg_, *store_);
    const CodePageConverter ansi(kCodePageWestern);
    // The name comes from the first free number, not from the channel's own: channel 5 becomes
    // Channel 3. The entry is handed back with Valid 0, so it does not yet count as used.
    const auto c = NewChannelFromDefault(*cfg_, store_->ChannelTemplate, 5, ansi);
    EXPECT_EQ(c.ID, 5);
    EXPECT_EQ(c.Valid, 0);
    EXPECT_EQ(c.RX_Fre, 440.0);
    EXPECT_EQ(FixedTextUtf8(c.Name), "Channel 3") << "Channel 1 and Channel 2 are taken";
    EXPECT_EQ(c.Power, store_->ChannelTemplate.Power);
}

TEST_F(NewData, OtherBandGoesMidBand) {
    SetBand(34);
    InitNewData(*cfg_, *store_);
    // The frequency follows the band: with this one the four channels and the first roaming
    // channel get 155.0 in place of the 440.0 of band 0.
    for (int index : {0, 1, kVfoA, kVfoB}) EXPECT_EQ(cfg_->work.ChannelList[index].RX_Fre, 155.0) << index;
    EXPECT_EQ(cfg_->work.RoamingChannelList[0].RX_Freq, 155.0);
    EXPECT_EQ(cfg_->file.RadioSettings.BandCode, 34);
}

TEST_F(NewData, CarriedListsKeepTheirBytes) {
    // The used flag is reset and an ID goes back to index + 1, so 99 at index 10 becomes 11;
    // carried bytes and texts must come through unchanged.
    auto& d = cfg_->work;
    d.Legacy44List2[10].Valid = 1;
    d.Legacy44List2[10].ID = 99;
    d.Legacy44List2[10].CarriedBytes[5] = 0xAB;
    d.Legacy52List[7].Valid = 1;
    d.Legacy52List[7].CarriedBytes[0] = 0xCD;
    d.Legacy52TextList[7] = {2, {1, 2}};
    cfg_->StdCarriedList[3].Valid = 1;
    InitNewData(*cfg_, *store_);
    EXPECT_EQ(d.Legacy44List2[10].ID, 11);
    EXPECT_EQ(d.Legacy44List2[10].Valid, 0);
    EXPECT_EQ(d.Legacy44List2[10].CarriedBytes[5], 0xAB);
    EXPECT_EQ(d.Legacy52List[7].Valid, 0);
    EXPECT_EQ(d.Legacy52List[7].CarriedBytes[0], 0xCD);
    EXPECT_EQ(d.Legacy52TextList[7], (Legacy52TextData{2, {1, 2}}));
    EXPECT_EQ(cfg_->StdCarriedList[3].Valid, 0);
    EXPECT_EQ(cfg_->StdCarriedList[3].ID, 4);
}

// Nothing of a new data set and its snapshot writes the carried texts: their table stays unmade.
TEST_F(NewData, LeavesTheCarriedTextsTableUnmade) {
    Configuration cfg;
    cfg.BandCode = 0;
    cfg.BandText = GetBandText(0);
    ASSERT_TRUE(ParseBandString(cfg, notifier_));
    InitNewData(cfg, *store_);
    GetCurAllData(cfg);
    // The file side is checked too, because the snapshot copies the working data and must not make
    // the table there either.
    EXPECT_FALSE(cfg.work.Legacy52TextList.made());
    EXPECT_FALSE(cfg.file.Legacy52TextList.made());
}

TEST_F(NewData, SnapshotAndRestore) {
    InitNewData(*cfg_, *store_);
    auto& d = cfg_->work;
    d.ChannelList[5].Valid = 1;
    d.DigitalContactList[199999].Valid = 1;
    d.GpsZoneList[3].Radius = 500;
    d.AprsSettings.AltitudeUnitSel = 1;
    d.AesKeyList[0].KeyKnown = 1;
    d.Arc4KeyList[254].KeyKnown = 1;
    cfg_->BandCode = 97;
    cfg_->BandText = GetBandText(97);
    GetCurAllData(*cfg_);
    EXPECT_TRUE(cfg_->work == cfg_->file);
    EXPECT_EQ(cfg_->file.RadioSettings.BandCode, 97);
    EXPECT_EQ(cfg_->file.AesKeyList[0].KeyKnown, 1) << "the display flag travels with the snapshot";

    // Change the working side and the derived state, then restore.
    d.ChannelList[5].Valid = 0;
    d.DigitalContactList[199999].Valid = 0;
    d.GpsZoneList[3].Radius = 0;
    d.AprsSettings.AltitudeUnitSel = 0;
    // The model is changed on the file side alone, so ModelName can be right afterwards only if
    // the restore derives it from there.
    SetFixedText(cfg_->file.RadioSettings.Model, "K230R");
    cfg_->BandCode = 0;
    cfg_->ModelName = "other";
    ASSERT_TRUE(SetCurAllData(*cfg_, notifier_));
    EXPECT_EQ(d.ChannelList[5].Valid, 1);
    EXPECT_EQ(d.DigitalContactList[199999].Valid, 1);
    EXPECT_EQ(d.GpsZoneList[3].Radius, 500);
    EXPECT_EQ(cfg_->ModelName, "K230R");
    EXPECT_EQ(cfg_->BandCode, 97);
    EXPECT_EQ(cfg_->BandText, "MHF{220 - 260 MHz}");
    // Text and limits are worked out again from the restored code 97: 260 is the upper end of 220
    // - 260 MHz.
    EXPECT_EQ(cfg_->RxFreqHigh[0], 260.0);
    EXPECT_EQ(cfg_->AltitudeUnit, 1);
    EXPECT_EQ(d.AesKeyList[0].KeyKnown, 0) << "restored keys show masked";
    EXPECT_EQ(d.Arc4KeyList[254].KeyKnown, 0);
    // The restore masked the keys on the working side alone, so the two flags are put back before
    // both sides are compared.
    d.AesKeyList[0].KeyKnown = 1;
    d.Arc4KeyList[254].KeyKnown = 1;
    EXPECT_TRUE(cfg_->work == cfg_->file);
}

// A new data set whose snapshot is left due gives, whichever user of the file side comes first,
// what the new data set with its snapshot taken at once gave. Both start from a file side and
// working data that differ from the new data set (a contact in each), so that a user that went on
// without the snapshot shows.
TEST_F(NewData, ADueSnapshotIsTakenByWhateverUsesTheFileSideFirst) {
    using Step = std::function<void(Configuration&)>;
    const struct {
        const char* what;
        Step first;
    } cases[] = {
        {"the take", [](Configuration& cfg) { TakeDueSnapshot(cfg); }},
        {"a snapshot", [](Configuration& cfg) { GetCurAllData(cfg); }},
        {"a restore", [this](Configuration& cfg) { ASSERT_TRUE(SetCurAllData(cfg, notifier_)); }},
        {"a new baseline", [this](Configuration& cfg) { InitNewBaseline(cfg, *store_); }},
        {"a completed baseline", [](Configuration& cfg) { CompleteNewBaseline(cfg); }},
    };
    // Contact 7 ends up on both sides and contact 8 on the working side alone, because the
    // snapshot is taken between the two. A new data set clears both, so either one still there
    // gives away a step that used old data.
    const auto startFrom = [&](Configuration& cfg) {
        cfg.BandCode = 0;
        cfg.BandText = GetBandText(0);
        ASSERT_TRUE(ParseBandString(cfg, notifier_));
        InitNewData(cfg, *store_);
        cfg.work.DigitalContactList[7].Valid = 1;
        GetCurAllData(cfg);
        cfg.work.DigitalContactList[8].Valid = 1;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto atOnce = std::make_unique<Configuration>();
        startFrom(*atOnce);
        InitNewData(*atOnce, *store_);
        c.first(*atOnce);
        auto due = std::make_unique<Configuration>();
        startFrom(*due);
        InitNewDataSnapshotDue(*due, *store_);
        EXPECT_TRUE(due->FileSideDue);
        EXPECT_EQ(due->file.DigitalContactList[7].Valid, 1) << "nothing copied yet";
        c.first(*due);
        EXPECT_FALSE(due->FileSideDue);
        EXPECT_TRUE(due->work == atOnce->work);
        EXPECT_TRUE(due->file == atOnce->file);
        EXPECT_EQ(due->IsUntitled, atOnce->IsUntitled);
        EXPECT_EQ(due->CurFileName, atOnce->CurFileName);
        // Once taken it stays: a later take leaves the file side alone.
        due->work.DigitalContactList[9].Valid = 1;
        // FileSideDue is false by now. If the take copied all the same, contact 9 would reach the
        // file side and the comparison would fail.
        TakeDueSnapshot(*due);
        EXPECT_TRUE(due->file == atOnce->file);
    }
}

// A default name and a duplicate check asked after an edit see the edit, whichever way the edit
// came: each case edits as that path does (its Note...Edited call included), with every list's
// index kept from before.
TEST_F(NewData, KeptNameIndexesFollowEveryEditPath) {
    const CodePageConverter ansi(kCodePageWestern);
    // Edits an entry's name and used flag the way an edit path does, then notes that entry,
    // without which a kept index would go on with the old name.
    auto name = [](int list, long index, std::u16string_view text, bool used = true) {
        auto& d = cfg_->work;
        auto set = [&](auto& entry, auto& field) {
            SetFixedText(field, text);
            entry.Valid = used ? 1 : 0;
        };
        switch (list) {
            case ListChannels: set(d.ChannelList[index], d.ChannelList[index].Name); break;
            case ListZones: set(d.ZoneList[index], d.ZoneList[index].ZoneName); break;
            case ListDigitalContacts: set(d.DigitalContactList[index], d.DigitalContactList[index].Name); break;
            default: FAIL() << list;
        }
        NoteEntryEdited(d, list, index);
    };
    struct Case {
        const char* what;
        std::function<void()> edit;
    };
    const Case cases[] = {
        {"rename", [&] { name(ListChannels, 5, u"Bravo"); }},
        {"delete", [&] { name(ListChannels, 5, u"Alpha", false); }},
        {"paste",
         [&] {
             auto& d = cfg_->work;
             d.ChannelList[9] = d.ChannelList[5];
             d.ChannelList[9].ID = 10;
             // Noted twice: the first note makes the pasted copy known, with its double name, and
             // the second follows the new name that SetUniqueName gives it.
             NoteEntryEdited(d, ListChannels, 9);
             SetUniqueName(d, ListChannels, d.ChannelList[9].Name, 9, 16, ansi);
             NoteEntryEdited(d, ListChannels, 9);
         }},
        {"insert",
         [&] {
             auto& d = cfg_->work;
             // Shifting runs from the end down, so each row is read before it is overwritten; the
             // last step copies row 3 to row 4 with ID 5. So many rows change that the list is
             // noted as a whole.
             for (int i = kMemoryChannels - 1; i > 3; --i) {
                 d.ChannelList[i] = d.ChannelList[i - 1];
                 d.ChannelList[i].ID = static_cast<Integer>(i + 1);
             }
             SetChannelFromDefault(d, store_->ChannelTemplate, 4, 440.0, 0, 0.0);
             NoteListEdited(d, ListChannels);
         }},
        {"move",
         [&] {
             auto& d = cfg_->work;
             std::swap(d.ChannelList[5], d.ChannelList[6]);
             // The first swap moved whole entries with their IDs; this one puts the IDs back,
             // since an ID belongs to the row (index + 1).
             std::swap(d.ChannelList[5].ID, d.ChannelList[6].ID);
             NoteEntryEdited(d, ListChannels, 5);
             NoteEntryEdited(d, ListChannels, 6);
         }},
        {"import-like batch",
         [&] {
             // Three hundred entries ask for a name from the same start, and each choice depends
             // on the index having taken in the one before.
             for (long i = 0; i < 300; ++i) {
                 const std::u16string unique = MakeUniqueName(cfg_->work, ListDigitalContacts, i, u"Contact 1", 16, ansi);
                 name(ListDigitalContacts, i, unique);
             }
         }},
        {"zone emptied", [&] { name(ListZones, 0, u"Zone 1", false); }},
        {"a new data set", [&] { InitNewData(*cfg_, *store_); }},
        {"restore from the file side",
         [&] {
             // The file side is changed after the snapshot, so the restore brings in a name and a
             // freed zone that the kept indexes have not seen.
             GetCurAllData(*cfg_);
             SetFixedText(cfg_->file.ChannelList[0].Name, "Alpha");
             cfg_->file.ZoneList[1].Valid = 0;
             ASSERT_TRUE(SetCurAllData(*cfg_, notifier_));
         }},
        {"channels outside a new band", [&] { ASSERT_TRUE(LimitChannelsToBand(cfg_->work, "VHF{136 - 174 MHz}", store_->ChannelTemplate)); }},
        {"channel list cleared", [&] { ClearChannelList(cfg_->work); }},
    };
    // Some of these names are taken before an edit and free after it, or the other way round, and
    // the answers must follow.
    const std::vector<std::u16string> probes = {u"Alpha", u"Bravo", u"Channel 1", u"Channel 2", u"Zone 1", u"Contact 1",
                                                u"Contact 2", u"Contact300"};
    for (const Case& c : cases) {
        InitNewData(*cfg_, *store_);
        name(ListChannels, 5, u"Alpha");
        name(ListChannels, 6, u"Channel 3");
        name(ListZones, 0, u"Zone 1");
        name(ListZones, 1, u"Zone 2");
        name(ListDigitalContacts, 7, u"Contact 1");
        // The indexes must exist before the edit. One built afterwards would be right anyway and
        // would hide an edit that was not noted.
        testing::WarmKeptIndexes(cfg_->work, ansi);
        c.edit();
        EXPECT_TRUE(testing::KeptIndexesAreTrue(cfg_->work, ansi, probes)) << c.what;
    }
}

TEST_F(NewData, RestoreRefusesAnUnknownBand) {
    InitNewData(*cfg_, *store_);
    // The mark on channel 9 is on the file side alone. The code is refused before anything is
    // copied, so the mark must not appear and the old band, with 400.0 as its lower limit, stays
    // in force.
    cfg_->file.RadioSettings.BandCode = 13;
    cfg_->file.ChannelList[9].Valid = 1;
    EXPECT_FALSE(SetCurAllData(*cfg_, notifier_));
    ASSERT_EQ(notifier_.shown().size(), 1u);
    EXPECT_EQ(notifier_.shown()[0].text, "Band Error!");
    EXPECT_EQ(cfg_->work.ChannelList[9].Valid, 0) << "nothing was restored";
    EXPECT_EQ(cfg_->BandCode, 0);
    EXPECT_EQ(cfg_->RxFreqLow[0], 400.0);
}

// A configuration's tables come as fresh zero pages, not from its records' initialisers: they
// must hold exactly what value-initialised tables hold, and every member must work.
TEST(FreshConfiguration, HoldsValueInitialisedTables) {
    const auto zero = std::make_unique<DataSet>();
    // The second round starts after the first configuration has been filled and destroyed, so data
    // left in reused memory would show up here.
    for (int round = 0; round < 2; ++round) {
        Configuration cfg;
        EXPECT_TRUE(cfg.work == *zero);
        EXPECT_TRUE(cfg.file == *zero);
        EXPECT_TRUE(std::all_of(cfg.StdCarriedList.begin(), cfg.StdCarriedList.end(),
                                [](const StdCarriedData& e) { return e == StdCarriedData{}; }));
        EXPECT_TRUE(std::all_of(cfg.AprsInfoList.begin(), cfg.AprsInfoList.end(),
                                [](const AprsInfoData& e) { return e == AprsInfoData{}; }));
        EXPECT_TRUE(std::all_of(cfg.AprsInfoExList.begin(), cfg.AprsInfoExList.end(),
                                [](const AprsInfoExData& e) { return e == AprsInfoExData{}; }));
        cfg.work.Legacy52TextList[49999].Data.assign(300, 7);
        cfg.work.DigitalContactList[199999].Valid = 1;
        cfg.file = cfg.work;
        EXPECT_EQ(cfg.file.Legacy52TextList[49999].Data, std::vector<Byte>(300, 7));
        EXPECT_FALSE(cfg.work == *zero);
    }
}

TEST(EmbeddedInfo, DefaultsFromTheDate) {
    EmbeddedInfoData info{};
    using namespace std::chrono;
    // The date is passed in, so the result does not depend on the clock. The serial number is the
    // date as eight digits followed by 00000001, while the two dates use hyphens.
    InitEmbeddedInfo(info, year_month_day{year(2026), month(12), day(12)});
    EXPECT_EQ(info.SerialNumber.view(), u"2026121200000001");
    EXPECT_EQ(info.ManufactureCode.view(), u"12-1-E-1");
    EXPECT_EQ(FixedTextUtf8(info.ProductedDate), "2026-12-12");
    EXPECT_EQ(FixedTextUtf8(info.SellDate), "2026-12-12");
    EXPECT_EQ(FixedTextUtf8(info.RadioType), "K230AX");
    EXPECT_EQ(FixedTextUtf8(info.Seller), "");
}

}  // namespace
}  // namespace k230r
