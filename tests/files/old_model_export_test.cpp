// The export of the data set as the older model's record file, read back row by row.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>

#include "core/model/file_side_copy.h"
#include "files/data_changed.h"
#include "files/old_model_export.h"
#include "body_fixture.h"
#include "record_file_fixture.h"
#include "support/shared_data_sets.h"

namespace k230r {
namespace {

using testing::ReadBytes;
using testing::RecordFilesWorld;
using testing::WriteBytes;

// The rows of an export file, cut apart by its counts; `whole` is false when the bytes do not end
// where the last row does.
struct ExportRows {
    std::string header;
    ListCountTable counts{};
    // Keyed by row number. The header is kept apart in its own field, so the map starts at 2.
    std::map<int, std::string> row;
    bool whole = false;
};

// Walks the bytes once with the position at, which each row moves on by its own length. Most
// lengths come from the counts, so a wrong count shifts what follows and shows up in whole or in a
// later row. The packed flag changes just rows 8 and 9.
ExportRows SplitExport(const std::string& bytes, bool packed) {
    ExportRows rows;
    std::size_t at = 0;
    // Past the end it gives an empty part but still moves the position, so a file that is too
    // short ends with at beyond its size and whole stays false instead of the walk throwing.
    const auto take = [&](std::size_t n) {
        std::string part = at + n <= bytes.size() ? bytes.substr(at, n) : std::string();
        at += n;
        return part;
    };
    // Looks at four bytes without moving the position. memcpy is used because the offset need not
    // be aligned; past the end the value is 0.
    const auto long32 = [&](std::size_t offset) {
        Long value = 0;
        if (offset + 4 <= bytes.size()) std::memcpy(&value, bytes.data() + offset, 4);
        return value;
    };
    const auto count = [&](int index) { return static_cast<std::size_t>(rows.counts[static_cast<std::size_t>(index)]); };
    // A packed list is its own length in four bytes followed by that many bytes, and the part
    // returned includes the length. An unpacked one is count times the record size.
    const auto stream = [&](int index, std::size_t record) {
        return packed ? take(4 + static_cast<std::size_t>(long32(at))) : take(count(index) * record);
    };
    rows.header = take(kOldModelHeaderBytes);
    // Read ahead while at still stands at the start of row 2; the next line then takes those bytes
    // as a row. The counts must be known before row 3, the first whose length depends on them.
    for (int i = 0; i < kListCounts; ++i) rows.counts[static_cast<std::size_t>(i)] = long32(at + 4 * static_cast<std::size_t>(i));
    rows.row[2] = take(400);
    rows.row[3] = take(count(0) * 214);
    rows.row[4] = take(count(1) * 37);
    rows.row[5] = take(count(2) * 612);
    rows.row[6] = take(count(3) * 298);
    rows.row[7] = take(count(4) * 52);
    rows.row[8] = stream(5, 172);
    rows.row[9] = stream(6, 172);
    // The lists of one kind follow each other without a gap, so their counts are added and they
    // form a single row.
    rows.row[10] = take((count(7) + count(8) + count(9)) * 44);
    rows.row[11] = take((count(10) + count(11) + count(12) + count(13)) * 306);
    rows.row[12] = take(count(14) * 30);
    rows.row[13] = take(count(15) * 46);
    const std::size_t textsAt = at;
    // Each text starts with four bytes whose upper half is the length of what follows: 0x00030000
    // means 3 bytes, so the step is 7. The cast to unsigned keeps a length of 0x8000 or more from
    // turning negative in the shift.
    for (std::size_t i = 0; i < count(15); ++i) at += 4 + (static_cast<std::uint32_t>(long32(at)) >> 16);
    // substr throws if its start lies past the end, hence the min; with a short file the row is
    // merely cut and whole reports it.
    rows.row[14] = bytes.substr(std::min(textsAt, bytes.size()), at - textsAt);
    rows.row[15] = take(count(16) * 297);
    rows.row[16] = take(32 * 8);
    rows.row[17] = take(250 * 8);
    rows.row[18] = take(16 * 53);
    rows.row[19] = take(120);
    rows.row[20] = take(32);
    rows.row[21] = take(4);
    // Row 21 has just been taken, so the four bytes before the position are its value, the number
    // of entries in this row. A value of 2 makes the row 8 bytes long.
    rows.row[22] = take(static_cast<std::size_t>(long32(at - 4)) * 4);
    rows.row[23] = take(32);
    rows.row[24] = take(24);
    rows.row[25] = take(145);
    rows.row[26] = take(106);
    rows.whole = at == bytes.size();
    return rows;
}

// Reads a record back from its file form. The record is built on the heap, which keeps large ones
// off the stack. If FromFileForm refuses the bytes, the test is marked as failed but goes on with
// the value as it is.
template <class T>
T FromBytes(std::string_view bytes) {
    auto value = std::make_unique<T>();
    EXPECT_TRUE(FromFileForm(*value, std::span(reinterpret_cast<const Byte*>(bytes.data()), bytes.size())));
    return *value;
}

// Gives the file form as a string, so that expected rows can be joined with + and compared with
// parts cut from the export.
template <class T>
std::string Form(const T& value) {
    const auto bytes = ToFileForm(value);
    return std::string(bytes.begin(), bytes.end());
}

// Ties the export to the shared record file world, with a write step that can be told to fail.
struct ExportWorld : RecordFilesWorld {
    bool Export(const std::filesystem::path& path, std::string_view edition = "Soft_German") {
        return ExportOldModelFile(path, Services(edition));
    }
    // The write function captures this, so the world has to outlive the services it hands out. The
    // default edition is one that writes its contacts unpacked.
    OldModelExportServices Services(std::string_view edition = "Soft_German") {
        return {cfg, notifier, texts, ansi, edition,
                [this](const std::filesystem::path& path, std::span<const std::string_view> pieces, std::string* error) {
                    // Returns before the disk is touched and sets no error text, so an old file at
                    // the path stays as it was.
                    if (failWrites) return false;
                    return WriteFileAtomically(path, pieces, error);
                }};
    }
};

// A working data set with something in every list the export writes.
void FillExportData(ExportWorld& w) {
    DataSet& d = w.cfg.work;
    testing::FillRichRecordData(d, 11);
    // These two contacts are what rows 21 and 22 are checked for: used, call type 0 and marked in
    // MyFriend. Changing the slots means changing the expected 3 and 9 there.
    for (std::size_t slot : {std::size_t{3}, std::size_t{9}}) {
        d.DigitalContactList[slot].Valid = 1;
        d.DigitalContactList[slot].Call_Type = 0;
        d.DigitalContactList[slot].MyFriend = 1;
    }
    // The higher band stands first here on purpose: the export writes the entry at index 1 before
    // the one at index 0, and equal or sorted bands would not show that.
    w.cfg.RxFreqLow = {400.0, 136.0, 0};
    w.cfg.RxFreqHigh = {480.0, 174.0, 0};
}

TEST(OldModelExport, WritesTheRowsOfBothEditions) {
    struct Case {
        const char* edition;
        Byte packed;
    };
    ExportWorld w;
    FillExportData(w);
    const DataSet& d = w.cfg.work;
    // One world serves all three editions, and each pass replaces the file of the one before. An
    // empty edition counts as unpacked.
    for (const Case& c : {Case{"Soft_English", 1}, Case{"Soft_German", 0}, Case{"", 0}}) {
        SCOPED_TRACE(c.edition);
        // Without this the second pass would find the first one's message as well and the
        // comparison of the whole list would fail.
        w.notifier.clear();
        const auto path = w.Path("export.dcf");

        ASSERT_TRUE(w.Export(path, c.edition));

        EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{"Export File OK"});
        const ExportRows rows = SplitExport(ReadBytes(path), c.packed == 1);
        ASSERT_TRUE(rows.whole) << "the rows end where the file does";
        // The length is given because the text holds two NULs, at which a plain C string would
        // end: 8 characters, 2 NULs and 4 more make 14.
        EXPECT_EQ(rows.header.substr(0, 14), std::string("K215AXE \0\0V102", 14));
        // These 240 bytes end at 9938, where the alarm settings start.
        const auto optional = FromBytes<OldOptionalSettingsData>(rows.header.substr(9698, 240));
        // Two of the five bytes follow the edition and tell how the contact rows are stored; the
        // other three are 1 in both forms.
        EXPECT_EQ((std::vector<int>{optional.Reserve6, optional.Reserve7, optional.Reserve8, optional.Reserve9,
                                    optional.Reserve10}),
                  (std::vector<int>{1, 1, c.packed, c.packed, 1}));
        ListCountTable counts{};
        CountUsedEntries(d, counts);
        EXPECT_EQ(rows.counts, counts);
        for (const int list : {5, 6}) {
            ContactStream stream;
            std::string expected;
            if (c.packed == 1) {
                // The pack functions return something that tests as false when every contact
                // fitted. The stream must be complete before its length is put in front of its
                // bytes.
                ASSERT_FALSE(list == 5 ? PackContacts(d, stream) : PackContactList(d, stream));
                expected = Form(stream.ContactStreamLength) + std::string(stream.bytes.begin(), stream.bytes.end());
            } else {
                for (const ContactData& contact : list == 5 ? std::span<const ContactData>(d.TalkGroupList) : std::span<const ContactData>(d.DigitalContactList)) {
                    // Unpacked, the used contacts follow each other in slot order and unused slots
                    // leave no gap.
                    if (contact.Valid > 0) expected += Form(contact);
                }
            }
            // Lists 5 and 6 are rows 8 and 9 of the file, hence the 3.
            EXPECT_EQ(rows.row.at(list + 3), expected) << "list " << list;
        }
        std::string zones;
        for (const ZoneData& zone : d.ZoneList) {
            if (zone.Valid > 0) zones += Form(zone);
        }
        EXPECT_EQ(rows.row.at(5), zones);
        EXPECT_EQ(rows.row.at(17), Form(d.AutoRepeaterOffsetList));
        // Three offsets of 8 bytes each are the 24 bytes of this row.
        EXPECT_EQ(rows.row.at(24), rows.row.at(17).substr(0, 24)) << "the first three offsets again";
        EXPECT_EQ(rows.row.at(21), Form(Long{2}));
        // The entries are slot indexes counted from 0, not the numbers a user sees, which would be
        // 4 and 10.
        EXPECT_EQ(rows.row.at(22), Form(Long{3}) + Form(Long{9}));
        EXPECT_EQ(rows.row.at(23), Form(136.0) + Form(174.0) + Form(400.0) + Form(480.0)) << "band part 1 first";
        EXPECT_EQ(static_cast<Byte>(rows.row.at(25)[44]), 17);
        EXPECT_EQ(rows.row.at(25).substr(0, 4), Form(d.AprsSettings.AprsTxSpace) + Form(d.AprsSettings.AprsFixTime));
        const OptionalSettingsExData& ex = d.OptionalSettingsEx;
        const std::string startUp{static_cast<char>(ex.StartChUse), static_cast<char>(ex.StartZone1),
                                  static_cast<char>(ex.StartZone2), static_cast<char>(ex.StartCurChan1),
                                  static_cast<char>(ex.StartCurChan2), static_cast<char>(ex.LastHeardChanSet)};
        // Six bytes from the extended settings, in this order, then 100 zero bytes fill the row of
        // 106.
        EXPECT_EQ(rows.row.at(26), startUp + std::string(100, '\0'));
    }
}

// The header takes the working settings in the older model's forms.
TEST(OldModelExport, ConvertsTheSettingsIntoTheOlderForms) {
    ExportWorld w;
    RadioSettingsData& s = w.cfg.work.RadioSettings;
    // Has to come before the values set by hand, which it would otherwise overwrite.
    testing::RandomFiller(5).fill(s);
    FiveToneIdData& encode = s.FiveTone.Info[4];
    // ID, Valid and ToneSet are given values other than 0 because the export must clear them;
    // ToneCount and CodeType must pass through.
    encode.ID = 5;
    encode.Valid = 1;
    encode.ToneSet = 3;
    encode.ToneCount = 4;
    // Two distinct values, so the checks can follow each of them to its other place in the older
    // record and notice a swap.
    s.Optional.MeasurePeriod = 21;
    s.Optional.MenuDisWorkContact = 22;
    const auto path = w.Path("export.dcf");

    ASSERT_TRUE(w.Export(path));

    const std::string header = SplitExport(ReadBytes(path), false).header;
    const auto h = FromBytes<OldModelHeaderData>(header);
    // The first 36 bytes of the 5-tone settings are the same in both forms and fill the header
    // from 14 to 49; the 9 bytes after them must be zero.
    EXPECT_EQ(header.substr(14, 36), Form(s.FiveTone).substr(0, 36)) << "5-tone up to the 7-character text";
    EXPECT_EQ(header.substr(50, 9), std::string(9, '\0'));
    EXPECT_EQ((std::vector<int>{h.FiveTone.Info[4].ID, h.FiveTone.Info[4].Valid, h.FiveTone.Info[4].CodeType,
                                h.FiveTone.Info[4].ToneSet, h.FiveTone.Info[4].ToneCount, h.FiveTone.Info[4].ToneLong}),
              (std::vector<int>{0, 0, encode.CodeType, 0, 4, 0}));
    EXPECT_EQ(h.FiveTone.Info[4].Tones, encode.Tones);
    EXPECT_EQ(h.FiveTone.InfoCode[2].Tones, s.FiveTone.InfoCode[2].Tones);
    // The Reserve areas are checked against empty arrays, since the filled settings must not leak
    // into the older record through them.
    EXPECT_EQ(h.FiveTone.InfoCode[2].Reserve, (std::array<Byte, 16>{}));
    EXPECT_EQ(h.FiveTone.DefineTS, s.FiveTone.DefineTS);
    EXPECT_EQ(h.Dtmf.EncInfo, s.Dtmf.EncInfo);
    EXPECT_EQ(h.Dtmf.Reserve, (std::array<Byte, 12>{}));
    EXPECT_EQ(h.TwoTone.Beep, s.TwoTone.Beep);
    EXPECT_EQ(h.TwoTone.DecodeType, s.TwoTone.DecodeType);
    EXPECT_EQ(h.TwoTone.Reserve, (std::array<Byte, 16>{}));
    EXPECT_EQ(h.TwoTone.Inf[7].ToneShow, s.TwoTone.Inf[7].ToneShow);
    EXPECT_EQ(h.TwoTone.Inf[7].Reserve, (std::array<Byte, 16>{}));
    // Taken to the end of the header, so this also checks that nothing follows the two records.
    EXPECT_EQ(header.substr(9938), Form(s.Alarm) + Form(s.OneKey));

    const OldOptionalSettingsData& o = h.Optional;
    // Both sides are doubles so that bytes, integers and the frequency 445.0 fit one table.
    struct Place {
        const char* what;
        double got;
        double expected;
    };
    const std::vector<Place> places = {
        {"O1 kept", static_cast<double>(o.Beep), static_cast<double>(s.Optional.Beep)},
        {"O12 fixed", static_cast<double>(o.PowerSave), 0},
        {"O14 fixed", static_cast<double>(o.VOX_Delay), 0},
        {"O17 element 7", static_cast<double>(o.KeyFunction[7]), 7},
        {"O31 kept", static_cast<double>(o.Record_En), static_cast<double>(s.Optional.Record_En)},
        {"O32 fixed", static_cast<double>(o.FailAlarm), 0},
        {"O47 fixed", static_cast<double>(o.VoxHeadset), 0},
        {"O52 fixed", static_cast<double>(o.Voice_Note), 0},
        {"O60 fixed", static_cast<double>(o.Reserve3), 0},
        {"O63 fixed", static_cast<double>(o.ContactOutSetEn), 1},
        {"O70 fixed", static_cast<double>(o.AprsUpDate), 0},
        {"O71 fixed", o.AprsTxFreq, 445.0},
        {"O75 kept", static_cast<double>(o.VfoScanFreq[2]), static_cast<double>(s.Optional.VfoScanFreq[2])},
        {"O77 fixed", static_cast<double>(o.VhfAutoRep), 0},
        {"O90 kept", static_cast<double>(o.CallModeDisKind), static_cast<double>(s.Optional.CallModeDisKind)},
        {"O91 fixed", static_cast<double>(o.BlueToothOn), 0},
        {"older O92 takes O95", static_cast<double>(o.MicInBlueTooth), 21},
        {"older O93 takes O99", static_cast<double>(o.SpkInBlueTooth), 22},
        {"O95 fixed", static_cast<double>(o.MeasurePeriod), 0},
        {"O103 fixed", static_cast<double>(o.DisplayFlags), 0},
        {"the extra byte", static_cast<double>(o.OldSpare), 0},
    };
    for (const Place& p : places) EXPECT_EQ(p.got, p.expected) << p.what;
    // Not zero bytes: this text field is written as two blanks.
    EXPECT_EQ(o.Reserve1.view(), u"  ");
    EXPECT_EQ(o.Start_Char, s.Optional.Start_Char);
}

TEST(OldModelExport, ConvertsChannelsAndRadioIdsAndSkipsWhatIsNotUsed) {
    ExportWorld w;
    DataSet& d = w.cfg.work;
    ClearChannelList(d);
    // With the other entries unused, row 4 consists of one record and can be read back as a whole.
    for (auto& id : d.RadioIDList) id.Valid = 0;
    RadioIDData& id = d.RadioIDList[7];
    id = testing::RandomRecord<RadioIDData>(3);
    id.Valid = 1;
    // Twenty characters, of which the older record keeps the first sixteen, A to P.
    SetFixedText(id.Name, "ABCDEFGHIJKLMNOPQRST");
    const auto path = w.Path("export.dcf");

    ASSERT_TRUE(w.Export(path));
    ExportRows rows = SplitExport(ReadBytes(path), false);
    EXPECT_EQ(rows.counts[0], 0);
    EXPECT_TRUE(rows.row.at(3).empty()) << "no channel record";
    const auto old = FromBytes<OldRadioIDData>(rows.row.at(4));
    EXPECT_EQ(FixedTextUtf8(old.Name), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ((std::vector<long>{old.ID, old.Valid, old.Code, old.CC}), (std::vector<long>{id.ID, 1, id.Code, id.CC}));
    // The fields in use end at byte 27, and the remaining 10 bytes of the 37-byte record are zero.
    EXPECT_EQ(rows.row.at(4).substr(27), std::string(10, '\0'));

    // Slot 4001 is far from the start, yet its record comes first in row 3, because unused
    // channels are left out.
    ChannelData& channel = d.ChannelList[4001];
    channel = testing::RandomRecord<ChannelData>(4);
    channel.Valid = 1;
    SetFixedText(channel.Name, "SIXTEEN CHARS 16");
    ASSERT_TRUE(w.Export(path));
    rows = SplitExport(ReadBytes(path), false);
    const std::string form = Form(channel);
    // The older channel keeps bytes 0 to 117, leaves out 118 and 119, takes 120 and 121 and ends
    // with zeros: 118 + 2 + 94 = 214 bytes.
    EXPECT_EQ(rows.row.at(3), form.substr(0, 118) + form.substr(120, 2) + std::string(94, '\0'));
    EXPECT_EQ(FixedTextUtf8(FromBytes<OldChannelData>(rows.row.at(3)).Name), "SIXTEEN CHARS 16");
}

// The export writes from the working data and leaves the baseline alone: edits since the last
// save still count afterwards, and the alert tones that go out are the ones being edited.
// A text no code page of the program's files holds is named by its list and entry before anything
// is written; Yes writes it with "?" and says how many texts were so written. A Cyrillic name the
// system's Western code page lacks goes out in 1251, unasked.
TEST(OldModelExport, NamesTheTextsItCannotKeepAndAsksFirst) {
    ExportWorld w;
    SetFixedText(w.cfg.work.ChannelList[0].Name, std::u16string_view(u"Łódź"));
    w.cfg.work.ChannelList[0].Valid = 1;
    const auto path = w.Path("export.dcf");

    // The answer is queued before the export, which asks its question while it runs.
    w.notifier.queueAnswer(MsgAnswer::No);
    EXPECT_FALSE(w.Export(path));
    ASSERT_EQ(w.notifier.texts().size(), 1u);
    // Slot 0 is named as entry 1, and the text is quoted as the user typed it.
    EXPECT_NE(w.notifier.texts()[0].find(" 1: \"Łódź\""), std::string::npos) << w.notifier.texts()[0];
    // No must leave the folder as it was, so the question has to come before the file is created.
    EXPECT_FALSE(std::filesystem::exists(path));

    w.notifier.clear();
    w.notifier.queueAnswer(MsgAnswer::Yes);
    EXPECT_TRUE(w.Export(path));
    // The number counts texts, not characters: the one name that was changed gives 1.
    EXPECT_EQ(w.notifier.texts().back(),
              std::string(kExportFileOkText) + "\r\n\r\n" + w.texts.GetLangText(99164, "OTHER") + " 1");

    w.notifier.clear();
    SetFixedText(w.cfg.work.ChannelList[0].Name, std::u16string_view(u"Дежурный"));
    EXPECT_TRUE(w.Export(path));
    // The success message being the whole list proves that no question was asked.
    EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{kExportFileOkText});
    // Looks for the name as encoded in 1251, the code page chosen although the system's own is
    // another.
    EXPECT_NE(ReadBytes(path).find(CodePageConverter(kCodePageCyrillic).Encode(u"Дежурный")), std::string::npos);
}

// The question names every text by the list or window the user knows it from, the message boxes
// an older record file brought too, never by the program's own names of its lists. (Georgian: no
// code page of the program's files holds it.)
TEST(OldModelExport, NamesEveryLostTextsListInTheUsersWords) {
    struct Case {
        // In the numbered lists the entry is also marked as used, since unused ones are not
        // written. The settings texts have no such mark, and their places carry no entry number.
        std::function<void(DataSet&)> set;  // puts "თბილისი" somewhere
        std::string place;
    };
    const auto put = [](auto& field) { SetFixedText(field, std::u16string_view(u"თბილისი")); };
    const Case cases[] = {
        {[&](DataSet& d) { d.ChannelList[2].Valid = 1, put(d.ChannelList[2].Name); }, "Channels 3"},
        {[&](DataSet& d) { d.SmsList1[4].Valid = 1, put(d.SmsList1[4].Context); }, "Received Messages 5"},
        {[&](DataSet& d) { d.SmsList2[0].Valid = 1, put(d.SmsList2[0].Context); }, "Sent Messages 1"},
        {[&](DataSet& d) { d.SmsList3[1].Valid = 1, put(d.SmsList3[1].Context); }, "Draft Messages 2"},
        {[&](DataSet& d) { put(d.RadioSettings.OneKey.S_Content[3].Content); }, "One-Touch Keys"},
        {[&](DataSet& d) { put(d.RadioSettings.Alarm.Spare_Text250[2]); }, "Emergency Alarm"},
        {[&](DataSet& d) { put(d.TwoToneDecodeList[1].ToneShow); }, "2-Tone"},
        {[&](DataSet& d) { put(d.GpsTemplateText); }, "APRS"},
    };
    ExportWorld w;
    // Each case starts from this copy; otherwise the text of the case before would still be there
    // and add a line of its own.
    const DataSetPtr before = NewDataSet(w.cfg.work);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        w.cfg.work = *before;
        w.notifier.clear();
        c.set(w.cfg.work);
        w.notifier.queueAnswer(MsgAnswer::No);
        EXPECT_FALSE(w.Export(w.Path("export.dcf")));
        ASSERT_EQ(w.notifier.texts().size(), 1u);
        const std::string question = w.notifier.texts()[0];
        // The line breaks on both sides make this match a complete line, so an extra word around
        // the place fails. The seven letters give seven question marks, and the escaped bytes are
        // the arrow between old and new text.
        EXPECT_NE(question.find("\r\n" + c.place + ": \"თბილისი\" \xE2\x86\x92 \"???????\"\r\n"), std::string::npos)
            << question;
        // Names from the code must not reach the user, whichever list the text came from.
        for (const char* own : {"Legacy", "SmsList", "Header"}) EXPECT_EQ(question.find(own), std::string::npos) << own;
    }
}

// Every text of every list, set to one the file cannot keep, is asked about by the name the
// tree gives its list or window.
TEST(OldModelExport, NamesEveryTextItCannotKeepByItsWindow) {
    const LanguageTexts& texts = ExportWorld().texts;
    std::vector<std::string> windows;
    // Gaps in the range give an empty text and are skipped. An empty name must not get in, because
    // it would accept a line that starts with a colon or a blank.
    for (long id = kTreeTextBase; id < kTreeTextBase + 40; ++id) {
        if (std::string name = texts.GetLangText(id, "OTHER"); !name.empty()) windows.push_back(name);
    }
    for (long id : {99363L, 99364L, 99365L}) windows.push_back(texts.GetLangText(id, "OTHER"));
    for (const char* edition : {"Soft_English", "Soft_German"}) {
        SCOPED_TRACE(edition);
        ExportWorld w;
        FillExportData(w);
        testing::TextEverywhere everywhere(u"თბილისი");
        // BodyLayout visits the fields of the data set, and the visitor puts the text into them,
        // so a text field added to the layout later is covered without changing this test.
        BodyLayout(everywhere, w.cfg.work);
        w.notifier.queueAnswer(MsgAnswer::No);

        EXPECT_FALSE(w.Export(w.Path("export.dcf"), edition));

        ASSERT_EQ(w.notifier.shown().size(), 1u);
        // The full list is in the details of the message, one line for each text.
        std::istringstream lines(w.notifier.shown()[0].details);
        std::size_t named = 0;
        for (std::string line; std::getline(lines, line); ++named) {
            // The name must be followed by a colon, where there is no entry number, or by a blank
            // before the number. A name that merely begins like a window's name is thus not
            // accepted.
            const bool known = std::any_of(windows.begin(), windows.end(), [&](const std::string& window) {
                return line.starts_with(window + ":") || line.starts_with(window + " ");
            });
            EXPECT_TRUE(known) << line;
        }
        // Without lines the loop above would check nothing and pass, so a fair number of them is
        // required.
        EXPECT_GT(named, 100u);
    }
}

TEST(OldModelExport, LeavesTheBaselineAndReplacesAnOldFileWhole) {
    ExportWorld w;
    w.cfg.work.AlertToneList[0] = {1750, 300};
    SetFixedText(w.cfg.work.ZoneList[0].ZoneName, "Edited");
    // Makes sure there is a difference between working data and baseline before the export; the
    // last check would mean nothing without it.
    ASSERT_TRUE(IsCurDataChanged(w.cfg));
    // A separate copy, because the baseline is to be compared with its own state before the
    // export.
    auto file = NewDataSet(w.cfg.file);
    const auto path = w.Path("export.dcf");
    // An old file of 5,000,000 bytes: any tail of it left behind the last row would make whole
    // false.
    WriteBytes(path, std::string(5'000'000, 'x'));

    ASSERT_TRUE(w.Export(path));

    const std::string bytes = ReadBytes(path);
    const ExportRows rows = SplitExport(bytes, false);
    EXPECT_TRUE(rows.whole) << "exactly as long as the export";
    std::string tones;
    // Fifteen steps of 8 bytes make up the 120 bytes of row 19. They are taken from the working
    // data, where step 0 was edited above.
    for (int step = 0; step < 15; ++step) tones += Form(w.cfg.work.AlertToneList[static_cast<std::size_t>(step)]);
    EXPECT_EQ(rows.row.at(19), tones);
    EXPECT_TRUE(*file == w.cfg.file) << "the baseline stays";
    EXPECT_TRUE(IsCurDataChanged(w.cfg)) << "the edits still count";
}

// Covers a failure before the write and one in the write itself. Both must say so with a single
// message and leave the bytes at the path alone.
TEST(OldModelExport, AFailureKeepsTheOldFile) {
    struct Case {
        const char* what;
        std::function<void(ExportWorld&)> arrange;
        std::string edition;
        std::string said;  // after text 99113
    };
    const std::vector<Case> cases = {
        {"a contact the packed form cannot hold",
         [](ExportWorld& w) {
             // One more than three bytes can hold (16777215). The row needs the packed edition,
             // and slot 4 is reported as entry 5.
             w.cfg.work.DigitalContactList[4].Valid = 1;
             w.cfg.work.DigitalContactList[4].Code = 16777216;
         },
         "Soft_English", "\r\nDigital Contacts 5: DMR ID"},
        {"the disk refuses", [](ExportWorld& w) { w.failWrites = true; }, "Soft_German", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExportWorld w;
        c.arrange(w);
        const auto path = w.Path("export.dcf");
        // Gives the failed export something to destroy, which the last check would notice.
        WriteBytes(path, "old");

        EXPECT_FALSE(w.Export(path, c.edition));

        EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{w.Text(99113) + c.said});
        EXPECT_EQ(ReadBytes(path), "old");
    }
}

// Stands in for the file windows: it returns a prepared path and keeps the filters it was asked
// with.
class FakeFileDialogs final : public FileDialogs {
public:
    // Empty means the user cancelled, which is how the test starts.
    std::optional<std::filesystem::path> answer;
    std::vector<std::string> asked;
    std::optional<std::filesystem::path> ShowSave(std::string_view filter, const std::filesystem::path&) override {
        asked.emplace_back(filter);
        return answer;
    }
    std::optional<std::filesystem::path> ShowOpen(std::string_view) override { return std::nullopt; }
};

TEST(MnuToolExport, AsksForADcfFileAndExportsToIt) {
    ExportWorld w;
    FakeFileDialogs dialogs;
    const auto path = w.Path("chosen.dcf");

    MnuToolExport(dialogs, w.Services());  // the user cancels
    // The filter is built from a language text and the fixed pattern, and one entry shows that the
    // window was opened once.
    EXPECT_EQ(dialogs.asked, std::vector<std::string>{w.Text(99121) + " (*.dcf)|*.dcf"});
    EXPECT_FALSE(std::filesystem::exists(path));
    // Cancelling is not a failure, so no message may appear.
    EXPECT_TRUE(w.notifier.texts().empty());

    dialogs.answer = path;
    MnuToolExport(dialogs, w.Services());
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{"Export File OK"});

    // The file opens again through the older model's loader.
    w.notifier.clear();
    // Added after the export, as the loader is needed just for opening. The log then shows the
    // order: the header is recognised first, and the load follows.
    w.AddOldModelLoader();
    EXPECT_TRUE(w.Open(path));
    EXPECT_EQ(w.log, (std::vector<std::string>{"older model header K215AXE/V102", "older model load"}));
}

}  // namespace
}  // namespace k230r
