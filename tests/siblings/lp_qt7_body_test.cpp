// The LP-QT7 data-file body: rich bodies of every version tag read to their last byte, the fields
// each version added, the encodings, packed areas and friends, and the bytes that make no body.
#include <gtest/gtest.h>

#include <functional>

#include "files/data_changed.h"
#include "siblings/lp_qt7/body.h"
#include "siblings/lp_qt7/to_standard.h"
#include "siblings/support/lp_qt7_world.h"
#include "siblings/support/tree_walk.h"

namespace k230r {
namespace {

using testing::PackedContact;

using testing::LPQT7Content;
using testing::LPQT7World;
using testing::ReadLPQT7Body;
using testing::RichLPQT7;

// Reads a generated body of each tag from V1231 to V1243, the version number doubling as the seed
// of its content. `whole` tells that the reader stopped exactly at the last byte, so a section
// read one byte too short or too long shows up even when the tables happen to agree.
TEST(LPQT7Body, EveryVersionTagReadsARichBodyToItsLastByteAndItsTree) {
    LPQT7World w;
    for (int version = 1231; version <= 1243; ++version) {
        SCOPED_TRACE(version);
        const auto content = RichLPQT7(static_cast<std::uint32_t>(version));
        const auto read = ReadLPQT7Body(w.Body(content, version), version, w.cfg, w.ansi);
        ASSERT_FALSE(read->failed);
        EXPECT_TRUE(read->whole);
        EXPECT_TRUE(read->notes.empty());
        const auto expected = testing::ExpectedLPQT7(content, version, w.cfg);
        // The expected tables are the written content as this version can carry it: fields newer
        // than the version stand at their fixed values. Comparing with the raw content would fail
        // for every tag that lacks a field.
        EXPECT_EQ(testing::LPQT7Difference(read->import.tables(), *expected), "");
        StandardTree got, want;
        read->import.ToStandard(got);
        // The read import goes through its own ToStandard and the expected tables through the
        // conversion function directly. Equal trees show that the import hands its tables to that
        // conversion without losing or adding anything.
        LP_QT7_Data_TO_Standard(*expected, want);
        EXPECT_EQ(testing::TreeDifference(got, want), "");
    }
}

// A field that a version added: read in the versions after `last`, its fixed value up to it.
struct Gate {
    // One row of the gate table. `last` is the newest version without the field, so a row with
    // 1231 is absent in V1231 and present from V1232 on.
    const char* field;
    int last;
    std::function<void(LPQT7Tables&)> set;  // a value the fixed one is not
    // Returns a double so that one signature serves flags, codes, text lengths and frequencies.
    // The values used here, such as 4002 or 445.5, are exact in a double and can be compared with
    // ==.
    std::function<double(const LPQT7Tables&)> get;
    // What the reader must put in when the body has no such field. It is not always zero: a
    // roaming CC becomes 16, MeasurePeriod 5 and the second APRS LatiDegree 23.
    double absent;
};

// Writes the same content once as the last version without a field and once as the next one. The
// older body must give the fixed value and the newer one the value that was set, which pins each
// field to its exact version step.
TEST(LPQT7Body, EachFieldArrivesAfterTheVersionNamedAtItAndHasItsFixedValueUpToIt) {
    LPQT7World w;
    // Distinct receive limits: files up to V1236 take part 1's, then part 0's.
    const auto low = w.cfg.RxFreqLow, high = w.cfg.RxFreqHigh;
    // With these limits the four AutoRepFreq defaults can be told apart: AutoRepFreq0 and 1 become
    // 136 and 174 from index 1, AutoRepFreq2 and 3 become 400 and 480 from index 0. Equal limits
    // would let a swapped pair pass.
    w.cfg.RxFreqLow = {400.0, 136.0, 0.0};
    w.cfg.RxFreqHigh = {480.0, 174.0, 0.0};
    using T = LPQT7Tables;
    const auto opt = [](T& t) -> LP_QT7_OptionalSettingsData& { return t.RadioSettings.Optional; };
    const auto copt = [](const T& t) -> const LP_QT7_OptionalSettingsData& { return t.RadioSettings.Optional; };
    // Marks the channel used before the caller sets a field in it. An unused channel takes no
    // entry in the body, so a value set there would never be written and the newer version would
    // seem to lack the field.
    const auto channel = [](T& t) -> LP_QT7_ChannelData& {
        t.ChannelList[3].Valid = 1;
        return t.ChannelList[3];
    };
    const auto roaming = [](T& t) -> LP_QT7_RoamingChannelData& {
        t.RoamingChannelList[5].Valid = 1;
        return t.RoamingChannelList[5];
    };
    const auto offset = [](T& t) -> LP_QT7_AutoRepeaterOffsetData& {
        t.AutoRepeaterOffsetList[9].Freq = 1.5;
        return t.AutoRepeaterOffsetList[9];
    };
    // A new field needs one row here. Its `last` must lie between 1231 and 1242, since the loop
    // below picks rows by equality and a row outside that range would be passed over without a
    // failure. The lambdas capture the local helpers by reference, so the table must stay within
    // this test.
    const std::vector<Gate> gates = {
        {"BlueToothOn", 1231, [&](T& t) { opt(t).BlueToothOn = 7; }, [&](const T& t) { return copt(t).BlueToothOn; }, 0},
        {"WtRecordNote", 1231, [&](T& t) { opt(t).WtRecordNote = 7; }, [&](const T& t) { return copt(t).WtRecordNote; }, 0},
        {"AprsTxPower", 1232, [](T& t) { t.AprsSettings.AprsTxPower = 7; },
         [](const T& t) { return t.AprsSettings.AprsTxPower; }, 0},
        {"AprsPrewave", 1232, [](T& t) { t.AprsSettings.AprsPrewave = 7; },
         [](const T& t) { return t.AprsSettings.AprsPrewave; }, 0},
        {"roaming channel", 1232, [&](T& t) { roaming(t); }, [](const T& t) { return t.RoamingChannelList[5].Valid; }, 0},
        {"roaming CC", 1233, [&](T& t) { roaming(t).CC = 7; }, [](const T& t) { return t.RoamingChannelList[5].CC; }, 16},
        {"roaming Slot", 1233, [&](T& t) { roaming(t).Slot = 7; }, [](const T& t) { return t.RoamingChannelList[5].Slot; }, 2},
        {"MeasurePeriod", 1234, [&](T& t) { opt(t).MeasurePeriod = 9; }, [&](const T& t) { return copt(t).MeasurePeriod; }, 5},
        {"BhtMicGain", 1235, [&](T& t) { opt(t).BhtMicGain = 7; }, [&](const T& t) { return copt(t).BhtMicGain; }, 0},
        {"WanderPerod", 1235, [&](T& t) { opt(t).WanderPerod = 7; }, [&](const T& t) { return copt(t).WanderPerod; }, 0},
        {"roaming name", 1235, [&](T& t) { SetFixedText(roaming(t).WCName, "Roam"); },
         [](const T& t) { return TrimFixedView(t.RoamingChannelList[5].WCName).size(); }, 0},
                {"OptionBits1", 1236, [&](T& t) { opt(t).OptionBits1 = 0xC5; }, [&](const T& t) { return copt(t).OptionBits1; }, 0},
        {"OptionBits2", 1236, [&](T& t) { opt(t).OptionBits2 = 0xF3; }, [&](const T& t) { return copt(t).OptionBits2; }, 0},
        {"link_measure", 1236, [&](T& t) { channel(t).link_measure = 7; },
         [](const T& t) { return t.ChannelList[3].link_measure; }, 0},
        {"simplex", 1236, [&](T& t) { channel(t).simplex = 7; }, [](const T& t) { return t.ChannelList[3].simplex; }, 0},
        {"AutoRepFreq0", 1236, [](T& t) { t.OptionalSettingsEx.AutoRepFreq0 = 145.5; },
         [](const T& t) { return t.OptionalSettingsEx.AutoRepFreq0; }, 136.0},
        {"AutoRepFreq1", 1236, [](T& t) { t.OptionalSettingsEx.AutoRepFreq1 = 145.5; },
         [](const T& t) { return t.OptionalSettingsEx.AutoRepFreq1; }, 174.0},
        {"AutoRepFreq2", 1236, [](T& t) { t.OptionalSettingsEx.AutoRepFreq2 = 445.5; },
         [](const T& t) { return t.OptionalSettingsEx.AutoRepFreq2; }, 400.0},
        {"AutoRepFreq3", 1236, [](T& t) { t.OptionalSettingsEx.AutoRepFreq3 = 445.5; },
         [](const T& t) { return t.OptionalSettingsEx.AutoRepFreq3; }, 480.0},
        {"ResetEn", 1237, [](T& t) { t.OptionalSettingsEx.ResetEn = 7; },
         [](const T& t) { return t.OptionalSettingsEx.ResetEn; }, 0},
        {"TimeTotForbid", 1238, [](T& t) { t.OptionalSettingsEx.TimeTotForbid = 7; },
         [](const T& t) { return t.OptionalSettingsEx.TimeTotForbid; }, 0},
        {"offset tone DeDcsCode", 1238, [&](T& t) { offset(t).DeDcsCode = 7; },
         [](const T& t) { return t.AutoRepeaterOffsetList[9].DeDcsCode; }, 0},
        {"offset tone EnCtcSet", 1238, [&](T& t) { offset(t).EnCtcSet = 7; },
         [](const T& t) { return t.AutoRepeaterOffsetList[9].EnCtcSet; }, 0},
        {"ExOption1", 1239, [](T& t) { t.OptionalSettingsEx.ExOption1 = 7; },
         [](const T& t) { return t.OptionalSettingsEx.ExOption1; }, 0},
        {"DigiAprsUpNum", 1240, [&](T& t) { channel(t).DigiAprsUpNum = 7; },
         [](const T& t) { return t.ChannelList[3].DigiAprsUpNum; }, 0},
        {"second APRS LatiDegree", 1240, [](T& t) { t.AprsSettings2.LatiDegree = 7; },
         [](const T& t) { return t.AprsSettings2.LatiDegree; }, 23},
        {"second APRS LongtiDegree", 1240, [](T& t) { t.AprsSettings2.LongtiDegree = 7; },
         [](const T& t) { return t.AprsSettings2.LongtiDegree; }, 113},
        {"second APRS DigiUpId", 1240, [](T& t) { t.AprsSettings2.DigiUpId = 7; },
         [](const T& t) { return t.AprsSettings2.DigiUpId; }, 1},
        {"second APRS DigiUpChan7", 1240, [](T& t) { t.AprsSettings2.DigiUpChan[7] = 7; },
         [](const T& t) { return t.AprsSettings2.DigiUpChan[7]; }, 4002},
        {"ExOption2", 1241, [](T& t) { t.OptionalSettingsEx.ExOption2 = 7; },
         [](const T& t) { return t.OptionalSettingsEx.ExOption2; }, 0},
        {"ExOption3", 1241, [](T& t) { t.OptionalSettingsEx.ExOption3 = 7; },
         [](const T& t) { return t.OptionalSettingsEx.ExOption3; }, 0},
        {"ExOption4", 1242, [](T& t) { t.OptionalSettingsEx.ExOption4 = 7; },
         [](const T& t) { return t.OptionalSettingsEx.ExOption4; }, 0},
    };
    // The gates of one version at once: read it and the next.
    const auto rich = RichLPQT7(17);
    for (int last = 1231; last <= 1242; ++last) {
        SCOPED_TRACE(last);
        // Each step starts from a fresh clone, so values set for the rows of one version do not
        // leak into the next. Rows with the same `last` do share one content, which works because
        // they set different fields, even where they use the same channel or offset entry.
        auto content = rich.Clone();
        std::vector<const Gate*> here;
        for (const auto& gate : gates) {
            if (gate.last != last) continue;
            here.push_back(&gate);
            gate.set(*content.t);
            // Guards the test itself: if a setter left the field at its fixed value, the older and
            // the newer version would read alike and the comparison below would prove nothing.
            ASSERT_NE(gate.get(*content.t), gate.absent) << gate.field;
        }
        // A friend in the contact database.
        if (last == 1235) content.Contact(77).MyFriend = 1;
        // The content stays the same for both reads and only the version changes, so a differing
        // result can come only from how that version is written and read. For `last` 1235 these
        // are V1235 and V1236.
        for (const int version : {last, last + 1}) {
            const auto read = ReadLPQT7Body(w.Body(content, version), version, w.cfg, w.ansi);
            ASSERT_FALSE(read->failed) << version;
            EXPECT_TRUE(read->whole) << version;
            if (last == 1235) {
                // The friend flag has no row of its own because its entry has to be looked up in
                // the database first. V1235 must give 0 for contact 77 and V1236 must give 1.
                const ContactData* entry = testing::DatabaseEntry(read->import.tables(), 77);
                ASSERT_NE(entry, nullptr);
                EXPECT_EQ(entry->MyFriend, version > last ? 1 : 0) << "friend";
            }
            for (const Gate* gate : here) {
                // At `last` the fixed value is expected, one version later the value taken from
                // the content itself, so the table need not repeat what each setter wrote.
                EXPECT_EQ(gate->get(read->import.tables()), version > last ? gate->get(*content.t) : gate->absent)
                    << gate->field << " " << version;
            }
        }
    }
    w.cfg.RxFreqLow = low;
    w.cfg.RxFreqHigh = high;
}

TEST(LPQT7Body, TheLastSectionsOfV1240AndV1241) {
    LPQT7World w;
    const auto content = RichLPQT7(40);
    // V1240 ends with ExOption1; V1241 with the 33 bytes of the second APRS block.
    const auto v1240 = w.Body(content, 1240);
    // ExOption1 arrives with V1240 and is a single byte, so it must be the very last one of that
    // body.
    EXPECT_EQ(v1240.back(), content.t->OptionalSettingsEx.ExOption1);
    testing::StreamBuilder s(w.ansi);
    testing::WriteLPQT7Body(s, content, 1241);
    EXPECT_EQ(s.size() - s.At("aprs2"), 33u);
    // The byte before the block is still ExOption1, so V1241 appends its block directly behind
    // what ended V1240, with no filler between them.
    EXPECT_EQ(s.bytes()[s.At("aprs2") - 1], content.t->OptionalSettingsEx.ExOption1);
}

// ---- Encodings -----------------------------------------------------------------------------------

TEST(LPQT7Body, EncodingsTakeTheirBytes) {
    // Measures an encoding by the difference in length of two bodies that are alike except for one
    // item. This checks the byte count without knowing where in the body the item lies. The
    // variant is then read back, so a right length with wrong content fails too.
    LPQT7World w;
    struct Case {
        const char* encoding;
        std::function<void(LPQT7Tables&)> base, variant;
        long bytes;  // the variant's body less the base's
    };
    // Worked counts: an empty ztext(13) is its NUL alone, while 13 characters fill the field and
    // need no NUL, so the difference is 13 - 1 = 12. "A" with its NUL takes 2 bytes against 1 for
    // the empty text, hence -1.
    const std::vector<Case> cases = {
        {"ztext(13) of 13 characters takes 13 bytes",
         [](LPQT7Tables& t) { SetFixedText(t.RadioSettings.FiveTone.InfoCode[4].Tones, ""); },
         [](LPQT7Tables& t) { SetFixedText(t.RadioSettings.FiveTone.InfoCode[4].Tones, "ABCDEFGHIJKLM"); }, 12},
        {"ztext(13) with a NUL first takes 1 byte",
         [](LPQT7Tables& t) { SetFixedText(t.RadioSettings.FiveTone.InfoCode[4].Tones, "A"); },
         [](LPQT7Tables& t) { SetFixedText(t.RadioSettings.FiveTone.InfoCode[4].Tones, ""); }, -1},
        {"EncStart of Length 0 takes 1 byte",
         [](LPQT7Tables& t) {
             // Length 1 with an empty Code takes the Length byte and the text's NUL, 2 bytes. With
             // Length 0 the text is left out altogether and 1 byte remains.
             t.RadioSettings.Dtmf.EncStart.Length = 1;
             SetFixedText(t.RadioSettings.Dtmf.EncStart.Code, "");
         },
         [](LPQT7Tables& t) { t.RadioSettings.Dtmf.EncStart = DtmfCodeData{}; }, -1},
        {"Q_Call of Kind 0 has no Call_ID",
         [](LPQT7Tables& t) { t.RadioSettings.OneKey.Q_Call[1] = {1, 5}; },
         [](LPQT7Tables& t) { t.RadioSettings.OneKey.Q_Call[1] = {0, 0}; }, -2},
        {"EncInfo 0 is an entry",
         [](LPQT7Tables& t) { t.RadioSettings.Dtmf.EncInfo[0] = DtmfCodeData{}; },
         [](LPQT7Tables& t) {
             // The entry adds 6 bytes: its number, its Length, the three characters and their NUL.
             // With Length 0, as in the base, there is no entry at all.
             t.RadioSettings.Dtmf.EncInfo[0].Length = 3;
             SetFixedText(t.RadioSettings.Dtmf.EncInfo[0].Code, "123");
         },
         6},
        {"channel 4001 is an entry", [](LPQT7Tables& t) { t.ChannelList[4001].Valid = 0; },
         [](LPQT7Tables& t) {
             // Valid decides whether the channel is written, so the difference is the size of a
             // whole entry. 4001 is the highest channel number the reader takes; 4002 fails the
             // open in a test further down.
             t.ChannelList[4001].Valid = 1;
             SetFixedText(t.ChannelList[4001].Name, "VFO B");
         },
         59},
    };
    auto rich = RichLPQT7(3);
    auto& code = rich.t->RadioSettings.FiveTone.InfoCode[4];
    // ToneCount 1 keeps InfoCode[4] in use in base and variant alike. The two ztext cases then
    // differ only in the Tones text and not by a whole entry.
    code.ToneCount = 1;
    SetFixedText(code.Tones, "");
    SetFixedText(code.ToneShow, "S");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoding);
        auto base = rich.Clone();
        c.base(*base.t);
        auto variant = rich.Clone();
        c.variant(*variant.t);
        const auto body = w.Body(variant, 1243);
        // Both sizes are made signed before the subtraction because some variants are shorter than
        // their base. Unsigned sizes would wrap around instead of giving -1 or -2.
        EXPECT_EQ(static_cast<long>(body.size()) - static_cast<long>(w.Body(base, 1243).size()), c.bytes);
        const auto read = ReadLPQT7Body(body, 1243, w.cfg, w.ansi);
        ASSERT_FALSE(read->failed);
        EXPECT_TRUE(read->whole);
        EXPECT_EQ(testing::LPQT7Difference(read->import.tables(), *testing::ExpectedLPQT7(variant, 1243, w.cfg)), "");
    }
}

TEST(LPQT7Body, NoChannelsTakeTwoBytesAndLeaveEveryChannelUnused) {
    LPQT7World w;
    auto content = RichLPQT7(4);
    // Resets every field except the ID, which the tables keep for unused channels too.
    for (auto& c : content.t->ChannelList) c = LP_QT7_ChannelData{c.ID};
    testing::StreamBuilder s(w.ansi);
    testing::WriteLPQT7Body(s, content, 1243);
    // The two bytes are the channel count itself, so with no channels the next section starts
    // right behind it.
    EXPECT_EQ(s.At("radio ids") - s.At("channels"), 2u);
    const auto read = ReadLPQT7Body(s.bytes(), 1243, w.cfg, w.ansi);
    ASSERT_TRUE(read->whole);
    // ASSERT stops at the first wrong channel instead of reporting thousands of them.
    for (const auto& c : read->import.tables().ChannelList) ASSERT_EQ(c.Valid, 0);
}

TEST(LPQT7Body, AnEmptyNumberIsItsOneZeroByteAndTheNextEntryFollowsWithoutAMessage) {
    LPQT7World w;
    auto content = RichLPQT7(5);
    auto& book = content.t->AddressBookList;
    book[0] = {1, 1};
    // The empty CallID is written as its NUL alone. A reader that took more or less than this byte
    // would shift the name and everything after it.
    SetFixedText(book[0].CallID, "");
    SetFixedText(book[0].CBName, "Empty number");
    // A full second entry follows as a probe: it comes back equal only if the reading position was
    // right after the empty number.
    book[1] = {2, 1};
    SetFixedText(book[1].CallID, "12345");
    book[1].Num = 5;
    SetFixedText(book[1].CBName, "Next");
    const auto read = ReadLPQT7Body(w.Body(content, 1243), 1243, w.cfg, w.ansi);
    ASSERT_TRUE(read->whole);
    const auto& got = read->import.tables().AddressBookList;
    EXPECT_EQ(got[0], book[0]);
    EXPECT_EQ(got[1], book[1]);
    EXPECT_TRUE(w.notifier.shown().empty());
}

// ---- Packed areas and friends -------------------------------------------------------------------

TEST(LPQT7Body, APackedAreaKeepsEveryRecordWhollyInsideIt) {
    std::vector<Byte> records;
    // The packed records carry numbers counted from 1, so contact 3 belongs at index 2 of the list
    // and contact 8 at index 7.
    for (const auto& c : {PackedContact(3, "Three"), PackedContact(8, "Eight")}) SetContacts_Compression(records, c, c.ID);
    struct Case {
        const char* area;
        long extra;  // bytes after the records: 1 the closing byte, 0 none, -1 the last byte cut
        bool eightKept;
        bool noted;
    };
    for (const Case& c : {Case{"records in P - 1 bytes", 1, true, false}, Case{"records in all P bytes", 0, true, false},
                          Case{"the last record running past the area", -1, false, true}}) {
        SCOPED_TRACE(c.area);
        std::vector<Byte> area = records;
        // The sum is formed in signed numbers because `extra` may be -1, which cuts the last byte
        // off contact 8's record. With 1 the resize appends a zero as the closing byte.
        area.resize(static_cast<std::size_t>(static_cast<long>(records.size()) + c.extra), 0);
        auto t = testing::ResetLPQT7();
        ImportNotes notes;
        ReadPackedContacts(area, t->TalkGroupList, "Contacts", notes);
        EXPECT_EQ(FixedTextUtf8(t->TalkGroupList[2].Name), "Three");
        // A record that runs past the area is dropped as a whole, leaving its slot unused rather
        // than half filled. The records before it stay, and the section is named among the skipped
        // ones.
        EXPECT_EQ(t->TalkGroupList[7].Valid, c.eightKept ? 1 : 0);
        EXPECT_EQ(notes.SkippedSections(), c.noted ? std::vector<std::string>{"Contacts"} : std::vector<std::string>{});
    }
}

TEST(LPQT7Body, AnEmptyPackedAreaTakesFourBytes) {
    LPQT7World w;
    LPQT7Content content;  // no talk groups, no contacts
    testing::StreamBuilder s(w.ansi);
    testing::WriteLPQT7Body(s, content, 1243);
    // Three bytes hold the area's length and one closes it, which is all that remains without
    // records.
    EXPECT_EQ(s.At("contacts") - s.At("talk groups"), 4u);
    const auto read = ReadLPQT7Body(s.bytes(), 1243, w.cfg, w.ansi);
    ASSERT_TRUE(read->whole);
    const auto& t = read->import.tables();
    EXPECT_EQ(t.TalkGroupList, content.t->TalkGroupList);
    EXPECT_TRUE(t.DigitalContactList.empty());
}

// ---- Bytes that make no body --------------------------------------------------------------------

TEST(LPQT7Body, BytesThatMakeNoBodyFailTheOpenWithOneMessageAndChangeNothing) {
    LPQT7World w;
    auto content = RichLPQT7(11);
    auto& t = *content.t;
    // The settings up to the friend flag put entry 0 first in each list that is patched below. The
    // marks then lead straight to that entry's number or count, whatever the generated content
    // holds.
    t.RadioSettings.FiveTone.InfoCode[0].ToneCount = 1;
    t.RadioSettings.Dtmf.EncInfo[0].Length = 1;
    t.ChannelList[0].Valid = 1;
    t.ZoneList[0].Valid = 1;
    content.contacts[0] = PackedContact(1, "First");
    content.contacts[0].MyFriend = 1;
    // The contact order decides which record is packed first. With index 0 in front, the first
    // record and the first friend are the known contact.
    content.contactOrder.insert(content.contactOrder.begin(), 0);
    testing::StreamBuilder s(w.ansi);
    testing::WriteLPQT7Body(s, content, 1243);
    const std::vector<Byte> good = s.bytes();
    // Overwrites bytes in a copy of the good body and inserts none, so its length stays right and
    // only the patched value can be what makes the open fail.
    const auto patched = [&](const char* mark, long offset, std::initializer_list<Byte> bytes) {
        auto body = good;
        std::size_t at = s.At(mark) + static_cast<std::size_t>(offset);
        for (Byte b : bytes) body[at++] = b;
        return body;
    };
    // The first packed record's number lies in its bytes 3 to 5, after the area's length.
    const Byte top = good[s.At("contacts") + 3 + 5] & 0xF0;
    // Each number lies just outside its range. InfoCode counts from 1, EncInfo from 0. Channel
    // 4002 is 0x0FA2, stored as A2 0F. Packed contacts count from 1, so 160001 = 0x27101 gives 01
    // 71 and a low nibble of 2. Friends count from 0, so 160000 = 0x27100 is already one too many.
    const std::vector<std::pair<const char*, std::vector<Byte>>> cases = {
        {"InfoCode 0", patched("InfoCode", 1, {0})},
        {"InfoCode 17", patched("InfoCode", 1, {17})},
        {"EncInfo 16", patched("EncInfo", 1, {16})},
        {"channel 4002", patched("channels", 2, {0xA2, 0x0F})},
        {"zone of 251 members", patched("zone CHs", 0, {251})},
        {"packed number 160001", patched("contacts", 3 + 3, {0x01, 0x71, static_cast<Byte>(top | 0x02)})},
        {"packed number 0", patched("contacts", 3 + 3, {0, 0, top})},
        {"friend 160000", patched("friends", 0, {0x00, 0x71, 0x02})},
        {"one byte short", std::vector<Byte>(good.begin(), good.end() - 1)},
        {"one byte long", [&] {
             // A surplus byte fails as well: the body must end where its last section ends.
             auto body = good;
             body.push_back(0);
             return body;
         }()},
    };
    // A copy taken before the first case serves all of them, so a change left behind by any failed
    // open also shows in the cases after it.
    const auto before = NewDataSet(w.cfg.work);
    const Integer band = w.cfg.BandCode;
    for (const auto& [fault, body] : cases) {
        SCOPED_TRACE(fault);
        // Without clearing, messages of earlier cases would add up and the check for exactly one
        // message would fail from the second case on.
        w.notifier.clear();
        EXPECT_FALSE(w.Open(w.Write(body, 1243)));
        EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{"Get_FileData_Ver_Error"});
        EXPECT_TRUE(w.cfg.work == *before);
        EXPECT_TRUE(w.cfg.file == *before);
        EXPECT_EQ(w.cfg.BandCode, band);
        EXPECT_FALSE(IsCurDataChanged(w.cfg));
    }
}

TEST(LPQT7Body, ABodyCutAnywhereFails) {
    LPQT7World w;
    const auto body = w.Body(RichLPQT7(13), 1243);
    // The step is a little over a 29th of the body, giving at most 29 cuts spread over its whole
    // length. The first is the empty body, and `cut < body.size()` keeps the complete one out.
    for (std::size_t cut = 0; cut < body.size(); cut += body.size() / 29 + 1) {
        const auto read = ReadLPQT7Body(std::span(body).first(cut), 1243, w.cfg, w.ansi);
        EXPECT_TRUE(read->failed) << cut;
    }
}

}  // namespace
}  // namespace k230r
