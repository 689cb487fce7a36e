/*
 * Pins down how names, IDs and contact captions are compared, looked up and formatted, using a
 * data set filled by hand. One Texts object for the suite writes a small English INI file and
 * loads it, so label lookups return known words, while SetUp gives each test its own DataSet. The
 * Channel and TalkGroup helpers store an entry and report it with NoteEntryEdited, a step two
 * tests repeat by hand after changing a validity flag between checks. Most tests build a table of
 * inputs and expected results and run it in one loop, naming the failing row in the message.
 */
#include "lists/name_lookup.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/platform/atomic_file.h"
#include "support/temp_folder.h"

namespace k230r {
namespace {

// An English language file with the texts the lookups show.
class Texts {
public:
    // The file must be on disk before LanguageTexts is built from the same paths, which is why
    // texts_ is a pointer filled at the end and not a plain member.
    Texts() {
        paths_.shareDir = folder_.path() / "share";
        paths_.configDir = folder_.path() / "config";
        paths_.stateDir = folder_.path() / "state";
        // The quotes around "Key " keep its trailing blank, which the hot key texts need: "Key "
        // and "0" join to "Key 0". Changing a word here means changing the expectations that quote
        // it, such as "Off", "None" or "Group Call".
        const std::string ini =
            "[OTHER]\n2430=Off\n10320=Selected\n20089=None\n20550=Private Call\n20551=Group Call\n"
            "20552=All Call\n30069=P1\n30070=P2\n30071=P3\n30072=P4\n30073=P5\n30074=P6\n30304=\"Key \"\n";
        // An ASSERT macro returns from the function and can't be used in a constructor, so a
        // failed write is recorded as a test failure and construction goes on.
        EXPECT_TRUE(WriteFileAtomically(paths_.sharePath("language/english.ini"), ini));
        texts_ = std::make_unique<LanguageTexts>(paths_, LanguageChoice{}, ChangeCheck::StatEachCall);
    }
    const LanguageTexts& operator*() const { return *texts_; }

private:
    // Declared first and so destroyed last: the folder outlives the texts that were loaded from
    // it.
    TempFolder folder_;
    AppPaths paths_;
    std::unique_ptr<LanguageTexts> texts_;
};

// Shares the texts between the tests, which only read them, but not the data set, which the tests
// change freely.
class NameLookup : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the language file is written and loaded a
    // single time. The raw pointer is owned by the suite and released in TearDownTestSuite.
    static void SetUpTestSuite() { texts_ = new Texts; }
    static void TearDownTestSuite() {
        delete texts_;
        texts_ = nullptr;
    }
    void SetUp() override { data_ = NewDataSet(); }

    DataSet& data() { return *data_; }
    // Two dereferences: the first goes from the static pointer to the Texts object, the second
    // uses its operator* to reach the LanguageTexts.
    const LanguageTexts& texts() { return **texts_; }

    // Gives back a reference into the list, so a test can set further fields. Such later writes
    // come after NoteEntryEdited and are not reported by this helper.
    ChannelData& Channel(int index, const char* name, double rx = 438.5) {
        auto& c = data().ChannelList[index];
        c.Valid = 1;
        c.RX_Fre = rx;
        SetFixedText(c.Name, name);
        NoteEntryEdited(data(), ListChannels, index);
        return c;
    }
    // The arguments after the name are the two values that tell contacts of equal name apart: the
    // ID and the call type, where 0 is private, 1 group and 2 all call.
    ContactData& TalkGroup(int index, const char* name, Long code, Integer callType) {
        auto& c = data().TalkGroupList[index];
        c.Valid = 1;
        c.Code = code;
        c.Call_Type = callType;
        SetFixedText(c.Name, name);
        NoteEntryEdited(data(), ListTalkGroups, index);
        return c;
    }

    static Texts* texts_;
    DataSetPtr data_;
};
Texts* NameLookup::texts_ = nullptr;

// ---- Duplicate checks ------------------------------------------------------------------------

TEST_F(NameLookup, NamesCompareExactlyWithTrailingBlanksIgnored) {
    Channel(5, "Base");
    data().ChannelList[6].Valid = 1;
    data().ChannelList[6].Name.assign(u"Pad   ");  // blank-padded, no NUL, as a plain assignment stores it
    // Only trailing blanks are dropped, on both sides: "Pad" meets the stored "Pad   ", while "
    // Base" with a leading blank and "base" in lower case count as other names. The last row needs
    // the explicit length 6, as a view built from the pointer alone would stop at the NUL; the
    // comparison itself must stop there and see "Base".
    struct Case {
        std::u16string_view name;
        bool unique;
    } const cases[] = {
        {u"Base", false},   {u"Base   ", false}, {u"base", true},    {u" Base", true},
        {u"Bas", true},     {u"Pad", false},     {u"Pad ", false},   {std::u16string_view(u"Base\0x", 6), false},
    };
    for (const auto& c : cases) {
        // Own index 0 is an unused channel, so skipping it hides neither of the two stored names.
        EXPECT_EQ(IsNameUnique(data(), 0, ListChannels, c.name), c.unique) << std::string(c.name.begin(), c.name.end());
    }
    // The own index is skipped, so storing an item under its unchanged name passes.
    EXPECT_TRUE(IsNameUnique(data(), 5, ListChannels, u"Base"));
}

TEST_F(NameLookup, UsedVfoNameBlocksAChannelName) {
    // The VFOs sit in ChannelList beside the memory channels, so their names take part in the same
    // duplicate check as long as the entry is used.
    Channel(kVfoA, "Calling");
    EXPECT_FALSE(IsNameUnique(data(), 10, ListChannels, u"Calling"));
    data().ChannelList[kVfoA].Valid = 0;
    // The flag was written straight into the list, so the edit is reported before the next check
    // asks for the name again.
    NoteEntryEdited(data(), ListChannels, kVfoA);
    EXPECT_TRUE(IsNameUnique(data(), 10, ListChannels, u"Calling"));
}

TEST_F(NameLookup, EveryNamedListIsChecked) {
    auto& d = data();
    // Names go in while the entries are still unused. That lets the loop below show for each list
    // that a name alone doesn't block and that the validity flag does.
    SetFixedText(d.RadioIDList[3].Name, "Taken");
    SetFixedText(d.ZoneList[3].ZoneName, "Taken");
    SetFixedText(d.ScanLists[3].Name, "Taken");
    SetFixedText(d.AddressBookList[3].CBName, "Taken");
    SetFixedText(d.TalkGroupList[3].Name, "Taken");
    SetFixedText(d.RoamingZoneList[3].Name, "Taken");
    SetFixedText(d.RxGroupLists[3].G_Name, "Taken");
    SetFixedText(d.DigitalContactList[199999].Name, "Taken");
    SetFixedText(d.RoamingChannelList[3].WCName, "Taken");
    // Points at the Valid field of the entry, so one loop can switch on entries of different
    // types. The index defaults to 3 and is given only for the digital contact at 199999.
    struct Case {
        int listType;
        Integer* valid;
        long index = 3;
    } const cases[] = {
        {ListRadioIds, &d.RadioIDList[3].Valid},     {ListZones, &d.ZoneList[3].Valid},
        {ListScanLists, &d.ScanLists[3].Valid},      {ListAddressBook, &d.AddressBookList[3].Valid},
        {ListTalkGroups, &d.TalkGroupList[3].Valid}, {ListRoamingZones, &d.RoamingZoneList[3].Valid},
        {ListRxGroups, &d.RxGroupLists[3].Valid},    {ListDigitalContacts, &d.DigitalContactList[199999].Valid, 199999},
        {ListRoamingChannels, &d.RoamingChannelList[3].Valid},
    };
    // Own index 0 differs from 3 and 199999, so the entry under test is not skipped as the
    // caller's own.
    for (const auto& c : cases) {
        EXPECT_TRUE(IsNameUnique(d, 0, c.listType, u"Taken")) << "unused entry, list " << c.listType;
        *c.valid = 1;
        NoteEntryEdited(d, c.listType, c.index);
        EXPECT_FALSE(IsNameUnique(d, 0, c.listType, u"Taken")) << "list " << c.listType;
    }
    // By now the named entries in the nine lists above are used, so a result of true comes from
    // the list type itself: for these types, and for unknown numbers such as -1 and 99, no name is
    // refused.
    for (int other : {int{ListGpsZones}, int{ListSms1}, int{ListFmChannels}, int{ListNone}, int{ListEncryptionCodes}, -1, 99}) {
        EXPECT_TRUE(IsNameUnique(d, 0, other, u"Taken")) << other;
    }
}

TEST_F(NameLookup, SameNameModeCollidesOnTransmitFrequencyColourCodeAndContact) {
    auto& existing = Channel(1, "Rpt", 438.5);
    existing.Dup = 1;
    existing.Offset_Fre = 5;  // transmits on 443.5
    existing.CC = 3;
    existing.Call_ID_Index = 7;
    // A copy, so the changes below leave the stored channel as it was. Dup 0 means no offset: the
    // edited channel transmits on its receive frequency 443.5, the same as 438.5 + 5 of the stored
    // one.
    ChannelData edited = existing;
    edited.RX_Fre = 443.5;  // another receive frequency, same transmit frequency
    edited.Dup = 0;
    EXPECT_FALSE(IsChannelUniqueSameName(data(), 2, u"Rpt", edited));
    EXPECT_TRUE(IsChannelUniqueSameName(data(), 1, u"Rpt", edited)) << "own index";
    EXPECT_TRUE(IsChannelUniqueSameName(data(), 2, u"Rpt2", edited));
    // From here one field at a time is made different and then put back, proving that a single
    // difference in colour code, contact or transmit frequency is enough to allow the same name.
    edited.CC = 4;
    EXPECT_TRUE(IsChannelUniqueSameName(data(), 2, u"Rpt", edited));
    edited.CC = 3;
    edited.Call_ID_Index = 8;
    EXPECT_TRUE(IsChannelUniqueSameName(data(), 2, u"Rpt", edited));
    edited.Call_ID_Index = 7;
    // Differs from 443.5 in the fifth decimal, the last one the frequency texts show, and still
    // counts as another frequency.
    edited.RX_Fre = 443.50001;
    EXPECT_TRUE(IsChannelUniqueSameName(data(), 2, u"Rpt", edited));
}

TEST_F(NameLookup, IdUniqueness) {
    auto& d = data();
    d.RadioIDList[2].Valid = 1;
    d.RadioIDList[2].Code = 12;
    TalkGroup(4, "TG", 12, 1);
    // Copies ID 12, call type 1 and the validity flag in one go, so the digital contact rows can
    // expect the same answers as the talk group rows.
    d.DigitalContactList[150000] = d.TalkGroupList[4];
    d.AddressBookList[1].Valid = 1;
    SetFixedText(d.AddressBookList[1].CallID, "12a45");
    d.AddressBookList[1].Num = 3;  // the number is "12a"
    // Text that can't be read as a number is reported as not unique, so a caller refuses it
    // without a separate check; that holds even for zones, which have no numbers. Halves go to the
    // even neighbour: 12.5 and 11.5 both become 12 and collide, 12.51 becomes 13 and doesn't. The
    // address book compares text, limited to its Num characters, so "12a" collides with the stored
    // "12a45" and the full "12a45" doesn't.
    struct Case {
        int listType;
        long own;
        std::u16string_view text;
        int callType;
        bool unique;
    } const cases[] = {
        {ListRadioIds, 0, u"12", 0, false},
        {ListRadioIds, 2, u"12", 0, true},  // own index
        {ListRadioIds, 0, u" 12 ", 0, false},
        {ListRadioIds, 0, u"12.5", 0, false},  // rounds to 12, halves to even
        {ListRadioIds, 0, u"11.5", 0, false},
        {ListRadioIds, 0, u"12.51", 0, true},
        {ListRadioIds, 0, u"13", 0, true},
        {ListRadioIds, 0, u"12a", 0, false},  // not numeric: refused
        {ListRadioIds, 0, u"", 0, false},
        {ListRadioIds, 0, u"1e1", 0, false},
        {ListRadioIds, 0, u"99999999999", 0, false},
        {ListTalkGroups, 0, u"12", 1, false},
        {ListTalkGroups, 0, u"12", 0, true},  // the same ID with another call type
        {ListTalkGroups, 4, u"12", 1, true},
        {ListTalkGroups, 0, u"12a", 1, false},
        {ListDigitalContacts, 0, u"12", 1, false},
        {ListDigitalContacts, 0, u"12", 2, true},
        {ListDigitalContacts, 150000, u"12", 1, true},
        {ListAddressBook, 0, u"12a", 0, false},  // compared as text
        {ListAddressBook, 0, u"12a   ", 0, false},
        {ListAddressBook, 0, u"12a45", 0, true},
        {ListAddressBook, 1, u"12a", 0, true},
        {ListZones, 0, u"12", 0, true},  // a list without numbers
        {ListZones, 0, u"12a", 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsIdUnique(d, c.own, c.listType, c.text, c.callType), c.unique)
            << "list " << c.listType << " own " << c.own << " text " << std::string(c.text.begin(), c.text.end());
    }
}

// ---- Lookups -------------------------------------------------------------------------------------

TEST_F(NameLookup, LookupsByIndexAndNumber) {
    auto& d = data();
    Channel(0, "First", 145.5);
    // The name stays in place while the entry is switched off, so the lookup must go by the flag
    // and not by whether a name is there.
    Channel(9, "Tenth").Valid = 0;
    d.RadioIDList[249].Valid = 1;
    SetFixedText(d.RadioIDList[249].Name, "Me");
    d.ZoneList[1].Valid = 1;
    SetFixedText(d.ZoneList[1].ZoneName, "Town");
    d.ScanLists[0].Valid = 1;
    SetFixedText(d.ScanLists[0].Name, "Scan A");
    d.RxGroupLists[0].Valid = 1;
    SetFixedText(d.RxGroupLists[0].G_Name, "RX 1");
    d.RoamingChannelList[5].Valid = 1;
    SetFixedText(d.RoamingChannelList[5].WCName, "Site 6");
    d.RoamingZoneList[0].Valid = 1;
    SetFixedText(d.RoamingZoneList[0].Name, "Roam 1");
    TalkGroup(2, "Ops", 9, 1);
    // Call type 7 lies outside 0..2, so this contact has a name but its call type text must come
    // back empty.
    TalkGroup(3, "Odd", 10, 7);

    // The lookups run while the table is being built, so the data above must be complete by then;
    // the edits to channel 0 further down don't reach these rows. Bases differ between lookups:
    // scan priority 2 is channel index 0, because 0 and 1 stand for off and selected, and receive
    // group 1 is index 0, because 0 stands for none. Scan lists count from 0 and use 255 for none.
    struct Case {
        const char* what;
        std::u16string got;
        std::u16string want;
    } const cases[] = {
        {"channel", GetChannelName(d, 0, u"-"), u"First"},
        {"unused channel", GetChannelName(d, 9, u"-"), u"-"},
        {"channel past the table", GetChannelName(d, kChannels, u"-"), u"-"},
        {"negative channel", GetChannelName(d, -1, u"-"), u"-"},
        {"priority 0", GetScanChannelText(d, texts(), 0, u"-"), u"Off"},
        {"priority 1", GetScanChannelText(d, texts(), 1, u"-"), u"Selected"},
        {"priority 2 names channel 1", GetScanChannelText(d, texts(), 2, u"-"), u"First"},
        {"priority -5", GetScanChannelText(d, texts(), -5, u"-"), u"-"},
        {"priority past the table", GetScanChannelText(d, texts(), 70000, u"-"), u"-"},
        {"radio ID", GetRadioIdName(d, 249), u"Me"},
        {"radio ID 250 (Own_ID from a file)", GetRadioIdName(d, 250), u""},
        {"radio ID 255", GetRadioIdName(d, 255), u""},
        {"zone", GetZoneName(d, 1), u"Town"},
        {"unused zone", GetZoneName(d, 0), u""},
        {"scan list", GetScanListName(d, texts(), 0), u"Scan A"},
        {"scan list none", GetScanListName(d, texts(), 255), u"None"},
        {"receive group 1", GetRxGroupListName(d, texts(), 1), u"RX 1"},
        {"receive group none", GetRxGroupListName(d, texts(), 0), u"None"},
        {"receive group past the table", GetRxGroupListName(d, texts(), 251), u"None"},
        {"roaming channel", GetRoamChannelName(d, 5), u"Site 6"},
        {"roaming zone 1-based", GetRoamZoneName(d, 1, u"Off"), u"Roam 1"},
        {"roaming zone 1-based none", GetRoamZoneName(d, 0, u"Off"), u"Off"},
        {"roaming zone 0-based", GetRoamZoneName(d, 0, u""), u"Roam 1"},
        {"roaming zone past the table", GetRoamZoneName(d, 255, u"Off"), u"Off"},
        {"contact", GetContactName(d, 2), u"Ops"},
        {"contact past the table", GetContactName(d, kTalkGroups), u""},
        {"call type text", GetContactCallTypeText(d, texts(), 2), u"Group Call"},
        {"call type outside 0..2", GetContactCallTypeText(d, texts(), 3), u""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;

    EXPECT_EQ(GetContactId(d, 2), 9);
    // Talk group 0 was not filled, and -1 tells this apart from a real ID.
    EXPECT_EQ(GetContactId(d, 0), -1);
    EXPECT_EQ(GetContactCallType(d, 2), 1);
    EXPECT_EQ(GetContactCallType(d, -3), -1);
    EXPECT_EQ(GetChannelRxFre(d, 0), 145.5);
    EXPECT_EQ(GetChannelRxFre(d, 9), -1);
    EXPECT_EQ(GetChannelRxFreText(d, 0), "145.50000");
    EXPECT_EQ(GetChannelRxFreText(d, 9), "");
    // Dup 2 subtracts the offset: 145.5 - 0.6 = 144.9. Since 0.6 has no exact binary form, the
    // result is compared with a tolerance, unlike 145.5 above.
    d.ChannelList[0].Dup = 2;
    d.ChannelList[0].Offset_Fre = 0.6;
    EXPECT_DOUBLE_EQ(GetChannelTxFre(d, 0), 144.9);
    EXPECT_EQ(GetChannelTxFreText(d, 0), "144.90000");
    EXPECT_EQ(GetChannelTxFre(d, kChannels + 7), -1);
}

TEST_F(NameLookup, LookupsByName) {
    auto& d = data();
    // Two used channels share a name on purpose: the plain search must give the lower index 4, and
    // the receive and transmit frequencies must lead to 8.
    Channel(4, "Twin", 145.5);
    Channel(8, "Twin", 438.5);
    // The same name at 3 and 7 shows which match a search picks: index 3 for most lists, 7 for
    // roaming zones.
    for (int i : {3, 7}) {
        d.RadioIDList[i].Valid = 1;
        d.ZoneList[i].Valid = 1;
        d.ScanLists[i].Valid = 1;
        d.RxGroupLists[i].Valid = 1;
        d.RoamingZoneList[i].Valid = 1;
        SetFixedText(d.RadioIDList[i].Name, "Same");
        SetFixedText(d.ZoneList[i].ZoneName, "Same");
        SetFixedText(d.ScanLists[i].Name, "Same");
        SetFixedText(d.RxGroupLists[i].G_Name, "Same");
        SetFixedText(d.RoamingZoneList[i].Name, "Same");
    }
    // What a miss returns is up to the caller for zones and scan lists, hence the odd -9. Results
    // may be numbers instead of indexes: receive group index 3 comes back as 4, and roaming zone
    // index 7 with base 1 as 8, which leaves 0 free for no match.
    struct Case {
        const char* what;
        long got;
        long want;
    } const cases[] = {
        {"channel", FindChannelByName(d, u"Twin"), 4},
        {"channel missing", FindChannelByName(d, u"twin"), -1},
        {"channel by frequencies", FindChannelByNameFre(d, u"Twin", 438.5, 438.5), 8},
        {"channel by frequencies missing", FindChannelByNameFre(d, u"Twin", 438.5, 443.5), -1},
        {"zone", FindZoneByName(d, u"Same", -9), 3},
        {"zone missing", FindZoneByName(d, u"Other", -9), -9},
        {"scan list", FindScanListByName(d, u"Same  ", 255), 3},
        {"scan list missing", FindScanListByName(d, u" Same", 255), 255},
        {"radio ID", FindRadioIdByName(d, u"Same", -1), 3},
        {"radio ID missing gives the first used", FindRadioIdByName(d, u"Other", -1), 3},
        {"receive group by number", FindRxGroupListByName(d, u"Same", 0), 4},
        {"receive group missing", FindRxGroupListByName(d, u"Other", 0), 0},
        {"roaming zone: the last match, base 1", FindRoamZoneByName(d, u"Same", 1), 8},
        {"roaming zone base 0", FindRoamZoneByName(d, u"Same", 0), 7},
        {"roaming zone empty name", FindRoamZoneByName(d, u"  ", 1), 0},
        {"roaming zone missing", FindRoamZoneByName(d, u"Other", 1), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;

    // Without a used entry there is nothing to fall back to, so the caller's default of -1 comes
    // through.
    for (auto& r : d.RadioIDList) r.Valid = 0;
    EXPECT_EQ(FindRadioIdByName(d, u"Same", -1), -1) << "no radio ID at all gives the default";
}

TEST_F(NameLookup, FindContactByNameNarrowsByIdAndCallType) {
    TalkGroup(1, "Other", 5, 0);  // the first used talk group
    TalkGroup(3, "Ops", 100, 0);
    TalkGroup(6, "Ops", 200, 1);
    // An ID of 0 or below and a call type of -1 switch off that filter. For "Ops" with ID 100 and
    // call type 1, each filter fits one contact but none fits both, so the result is -7, or index
    // 1, the first used talk group, when falling back is allowed.
    struct Case {
        std::u16string_view name;
        Long id;
        int callType;
        bool fallBack;
        long want;
    } const cases[] = {
        {u"Ops", 0, -1, false, 3},   {u"Ops", 200, -1, false, 6},  {u"Ops", 0, 1, false, 6},
        {u"Ops", 100, 1, false, -7}, {u"Ops", 100, 1, true, 1},    {u"Nobody", 0, -1, true, 1},
        {u"Nobody", 0, -1, false, -7}, {u"Ops", -4, 0, false, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindContactByName(data(), c.name, -7, c.fallBack, c.id, c.callType), c.want)
            << c.id << " " << c.callType << " " << c.fallBack;
    }
    for (auto& c : data().TalkGroupList) c.Valid = 0;
    EXPECT_EQ(FindContactByName(data(), u"Ops", -7, true, 0, -1), -7) << "nothing to fall back to";
}

TEST_F(NameLookup, ContactCaptions) {
    // The label is cut at the first blank after trimming. When the first part isn't a number but a
    // second part follows, the ID is -1 and the first part is lost, as with "x1 Group Call"; a
    // lone "abc" is kept as the word.
    struct Split {
        std::u16string_view label;
        ContactCaption want;
    } const splits[] = {
        {u"123  ", {123, u""}},
        {u"abc", {-1, u"abc"}},
        {u"123 Group Call", {123, u"Group Call"}},
        {u"  42 Private Call  ", {42, u"Private Call"}},
        {u"x1 Group Call", {-1, u"Group Call"}},
        {u"", {-1, u""}},
        {u"16777215", {16777215, u""}},
    };
    for (const auto& s : splits) {
        EXPECT_EQ(SplitContactCaption(s.label), s.want) << std::string(s.label.begin(), s.label.end());
    }

    // The word is matched against the loaded call type texts, case included, so "group call" gives
    // -1 while the ID 7 is still returned.
    EXPECT_EQ(ParseContactCaption(texts(), u"123 Group Call"), (ContactCall{123, 1}));
    EXPECT_EQ(ParseContactCaption(texts(), u"7 All Call"), (ContactCall{7, 2}));
    EXPECT_EQ(ParseContactCaption(texts(), u"7 group call"), (ContactCall{7, -1}));
    EXPECT_EQ(ParseContactCaption(texts(), u"7"), (ContactCall{7, -1})) << "an empty word is no call type";

    // One ID in two contacts that differ in call type, so neither the number nor the word of a
    // caption can pick the entry alone.
    TalkGroup(2, "A", 123, 0);
    TalkGroup(5, "B", 123, 1);
    EXPECT_EQ(FindContactByCaption(data(), texts(), u"123 Group Call"), 5);
    EXPECT_EQ(FindContactByCaption(data(), texts(), u"123 Private Call"), 2);
    EXPECT_EQ(FindContactByCaption(data(), texts(), u"123 All Call"), -1);
    // Index 2 also has ID 123 but is a private call, so it must be passed over for 5.
    EXPECT_EQ(FindGroupCallContact(data(), 123), 5);
    EXPECT_EQ(FindGroupCallContact(data(), 124), -1);
}

TEST_F(NameLookup, Formatters) {
    // The width of NormalizeIdText counts digits and leaves out the sign, so -5 at width 3 is
    // "-005"; longer numbers are not cut. Hot key numbers 1 to 6 are P1 to P6, and 7 to 16 are the
    // digits, number minus 7: 16 gives "Key 9".
    struct Case {
        const char* what;
        std::u16string got;
        std::u16string want;
    } const cases[] = {
        {"id", IdToText(4711), u"4711"},
        {"negative id", IdToText(-3), u"-3"},
        {"normalized", NormalizeIdText(u"42", 8), u"00000042"},
        {"nine digits are kept", NormalizeIdText(u"123456789", 8), u"123456789"},
        {"no width", NormalizeIdText(u" 0042 ", 0), u"42"},
        {"rounded", NormalizeIdText(u"41.5", 3), u"042"},
        {"negative", NormalizeIdText(u"-5", 3), u"-005"},
        {"not numeric", NormalizeIdText(u"4 2", 8), u""},
        {"past 32 bits", NormalizeIdText(u"2147483648", 8), u""},
        {"trim to length", TrimToLength(u"12345  ", 3), u"123"},
        {"trim past the end", TrimToLength(u"12", 14), u"12"},
        {"trim negative", TrimToLength(u"12", -1), u""},
        {"key 1", GetHotKeyName(texts(), 1), u"P1"},
        {"key 6", GetHotKeyName(texts(), 6), u"P6"},
        {"key 7", GetHotKeyName(texts(), 7), u"Key 0"},
        {"key 16", GetHotKeyName(texts(), 16), u"Key 9"},
        {"key 17", GetHotKeyName(texts(), 17), u"Key *"},
        {"key 18", GetHotKeyName(texts(), 18), u"Key #"},
        {"key 0", GetHotKeyName(texts(), 0), u""},
        {"key 19", GetHotKeyName(texts(), 19), u""},
        {"call type 0", GetCallTypeText(texts(), 0), u"Private Call"},
        {"call type 3", GetCallTypeText(texts(), 3), u""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST_F(NameLookup, NumberTexts) {
    // A missing value is not the same as 0, hence the optional. The range is checked after
    // rounding: 2147483647.5 would become 2147483648, one past the 32-bit limit, and is refused.
    // U+FF11 is a full-width digit one and shows that only ASCII digits count.
    struct Case {
        std::u16string_view text;
        std::optional<Long> want;
    } const cases[] = {
        {u"0", 0},          {u"+7", 7},           {u"-7", -7},         {u"\t 8 ", 8},
        {u"2.5", 2},        {u"3.5", 4},          {u"-2.5", -2},       {u"2.50001", 3},
        {u"2147483647", 2147483647}, {u"-2147483648", INT32_MIN},   {u"2147483647.5", std::nullopt},
        {u"2147483648", std::nullopt}, {u"5.", std::nullopt},     {u".5", std::nullopt},
        {u"1e3", std::nullopt}, {u"0x10", std::nullopt}, {u"1,000", std::nullopt}, {u"- 1", std::nullopt},
        {u"", std::nullopt}, {u"\uFF11", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadNumberText(c.text), c.want) << std::string(c.text.begin(), c.text.end());
    }
}

}  // namespace
}  // namespace k230r
