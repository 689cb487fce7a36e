// The K215AX data-file body: rich bodies of every version tag read to their last byte, the fields
// each version added, packed areas, and the bytes that make no body.
#include <gtest/gtest.h>

#include <functional>

#include "siblings/k215ax/body.h"
#include "siblings/support/k215ax_world.h"

namespace k230r {
namespace {

using testing::K215AXContent;
using testing::K215AXWorld;
using testing::ReadK215AXBody;
using testing::RichK215AX;

// Writes the same kind of filled tables under each tag from 1231 to 1244 and compares what is read
// with what that version can carry, so a field missing from an old version is expected at its
// fixed value and not at the one written.
TEST(K215AXBody, EveryVersionTagReadsARichBodyToItsLastByteAndItsTreeIntoTheSet) {
    K215AXWorld w;
    // The conversion writes into this copy, so the configuration's own data set is not its target.
    const auto staging = NewDataSet(w.cfg.file);
    for (int version = 1231; version <= 1244; ++version) {
        SCOPED_TRACE(version);
        auto content = RichK215AX(static_cast<std::uint32_t>(version));
        // From the version that has the flag, talk groups come packed and field by field.
        content.t->PackedTalkGroups = static_cast<Integer>(version % 2);
        const auto read = ReadK215AXBody(w.Body(content, version), version, w.cfg, w.ansi);
        // An ASSERT, because the tables of a failed read are not worth comparing.
        ASSERT_FALSE(read->failed);
        EXPECT_TRUE(read->whole);
        EXPECT_TRUE(read->notes.empty());
        const auto expected = testing::ExpectedK215AX(content, version, w.cfg);
        // The helper returns a text that is empty when the tables are equal, so a failure prints
        // the difference it found.
        EXPECT_EQ(testing::K215AXDifference(read->import.tables(), *expected), "");
        // The tree of the oldest and of the newest version reads into a data set.
        if (version != 1231 && version != 1244) continue;
        ImportNotes notes;
        EXPECT_TRUE(ConvertSiblingTables(read->import, w.cfg, *staging, notes, w.services));
        EXPECT_TRUE(w.notifier.shown().empty());
    }
}

// A field that a version added: read from that version on, its fixed value before it.
struct Gate {
    const char* field;
    int since;
    std::function<void(K215AXTables&)> set;  // a value the fixed one is not
    // A double holds all that the gates compare: small integers, frequencies such as 145.5 and,
    // for the tones, a text length.
    std::function<double(const K215AXTables&)> get;
    // What the reader must supply when the version has no such field.
    double absent;
};

// Each gate is read twice from the same content, once under the version just before the field came
// and once under the version that brought it. CallSignRedDis, for example, is set to 7 and must
// come back as 0 from 1231 and as 7 from 1232.
TEST(K215AXBody, EachFieldArrivesFromTheVersionThatBroughtItAndHasItsFixedValueBefore) {
    K215AXWorld w;
    // Distinct receive limits: files before V1238 take part 1's, then part 0's.
    const auto low = w.cfg.RxFreqLow, high = w.cfg.RxFreqHigh;
    // Part 0 is 400 to 480 and part 1 is 136 to 174. The four repeater limits of an old file start
    // with part 1's low, 136, and end with part 0's high, 480, which are the fixed values of the
    // two AutoRepFreq gates. Equal limits in both parts would not show the order.
    w.cfg.RxFreqLow = {400.0, 136.0, 0.0};
    w.cfg.RxFreqHigh = {480.0, 174.0, 0.0};
    // The reference return type has to be written out. Without it the lambda would return a copy,
    // and the setters would change that copy instead of the tables.
    const auto opt = [](K215AXTables& t) -> K215AX_OptionalSettingsData& { return t.RadioSettings.Optional; };
    const auto copt = [](const K215AXTables& t) -> const K215AX_OptionalSettingsData& { return t.RadioSettings.Optional; };
    // Most fixed values are 0, but not all: MeasurePeriod falls back to 5 and the packing flag to
    // 1, which is why that gate sets 0. The tone gate compares lengths, seven characters written
    // and six left before 1235. Gates on a channel replace the whole entry first, so the field is
    // set on a fresh one.
    const std::vector<Gate> gates = {
        {"CallSignRedDis", 1232, [&](auto& t) { opt(t).CallSignRedDis = 7; }, [&](auto& t) { return copt(t).CallSignRedDis; }, 0},
        {"MeasurePeriod", 1233, [&](auto& t) { opt(t).MeasurePeriod = 9; }, [&](auto& t) { return copt(t).MeasurePeriod; }, 5},
        {"MenuDisWorkContact", 1234, [&](auto& t) { opt(t).MenuDisWorkContact = 7; },
         [&](auto& t) { return copt(t).MenuDisWorkContact; }, 0},
        {"KeyVoiceSet", 1235, [&](auto& t) { opt(t).KeyVoiceSet = 7; }, [&](auto& t) { return copt(t).KeyVoiceSet; }, 0},
        {"TxLastCallDis", 1235, [&](auto& t) { opt(t).TxLastCallDis = 7; }, [&](auto& t) { return copt(t).TxLastCallDis; }, 0},
        {"link_measure", 1235, [](auto& t) { t.ChannelList[3] = {4, 1}; t.ChannelList[3].link_measure = 7; },
         [](auto& t) { return t.ChannelList[3].link_measure; }, 0},
        {"UncodeTones2 (7th tone)", 1235, [](auto& t) { SetFixedText(t.RadioSettings.FiveTone.UncodeTones2, "1234567"); },
         [](auto& t) { return TrimFixedView(t.RadioSettings.FiveTone.UncodeTones2).size(); }, 6},
        {"ForcedLock", 1236, [&](auto& t) { opt(t).ForcedLock = 7; }, [&](auto& t) { return copt(t).ForcedLock; }, 0},
        {"SmsFormat", 1236, [&](auto& t) { opt(t).SmsFormat = 7; }, [&](auto& t) { return copt(t).SmsFormat; }, 0},
        {"simplex", 1237, [](auto& t) { t.ChannelList[3] = {4, 1}; t.ChannelList[3].simplex = 7; },
         [](auto& t) { return t.ChannelList[3].simplex; }, 0},
        {"AutoRepFreq 0", 1238, [](auto& t) { t.AutoRepeaterRangeList[0] = 145.5; },
         [](auto& t) { return t.AutoRepeaterRangeList[0]; }, 136.0},
        {"AutoRepFreq 3", 1238, [](auto& t) { t.AutoRepeaterRangeList[3] = 445.5; },
         [](auto& t) { return t.AutoRepeaterRangeList[3]; }, 480.0},
        {"AutoRepeaterB", 1239, [&](auto& t) { opt(t).AutoRepeaterB = 7; }, [&](auto& t) { return copt(t).AutoRepeaterB; }, 0},
        {"BookOwnId", 1240, [&](auto& t) { opt(t).BookOwnId = 7; }, [&](auto& t) { return copt(t).BookOwnId; }, 0},
        {"DigiAprsUpNum", 1241, [](auto& t) { t.ChannelList[3] = {4, 1}; t.ChannelList[3].DigiAprsUpNum = 7; },
         [](auto& t) { return t.ChannelList[3].DigiAprsUpNum; }, 0},
        {"LatiDegree", 1241, [](auto& t) { t.AprsSettings.LatiDegree = 7; }, [](auto& t) { return t.AprsSettings.LatiDegree; }, 23},
        {"LongtiDegree", 1241, [](auto& t) { t.AprsSettings.LongtiDegree = 7; },
         [](auto& t) { return t.AprsSettings.LongtiDegree; }, 113},
        {"DigiUpId", 1241, [](auto& t) { t.AprsSettings.DigiUpId = 7; }, [](auto& t) { return t.AprsSettings.DigiUpId; }, 1},
        {"DigiUpChan7", 1241, [](auto& t) { t.AprsSettings.DigiUpChan[7] = 7; },
         [](auto& t) { return t.AprsSettings.DigiUpChan[7]; }, 4002},
        {"AprsTxPower", 1241, [](auto& t) { t.AprsSettings.AprsTxPower = 7; },
         [](auto& t) { return t.AprsSettings.AprsTxPower; }, 0},
        {"StartCurChan2", 1241, [](auto& t) { t.OptionalSettingsEx.StartCurChan2 = 7; },
         [](auto& t) { return t.OptionalSettingsEx.StartCurChan2; }, 0},
        {"packing flag", 1242, [](auto& t) { t.PackedTalkGroups = 0; }, [](auto& t) { return t.PackedTalkGroups; }, 1},
        {"LastHeardChanSet", 1243, [](auto& t) { t.OptionalSettingsEx.LastHeardChanSet = 7; },
         [](auto& t) { return t.OptionalSettingsEx.LastHeardChanSet; }, 0},
        {"rec_only", 1244, [](auto& t) { t.ChannelList[3] = {4, 1}; t.ChannelList[3].rec_only = 7; },
         [](auto& t) { return t.ChannelList[3].rec_only; }, 0},
    };
    for (const auto& gate : gates) {
        SCOPED_TRACE(gate.field);
        auto content = RichK215AX(static_cast<std::uint32_t>(gate.since));
        gate.set(*content.t);
        // Taken through the gate's own getter, since it may be derived from what was set: the
        // seven-character tone text gives 7.
        const double present = gate.get(*content.t);
        // If the value written were equal to the fixed one, the two versions could not be told
        // apart.
        ASSERT_NE(present, gate.absent);
        for (const int version : {gate.since - 1, gate.since}) {
            const auto read = ReadK215AXBody(w.Body(content, version), version, w.cfg, w.ansi);
            ASSERT_FALSE(read->failed) << version;
            EXPECT_TRUE(read->whole) << version;
            EXPECT_EQ(gate.get(read->import.tables()), version < gate.since ? gate.absent : present) << version;
        }
    }
    w.cfg.RxFreqLow = low;
    w.cfg.RxFreqHigh = high;
}

// The entry with the empty number is followed by a normal one on purpose. Were the empty number
// read with a wrong length, the name after it and the whole second entry would shift and no longer
// match.
TEST(K215AXBody, AnEmptyNumberIsItsOneZeroByteAndTheNextEntryFollows) {
    K215AXWorld w;
    auto content = RichK215AX(5);
    auto& book = content.t->AddressBookList;
    book[0] = {1, 1};
    SetFixedText(book[0].CallID, "");
    SetFixedText(book[0].CBName, "Empty number");
    book[1] = {2, 1};
    SetFixedText(book[1].CallID, "12345");
    // Num goes with the text and is 5 for "12345"; the entry with the empty number leaves it at 0.
    book[1].Num = 5;
    SetFixedText(book[1].CBName, "Next");
    const auto read = ReadK215AXBody(w.Body(content, 1244), 1244, w.cfg, w.ansi);
    // A wrong length anywhere would also leave the end of the body in the wrong place, so this is
    // checked before the two entries.
    ASSERT_TRUE(read->whole);
    const auto& got = read->import.tables().AddressBookList;
    EXPECT_EQ(got[0], book[0]);
    EXPECT_EQ(got[1], book[1]);
    EXPECT_TRUE(w.notifier.shown().empty());
}

// ---- Packed areas -------------------------------------------------------------------------------

ContactData PackedGroup(Long number, const char* name) {
    ContactData c{};
    c.ID = number;
    c.Valid = 1;
    c.Call_Type = 1;
    // Kept apart from the ID, so that 3 goes with 9003 and a mix-up of the two would show.
    c.Code = 9000 + number;
    SetFixedText(c.Name, name);
    return c;
}

// Appends the records one after another to a single vector and adds no closing byte; the tests
// decide what follows the last record.
std::vector<Byte> PackedRecords(std::initializer_list<ContactData> contacts) {
    std::vector<Byte> bytes;
    for (const auto& c : contacts) SetContacts_Compression(bytes, c, c.ID);
    return bytes;
}

// The same two records are put into areas of three lengths. A last record that ends exactly at the
// area's end is still kept; one cut by a byte is dropped and noted, while the record before it
// stays.
TEST(K215AXBody, APackedAreaKeepsEveryRecordWhollyInsideIt) {
    const auto records = PackedRecords({PackedGroup(3, "Three"), PackedGroup(8, "Eight")});
    struct Case {
        const char* area;
        long extra;  // bytes after the records: 1 the closing byte, 0 none, -1 the last byte cut
        bool eightKept;
        bool noted;
    };
    for (const Case& c : {Case{"closing byte after the records", 1, true, false},
                          Case{"the last record on the closing byte", 0, true, false},
                          Case{"the last record running past the area", -1, false, true}}) {
        SCOPED_TRACE(c.area);
        std::vector<Byte> area = records;
        // With n bytes of records the area gets n + 1, n or n - 1 bytes, a longer one being filled
        // with zero. The sum is made in signed numbers because extra can be -1.
        area.resize(static_cast<std::size_t>(static_cast<long>(records.size()) + c.extra), 0);
        auto t = testing::ResetK215AX();
        ImportNotes notes;
        ReadPackedTalkGroups(area, *t, notes);
        // A group goes to the slot one below its number: 3 is at index 2 and 8 at index 7.
        EXPECT_EQ(FixedTextUtf8(t->TalkGroupList[2].Name), "Three");
        EXPECT_EQ(t->TalkGroupList[2].Valid, 1);
        EXPECT_EQ(t->TalkGroupList[7].Valid, c.eightKept ? 1 : 0);
        EXPECT_EQ(notes.SkippedSections(), c.noted ? std::vector<std::string>{"Contacts"} : std::vector<std::string>{});
    }
    // An area without bytes and one with only the closing byte both mean no talk groups, which is
    // no reason for a note.
    for (const std::vector<Byte>& empty : {std::vector<Byte>{}, std::vector<Byte>{0}}) {
        auto t = testing::ResetK215AX();
        ImportNotes notes;
        ReadPackedTalkGroups(empty, *t, notes);
        EXPECT_EQ(t->TalkGroupList[0].Valid, 0);
        EXPECT_TRUE(notes.empty());
    }
}

TEST(K215AXBody, TheReadGoesOnAfterAPackedAreaWhereverItsDecodingStopped) {
    K215AXWorld w;
    auto content = RichK215AX(9);
    content.t->PackedTalkGroups = 1;
    // The builder remembers where each named section begins, and that is how the length of the
    // talk group area is found again below.
    testing::StreamBuilder s(w.ansi);
    testing::WriteK215AXBody(s, content, 1244);
    // Two bytes more in the talk groups' area than its records and closing byte: no record fits
    // there, and the next section follows the area.
    auto body = s.bytes();
    const std::size_t lengthAt = s.At("talk groups");
    // The area's length takes three bytes, low byte first; bytes 10 02 00, for example, give 528.
    // The addition and the shifts bind tighter than the bitwise or, so no parentheses are needed.
    const std::size_t p = body[lengthAt] | body[lengthAt + 1] << 8 | body[lengthAt + 2] << 16;
    // Only the two low bytes are written back, so the length must be small enough that adding 2
    // does not carry into the third.
    body[lengthAt] = static_cast<Byte>((p + 2) & 0xFF);
    body[lengthAt + 1] = static_cast<Byte>(((p + 2) >> 8) & 0xFF);
    // The two zero bytes go in at the old end of the area, which is p bytes after its three length
    // bytes. The stored length has already grown by 2, so the section after the area is still
    // found at its right place.
    body.insert(body.begin() + static_cast<std::ptrdiff_t>(lengthAt + 3 + p), {0, 0});
    const auto read = ReadK215AXBody(body, 1244, w.cfg, w.ansi);
    ASSERT_FALSE(read->failed);
    EXPECT_TRUE(read->whole);
    // The two bytes left over cost a note, but not the read: the body is still whole and all
    // tables, the talk groups included, match.
    EXPECT_EQ(read->notes.SkippedSections(), std::vector<std::string>{"Contacts"});
    EXPECT_EQ(testing::K215AXDifference(read->import.tables(), *testing::ExpectedK215AX(content, 1244, w.cfg)), "");
}

// ---- Bytes that make no body --------------------------------------------------------------------

TEST(K215AXBody, BytesThatMakeNoBodyFailTheOpenWithOneMessageAndChangeNothing) {
    K215AXWorld w;
    auto content = RichK215AX(11);
    content.t->PackedTalkGroups = 1;
    testing::StreamBuilder s(w.ansi);
    testing::WriteK215AXBody(s, content, 1244);
    const std::vector<Byte> good = s.bytes();
    // Overwrites bytes at a marked place in a copy of the good body, so the length stays the same
    // and only the patched value is wrong. Numbers go in low byte first: 4002 is 0x0FA2 and
    // becomes A2 0F, and 10001 is 0x2711 and becomes 11 27. The third byte of a packed number
    // keeps its upper half, which is not part of the number.
    const auto patched = [&](const char* mark, long offset, std::initializer_list<Byte> bytes) {
        auto body = good;
        std::size_t at = s.At(mark) + static_cast<std::size_t>(offset);
        for (Byte b : bytes) body[at++] = b;
        return body;
    };
    struct Case {
        const char* fault;
        std::vector<Byte> body;
    };
    // The first packed record's number lies in its bytes 3 to 5.
    const std::vector<Case> cases = {
        {"channel number 4002", patched("channels", 2, {0xA2, 0x0F})},
        {"zone CHs 251", patched("zone CHs", 0, {251})},
        {"scan list CHs 51", patched("scan CHs", 0, {51})},
        {"G_Count 65", patched("G_Count", 0, {65})},
        {"packed number 0", patched("packed area", 3, {0, 0, static_cast<Byte>(good[s.At("packed area") + 5] & 0xF0)})},
        {"packed number 10001",
         patched("packed area", 3, {0x11, 0x27, static_cast<Byte>(good[s.At("packed area") + 5] & 0xF0)})},
        {"one byte short", std::vector<Byte>(good.begin(), good.end() - 1)},
        {"one byte long", [&] {
             auto body = good;
             // A byte left over after the last section makes the body as wrong as a missing one.
             body.push_back(0);
             return body;
         }()},
    };
    // Taken once before the loop, so a change made by any case still shows in the later ones. The
    // working set and the file set are both compared with this one copy, so they must be equal at
    // the start.
    const auto before = NewDataSet(w.cfg.work);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // Cleared for each case, so that the list below holds this open's messages only.
        w.notifier.clear();
        // Goes through a written file and the normal open, not the body reader alone, because the
        // message and the untouched data are the open's part.
        EXPECT_FALSE(w.Open(w.Write(c.body, 1244)));
        EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{"Get_FileData_Ver_Error"});
        EXPECT_TRUE(w.cfg.work == *before);
        EXPECT_TRUE(w.cfg.file == *before);
        EXPECT_EQ(w.cfg.BandCode, 0);
    }
}

TEST(K215AXBody, ABodyCutAnywhereFails) {
    K215AXWorld w;
    const auto body = w.Body(RichK215AX(13), 1244);
    // Begins with an empty body and goes up in steps of 997 bytes, stopping short of the full
    // length, which would be read without failure. The step is prime, so the cuts do not keep
    // falling on the same place in records of a regular size.
    for (std::size_t cut = 0; cut < body.size(); cut += 997) {
        const auto read = ReadK215AXBody(std::span(body).first(cut), 1244, w.cfg, w.ansi);
        EXPECT_TRUE(read->failed) << cut;
    }
}

}  // namespace
}  // namespace k230r
