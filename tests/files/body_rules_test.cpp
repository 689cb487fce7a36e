// What the body refuses to read, what it refuses to write, and which entries it stores.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "body_fixture.h"

namespace k230r {
namespace {

using testing::BodyCodec;
using testing::CopyOf;
using testing::NewDataSet;
using Bytes = std::vector<Byte>;

// The one place where the bytes of `pattern` stand in the body.
std::size_t Find(const Bytes& body, std::initializer_list<int> pattern) {
    // The pattern is a list of ints so that hex values and character literals can stand side by
    // side; each one is narrowed to a Byte here.
    const Bytes p(pattern.begin(), pattern.end());
    const auto at = std::search(body.begin(), body.end(), p.begin(), p.end());
    // ADD_FAILURE is used because this function returns a value, where a fatal ASSERT would not
    // compile. The test therefore goes on after a miss with offset 0, and the failures that follow
    // it are only consequences.
    if (at == body.end()) {
        ADD_FAILURE() << "pattern not found";
        return 0;
    }
    // The second search starts one byte after the first match, so an overlapping repeat is found
    // too. A repeat fails the test, but the first offset is still returned.
    EXPECT_EQ(std::search(at + 1, body.end(), p.begin(), p.end()), body.end()) << "pattern not unique";
    return static_cast<std::size_t>(at - body.begin());
}

// A data set whose entries carry marker bytes, so that a test can find them in the body.
DataSetPtr Marked() {
    auto d = CopyOf(NewDataSet());
    // Entry 15 is written with its index first, so the body holds 0F AB 'Z' 'Q' 'X': index,
    // length, text. The reader test looks for exactly these bytes, so changing a marker here means
    // changing its pattern there.
    auto& dtmf = d->RadioSettings.Dtmf.EncInfo[15];
    dtmf.Length = 0xAB;
    SetFixedText(dtmf.Code, u"ZQX");
    // These two values stand next to each other in the body, the second with its low byte first:
    // C4 57 13.
    d->RadioSettings.Alarm.Rx_Time = 0xC4;
    d->RadioSettings.Alarm.AnaChan = 0x1357;
    // The slot is written before the frequency, low byte first: 4001 is 0x0FA1, giving A1 0F. The
    // frequency is a count of 1/100000 units, 12345678, giving 4E 61 BC 00.
    d->ChannelList[kVfoB].Valid = 1;
    d->ChannelList[kVfoB].RX_Fre = 123.45678;  // 0x00BC614E
    auto& zone = d->ZoneList[0x77];
    zone.Valid = 1;
    // The member count follows the zone index and the members follow the count, so this zone
    // starts with 77 03 34 12. The members are cleared first so that just the one set below
    // differs from 0.
    zone.CHs = 3;
    zone.CH_Index = {};
    zone.CH_Index[0] = 0x1234;
    auto& scan = d->ScanLists[0x66];
    scan.Valid = 1;
    SetFixedText(scan.Name, u"SCANX");
    auto& group = d->RxGroupLists[0x55];
    group.Valid = 1;
    SetFixedText(group.G_Name, u"GRPX");
    group.G_Count = 1;
    group.ContactID[0] = 0;
    auto& roam = d->RoamingZoneList[0x33];
    roam.Valid = 1;
    SetFixedText(roam.Name, u"RZX");
    auto& contact = d->DigitalContactList[0];
    // In the packed stream the code comes low byte first, then the contact number, which is the
    // slot plus 1. Slot 0 gives EF CD AB 01 00. Call type 0 together with MyFriend makes it a
    // friend, so the body also gets a friend list with one entry.
    contact.Valid = 1;
    contact.Code = 0xABCDEF;
    contact.Call_Type = 0;
    contact.MyFriend = 1;
    SetFixedText(contact.Name, u"Q");
    // This nameless contact is the last record of the contact stream. The test that shortens the
    // stream relies on it being the one that is lost while slot 0 survives.
    auto& second = d->DigitalContactList[1];
    second.Valid = 1;
    second.Code = 0x987654;
    second.Call_Type = 1;
    return d;
}

TEST(BodyReader, RefusesBytesThatDoNotMakeABody) {
    const auto marked = Marked();
    BodyCodec codec;
    const auto written = codec.Write(*marked);
    ASSERT_TRUE(written.ok());
    const Bytes& good = written.body;
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
    };
    // Each damage function gets its own copy of the good body and changes one thing in it. The
    // counts and indexes are set to values the reader must refuse: DTMF index 0x0F becomes 16, and
    // channel slot 0x0FA1 becomes 0x0FA2, which is 4002.
    const std::vector<Case> cases = {
        {"DTMF code index 16", [](Bytes& b) { b[Find(b, {0x0F, 0xAB, 'Z', 'Q', 'X'})] = 16; }},
        {"channel slot 4002", [](Bytes& b) { b[Find(b, {0xA1, 0x0F, 0x4E, 0x61, 0xBC, 0x00})] = 0xA2; }},
        {"zone member count 251", [](Bytes& b) { b[Find(b, {0x77, 0x03, 0x34, 0x12}) + 1] = 251; }},
        {"scan list member count 51", [](Bytes& b) { b[Find(b, {0x66, 'S', 'C', 'A', 'N', 'X', 0}) + 7 + 11] = 51; }},
        {"receive group member count 65", [](Bytes& b) { b[Find(b, {0x55, 'G', 'R', 'P', 'X', 0}) + 6] = 65; }},
        {"roaming zone member count 65", [](Bytes& b) { b[Find(b, {0x33, 0x00, 'R', 'Z', 'X', 0}) + 6] = 65; }},
        {"packed contact number 0", [](Bytes& b) { b[Find(b, {0xEF, 0xCD, 0xAB, 0x01, 0x00}) + 3] = 0; }},
        {"packed contact number past its table",
         [](Bytes& b) {
             const auto at = Find(b, {0xEF, 0xCD, 0xAB, 0x01, 0x00});
             b[at + 3] = 0x41;  // 200001 = 0x30D41
             b[at + 4] = 0x0D;
             // The top two bits of the number share this byte with other data, so they are ORed in
             // and the remaining bits stay as written. 0x30D41 is split into 41, 0D and 3.
             b[at + 5] = static_cast<Byte>(b[at + 5] | 0x03);
         }},
        {"a friend past the contact database",
         [](Bytes& b) {
             // The friends follow the contact stream: a count of 1, then slot 0 becomes 200000.
             const auto lengthAt = Find(b, {0xEF, 0xCD, 0xAB, 0x01, 0x00}) - 3;
             // The three bytes before the first record are the stream length, low byte first.
             // Skipping them and the stream itself leads to the friend list: a two-byte count,
             // then three bytes for each slot. 200000 is 0x30D40, hence 40 0D 03.
             const auto at = lengthAt + 3 + (b[lengthAt] | (b[lengthAt + 1] << 8) | (b[lengthAt + 2] << 16));
             // A failed ASSERT leaves just this lambda, not the test. The body then stays
             // undamaged, and the refusal expected by the caller fails as well.
             ASSERT_EQ(b[at], 1);
             b[at + 2] = 0x40;
             b[at + 3] = 0x0D;
             b[at + 4] = 0x03;
         }},
        {"a two-byte number of 0x8000", [](Bytes& b) { b[Find(b, {0xC4, 0x57, 0x13}) + 2] = 0x80; }},
        {"a cut body", [](Bytes& b) { b.pop_back(); }},
        {"one byte too many", [](Bytes& b) { b.push_back(0); }},
        {"only the header", [](Bytes& b) { b.resize(15); }},
    };
    // One staging set serves all the cases, refused reads included. The good body read into it at
    // the end shows that earlier refusals do not stop a later read.
    auto staging = CopyOf(NewDataSet());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes body = good;
        c.damage(body);
        // A new codec for each case starts with an empty notifier, so the comparison below proves
        // that this refusal gave exactly one message.
        BodyCodec reader;
        EXPECT_FALSE(reader.Read(body, kFileVersion, *staging)) << c.what;
        EXPECT_EQ(reader.notifier.texts(), std::vector<std::string>{kBodyReadErrorText}) << c.what;
    }
    // The same bytes are accepted under the version they were written for, so the refusals above
    // come from the damage and the one below comes from the version number alone.
    BodyCodec reader;
    EXPECT_TRUE(reader.Read(good, kFileVersion, *staging));
    EXPECT_FALSE(reader.Read(good, 1300, *staging)) << "a version the reader does not know";
}

TEST(BodyReader, ACutPackedRecordIsDroppedWithOneMessage) {
    const auto marked = Marked();
    BodyCodec codec;
    Bytes body = codec.Write(*marked).body;
    // Take the spare byte out of the contact stream: its last record now reaches the stream's end.
    const std::size_t lengthAt = Find(body, {0xEF, 0xCD, 0xAB, 0x01, 0x00}) - 3;
    // The length does not count its own three bytes, so the last byte of the stream stands at
    // lengthAt + 3 + length - 1. For a length of 20 that is lengthAt + 22.
    const long length = body[lengthAt] | (body[lengthAt + 1] << 8) | (body[lengthAt + 2] << 16);
    body.erase(body.begin() + static_cast<long>(lengthAt + 3 + static_cast<std::size_t>(length) - 1));
    // The stored length must shrink with the stream, or the reader would take the first byte of
    // the friend list as part of it. Changing the low byte alone is enough as long as it was not 0
    // before.
    body[lengthAt] = static_cast<Byte>(length - 1);

    auto staging = CopyOf(NewDataSet());
    BodyCodec reader;
    // A cut record is not a reason to refuse the body: the read succeeds, and the message is the
    // one for a cut stream, not the general read error.
    ASSERT_TRUE(reader.Read(body, kFileVersion, *staging));
    EXPECT_EQ(reader.notifier.texts(), std::vector<std::string>{kContactStreamCutText});
    EXPECT_EQ(staging->DigitalContactList[0].Code, 0xABCDEF);
    // The friend flag comes from the list after the stream, so it shows that the reader found the
    // end of the shortened stream.
    EXPECT_EQ(staging->DigitalContactList[0].MyFriend, 1);
    EXPECT_EQ(staging->DigitalContactList[1].Valid, 0);
    EXPECT_EQ(staging->PrefabSmsList, marked->PrefabSmsList) << "what follows the stream stays in step";
}

// Reading body after body into one staging set, told where the used database records end, gives
// what a reader that resets every record gives on a copy of the set as it was, failures included.
TEST(BodyReader, ToldWhereTheUsedDatabaseRecordsEndReadsWhatTheWholeResetReads) {
    struct Case {
        const char* what;
        std::vector<int> contacts;  // used database records, the first of them a friend
        bool damaged;               // a byte after the body's end: read, then refused
        bool cutStream = false;     // the body ends inside its contact stream: refused after the reset
    };
    // The order of the cases matters, because the staging set and the kept end pass from one to
    // the next. A case with low slots after one with high slots shows that the older records are
    // cleared, and an empty one shows that nothing remains.
    const std::vector<Case> cases = {
        {"far records and a friend", {199999, 0, 150000}, false},
        {"one record", {5}, false},
        {"refused after its records", {120000, 7}, true},
        {"no records", {}, false},
        {"a friend below the last end", {3, 42}, false},
        {"a far friend", {150000}, false},
        {"refused inside its stream, the friend not yet cleared", {0}, true, true},
        {"no records after it", {}, false},
    };
    BodyCodec codec;
    auto staging = CopyOf(NewDataSet());
    // Fields the reset keeps: the whole reset and the kept end must both leave them.
    staging->DigitalContactList[9].Name_End.units[0] = u'x';
    staging->DigitalContactList[9].MyFriend = 1;
    // Nothing is known about the staging set before the first read, so the end starts at the table
    // size and every record counts as possibly used.
    Long unusedFrom = kDigitalContacts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto data = CopyOf(NewDataSet());
        for (int slot : c.contacts) {
            data->DigitalContactList[static_cast<std::size_t>(slot)].Valid = 1;
            // The code depends on the slot, so a record that lands in the wrong slot shows up in
            // the comparison: slot 5 gets 1005.
            data->DigitalContactList[static_cast<std::size_t>(slot)].Code = slot + 1000;
        }
        if (!c.contacts.empty()) data->DigitalContactList[static_cast<std::size_t>(c.contacts[0])].MyFriend = 1;
        // This code gives the record the byte pattern that Find needs below to locate the start of
        // the stream.
        if (c.cutStream) data->DigitalContactList[0].Code = 0xABCDEF;
        Bytes body = codec.Write(*data).body;
        if (c.cutStream) {
            // The body now ends two bytes into its first record, before the friend list, so the
            // friend from the case before has to be cleared by the reset and not by the list.
            body.resize(Find(body, {0xEF, 0xCD, 0xAB, 0x01, 0x00}) + 2);
        } else if (c.damaged) {
            body.push_back(0);
        }

        // The copy must be taken before the staging set is read into, so that both reads start
        // from the same contents, leftovers of earlier cases included.
        auto whole = CopyOf(*staging);
        const bool wholeRead = codec.Read(body, kFileVersion, *whole);
        // The context is built by hand because the kept end is passed through it. The reader both
        // uses the value and updates it for the next case.
        BodyReadContext ctx{codec.notifier, codec.ansi};
        ctx.databaseUnusedFrom = &unusedFrom;
        const bool read = Get_FileData_Ver(body, "V" + std::to_string(kFileVersion), *staging, ctx);
        EXPECT_EQ(read, !c.damaged);
        EXPECT_EQ(read, wholeRead);
        EXPECT_TRUE(*staging == *whole);
        // The end is the highest used slot plus 1, or 0 without contacts: slots 3 and 42 give 43.
        // It is expected after the body with the extra byte too, since its records were stored
        // before the refusal: 120000 and 7 give 120001.
        const Long end = c.contacts.empty() ? 0 : *std::max_element(c.contacts.begin(), c.contacts.end()) + 1;
        if (!c.cutStream) EXPECT_EQ(unusedFrom, end);
    }
}

TEST(BodyWriter, WritesTheNearestValueOfANumberItsPlaceCannotHoldAndNamesThePlace) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, since none of the lambdas in the table captures
        // anything.
        void (*change)(DataSet&);
        const char* named;  // the place named as held; nullptr: written whole
        // The same talk group code is limited in the packed layout and written whole field by
        // field, so the table holds it once with each setting.
        bool packedTalkGroups = false;
    };
    // Places are named counting from 1, so ChannelList[0] is "Channels 1". Frequencies are signed
    // four-byte counts of 1/100000: 30000 becomes 3,000,000,000, above 2,147,483,647, while -5
    // fits as -500,000.
    const Case cases[] = {
        {"a frequency beyond four bytes", [](DataSet& d) { d.ChannelList[0].RX_Fre = 30000; }, "Channels 1: RX_Fre"},
        {"a talk group index beyond two bytes", [](DataSet& d) { d.ChannelList[1].Call_ID_Index = 70000; },
         "Channels 2: Call_ID_Index"},
        {"no talk group", [](DataSet& d) { d.ChannelList[1].Call_ID_Index = -1; }, "Channels 2: Call_ID_Index"},
        {"a radio ID beyond three bytes",
         [](DataSet& d) {
             d.RadioIDList[4].Valid = 1;
             // This is 2 to the power 24, one more than three bytes can hold.
             d.RadioIDList[4].Code = 16777216;
         },
         "Radio IDs 5: Code"},
        {"a zone of 251 members",
         [](DataSet& d) {
             d.ZoneList[2].Valid = 1;
             d.ZoneList[2].CHs = 251;
         },
         "Zones 3: CHs"},
        {"an FM frequency beyond two bytes",
         [](DataSet& d) {
             d.FMChannelList[3].Valid = 1;
             d.FMChannelList[3].RxFre = 700;
         },
         "FM channels 4: RxFre"},
        {"a 2-tone tone over 6553.5 Hz",
         [](DataSet& d) {
             d.RadioSettings.TwoTone.Inf[0].Valid = 1;
             // Tones are held in tenths: 6553.5 is 65535, the largest two-byte number, and 6553.6
             // would be 65536.
             d.RadioSettings.TwoTone.Inf[0].FirstTone = 6553.6;
         },
         "2-tone encode 1: FirstTone"},
        {"a repeater offset beyond three bytes", [](DataSet& d) { d.AutoRepeaterOffsetList[9] = 200; },
         "Repeater offsets 10: Offset"},
        {"a negative alarm channel", [](DataSet& d) { d.RadioSettings.Alarm.AnaChan = -1; }, "Alarm settings: AnaChan"},
        {"a quick-call talk group beyond two bytes", [](DataSet& d) { d.RadioSettings.OneKey.OneKeys[2].CallList = 70000; },
         "Quick calls 3: CallList"},
        {"an encryption code beyond two bytes", [](DataSet& d) { d.EncryptionCodeList[1].Code_N = 0x10000; },
         "Encryption codes 2: Code_N"},
        {"a receive group member beyond two bytes",
         [](DataSet& d) {
             d.RxGroupLists[7].Valid = 1;
             d.RxGroupLists[7].G_Count = 1;
             d.RxGroupLists[7].ContactID[0] = 70000;
         },
         "Receive group lists 8: ContactID"},
        {"a GPS radius over 65535", [](DataSet& d) { d.GpsZoneList[6].Radius = 65536; }, "GPS zones 7: Radius"},
        {"an alert tone of 70 s", [](DataSet& d) { d.AlertToneList[4].Time = 70000; }, "Alert tones 5: Time"},
        {"an alert tone beyond two bytes", [](DataSet& d) { d.AlertToneList[0].Freq = 70000; }, "Alert tones 1: Freq"},
        {"a packed talk group's DMR ID beyond 24 bits", [](DataSet& d) { d.TalkGroupList[0].Code = 16777216; },
         "Talk groups 1: Code", true},
        {"the same talk group field by field", [](DataSet& d) { d.TalkGroupList[0].Code = 16777216; }, nullptr},
        {"a contact's call type over 3",
         [](DataSet& d) {
             d.DigitalContactList[8].Valid = 1;
             d.DigitalContactList[8].Call_Type = 4;
         },
         "Contacts 9: Call_Type"},
        {"a one-byte setting keeps its low byte", [](DataSet& d) { d.ChannelList[0].Power = 300; }, nullptr},
        {"a negative one-byte setting is 0", [](DataSet& d) { d.ChannelList[0].ScanList = -1; }, nullptr},
        {"a negative frequency fits four bytes", [](DataSet& d) { d.ChannelList[0].Offset_Fre = -5; }, nullptr},
        {"an unused entry's values are not looked at", [](DataSet& d) { d.ChannelList[9].RX_Fre = 30000; }, nullptr},
    };
    const DataSet& base = NewDataSet();
    auto data = CopyOf(base);
    for (const auto& c : cases) {
        *data = base;
        c.change(*data);
        BodyCodec codec;
        const auto written = codec.Write(*data, c.packedTalkGroups);
        // The refused place is read only if the assertion fails, which is when it is set; gtest
        // does not evaluate the message otherwise.
        ASSERT_TRUE(written.ok()) << c.what << ": " << DescribeBodyPlace(*written.refused);
        std::vector<std::string> named;
        for (const BodyPlace& place : written.held) named.push_back(DescribeBodyPlace(place));
        // The whole list is compared, so a case fails if a second place is named as well, or if a
        // value expected to be written whole is named.
        EXPECT_EQ(named, c.named ? std::vector<std::string>{c.named} : std::vector<std::string>{}) << c.what;
    }
    // What reads back: a one-byte setting its low byte, a wider number the nearest value its
    // place holds, a channel's talk group index its low 16 bits.
    *data = base;
    data->ChannelList[0].Power = 300;
    data->ChannelList[0].ScanList = -1;
    data->ChannelList[0].Call_ID_Index = 70000;
    data->ChannelList[1].Call_ID_Index = -1;
    data->GpsZoneList[0].Radius = 100000;
    data->GpsZoneList[1].Radius = 5000;
    data->GpsZoneList[2].Radius = -5;
    data->AutoRepeaterOffsetList[0] = 200;
    data->RadioSettings.Alarm.AnaChan = -1;
    // Both records are cleared first so that the code and the call type set below are their only
    // values out of range.
    data->DigitalContactList[3] = data->DigitalContactList[4] = ContactData{};
    data->DigitalContactList[3].Valid = data->DigitalContactList[4].Valid = 1;
    data->DigitalContactList[3].Code = 0x1000000;
    data->DigitalContactList[4].Call_Type = 7;
    BodyCodec codec;
    const auto written = codec.Write(*data);
    // The eight are both talk group indexes, GPS radii 1 and 3, the repeater offset, the alarm
    // channel, the contact code and the call type. The two one-byte settings are not named, and
    // radius 5000 fits.
    EXPECT_EQ(written.held.size(), 8u);
    auto staging = CopyOf(base);
    ASSERT_TRUE(codec.Read(written.body, kFileVersion, *staging));
    // 300 is 0x12C, and its low byte 0x2C is 44. The negative one-byte setting does not wrap in
    // this way but becomes 0.
    EXPECT_EQ(staging->ChannelList[0].Power, 44);
    EXPECT_EQ(staging->ChannelList[0].ScanList, 0);
    // The index is named as held but not limited to 65535: its low 16 bits are kept, so 70000
    // reads back as 4464 and -1 as 65535.
    EXPECT_EQ(staging->ChannelList[0].Call_ID_Index, 70000 - 65536);
    EXPECT_EQ(staging->ChannelList[1].Call_ID_Index, 65535);
    EXPECT_EQ(staging->GpsZoneList[0].Radius, 65535);
    EXPECT_EQ(staging->GpsZoneList[1].Radius, 5000);
    EXPECT_EQ(staging->GpsZoneList[2].Radius, 0);
    // 200 would be 20,000,000 units of 1/100000. The three bytes hold at most 16,777,215, which is
    // 167.77215.
    EXPECT_EQ(staging->AutoRepeaterOffsetList[0], 167.77215);
    EXPECT_EQ(staging->RadioSettings.Alarm.AnaChan, 0);
    EXPECT_EQ(staging->DigitalContactList[3].Code, 0xFFFFFF);
    EXPECT_EQ(staging->DigitalContactList[4].Call_Type, 3);
}

TEST(BodyWriter, RefusesWhatTheLengthAndCountFieldsCannotHold) {
    auto data = CopyOf(NewDataSet());
    // 65536 friends: the count has two bytes.
    for (int i = 0; i < 65536; ++i) {
        data->DigitalContactList[i].Valid = 1;
        data->DigitalContactList[i].MyFriend = 1;
    }
    BodyCodec codec;
    auto written = codec.Write(*data);
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(DescribeBodyPlace(*written.refused), "Contacts 65536: MyFriend");
    // One friend fewer makes 65535, the largest count two bytes can hold, so the same data can be
    // written.
    data->DigitalContactList[65535].Call_Type = 1;  // friends are private calls only
    EXPECT_TRUE(codec.Write(*data).ok());

    // Every contact with every text full: the stream would need 17,600,001 bytes.
    for (auto& c : data->DigitalContactList) {
        c.Valid = 1;
        // Without friends the two-byte count cannot be what refuses this body, which leaves the
        // three-byte stream length.
        c.MyFriend = 0;
        for (auto* t : {&c.Name, &c.Prov, &c.Country, &c.Remarks}) SetFixedText(*t, u"ABCDEFGHIJKLMNOP");
        SetFixedText(c.City, u"ABCDEFGHIJKLMNO");
        SetFixedText(c.CallSign, u"ABCDEFGH");
    }
    written = codec.Write(*data);
    ASSERT_FALSE(written.ok());
    // 190650 records of 88 bytes and the spare byte still fit 16,777,215 bytes.
    EXPECT_EQ(DescribeBodyPlace(*written.refused), "Contacts 190651: packed size");
}

TEST(StoredEntries, WhichEntriesAFileHolds) {
    auto data = CopyOf(NewDataSet());
    auto& groups = data->RxGroupLists;
    groups[0] = {};
    groups[0].Valid = 1;
    groups[0].G_Count = 3;
    // The list ends at its first -1, so the 7 behind it is lost and the count of 3 reads back as
    // 1. The next group starts with -1, has no member left and is not stored.
    groups[0].ContactID[0] = 5;
    groups[0].ContactID[1] = -1;
    groups[0].ContactID[2] = 7;
    groups[1] = {};
    groups[1].Valid = 1;
    groups[1].G_Count = 2;
    groups[1].ContactID[0] = -1;
    groups[1].ContactID[1] = 4;
    groups[2] = groups[0];
    groups[2].G_Count = 300;  // a damaged count reads no member past the table
    groups[2].ContactID.fill(1);
    EXPECT_EQ(CountStoredEntries(RxGroupList{}, groups), 2);

    data->EncryptionCodeList[0] = {0xFFFF, 0};
    data->EncryptionCodeList[1] = {0xFFFF, 0xFFFF};
    data->EncryptionCodeList[2] = {1, 0xFFFF};
    EXPECT_EQ(CountStoredEntries(EncryptionCodeList{}, data->EncryptionCodeList), 2);

    // The limit lies between 0.0009 and 0.001: the first two offsets are dropped and read back as
    // 0, the third is stored.
    data->AutoRepeaterOffsetList[0] = 0.0009;
    data->AutoRepeaterOffsetList[1] = 0.0005;
    data->AutoRepeaterOffsetList[2] = 0.001;
    EXPECT_EQ(CountStoredEntries(RepeaterOffsetList{}, data->AutoRepeaterOffsetList), 1);

    auto& quick = data->RadioSettings.OneKey.OneKeys;
    quick[4] = {1, 5, 1, 0, 0, 0, 9, 9};
    quick[17] = {1, 5, 1, 0, 0, 0, 9, 9};
    EXPECT_EQ(CountStoredEntries(QuickCallList{}, quick), 0);
    quick[4].MenuType = 6;
    EXPECT_EQ(CountStoredEntries(QuickCallList{}, quick), 1);

    auto& decode = data->RadioSettings.FiveTone.InfoCode;
    // Texts made up of spaces count as empty, so this entry is stored only once UncodeAck is set.
    decode[3].Tones.assign(u"   ");
    decode[3].ToneShow.assign(u"  ");
    EXPECT_EQ(CountStoredEntries(FiveToneDecodeList{}, decode), 0);
    decode[3].UncodeAck = 1;
    EXPECT_EQ(CountStoredEntries(FiveToneDecodeList{}, decode), 1);

    // A contact of another call type is no friend.
    data->DigitalContactList[4].Valid = 1;
    data->DigitalContactList[4].Call_Type = 1;
    data->DigitalContactList[4].MyFriend = 1;
    data->DigitalContactList[5].Valid = 1;
    data->DigitalContactList[5].Call_Type = 0;
    // Any value other than 0 marks a friend here. The body lists just the slot, so the 2 reads
    // back as 1.
    data->DigitalContactList[5].MyFriend = 2;
    EXPECT_EQ(GetFileFriendCount(*data), 1);

    // An address-book number of length 0 (or less) is one 0 byte both ways.
    for (int i : {0, 1}) {
        auto& entry = data->AddressBookList[i];
        entry.Valid = 1;
        entry.Num = static_cast<Integer>(i == 0 ? 0 : -1);
        SetFixedText(entry.CallID, u"123");
        SetFixedText(entry.CBName, u"Book");
    }

    BodyCodec codec;
    const auto written = codec.Write(*data);
    ASSERT_TRUE(written.ok());
    EXPECT_EQ(data->RxGroupLists[1].Valid, 1) << "the writer trims only what it writes";
    // The offset is not needed; Find itself is the check. The bytes are entry 0, length 0, one 0
    // byte in place of the number "123", the name with its end, and then entry 1 in the same form
    // although its length was -1.
    Find(written.body, {0x00, 0x00, 0x00, 'B', 'o', 'o', 'k', 0x00, 0x01, 0x00, 0x00, 'B'});
    auto staging = CopyOf(NewDataSet());
    ASSERT_TRUE(codec.Read(written.body, kFileVersion, *staging));
    EXPECT_EQ(staging->RxGroupLists[0].G_Count, 1);
    EXPECT_EQ(staging->RxGroupLists[0].ContactID[1], -1);
    EXPECT_EQ(staging->RxGroupLists[1].Valid, 0);
    EXPECT_EQ(staging->RxGroupLists[2].G_Count, 64);
    EXPECT_EQ(staging->EncryptionCodeList[0].Code_E, 0);
    EXPECT_EQ(staging->AutoRepeaterOffsetList[0], 0.0);
    EXPECT_EQ(staging->AutoRepeaterOffsetList[2], 0.001);
    // Slot 17 was not stored, so it holds the value of a new data set after the read.
    EXPECT_EQ(staging->RadioSettings.OneKey.OneKeys[17].Spare_Int1, NewDataSet().RadioSettings.OneKey.OneKeys[17].Spare_Int1);
    EXPECT_EQ(staging->RadioSettings.OneKey.OneKeys[4].MenuType, 6);
    EXPECT_EQ(staging->DigitalContactList[4].MyFriend, 0);
    EXPECT_EQ(staging->DigitalContactList[5].MyFriend, 1);
    for (int i : {0, 1}) {
        EXPECT_EQ(staging->AddressBookList[i].Num, 0);
        EXPECT_EQ(TrimFixedString(staging->AddressBookList[i].CallID), u"");
        EXPECT_EQ(TrimFixedString(staging->AddressBookList[i].CBName), u"Book");
    }
    EXPECT_TRUE(codec.notifier.shown().empty());
}

}  // namespace
}  // namespace k230r
