// The files of radio IDs, the address book, contacts, messages, FM channels, receive group lists
// and keys.
#include <gtest/gtest.h>

#include "editors/key_editors.h"
#include "kinds_fixture.h"

namespace k230r {
namespace {

// Reads and writes the list files of several kinds and checks what arrives in the working
// configuration. A test builds a file as text with Line, hands it to one of the import helpers,
// then compares entries under cfg_->work and looks at what the notifier or the returned report
// says. Files with a number column place a row by that number, one-based, so "3" lands at index 2;
// key files have no such column and fill entries in line order. The configuration and the
// notifier's texts carry over between imports in one test, so steps clear or reset them where a
// later check depends on it.
class IdContactFiles : public KindFiles {};

TEST_F(IdContactFiles, ContactTitlesInEnglishOrTranslatedReadAlike) {
    const std::string english = Line({"No.", "Name", "Radio ID", "Callsign", "Remarks"});
    const std::string translated =
        Line({Text(10500), Text(10503), Text(10501), Text(10506), Text(10509)});
    // The cells follow the order of both headers: number, name, ID, call sign, remarks. Number 3
    // is index 2 of the list, which is why the checks look there.
    const std::string body = Line({"3", "Bob", "1234567", "DL1AB", "note"});
    for (const int kind : {list_kind::TalkGroups, list_kind::DigitalContacts}) {
        for (const std::string& header : {english, translated}) {
            ASSERT_TRUE(Import(kind, header + body));
            // Both lists hold ContactData, so one reference serves either kind. It refers to the
            // entry itself and is no copy.
            const ContactData& c = kind == list_kind::TalkGroups ? cfg_->work.TalkGroupList[2]
                                                                : cfg_->work.DigitalContactList[2];
            EXPECT_EQ(c.Valid, 1);
            EXPECT_EQ(c.Code, 1234567);
            EXPECT_EQ(FixedTextUtf8(c.Name), "Bob");
            EXPECT_EQ(FixedTextUtf8(c.CallSign), "DL1AB");
            EXPECT_EQ(FixedTextUtf8(c.Remarks), "note");
            EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
        }
    }
}

TEST_F(IdContactFiles, ContactDatabasesWithoutHeaderOrDownloaded) {
    // Without a header and without a number column the rows fill the list from its first entry,
    // here indexes 0 and 1. The seven cells are read in a fixed order: ID, call sign, name, city,
    // state, country, remarks.
    ASSERT_TRUE(Import(list_kind::DigitalContacts, Line({"2620001", "DL1AB", "Anna", "Bonn", "NRW", "Germany", "x"}) +
                                                       Line({"2620002", "DL2CD", "Ben", "", "", "", ""})));
    // A reference, so the checks after the second import see the new content of the same list.
    const auto& d = cfg_->work.DigitalContactList;
    EXPECT_EQ(d[0].Code, 2620001);
    EXPECT_EQ(FixedTextUtf8(d[0].CallSign), "DL1AB");
    EXPECT_EQ(FixedTextUtf8(d[0].Country), "Germany");
    EXPECT_EQ(FixedTextUtf8(d[1].Name), "Ben");
    // Here the lines end in "<br/>" instead of a line break and the first one is a header. The one
    // contact has an empty last cell, so the final comma must not upset the reading.
    const std::string cgi = "Radio ID,Callsign,Name,City,State,Country,Remarks<br/>3100001,K1AB,Cal,Boston,MA,USA,<br/>";
    ASSERT_TRUE(Import(list_kind::DigitalContacts, cgi, "f.cgi"));
    EXPECT_EQ(d[0].Code, 3100001);
    EXPECT_EQ(FixedTextUtf8(d[0].City), "Boston");
    // The first import put Ben here. The second file has a single contact, so an unused entry
    // shows that this import replaces the database and does not merge into it.
    EXPECT_EQ(d[1].Valid, 0);
    EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
}

TEST_F(IdContactFiles, CallAlertOfAFriendWritesItsOwnTextAndReadsBackAsTwo) {
    for (const int kind : {list_kind::TalkGroups, list_kind::DigitalContacts}) {
        // Starts each kind from fresh data, so nothing of the round before is exported.
        InitNewData(*cfg_, *store_);
        ContactData& c = kind == list_kind::TalkGroups ? cfg_->work.TalkGroupList[0] : cfg_->work.DigitalContactList[0];
        c.Valid = 1;
        c.Code = 77;
        SetFixedText(c.Name, u"Friend");
        // Ring 2 together with MyFriend 1 is the combination that gets its own text in the
        // export's last column.
        c.Ring = 2;
        c.MyFriend = 1;
        const auto lines = Export(kind);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[1].back(), Text16(20558));
        // Cleared so that the 2 expected below can only come from the file.
        c.Ring = 0;
        ASSERT_TRUE(ImportFromFileOfExport(kind));
        const ContactData& back =
            kind == list_kind::TalkGroups ? cfg_->work.TalkGroupList[0] : cfg_->work.DigitalContactList[0];
        EXPECT_EQ(back.Ring, 2);
        EXPECT_EQ(back.Code, 77);
    }
}

TEST_F(IdContactFiles, TalkGroupsOfOneIdUnderTwoCallTypesComeBackFromTheirExport) {
    // The call type doubles as the index: type 1 fills entry 1 and type 0 fills entry 0. Both
    // carry ID 262, so the ID alone cannot tell them apart.
    for (const Integer callType : {1, 0}) {
        ContactData& c = cfg_->work.TalkGroupList[static_cast<std::size_t>(callType)];
        c.Valid = 1;
        c.Code = 262;
        c.Call_Type = callType;
        SetFixedText(c.Name, callType ? u"Group" : u"Private");
    }
    // A copy, taken before the entry is changed, to compare with after the import.
    const auto kept = cfg_->work.TalkGroupList;
    // The header and the two talk groups make three lines at least.
    ASSERT_GE(Export(list_kind::TalkGroups).size(), 3u);
    // Spoils one entry after the export, so the import has to bring ID 262 back from the file.
    cfg_->work.TalkGroupList[0].Code = 1;
    ASSERT_TRUE(ImportFromFileOfExport(list_kind::TalkGroups));
    EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
    // Compares the whole list, so an entry merged with its twin, dropped or moved by the import
    // would show, and so would a change to an entry outside the two.
    EXPECT_TRUE(cfg_->work.TalkGroupList == kept);
}

TEST_F(IdContactFiles, TalkGroupsWriteTheOptionalColumnsTheSettingsSwitchOn) {
    // All flags start at 0 and only the call sign is switched on, so the header may gain that one
    // column and no other.
    ExtendedFlagBytes flags{};
    flags[kExtendedCallSign] = 1;
    const auto codec = MakeTalkGroupListCodec(flags);
    // A copy of the fixture's codecs, in which the talk group entry alone is exchanged. The table
    // takes a plain pointer, so `codec` must live as long as `codecs` is used.
    ListKindCodecs codecs = Codecs();
    codecs[list_kind::TalkGroups] = codec.get();
    const std::vector<std::u16string> titles =
        Split(GetListFileHeader(codecs, *texts_, *cfg_, list_kind::TalkGroups));
    // The order counts as well: the call sign column stands between the ID and the name.
    EXPECT_EQ(titles, (std::vector<std::u16string>{Text16(10500), u"Radio ID", u"Callsign", u"Name", Text16(10505),
                                                   Text16(10502)}));
    // The flags went to the talk group codec only, so the digital contacts keep their ten columns.
    EXPECT_EQ(Split(GetListFileHeader(codecs, *texts_, *cfg_, list_kind::DigitalContacts)).size(), 10u);
}

// Two outcomes are told apart here. A number out of range refuses the file and names the line,
// while a cell that is no number, or is empty, leaves its entry unused without a message. The
// address book differs from both: its overlong number is reported and the rest of the line is
// still taken.
TEST_F(IdContactFiles, NumbersAndTextsTheListsCannotHold) {
    const std::string idHeader = Line({Text(10100), Text(10101), Text(10103)});
    const std::string contactHeader = Line({"No.", "Radio ID", "Name"});
    const std::string fmHeader = Line({Text(11300), Text(11301), Text(11302)});
    // Each file breaks one limit. IDs go up to 16777215, so 16777216 is the first one too large,
    // -1 is below the range, and 99999999999 does not even fit 32 bits. The FM frequency 120.5
    // lies above 108, which is still taken further down.
    const struct {
        int kind;
        std::string file;
    } errors[] = {
        {list_kind::RadioIds, idHeader + Line({"1", "16777216", "Me"})},
        {list_kind::RadioIds, idHeader + Line({"1", "-1", "Me"})},
        {list_kind::TalkGroups, contactHeader + Line({"1", "16777216", "X"})},
        {list_kind::DigitalContacts, contactHeader + Line({"1", "99999999999", "X"})},
        {list_kind::FmChannels, fmHeader + Line({"1", "120.5", Text(21351)})},
    };
    for (const auto& e : errors) {
        // Drops the message of the case before, as the check below expects exactly one.
        notifier.clear();
        // A copy of the whole data set, so that a refused file can be shown to have changed
        // nothing in any list.
        const DataSetPtr before = NewDataSet(cfg_->work);
        // Import returns true for a refused file too; the refusal is seen in the notifier's text
        // and in the unchanged data.
        ASSERT_TRUE(Import(e.kind, e.file));
        EXPECT_EQ(ShownUpToLine(), std::vector<std::string>{RefusalAt(e.kind, "f.csv", 2)}) << e.file;
        EXPECT_TRUE(cfg_->work == *before);
    }
    // The last refusal's text is still there and would fail the check for no messages at the end
    // of the test.
    notifier.clear();
    // A DMR ID that is no number leaves the entry unused with its name stored.
    ASSERT_TRUE(Import(list_kind::RadioIds, idHeader + Line({"2", "none", "Me"}) + Line({"3", "16777215", "Top"})));
    EXPECT_EQ(cfg_->work.RadioIDList[1].Valid, 0);
    EXPECT_EQ(FixedTextUtf8(cfg_->work.RadioIDList[1].Name), "Me");
    // The largest ID that is taken, one below the value refused above.
    EXPECT_EQ(cfg_->work.RadioIDList[2].Code, 16777215);
    // A number of 20 digits, more than the 14 its box takes, is not taken: the entry keeps its own.
    const AddressBookData book = cfg_->work.AddressBookList[0];
    // The report line is put together from the reason, the list's name, the refused value, and its
    // file line and column title.
    EXPECT_EQ(ImportForReport(list_kind::AddressBook,
                              Line({Text(10400), Text(10401), Text(10402)}) + Line({"1", "12345678901234567890", "Far"})),
              std::vector<std::string>{Text(99042) + "," + Text(ListKindNameId(list_kind::AddressBook)) +
                                       ":12345678901234567890(" + Text(99037) + " 2," + Text(10401) + ")"});
    EXPECT_TRUE(cfg_->work.AddressBookList[0].CallID == book.CallID);
    EXPECT_EQ(cfg_->work.AddressBookList[0].Num, book.Num);
    // Only the number was refused; the name in the same line is stored all the same.
    EXPECT_EQ(FixedTextUtf8(cfg_->work.AddressBookList[0].CBName), "Far");
    // FM: a word leaves the channel unused; the band's edges are taken.
    ASSERT_TRUE(Import(list_kind::FmChannels, fmHeader + Line({"1", "x", Text(21351)}) + Line({"2", "108", Text(21350)})));
    EXPECT_EQ(cfg_->work.FMChannelList[0].Valid, 0);
    EXPECT_EQ(cfg_->work.FMChannelList[1].Valid, 1);
    // The text in the scan column of this row stands for 0.
    EXPECT_EQ(cfg_->work.FMChannelList[1].Scan, 0);
    // An empty message leaves its entry unused.
    ASSERT_TRUE(Import(list_kind::PrefabSms, Line({Text(11200), Text(11204)}) + Line({"1", ""}) + Line({"2", "Hi"})));
    // The entry numbered 1 is index 0. The empty text does not stop the reading, as the next row
    // still lands at index 1.
    EXPECT_EQ(cfg_->work.PrefabSmsList[0].Valid, 0);
    EXPECT_EQ(FixedTextUtf8(cfg_->work.PrefabSmsList[1].Context), "Hi");
    EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
}

// A message file edited by hand, with a blank after each comma: the text with a quote before its
// line break reads whole, and no entry is made of its rest.
TEST_F(IdContactFiles, AMessageWithBlanksAfterTheCommasReadsWhole) {
    // Three things meet here: a blank between a comma and the opening quote, doubled quotes that
    // stand for one, and a line break and a comma inside a quoted cell. Row 1 therefore runs over
    // two lines of the file. Its first line ends in three quotes, of which none closes the cell.
    const std::string file = "\"No.\", \"Message\"\r\n\"1\", \"say \"\"hi\"\"\r\nbye, see you\"\r\n\"5\", \"c\"\r\n";
    EXPECT_EQ(ImportForReport(list_kind::PrefabSms, file), std::vector<std::string>{});
    EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
    const auto& sms = cfg_->work.PrefabSmsList;
    EXPECT_EQ(FixedTextUtf8(sms[0].Context), "say \"hi\"\r\nbye, see you");
    // Stays unused because the rest of the message after its line break belongs to row 1 and is no
    // row of its own.
    EXPECT_EQ(sms[1].Valid, 0);
    // Row number 5 is index 4; the entries between are not filled up.
    EXPECT_EQ(FixedTextUtf8(sms[4].Context), "c");
    int used = 0;
    // The comparison gives true or false and adds 1 or 0 to the count.
    for (const SmsData& m : sms) used += m.Valid > 0;
    // Counting the whole list catches a stray entry wherever it might land, not just at index 1.
    EXPECT_EQ(used, 2);
}

// Gives the tests three group call contacts to refer to: TG1, TG2 and TG3 with IDs 100, 101 and
// 102 at indexes 0, 1 and 2. Files name the members, while a list's ContactID holds the index into
// TalkGroupList, so TG3 is expected as 2.
class RxGroupFiles : public KindFiles {
protected:
    // The base set-up goes first, so the contacts are written on top of the state it leaves.
    void SetUp() override {
        KindFiles::SetUp();
        for (int i = 0; i < 3; ++i) {
            ContactData& c = cfg_->work.TalkGroupList[static_cast<std::size_t>(i)];
            c.Valid = 1;
            c.Call_Type = 1;
            c.Code = 100 + i;
            // Adding i to the character '1' gives the digits 1 to 3; this works for one digit
            // only.
            SetFixedText(c.Name, std::u16string(u"TG") + static_cast<char16_t>(u'1' + i));
        }
    }
};

TEST_F(RxGroupFiles, MemberListsInOneCellOrOneColumnEach) {
    ASSERT_TRUE(Import(list_kind::RxGroupLists,
                       Line({Text(11500), Text(11501), Text(11503)}) + Line({"1", "G", "TG1|TG2||TG3"})));
    const RxGroupListData& g = cfg_->work.RxGroupLists[0];
    // The value splits into four parts at the bars. The empty one between TG2 and TG3 is skipped
    // and takes no place among the members.
    EXPECT_EQ(g.G_Count, 3);
    EXPECT_EQ(g.ContactID[2], 2);

    const std::string m = Text(11516);
    // A member column is known by its title and a number, with or without a blank between them,
    // and the numbers may have gaps, as 14 after 2 shows.
    const std::string perMember = Line({Text(11500), Text(11501), Text(11515), m + "1", m + " 2", m + "14"}) +
                                  Line({"2", "P", "3", "TG3", "", "TG1"});
    ASSERT_TRUE(Import(list_kind::RxGroupLists, perMember));
    const RxGroupListData& p = cfg_->work.RxGroupLists[1];
    EXPECT_EQ(p.Valid, 1);
    // The file's count column says 3, but the count stored is that of the members found: TG3 and
    // TG1.
    EXPECT_EQ(p.G_Count, 2);
    EXPECT_EQ(p.ContactID[0], 2);
    // TG1 moves up to the second place, as the empty cell of the column before it leaves no gap.
    EXPECT_EQ(p.ContactID[1], 0);
    EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
}

// A talk group named with "|" before its box swallowed it, kept while the receive group file is
// imported: the one reading of the member value that names an entry each is taken.
TEST_F(RxGroupFiles, AMemberNamedWithABarComesBackWhole) {
    SetFixedText(cfg_->work.TalkGroupList[1].Name, u"TG a|b");
    // Leaves the list set up below as the only one to export, so the file has the header and one
    // line.
    for (auto& list : cfg_->work.RxGroupLists) list.Valid = 0;
    RxGroupListData& g = cfg_->work.RxGroupLists[0];
    g.Valid = 1;
    SetFixedText(g.G_Name, u"G");
    g.G_Count = 2;
    // Indexes 1 and 2 are the renamed contact and TG3.
    g.ContactID[0] = 1;
    g.ContactID[1] = 2;
    const auto lines = Export(list_kind::RxGroupLists);
    ASSERT_EQ(lines.size(), 2u);
    // Split at every bar this gives "TG a", "b" and "TG3", and the first two name no contact. Only
    // "TG a|b" followed by "TG3" names an entry each, and that is the reading the import has to
    // find.
    EXPECT_EQ(lines[1][2], u"TG a|b|TG3");
    EXPECT_EQ(ImportForReport(list_kind::RxGroupLists, *ReadWholeFile(Path("export.csv"))), std::vector<std::string>{});
    EXPECT_EQ(g.G_Count, 2);
    EXPECT_EQ(g.ContactID[0], 1);
    EXPECT_EQ(g.ContactID[1], 2);
}

// More names than a list holds: the first 64 are read (and their IDs), each one after them is
// told, and the file's other lists are read as well.
TEST_F(RxGroupFiles, MoreMembersThanAListHoldsKeepTheFirstAndTellTheRest) {
    // The two cells run in parallel: part i of `names` is T followed by i, and part i of `ids` is
    // 100 + i.
    std::string names, ids;
    // Writes 66 contacts, two more than a list holds. The three from SetUp are overwritten on the
    // way.
    for (int i = 0; i < 66; ++i) {
        ContactData& c = cfg_->work.TalkGroupList[static_cast<std::size_t>(i)];
        c.Valid = 1;
        c.Call_Type = 1;
        c.Code = 100 + i;
        SetFixedText(c.Name, u"T" + Utf8ToUtf16(std::to_string(i)));
        names += (i ? "|T" : "T") + std::to_string(i);
        ids += (i ? "|" : "") + std::to_string(100 + i);
    }
    // Members are looked up by name in mode 0 and by name and ID in mode 1. The limit and its
    // report must come out the same in both.
    for (const Integer sameName : {0, 1}) {
        cfg_->SameNameMode = sameName;
        const std::string file = Line({Text(11500), Text(11501), Text(11503), Text(11503) + " " + Text(20510)}) +
                                 Line({"1", "G", names, ids}) + Line({"2", "H", "T1", "101"});
        // T0 to T63 fill the list, so T64 and T65 are left, each with a line that gives the number
        // of its list.
        EXPECT_EQ(ImportForReport(list_kind::RxGroupLists, file),
                  (std::vector<std::string>{"Member not imported,Receive Group Lists:T64(No.1)",
                                            "Member not imported,Receive Group Lists:T65(No.1)"}));
        EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
        const RxGroupListData& g = cfg_->work.RxGroupLists[0];
        EXPECT_EQ(g.G_Count, kRxGroupMembers);
        // Index 63 is the last place and holds contact 63, so the members were taken in the file's
        // order.
        EXPECT_EQ(g.ContactID[kRxGroupMembers - 1], kRxGroupMembers - 1);
        // The second list of the same file is read although the first one ran over.
        EXPECT_EQ(cfg_->work.RxGroupLists[1].G_Count, 1);
    }
}

TEST_F(RxGroupFiles, InSameNameModeEveryIdPartMustBeANumber) {
    // In this mode a member needs both its name and its ID to match, so the file carries a second
    // member column with the IDs.
    cfg_->SameNameMode = 1;
    const std::string header = Line({Text(11500), Text(11501), Text(11503), Text(11503) + " " + Text(20510)});
    // An ID part that is no number refuses the file at its line, unlike a number that fits no
    // contact, which the next import tries.
    ASSERT_TRUE(Import(list_kind::RxGroupLists, header + Line({"1", "G", "TG1|TG2", "100|x"})));
    EXPECT_EQ(ShownUpToLine(), std::vector<std::string>{RefusalAt(list_kind::RxGroupLists, "f.csv", 2)});
    notifier.clear();
    // 999 is a proper number, but TG2 has ID 101. That member is left out without a message and
    // TG1 with 100 stays.
    ASSERT_TRUE(Import(list_kind::RxGroupLists, header + Line({"1", "G", "TG1|TG2", "100|999"})));
    EXPECT_EQ(cfg_->work.RxGroupLists[0].G_Count, 1);  // TG2 has another ID
    EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
}

TEST_F(IdContactFiles, KeyFilesHoldTheirHeaderAloneAndSetOnlyTheLinesTheyCarry) {
    // Fills three entries of each list, so the exports have keys they could write and the imports
    // have entries they could overwrite.
    for (std::size_t i = 0; i < 3; ++i) {
        cfg_->work.Arc4KeyList[i].KeyID = static_cast<Byte>(i + 1);
        SetFixedText(cfg_->work.Arc4KeyList[i].Key, u"0000000009");
        cfg_->work.AesKeyList[i].KeyID = static_cast<Byte>(i + 1);
    }
    // Three entries are set, yet the export has the header line only: the keys themselves do not
    // go into the file.
    EXPECT_EQ(Export(list_kind::AesKeys), (std::vector<std::vector<std::u16string>>{{u"id", u"num", u"aeskey"}}));
    EXPECT_EQ(Export(list_kind::Arc4Keys), (std::vector<std::vector<std::u16string>>{{u"id", u"aeskey"}}));
    // The header alone keeps the keys.
    const DataSetPtr before = NewDataSet(cfg_->work);
    ASSERT_TRUE(ImportFromFileOfExport(list_kind::Arc4Keys));
    EXPECT_TRUE(cfg_->work.Arc4KeyList == before->Arc4KeyList);
    EXPECT_TRUE(cfg_->work.AesKeyList == before->AesKeyList);

    // Key lines have no entry number, so the first goes to entry 0 and the second to entry 1,
    // whatever ID they give.
    ASSERT_TRUE(Import(list_kind::Arc4Keys, Line({"id", "aeskey"}) + Line({"7", "1234567890"}) + Line({"0", "ABCDEF0123"})));
    const auto& keys = cfg_->work.Arc4KeyList;
    EXPECT_EQ(keys[0].KeyID, 7);
    EXPECT_EQ(keys[0].KeyKnown, 1);
    EXPECT_EQ(FixedTextUtf8(keys[0].Key), "1234567890");
    EXPECT_EQ(keys[1].KeyID, 0);  // ID 0 as written: Off, as the editor stores it
    EXPECT_EQ(keys[1].KeyKnown, 1);
    // No line reached the third entry, so it equals the copy taken before the import.
    EXPECT_TRUE(keys[2] == before->Arc4KeyList[2]);
    EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);

    notifier.clear();
    // An ID beyond the list is not taken, the line alone.
    const AesKeyData kept = cfg_->work.AesKeyList[0];
    // The ID 300 does not fit the byte that holds it. Nothing of the line is stored, not even its
    // valid key.
    ASSERT_TRUE(Import(list_kind::AesKeys, Line({"id", "num", "aeskey"}) + Line({"300", "1", "AB"})));
    EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
    EXPECT_TRUE(cfg_->work.AesKeyList[0] == kept);
    // A key of other characters than hexadecimal digits, or longer than its field, is not taken.
    for (const auto& key : {std::string("XY"), std::string(65, 'A')}) {
        notifier.clear();
        const AesKeyData kept = cfg_->work.AesKeyList[0];
        ASSERT_TRUE(Import(list_kind::AesKeys, Line({"id", "num", "aeskey"}) + Line({"1", "2", key})));
        EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
        EXPECT_TRUE(cfg_->work.AesKeyList[0].Key == kept.Key) << key;
    }
}

}  // namespace
}  // namespace k230r

namespace k230r {
namespace {

// A key line that cannot be taken costs that line alone: an ID that is no whole number from 0 to
// 255, a key that is no key, an AES ID another AES key keeps, each named with its line, the entry
// keeping what it held, while the other lines land. Each case is read with the ID column first and
// with it last, alike; the lines on either side of the case's own always land.
TEST_F(IdContactFiles, AKeyLineThatCannotBeTakenCostsOnlyItself) {
    constexpr int aes = list_kind::AesKeys;
    constexpr int arc4 = list_kind::Arc4Keys;
    // One line of a key file. With `count` left empty the file gets the number of characters of
    // `key`, so "A1" is written with 2.
    struct KeyLine {
        std::string id;
        std::string key;
        std::string count = "";  // of an AES line
    };
    // What entry n (from 1) holds afterwards: its ID and its key as typed; no key: as before.
    struct After {
        int id;
        const char* key;
    };
    struct Case {
        const char* what;
        std::vector<int> kinds;
        std::vector<KeyLine> lines;             // lines 2, 3 ... of the file: entries 1, 2 ...
        // May be shorter than the list; entries past its end are expected unchanged, just like
        // nullopt.
        std::vector<std::optional<After>> after;  // of entries 1, 2 ...; nullopt: as it was
        // Report lines: file line, column title, value, text.
        std::vector<std::tuple<long, std::string, std::string, long>> report;
    };
    // Before each case entries 1 and 2 hold IDs 1 and 2 (keys 11 and 22), entry 3 none, entry 5 ID 7.
    const Case cases[] = {
        {"an ID of 256", {aes, arc4}, {{"3", "A1"}, {"256", "B2"}, {"4", "C3"}},
         {After{3, "A1"}, std::nullopt, After{4, "C3"}}, {{3, "id", "256", 99070}}},
        {"an ID of -1", {aes, arc4}, {{"3", "A1"}, {"-1", "B2"}, {"4", "C3"}},
         {After{3, "A1"}, std::nullopt, After{4, "C3"}}, {{3, "id", "-1", 99070}}},
        {"an ID of 1.5", {aes, arc4}, {{"3", "A1"}, {"1.5", "B2"}, {"4", "C3"}},
         {After{3, "A1"}, std::nullopt, After{4, "C3"}}, {{3, "id", "1.5", 99070}}},
        {"an ID that is no number", {aes, arc4}, {{"3", "A1"}, {"two", "B2"}, {"4", "C3"}},
         {After{3, "A1"}, std::nullopt, After{4, "C3"}}, {{3, "id", "two", 99070}}},
        {"an ID of 0: Off, as the editor stores it", {aes, arc4}, {{"3", "A1"}, {"0", "B2"}, {"0", "C3"}},
         {After{3, "A1"}, After{0, "B2"}, After{0, "C3"}}, {}},
        {"an ID of 255 and of 2.0", {aes, arc4}, {{"255", "A1"}, {"2.0", "B2"}},
         {After{255, "A1"}, After{2, "B2"}}, {}},
        {"no ID: an entry keeps its own, one without takes its line's number", {aes, arc4},
         {{"", "A1"}, {"", "B2"}, {"", "C3"}}, {After{1, "A1"}, After{2, "B2"}, After{3, "C3"}}, {}},
        {"a key that is no key", {aes, arc4}, {{"3", "A1"}, {"4", "XY"}, {"5", "C3"}},
         {After{3, "A1"}, std::nullopt, After{5, "C3"}}, {{3, "aeskey", "XY", 99042}}},
        {"a key too long for its kind", {arc4}, {{"3", "A1"}, {"4", "12345678901"}, {"5", "C3"}},
         {After{3, "A1"}, std::nullopt, After{5, "C3"}}, {{3, "aeskey", "12345678901", 99042}}},
        {"an ID and a key not taken: both named", {aes, arc4}, {{"3", "A1"}, {"300", "XY"}, {"5", "C3"}},
         {After{3, "A1"}, std::nullopt, After{5, "C3"}}, {{3, "id", "300", 99070}, {3, "aeskey", "XY", 99042}}},
        {"an ID another key holds: AES keys refuse it, ARC4 keys share it", {arc4}, {{"7", "A1"}},
         {After{7, "A1"}}, {}},
        {"an AES ID a key the file does not carry holds", {aes}, {{"3", "A1"}, {"7", "B2"}, {"4", "C3"}},
         {After{3, "A1"}, std::nullopt, After{4, "C3"}}, {{3, "id", "7", 99071}}},
        {"an AES ID two lines give: the first keeps it", {aes}, {{"9", "A1"}, {"9", "B2"}, {"4", "C3"}},
         {After{9, "A1"}, std::nullopt, After{4, "C3"}}, {{3, "id", "9", 99071}}},
        {"AES IDs the lines swap", {aes}, {{"2", "A1"}, {"1", "B2"}}, {After{2, "A1"}, After{1, "B2"}}, {}},
        {"an AES ID given to a line whose entry keeps its own", {aes}, {{"2", "A1"}, {"", "B2"}},
         {std::nullopt, After{2, "B2"}}, {{2, "id", "2", 99071}}},
        {"a line not taken gives back its entry's ID, which a line before it gave", {aes},
         {{"2", "A1"}, {"7", "B2"}}, {std::nullopt, std::nullopt}, {{2, "id", "2", 99071}, {3, "id", "7", 99071}}},
        {"an AES line without an ID whose number another line gives: stored without an ID", {aes},
         {{"3", "A1"}, {"", "B2"}, {"", "C3"}}, {After{3, "A1"}, After{2, "B2"}, After{0, "C3"}},
         {{4, "id", "3", 99073}}},
        {"an AES count beyond the digits a key holds: named, the key stored with its own", {aes},
         {{"3", "A1", "300"}, {"4", "B2", "2"}}, {After{3, "A1"}, After{4, "B2"}}, {{2, "num", "300", 99072}}},
        {"an AES line not taken tells no count", {aes}, {{"7", "A1", "5"}}, {std::nullopt}, {{2, "id", "7", 99071}}},
    };
    // Puts both key lists back to the same start, because every run below writes to them.
    const auto setUpKeys = [&] {
        for (std::size_t i = 0; i < cfg_->work.AesKeyList.size(); ++i) {
            AesKeyData& a = cfg_->work.AesKeyList[i];
            Arc4KeyData& r = cfg_->work.Arc4KeyList[i];
            // Indexes 0 and 1 get IDs 1 and 2, index 4 gets 7, and the rest get 0, which stands
            // for no ID.
            const int id = i < 2 ? static_cast<int>(i + 1) : i == 4 ? 7 : 0;
            // The digit is the entry's number, so the keys are "11", "22" and, at index 4, "55".
            // Entries without an ID get "0".
            const std::u16string key = i < 2 || i == 4 ? std::u16string(2, static_cast<char16_t>(u'1' + i)) : u"0";
            a.KeyID = r.KeyID = static_cast<Byte>(id);
            a.KeyKnown = r.KeyKnown = id > 0 ? 1 : 0;
            SetFixedText(a.Key, std::u16string_view(*KeyAsStored(kAesKeyForm, key)));
            // The length as typed, 2 for "11", whatever length the stored form has.
            a.KeyLen = static_cast<Byte>(key.size());
            SetFixedText(r.Key, std::u16string_view(*KeyAsStored(kArc4KeyForm, key)));
        }
    };
    for (const Case& c : cases) {
        for (const int kind : c.kinds) {
            // The columns are found by their titles, so swapping their order must change neither
            // the entries nor the report.
            for (const bool idFirst : {true, false}) {
                SCOPED_TRACE(std::string(c.what) + (kind == aes ? ", AES" : ", ARC4") + (idFirst ? ", ID first" : ", ID last"));
                setUpKeys();
                // Copies of both lists: one to compare refused lines with, the other to show that
                // the import leaves the other kind alone.
                const auto aesBefore = cfg_->work.AesKeyList;
                const auto arc4Before = cfg_->work.Arc4KeyList;
                // Builds the header and the rows alike, so titles and values cannot get out of
                // step. For ARC4 the count is dropped, as that file has no such column.
                const auto line = [&](const std::string& id, const std::string& count, const std::string& key) {
                    if (kind == aes) return idFirst ? Line({id, count, key}) : Line({key, count, id});
                    return idFirst ? Line({id, key}) : Line({key, id});
                };
                std::string file = line("id", "num", "aeskey");
                for (const KeyLine& l : c.lines) {
                    const std::string count = l.count.empty() ? std::to_string(l.key.size()) : l.count;
                    file += line(l.id, count, l.key);
                }
                std::vector<std::string> report;
                for (const auto& [at, title, value, why] : c.report) {
                    report.push_back(Text(why) + "," + Text(ListKindNameId(kind)) + ":" + value + "(" + Text(99037) +
                                     " " + std::to_string(at) + "," + title + ")");
                }
                notifier.clear();
                // Reads and commits in two steps on the import object itself, as its conflict
                // lines are needed afterwards. The entries are checked after the commit.
                ListImport& im = SharedImport();
                ASSERT_TRUE(im.ImportFromBytes(kind, file, Path("keys.csv")));
                ASSERT_TRUE(im.CommitListImport());
                // Compares the order too: where one line has both a bad ID and a bad key, the ID
                // comes first even when its column is last.
                EXPECT_EQ(im.Conflicts.ImportConflictLines, report);
                // Lines left out go to the report only; no message is shown.
                EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
                // Each entry of the list read, as its line gave it or as it was.
                const auto check = [&](const auto& keys, const auto& before, const KeyForm& form) {
                    for (std::size_t i = 0; i < keys.size(); ++i) {
                        // The bound is tested first, as `after` covers only the first entries and
                        // must not be read past its end.
                        if (i >= c.after.size() || !c.after[i]) {
                            EXPECT_TRUE(keys[i] == before[i]) << "entry " << i + 1;
                            continue;
                        }
                        EXPECT_EQ(keys[i].KeyID, c.after[i]->id) << "entry " << i + 1;
                        // The expected key is brought into its stored form first, because the
                        // entry does not hold it as typed.
                        EXPECT_EQ(TrimFixedView(keys[i].Key), *KeyAsStored(form, Utf8ToUtf16(c.after[i]->key)));
                        // Holds for an ID of 0 as well: a key that was read counts as known even
                        // when it has no ID.
                        EXPECT_EQ(keys[i].KeyKnown, 1);
                    }
                };
                if (kind == aes) {
                    check(cfg_->work.AesKeyList, aesBefore, kAesKeyForm);
                    for (std::size_t i = 0; i < c.after.size(); ++i) {
                        // The length comes from the key, not from the file's count: "A1" written
                        // with a count of 300 is still stored with 2.
                        if (c.after[i]) EXPECT_EQ(cfg_->work.AesKeyList[i].KeyLen, std::string(c.after[i]->key).size());
                    }
                } else {
                    check(cfg_->work.Arc4KeyList, arc4Before, kArc4KeyForm);
                }
                // The other list is not touched.
                if (kind == aes) EXPECT_TRUE(cfg_->work.Arc4KeyList == arc4Before);
                if (kind == arc4) EXPECT_TRUE(cfg_->work.AesKeyList == aesBefore);
            }
        }
    }
}

}  // namespace
}  // namespace k230r
