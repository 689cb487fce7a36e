// Reading K230AXV2 bodies: every tag, the values that came later in those files than in this
// program's own, damaged bodies, and the contact database of 500000 numbers.
#include <gtest/gtest.h>

#include <functional>

#include "siblings/support/k230axv2_world.h"

namespace k230r {
namespace {

using namespace testing;

// Bundles what a body read needs: the shared configuration, held by reference, and a Western code
// page converter that the tests also hand to the body writers, so text goes out and comes back
// through the same code page. Read reports a bad body through the result's failed flag, while the
// tests that call Get_FileData_Ver_K230AXV2 directly get a FileReadError instead.
struct Reader {
    Configuration& cfg = SharedConfiguration();
    CodePageConverter ansi{kCodePageWestern};

    std::unique_ptr<K230AXV2Read> Read(const std::vector<Byte>& body, int version) {
        return ReadK230AXV2Body(body, version, cfg, ansi);
    }
};

// Built on the first call and then shared by the tests of this file, so it is handed out const. A
// test that must change values builds a set of its own.
const DataSet& Rich() {
    static const auto d = RichK230AXV2(7, 100);
    return *d;
}

TEST(K230AXV2Body, EveryTagReadsItsWholeBody) {
    Reader r;
    // One set of tables serves all 69 versions, so a value left over from the version before would
    // also show up as a mismatch here.
    K230AXV2Tables t;
    for (int version = 1231; version <= 1299; ++version) {
        const auto body = K230AXV2Body(Rich(), version, r.ansi);
        ASSERT_NO_THROW(Get_FileData_Ver_K230AXV2(body, "V" + std::to_string(version), t, r.ansi)) << version;
        const DataSet& got = *t.data;
        for (std::size_t i = 0; i < got.ChannelList.size(); ++i) {
            ASSERT_EQ(got.ChannelList[i].Valid, Rich().ChannelList[i].Valid) << version << " " << i;
            ASSERT_EQ(got.ChannelList[i].RX_Fre, Rich().ChannelList[i].RX_Fre) << version << " " << i;
        }
        // The used records; the others are unused, whatever else they hold (only used ones go on).
        for (std::size_t i = 0; i < got.DigitalContactList.size(); ++i) {
            const ContactData& want = Rich().DigitalContactList[i];
            ASSERT_EQ(got.DigitalContactList[i].Valid, want.Valid) << version << " " << i;
            if (want.Valid > 0) ASSERT_EQ(got.DigitalContactList[i].Code, want.Code) << version << " " << i;
        }
        // The contacts were written from a data set of this program, whose table they fit, so none
        // may be counted as past it.
        EXPECT_EQ(t.contactsPastTable, 0) << version;
    }
}

// Each value whose first version differs from this program's files, read at the version before
// and at its own.
TEST(K230AXV2Body, EachLaterValueComesAtItsOwnVersion) {
    struct Row {
        const char* value;
        int since;
        // The getter returns double so that flags, key numbers and frequencies can share one table
        // and one comparison.
        std::function<double(const DataSet&)> get;
        double absent;
    };
    // Lists that grew get a row for a later entry too: GPS zone 1 (slot 0) comes at 1292, but zone
    // 17 (slot 16) not before 1295.
    const std::vector<Row> rows = {
        {"5-tone Encode_Check2", 1295, [](const DataSet& d) { return d.RadioSettings.FiveTone.Encode_Check2; }, 0},
        {"channel AutoScan", 1289, [](const DataSet& d) { return d.ChannelList[0].AutoScan; }, 0},
        {"channel AnaAprsMute", 1291, [](const DataSet& d) { return d.ChannelList[0].AnaAprsMute; }, 0},
        {"channel talker alias", 1292, [](const DataSet& d) { return d.ChannelList[0].SctTxTalkAliasEn; }, 0},
        {"channel Spare_Flag", 1293, [](const DataSet& d) { return d.ChannelList[0].Spare_Flag; }, 0},
        {"channel AnaAprsTxPath", 1294, [](const DataSet& d) { return d.ChannelList[0].AnaAprsTxPath; }, 0},
        {"channel Arc4_Key", 1299, [](const DataSet& d) { return d.ChannelList[0].Arc4_Key; }, 0},
        {"channel ex_emg_kind", 1299, [](const DataSet& d) { return d.ChannelList[0].ex_emg_kind; }, 0},
        {"zone hide", 1292, [](const DataSet& d) { return d.ZoneList[0].ZoneHide; }, 0},
        {"alert tone 4", 1297, [](const DataSet& d) { return d.AlertToneList[15].Freq; }, 0},
        {"APRS RxOther", 1288, [](const DataSet& d) { return d.AprsSettings.RxOther; }, 0},
        {"APRS AnaAprsTx", 1289, [](const DataSet& d) { return d.AprsSettings.AnaAprsTx; }, 0},
        {"APRS altitude unit", 1291, [](const DataSet& d) { return d.AprsSettings.AltitudeUnitSel; }, 0},
        {"APRS AnaTxFreq", 1294, [](const DataSet& d) { return d.AprsSettings.AnaTxFreq[7]; }, 0},
        {"extended AnaMicGain", 1289, [](const DataSet& d) { return d.OptionalSettingsEx.AnaMicGain; }, 0},
        {"extended TxPowAgc2", 1292, [](const DataSet& d) { return d.OptionalSettingsEx.TxPowAgc2; }, 0},
        {"extended PrewaveTime", 1298, [](const DataSet& d) { return d.OptionalSettingsEx.PrewaveTime; }, 0},
        {"GPS zone 1", 1292, [](const DataSet& d) { return d.GpsZoneList[0].Radius; }, 0},
        {"GPS zone 17", 1295, [](const DataSet& d) { return d.GpsZoneList[16].Radius; }, 0},
        {"ARC4 key", 1299, [](const DataSet& d) { return d.Arc4KeyList[3].KeyID; }, 0},
    };
    Reader r;
    // The set is a private one because the lines below overwrite it. Each field named in the rows
    // gets a value other than its absent value.
    auto d = RichK230AXV2(11);
    auto& c = d->ChannelList[0];
    c.Valid = 1;
    c.AutoScan = 1;
    c.AnaAprsMute = 2;
    c.SctTxTalkAliasEn = 3;
    c.Spare_Flag = 4;
    c.AnaAprsTxPath = 5;
    c.Arc4_Key = 6;
    c.ex_emg_kind = 1;
    d->ZoneList[0].Valid = 1;
    d->ZoneList[0].ZoneHide = 1;
    d->RadioSettings.FiveTone.Encode_Check2 = 7;
    d->AprsSettings.RxOther = 1;
    d->AprsSettings.AnaAprsTx = 1;
    d->AprsSettings.AltitudeUnitSel = 1;
    // 438.5 has an exact binary form, so the comparison below needs no tolerance.
    d->AprsSettings.AnaTxFreq[7] = 438.5;
    d->OptionalSettingsEx.AnaMicGain = 3;
    d->OptionalSettingsEx.TxPowAgc2 = 4;
    d->OptionalSettingsEx.PrewaveTime = 5;
    d->GpsZoneList[0].Radius = 1234;
    d->GpsZoneList[16].Radius = 4321;
    d->Arc4KeyList[3].KeyID = 9;
    d->AlertToneList[15].Freq = 1750;
    for (const auto& row : rows) {
        // Guards the table itself: if the set held the absent value, the row would pass at both
        // versions without showing that anything was read.
        ASSERT_NE(row.get(*d), row.absent) << row.value;
        // For Encode_Check2, since is 1295: the body of V1294 must give 0 and the body of V1295
        // must give the 7 set above.
        for (const int version : {row.since - 1, row.since}) {
            const auto read = r.Read(K230AXV2Body(*d, version, r.ansi), version);
            ASSERT_FALSE(read->failed) << row.value << " V" << version;
            EXPECT_TRUE(read->whole) << row.value << " V" << version;
            EXPECT_EQ(row.get(*read->import.tables().data), version < row.since ? row.absent : row.get(*d))
                << row.value << " V" << version;
        }
    }
    // The byte that this program's files hold last among the extended settings is never there.
    EXPECT_EQ(r.Read(K230AXV2Body(*d, 1299, r.ansi), 1299)->import.tables().data->OptionalSettingsEx.TxPowAgc3, 0);
}

TEST(K230AXV2Body, TheContactStreamLengthTakesFourBytesFromV1287) {
    Reader r;
    // Contact numbers count from 1 and slots from 0, so number 199999 belongs in slot 199998. It
    // is the last record of the stream, so finding it shows that the stream was read through to
    // its end.
    const std::vector<ContactData> contacts = {NumberedContact(3), NumberedContact(199999)};
    for (const int version : {1286, 1287}) {
        auto body = K230AXV2BodyWithContacts(Rich(), version, r.ansi, contacts);
        const auto read = r.Read(body, version);
        ASSERT_FALSE(read->failed) << version;
        EXPECT_EQ(read->import.tables().data->DigitalContactList[199998].Code, 199999) << version;
        // Read with the other width, the same bytes are no body.
        const int other = version == 1286 ? 1287 : 1286;
        EXPECT_TRUE(r.Read(body, other)->failed) << version;
    }
}

// A cut at any place, or one byte more, fails the body.
TEST(K230AXV2Body, ACutOrASpareByteFailsTheBody) {
    Reader r;
    auto d = EmptyK230AXV2();
    d->ChannelList[2].Valid = 1;
    d->DigitalContactList[4] = NumberedContact(5);
    d->DigitalContactList[4].MyFriend = 1;
    const auto body = K230AXV2Body(*d, 1299, r.ansi);
    // The uncut body must read first. Otherwise the failures below could come from the set and not
    // from the cuts.
    ASSERT_FALSE(r.Read(body, 1299)->failed);
    // One set of tables for every read: each read starts by resetting what it reads into.
    K230AXV2Tables t;
    // Turns the exception into a result. Just FileReadError counts as a failed body; another
    // exception type escapes the lambda and fails the test.
    const auto fails = [&](std::span<const Byte> bytes) {
        try {
            Get_FileData_Ver_K230AXV2(bytes, "V1299", t, r.ansi);
        } catch (const FileReadError&) {
            return true;
        }
        return false;
    };
    // Every place in the head and the tail, and a spread over the rest.
    const std::size_t stride = body.size() / 97 + 1;
    // Starts with the empty body and stops before the full length, which is the one length that
    // must read.
    for (std::size_t cut = 0; cut < body.size(); cut += (cut < 256 || cut + 64 > body.size()) ? 1 : stride) {
        EXPECT_TRUE(fails(std::span(body).first(cut))) << cut;
    }
    auto longer = body;
    longer.push_back(0);
    EXPECT_TRUE(fails(longer));
}

TEST(K230AXV2Body, ContactNumbersReachFiveHundredThousand) {
    Reader r;
    // The two lists count differently: numbers are contact numbers from 1, friends are slots from
    // 0. So 500000 is the last good number, but 499999 the last good friend.
    const auto read = [&](const std::vector<Long>& numbers, const std::vector<long>& friends = {}) {
        std::vector<ContactData> records;
        for (Long n : numbers) records.push_back(NumberedContact(n));
        return r.Read(K230AXV2BodyWithContacts(Rich(), 1299, r.ansi, records, friends), 1299);
    };
    // Number 500000 lies past this program's 200000 slots and is counted, not refused. The friend
    // entries add nothing to that count, and friend 199999 is accepted although it has no record.
    const auto top = read({500000}, {499999, 199999});
    ASSERT_FALSE(top->failed);
    EXPECT_EQ(top->import.tables().contactsPastTable, 1);
    // Number 0 would mean a slot before the first one. The next two lines go one past the upper
    // end, for a number and for a friend slot.
    EXPECT_TRUE(read({0})->failed);
    EXPECT_TRUE(read({500001})->failed);
    EXPECT_TRUE(read({5}, {500000})->failed);

    // Records at 5, 250000, 7, 499999 and 250000 again: two kept, two numbers past the table.
    const auto mixed = read({6, 250001, 8, 500000, 250001});
    ASSERT_FALSE(mixed->failed);
    const DataSet& got = *mixed->import.tables().data;
    EXPECT_EQ(got.DigitalContactList[5].Code, 6);
    // This record follows one that lies past the table, so such a record must be skipped without
    // ending the read.
    EXPECT_EQ(got.DigitalContactList[7].Code, 8);
    // Three of the five records lie past the table, but 250001 comes twice and counts once, which
    // leaves 2.
    EXPECT_EQ(mixed->import.tables().contactsPastTable, 2);
}

// Tables read body after body reset only the database records and talk groups before where the
// used ones ended: each read leaves the used records, used flags, friend flags and ends that fresh
// tables give, after bodies of many, few and no contacts and talk groups, friends without records
// and a failure between.
TEST(K230AXV2Body, TablesKeptFromReadToReadHoldWhatFreshOnesDo) {
    Reader r;
    // Raised once per built body. The initializer list below is evaluated from left to right, so
    // the body without contacts is the fourth and has no talk groups either.
    std::uint32_t seed = 0;
    const auto body = [&](const std::vector<Long>& numbers, const std::vector<long>& friends = {}) {
        std::vector<ContactData> records;
        for (Long n : numbers) records.push_back(NumberedContact(n));
        // Talk groups of their own each time, none in every fourth.
        auto d = RichK230AXV2(++seed);
        if (seed % 4 == 0) d->TalkGroupList = EmptyK230AXV2()->TalkGroupList;
        return K230AXV2BodyWithContacts(*d, 1299, r.ansi, records, friends);
    };
    // The order matters. The first body fills slots up to 149999 and the next uses just slot 2, so
    // leftovers would show. Friend 120000 has no record, and the body after it must still clear
    // that flag. The three-byte body fails between a read that reached slot 199999 and a small
    // one.
    const std::vector<std::vector<Byte>> bodies = {
        body({6, 250001, 150000, 40}, {5, 149999, 70000}),
        body({3}),
        body({9, 12}, {120000}),
        body({}),
        body({199999, 200000, 7}, {1}),
        {1, 2, 3},
        body({2}, {3}),
    };
    K230AXV2Tables kept;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(i);
        K230AXV2Tables fresh;
        bool failed = false;
        try {
            Get_FileData_Ver_K230AXV2(bodies[i], "V1299", fresh, r.ansi);
        } catch (const FileReadError&) {
            failed = true;
        }
        try {
            Get_FileData_Ver_K230AXV2(bodies[i], "V1299", kept, r.ansi);
            // Both sets of tables must agree on whether the body is good: here the kept ones
            // accepted it, in the handler below they refused it.
            ASSERT_FALSE(failed);
        } catch (const FileReadError&) {
            ASSERT_TRUE(failed);
            // After a failure the contents are not compared. The kept tables go into the next read
            // just as the failure left them.
            continue;
        }
        ASSERT_EQ(kept.databaseUnusedFrom, fresh.databaseUnusedFrom);
        ASSERT_EQ(kept.talkGroupsUnusedFrom, fresh.talkGroupsUnusedFrom);
        for (std::size_t slot = 0; slot < kept.data->TalkGroupList.size(); ++slot) {
            const ContactData& want = fresh.data->TalkGroupList[slot];
            ASSERT_EQ(kept.data->TalkGroupList[slot].Valid, want.Valid) << slot;
            // An unused record may differ in its other fields, because the reset stops where the
            // used ones ended. So the whole record is compared only when it is used.
            if (want.Valid > 0) ASSERT_EQ(kept.data->TalkGroupList[slot], want) << slot;
        }
        const auto& got = kept.data->DigitalContactList;
        const auto& want = fresh.data->DigitalContactList;
        for (std::size_t slot = 0; slot < got.size(); ++slot) {
            ASSERT_EQ(got[slot].Valid, want[slot].Valid) << slot;
            // Compared for unused slots too, since a friend flag can stand without a record, as at
            // slot 70000 of the first body.
            ASSERT_EQ(got[slot].MyFriend, want[slot].MyFriend) << slot;
            if (want[slot].Valid > 0) ASSERT_EQ(got[slot], want[slot]) << slot;
        }
    }
}

TEST(K230AXV2Body, LengthsAndCountsBeyondTheirPlaceFailTheBody) {
    Reader r;
    // A four-byte stream length past the body.
    auto body = K230AXV2BodyWithContacts(Rich(), 1299, r.ansi, {NumberedContact(1)});
    // Same set with one contact more. The first byte in which the two bodies differ is taken as
    // the low byte of the stream length, which spares the test a fixed offset.
    const auto base = K230AXV2BodyWithContacts(Rich(), 1299, r.ansi, {NumberedContact(1), NumberedContact(2)});
    std::size_t at = 0;
    while (body[at] == base[at]) ++at;
    // Low byte first, the four bytes make 0x7FFFFFFF, or 2147483647: the largest length that is
    // still positive as a signed 32-bit number, and far more than the body holds.
    body[at] = 0xFF;
    body[at + 1] = 0xFF;
    body[at + 2] = 0xFF;
    body[at + 3] = 0x7F;
    EXPECT_TRUE(r.Read(body, 1299)->failed);

    // A receive group of 65 members, a roaming zone of 251... members past their lists.
    const auto spoilCount = [&](auto set, Byte count) {
        auto a = EmptyK230AXV2();
        auto b = EmptyK230AXV2();
        set(*a, 2);
        set(*b, 3);
        auto bytes = K230AXV2Body(*a, 1299, r.ansi);
        const auto other = K230AXV2Body(*b, 1299, r.ansi);
        std::size_t i = 0;
        while (bytes[i] == other[i]) ++i;
        bytes[i] = count;
        return r.Read(bytes, 1299)->failed;
    };
    EXPECT_TRUE(spoilCount(
        [](DataSet& d, int n) {
            d.RxGroupLists[4].Valid = 1;
            d.RxGroupLists[4].G_Count = static_cast<Integer>(n);
            // The members are filled as well, so the bodies for 2 and 3 differ in the member list
            // as well as in the count.
            for (int m = 0; m < n; ++m) d.RxGroupLists[4].ContactID[static_cast<std::size_t>(m)] = m;
        },
        65));
    // The roaming zone is tried with 65, like the receive group. The channel zone after it takes
    // 251, which still fits the single byte that is overwritten.
    EXPECT_TRUE(spoilCount(
        [](DataSet& d, int n) {
            d.RoamingZoneList[4].Valid = 1;
            d.RoamingZoneList[4].RomaCH_Count = static_cast<Integer>(n);
        },
        65));
    EXPECT_TRUE(spoilCount(
        [](DataSet& d, int n) {
            d.ZoneList[1].Valid = 1;
            d.ZoneList[1].CHs = static_cast<Integer>(n);
        },
        251));
}

}  // namespace
}  // namespace k230r
