// Values a user types or a spreadsheet rewrites: each key and ID comes in as its editor stores the
// same text, or is not taken and named.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "editors/address_book_editor.h"
#include "editors/key_editors.h"
#include "files/stored_entries.h"
#include "kinds_fixture.h"
#include "lists/reference_upkeep.h"

namespace k230r {
namespace {

class EditedValues : public KindFiles {
protected:
    // The files (kind, text) read in one command; its report.
    std::vector<std::string> Command(const std::vector<std::pair<int, std::string>>& files) {
        notifier.clear();
        ListImport& im = SharedImport();
        for (const auto& [kind, text] : files) EXPECT_TRUE(im.ImportFromBytes(kind, text, Path("edited.csv")));
        EXPECT_TRUE(im.CommitListImport());
        return im.Conflicts.ImportConflictLines;
    }
    // A line of the report naming a value not taken, with text `why`.
    static std::string NotTaken(long why, int kind, const std::string& value, long line, const std::string& title) {
        return Text(why) + "," + Text(ListKindNameId(kind)) + ":" + value + "(" + Text(99037) + " " + std::to_string(line) +
               "," + title + ")";
    }
    // The key of entry 1 of the key list of the kind.
    std::string KeyOf(int kind) const {
        return kind == list_kind::AesKeys ? FixedTextUtf8(cfg_->work.AesKeyList[0].Key) : FixedTextUtf8(cfg_->work.Arc4KeyList[0].Key);
    }
    // What the key editor stores when `typed` is typed into the key box of entry 1.
    template <class Editor>
    std::string TypedInEditor(const std::u16string& typed) {
        cfg_->CurListRow[Editor::kListType] = 1;
        Editor editor(EditorServices{*cfg_, *lang_, notifier, *ansi_, NoListRedraw()});
        editor.setText(Editor::kKey, typed);
        EXPECT_FALSE(editor.save(SaveMode::Ok).refused());
        return KeyOf(Editor::kListType == ListAesKeys ? list_kind::AesKeys : list_kind::Arc4Keys);
    }
};

// Keys typed, as a spreadsheet leaves them (leading zeros dropped, short of the field, letters in
// either case, a long number in its own notation): each stored as the key editor stores the same
// text, an AES key with the count of its digits; or, where the editor would refuse the text, not
// taken, the entry left whole as it was and the report naming the row and column. The IDs the same.
TEST_F(EditedValues, KeysAreStoredAsTheirEditorsStoreThem) {
    constexpr int aes = list_kind::AesKeys;
    constexpr int arc4 = list_kind::Arc4Keys;
    struct Case {
        const char* what;
        int kind;
        const char* id;
        const char* count;  // the AES line's "num"
        std::string key;
        const char* stored;  // the key afterwards; nullptr: the entry whole as before
        int idAfter;
        std::vector<std::string> report;
    };
    const std::string f64(64, 'f');
    const std::string a65(65, 'A');
    const Case cases[] = {
        {"an ARC4 key of ten digits", arc4, "5", "", "0123456789", "0123456789", 5, {}},
        {"an ARC4 key whose leading zero a spreadsheet dropped", arc4, "5", "", "123456789", "0123456789", 5, {}},
        {"an ARC4 key of five digits", arc4, "5", "", "12345", "0000012345", 5, {}},
        {"an ARC4 key of letters in either case", arc4, "5", "", "aBcDeF", "0000ABCDEF", 5, {}},
        {"an ARC4 key longer than ten digits", arc4, "5", "", "12345678901", nullptr, 9,
         {NotTaken(99042, arc4, "12345678901", 2, "aeskey")}},
        {"an ARC4 key with a blank inside", arc4, "5", "", "12 34", nullptr, 9, {NotTaken(99042, arc4, "12 34", 2, "aeskey")}},
        {"an ARC4 line without a key: the entry keeps it", arc4, "5", "", "", "00000C0DE0", 5, {}},
        {"an ARC4 ID that is no number: the line not taken", arc4, "five", "", "12", nullptr, 9,
         {NotTaken(99070, arc4, "five", 2, "id")}},
        {"an ARC4 ID that is no whole number: the line not taken", arc4, "5.5", "", "12", nullptr, 9,
         {NotTaken(99070, arc4, "5.5", 2, "id")}},
        {"an ARC4 ID another ARC4 key holds", arc4, "7", "", "12", "0000000012", 7, {}},
        {"an ARC4 line without an ID: the entry keeps its own", arc4, "", "", "12", "0000000012", 9, {}},
        {"an AES key in lower case", aes, "5", "16", "0123456789abcdef", "0123456789ABCDEF", 5, {}},
        {"an AES key whose leading zeros a spreadsheet dropped", aes, "5", "7", "1234567", "1234567", 5, {}},
        {"an AES key of 64 digits", aes, "5", "64", f64, "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF", 5, {}},
        {"an AES key a spreadsheet wrote as a number", aes, "5", "16", "9.12960009340577E+015", nullptr, 9,
         {NotTaken(99042, aes, "9.12960009340577E+015", 2, "aeskey")}},
        {"an AES key of 65 digits", aes, "5", "65", a65, nullptr, 9, {NotTaken(99042, aes, a65, 2, "aeskey")}},
        {"an AES key whose count differs from its digits", aes, "5", "6", "AB12", "AB12", 5,
         {NotTaken(99072, aes, "6", 2, "num")}},
        {"an AES count that differs from the key kept", aes, "5", "3", "", "C0DE", 5, {NotTaken(99072, aes, "3", 2, "num")}},
        {"an AES ID another AES key holds: the line not taken", aes, "7", "2", "AB", nullptr, 9,
         {NotTaken(99071, aes, "7", 2, "id")}},
        {"an AES ID that is no number: the line not taken", aes, "x7", "2", "AB", nullptr, 9,
         {NotTaken(99070, aes, "x7", 2, "id")}},
    };
    // Entry 1 of each list holds a key with ID 9, entry 2 one with ID 7.
    const auto keys = [&] {
        for (const std::size_t i : {0, 1}) {
            AesKeyData& a = cfg_->work.AesKeyList[i];
            a.KeyID = i == 0 ? 9 : 7;
            a.KeyKnown = 1;
            SetFixedText(a.Key, u"C0DE");
            a.KeyLen = 4;
            Arc4KeyData& r = cfg_->work.Arc4KeyList[i];
            r.KeyID = i == 0 ? 9 : 7;
            r.KeyKnown = 1;
            SetFixedText(r.Key, u"00000C0DE0");
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        keys();
        const AesKeyData aesBefore = cfg_->work.AesKeyList[0];
        const Arc4KeyData arc4Before = cfg_->work.Arc4KeyList[0];
        const std::string file = c.kind == aes ? Line({"id", "num", "aeskey"}) + Line({c.id, c.count, c.key})
                                               : Line({"id", "aeskey"}) + Line({c.id, c.key});
        EXPECT_EQ(Command({{c.kind, file}}), c.report);
        EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
        const AesKeyData& a = cfg_->work.AesKeyList[0];
        const Arc4KeyData& r = cfg_->work.Arc4KeyList[0];
        if (!c.stored) {
            EXPECT_TRUE(a == aesBefore);
            EXPECT_TRUE(r == arc4Before);
            continue;
        }
        EXPECT_EQ(c.kind == aes ? a.KeyID : r.KeyID, c.idAfter);
        const std::string stored = KeyOf(c.kind);
        EXPECT_EQ(stored, c.stored);
        // The radio reads an AES key by its count.
        EXPECT_EQ(a.KeyLen, TrimFixedView(a.Key).size());
        if (c.key.empty()) continue;
        // The key editor stores the same for the same text.
        keys();
        const std::u16string typed = Utf8ToUtf16(c.key);
        EXPECT_EQ(c.kind == aes ? TypedInEditor<AesKeyModel>(typed) : TypedInEditor<Arc4KeyModel>(typed), stored);
        EXPECT_EQ(cfg_->work.AesKeyList[0].KeyLen, TrimFixedView(cfg_->work.AesKeyList[0].Key).size());
    }
}

// An analog address book number is digits, as its box takes them: a spreadsheet's number without
// its leading zeros is stored as the editor stores the same digits; a text with another character,
// or longer than the 14 digits the number holds, is not taken, the entry keeping its number.
TEST_F(EditedValues, AnAddressBookNumberIsStoredAsItsEditorStoresIt) {
    constexpr int book = list_kind::AddressBook;
    const std::string title = Text(10401);
    struct Case {
        std::string number;
        const char* stored;  // nullptr: the number the entry held
    };
    const Case cases[] = {{"0123", "0123"}, {"123", "123"}, {"12345678901234", "12345678901234"},
                          {"123456789012345", nullptr}, {"12-34", nullptr}, {"1.23456789012346E+019", nullptr},
                          {"12 34", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        AddressBookData& entry = cfg_->work.AddressBookList[0];
        entry.Valid = 1;
        SetFixedText(entry.CallID, u"555");
        entry.Num = 3;
        const std::vector<std::string> report =
            Command({{book, Line({Text(10400), title, Text(10402)}) + Line({"1", c.number, "Far"})}});
        EXPECT_EQ(FixedTextUtf8(cfg_->work.AddressBookList[0].CBName), "Far");
        const AddressBookData& a = cfg_->work.AddressBookList[0];
        EXPECT_EQ(a.Valid, 1);
        if (!c.stored) {
            EXPECT_EQ(report, std::vector<std::string>{NotTaken(99042, book, c.number, 2, title)});
            EXPECT_EQ(FixedTextUtf8(a.CallID), "555");
            EXPECT_EQ(a.Num, 3);
            continue;
        }
        EXPECT_TRUE(report.empty());
        EXPECT_EQ(FixedTextUtf8(a.CallID), c.stored);
        EXPECT_EQ(a.Num, static_cast<Integer>(std::string(c.stored).size()));
        // The editor stores the same for the same digits.
        cfg_->work.AddressBookList[0].Valid = 0;
        cfg_->CurListRow[ListAddressBook] = 1;
        AddressBookEditorModel editor(EditorServices{*cfg_, *lang_, notifier, *ansi_, NoListRedraw()});
        editor.setText(AddressBookEditorModel::kNumber, Utf8ToUtf16(c.number));
        editor.setText(AddressBookEditorModel::kName, u"Far");
        ASSERT_FALSE(editor.save(SaveMode::Ok).refused());
        EXPECT_EQ(FixedTextUtf8(cfg_->work.AddressBookList[0].CallID), c.stored);
        EXPECT_EQ(cfg_->work.AddressBookList[0].Num, a.Num);
    }
}

// A row copied beside a row without its number, the one entry that bears the name at the end its
// own: no line of twins, whatever rows of the file lack their numbers. The rows of the file are
// told as ever.
TEST_F(EditedValues, ACopyBesideARowWithoutItsNumberRaisesNoTwinLine) {
    constexpr int rx = list_kind::RxGroupLists;
    const std::string header = Line({Text(11500), Text(11501), Text(11503)});
    const auto said = [](long what, const std::string& place, const std::string& name, const std::string& where) {
        return Text(what) + "," + place + ":" + name + "(" + where + ")";
    };
    const std::string groups = Text(ListKindNameId(rx));
    const std::string channelGroup = Text(ListKindNameId(list_kind::Channels)) + " - " + Text(20037);
    const auto at = [](long line) { return Text(99037) + " " + std::to_string(line); };
    const auto no = [](long entry) { return Text(99012) + std::to_string(entry); };
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::vector<std::string> names;  // of receive group lists 1 to 3 afterwards ("" unused)
        std::vector<std::string> report;
    };
    const Case cases[] = {
        {"a copy of row B after a row without its number",
         {Line({"2", "B", "TG2"}), Line({"", "A", "TG1"}), Line({"2", "B", "TG2"}), Line({"3", "C", "TG3"})},
         {"", "B", "C"},
         {said(99036, groups, "B", at(2) + "," + no(2) + " -> " + at(3)), said(99050, groups, "A", at(3) + " -> " + no(2)),
          said(99036, groups, "A", at(3) + "," + no(2) + " -> " + at(4)), said(99019, channelGroup, "A", no(1))}},
        {"two rows without their numbers, the copy between them",
         {Line({"2", "B", "TG2"}), Line({"", "A", "TG1"}), Line({"2", "B", "TG2"}), Line({"", "C", "TG3"})},
         {"", "B", ""},
         {said(99036, groups, "B", at(2) + "," + no(2) + " -> " + at(3)), said(99050, groups, "A", at(3) + " -> " + no(2)),
          said(99036, groups, "A", at(3) + "," + no(2) + " -> " + at(4)), said(99050, groups, "C", at(5) + " -> " + no(4)),
          said(99019, channelGroup, "A", no(1))}},
        {"a row with its number between a row and its copy: still told, a reference may have meant that row",
         {Line({"2", "B", "TG2"}), Line({"2", "A", "TG1"}), Line({"2", "B", "TG2"}), Line({"3", "C", "TG3"})},
         {"", "B", "C"},
         {said(99036, groups, "B", at(2) + "," + no(2) + " -> " + at(3)),
          said(99036, groups, "A", at(3) + "," + no(2) + " -> " + at(4)), said(99019, channelGroup, "A", no(1)),
          said(99034, channelGroup, "B", no(2))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnuseNamedLists();
        DataSet& w = cfg_->work;
        for (std::size_t i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i + 1);
            ContactData& t = w.TalkGroupList[i];
            t.Valid = 1;
            t.Call_Type = 1;
            t.Code = static_cast<Long>(100 + i);
            SetFixedText(t.Name, "TG" + n);
            RxGroupListData& g = w.RxGroupLists[i];
            g.Valid = 1;
            SetFixedText(g.G_Name, std::string(1, static_cast<char>('A' + i)));
            g.G_Count = 1;
            g.ContactID.fill(-1);
            g.ContactID[0] = static_cast<Long>(i);
            ChannelData& ch = w.ChannelList[i];
            ch.Valid = 1;
            ch.RX_Fre = 430.0 + static_cast<double>(i);
            SetFixedText(ch.Name, "C" + n);
            ch.GroupID = static_cast<Integer>(i + 1);
        }
        std::string file = header;
        for (const std::string& row : c.rows) file += row;
        EXPECT_EQ(Command({{rx, file}}), c.report);
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            const RxGroupListData& g = w.RxGroupLists[i];
            EXPECT_EQ(g.Valid > 0 ? FixedTextUtf8(g.G_Name) : "", c.names[i]) << i + 1;
        }
    }
}

// A reference to a DTMF code, a 2-tone entry or a 5-tone ID that loses its target because the
// entry's value was not taken (into a new configuration, where it is not in use), or because the
// import left out an entry in use before, is named with its holder, as a reference to an entry left
// out is: the quick calls (then none), a channel's DTMF, 2-tone and 5-tone IDs (the first entry in
// use), its 5-tone IDs at the start and end of a transmission (none) and the alarm's ENI ID (the
// first in use). An entry still in use, or a reference to one never in use, raises no line.
TEST_F(EditedValues, AReferenceWhoseEntryIsLostIsNamed) {
    const std::string dtmfHeader = Line({Text(20030), Text(1602)});
    const std::string twoHeader = Line({Text(60053, "OPTION"), Text(60054, "OPTION"), Text(60055, "OPTION")});
    const std::string fiveHeader = Line({Text(60053, "OPTION"), Text(60079, "OPTION")});
    const std::string quickHeader = Line({Text(30310), Text(30311), Text(30312)});
    const std::string channelHeader =
        Line({Text(10000), Text(20001), Text(20010), Text(20030), Text(20031), Text(20032), Text(20162), Text(20163)});
    // A channel line: number, name, frequency, DTMF, 2-tone and 5-tone IDs (from 1), the 5-tone IDs
    // at the start and end of a transmission (from 0).
    const auto channel = [](const std::string& dtmf, const std::string& two, const std::string& five,
                            const std::string& start, const std::string& end) {
        return Line({"1", "C1", "430.00000", dtmf, two, five, start, end});
    };
    // A reference of the holder `entry` (0: a setting) not found; a channel's holder as the grid numbers
    // it (VFO A and B by name).
    const auto notFound = [](const std::string& place, const std::string& name, long entry) {
        const std::string shown = entry > kMemoryChannels ? EntryAsShown(list_kind::Channels, entry) : Text(99012) + std::to_string(entry);
        return Text(99019) + "," + place + ":" + name + (entry > 0 ? "(" + shown + ")" : "");
    };
    const std::string quickCalls = Text(ListKindNameId(list_kind::QuickCalls)) + " - " + Text(30312);
    const std::string channels = Text(ListKindNameId(list_kind::Channels)) + " - ";
    const std::string big = "9.12960009340577E+015";
    struct Case {
        const char* what;
        std::function<void(RadioSettingsData&)> before;  // besides a new configuration
        std::vector<std::pair<int, std::string>> files;
        std::vector<std::string> report;
        std::function<void(const DataSet&)> check;
    };
    const Case cases[] = {
        {"a quick call of a DTMF code a spreadsheet wrote as a number", nullptr,
         {{list_kind::DtmfCodes, dtmfHeader + Line({"1", "123"}) + Line({"3", big})},
          {list_kind::QuickCalls, quickHeader + Line({"1", Text(30351), "3"}) + Line({"2", Text(30351), "1"})}},
         {NotTaken(99042, list_kind::DtmfCodes, big, 3, Text(1602)), notFound(quickCalls, "3", 1)},
         [](const DataSet& w) {
             EXPECT_EQ(w.RadioSettings.OneKey.Q_Call[0].Call_ID, 0);
             EXPECT_EQ(w.RadioSettings.OneKey.Q_Call[1].Call_ID, 1);
         }},
        {"a quick call of a 2-tone entry whose tone is not taken", nullptr,
         {{list_kind::TwoToneEncodes, twoHeader + Line({"1", "1000", "1500"}) + Line({"2", "1,000", "500"})},
          {list_kind::QuickCalls, quickHeader + Line({"3", Text(30352), "2"})}},
         {NotTaken(99042, list_kind::TwoToneEncodes, "1,000", 3, Text(60054, "OPTION")), notFound(quickCalls, "2", 3)},
         [](const DataSet& w) { EXPECT_EQ(w.RadioSettings.OneKey.Q_Call[2].Call_ID, 0); }},
        {"a quick call of a 5-tone ID whose code is not taken", nullptr,
         {{list_kind::FiveToneIds, fiveHeader + Line({"1", "123"}) + Line({"4", "1.2E+46"})},
          {list_kind::QuickCalls, quickHeader + Line({"4", Text(30353), "4"})}},
         {NotTaken(99042, list_kind::FiveToneIds, "1.2E+46", 3, Text(60079, "OPTION")), notFound(quickCalls, "4", 4)},
         [](const DataSet& w) { EXPECT_EQ(w.RadioSettings.OneKey.Q_Call[3].Call_ID, 0); }},
        {"a channel's DTMF, 2-tone and 5-tone IDs whose entries are not taken", nullptr,
         {{list_kind::DtmfCodes, dtmfHeader + Line({"1", "123"}) + Line({"2", "12-3"})},
          {list_kind::TwoToneEncodes, twoHeader + Line({"1", "1000", "1500"}) + Line({"3", "x1", "500"})},
          {list_kind::FiveToneIds, fiveHeader + Line({"1", "123"}) + Line({"5", big})},
          {list_kind::Channels, channelHeader + channel("2", "3", "5", "4", "0")}},
         {NotTaken(99042, list_kind::DtmfCodes, "12-3", 3, Text(1602)),
          NotTaken(99042, list_kind::TwoToneEncodes, "x1", 3, Text(60054, "OPTION")),
          NotTaken(99042, list_kind::FiveToneIds, big, 3, Text(60079, "OPTION")), notFound(channels + Text(20030), "2", 1),
          notFound(channels + Text(20031), "3", 1), notFound(channels + Text(20032), "5", 1),
          notFound(channels + Text(20162), "5", 1)},  // stored 4, shown as entry 5 by the channel editor
         [](const DataSet& w) {
             const ChannelData& c = w.ChannelList[0];
             EXPECT_EQ(c.DTMFCode, 0);
             EXPECT_EQ(c.RPGRCODE_2T, 0);
             EXPECT_EQ(c.RPGRCODE_5T, 0);
             EXPECT_EQ(c.R5toneBot, 100);  // none
             EXPECT_EQ(c.R5toneEot, 0);    // entry 1, in use
         }},
        {"a channel's DTMF ID of the only code, not taken: still on it, and named, the VFOs' too", nullptr,
         {{list_kind::DtmfCodes, dtmfHeader + Line({"1", big})}, {list_kind::Channels, channelHeader + channel("1", "1", "1", "100", "100")}},
         {NotTaken(99042, list_kind::DtmfCodes, big, 2, Text(1602)), notFound(channels + Text(20030), "1", 1),
          notFound(channels + Text(20030), "1", kVfoA + 1), notFound(channels + Text(20030), "1", kVfoB + 1)},
         [](const DataSet& w) { EXPECT_EQ(w.ChannelList[0].DTMFCode, 0); }},
        {"the alarm's ENI ID, a 5-tone ID whose code is not taken",
         [](RadioSettingsData& r) {
             r.Alarm.ToneType = 2;
             r.Alarm.Tone_ID = 1;
         },
         {{list_kind::FiveToneIds, fiveHeader + Line({"1", "123"}) + Line({"2", "12G"})}},
         {NotTaken(99042, list_kind::FiveToneIds, "12G", 3, Text(60079, "OPTION")), notFound(Text(2604), "2", 0)},
         [](const DataSet& w) { EXPECT_EQ(w.RadioSettings.Alarm.Tone_ID, 0); }},
        {"a kept quick call, channel and alarm whose DTMF code a file leaves out",
         [](RadioSettingsData& r) {
             for (const std::size_t i : {0, 1}) {
                 SetFixedText(r.Dtmf.EncInfo[i].Code, u"12");
                 r.Dtmf.EncInfo[i].Length = 2;
             }
             r.OneKey.Q_Call[0] = {1, 2};
             r.Alarm.ToneType = 1;
             r.Alarm.Tone_ID = 1;
         },
         {{list_kind::DtmfCodes, dtmfHeader + Line({"1", "123"})}},
         {notFound(channels + Text(20030), "2", 1), notFound(Text(2604), "2", 0), notFound(quickCalls, "2", 1)},
         [](const DataSet& w) {
             EXPECT_EQ(w.ChannelList[0].DTMFCode, 0);
             EXPECT_EQ(w.RadioSettings.OneKey.Q_Call[0].Call_ID, 0);
             EXPECT_EQ(w.RadioSettings.Alarm.Tone_ID, 0);
         }},
        {"an entry that keeps its code in use, and references to entries never in use: no line",
         [](RadioSettingsData& r) {
             SetFixedText(r.Dtmf.EncInfo[2].Code, u"A1");
             r.Dtmf.EncInfo[2].Length = 2;
             r.OneKey.Q_Call[0] = {1, 3};
         },
         {{list_kind::DtmfCodes, dtmfHeader + Line({"3", big})},
          {list_kind::Channels, channelHeader + channel("3", "7", "9", "0", "8")}},
         {NotTaken(99042, list_kind::DtmfCodes, big, 2, Text(1602))},
         [](const DataSet& w) {
             const ChannelData& c = w.ChannelList[0];
             EXPECT_EQ(c.DTMFCode, 2);
             EXPECT_EQ(c.R5toneBot, 0);
             EXPECT_EQ(c.R5toneEot, 8);
             EXPECT_EQ(w.RadioSettings.OneKey.Q_Call[0].Call_ID, 3);
         }},
    };
    const DataSetPtr fresh = NewDataSet(cfg_->work);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CopyDataSetBelowBlank(cfg_->work, *fresh, 0);
        DataSet& w = cfg_->work;
        w.RadioSettings.Alarm.ToneType = 0;
        w.RadioSettings.Alarm.AnaChan = w.RadioSettings.Alarm.DigiChan = 3000;  // no channel looked for
        for (QuickCallData& q : w.RadioSettings.OneKey.Q_Call) q = {};
        // Channel 1, kept where the files hold no channels, names DTMF code 2.
        ChannelData& c1 = w.ChannelList[0];
        c1.Valid = 1;
        c1.DTMFCode = 1;
        if (c.before) c.before(w.RadioSettings);
        EXPECT_EQ(Command(c.files), c.report);
        EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
        c.check(w);
    }
}

}  // namespace
}  // namespace k230r
