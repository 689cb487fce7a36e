/*
 * Packs contacts and talk groups into a byte stream and checks the bytes, the lengths, the
 * refusals and what unpacking gives back. Texts are NUL-ended 7-bit codes laid end to end, with a
 * byte and a bit position carried from one text to the next. A record is a six-byte header and six
 * texts, rounded up to a whole byte, and one spare byte ends the stream. The pack calls return the
 * refused place, so false means success; the unpack calls return true on success.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "body_fixture.h"

namespace k230r {
namespace {

using Bytes = std::vector<Byte>;

ContactData Contact(Long code, Integer callType, Integer ring, std::u16string_view name = u"") {
    ContactData c{};
    c.Valid = 1;
    c.Code = code;
    c.Call_Type = callType;
    c.Ring = ring;
    SetFixedText(c.Name, name);
    return c;
}

TEST(PackedTexts, BitLayoutOfTheWorkedExample) {
    Bytes out(8, 0);
    std::size_t p = 0;
    int b = 0;
    // "A" fills bits 0 to 6 of byte 0. "B" (0x42) puts its low bit, 0, into bit 7 and the rest,
    // 0x21, into byte 1. The NUL takes two bits of byte 1 and five of byte 2, so the 21 bits end
    // at byte 2, bit 5.
    Set_7Bit_Str(out, p, b, u"AB");
    EXPECT_EQ(testing::HexBytes(std::span<const Byte>(out.data(), 3)), "41 21 00");
    EXPECT_EQ(p, 2u);
    EXPECT_EQ(b, 5);

    const Bytes in = {0x41, 0x21, 0x00};
    std::u16string text;
    p = 0;
    b = 0;
    ASSERT_TRUE(Get_7Bit_Str(in, p, b, text));
    // The terminator comes back as part of the text, so users of the reader must take one off the
    // length.
    EXPECT_EQ(text, std::u16string(u"AB\0", 3));
    EXPECT_EQ(p, 2u);
    EXPECT_EQ(b, 5);

    // A text whose terminator would need a byte that is not there.
    p = 0;
    b = 0;
    EXPECT_FALSE(Get_7Bit_Str(std::span<const Byte>(in.data(), 2), p, b, text));
}

TEST(PackedContacts, OneRecordStreamAndSizes) {
    struct Case {
        const char* what;
        std::vector<ContactData> used;  // in slots 0, 1, ...
        const char* stream;             // nullptr: only the length is checked
        std::size_t length;
    };
    ContactData full = Contact(5, 0, 0);
    // Four texts of 16 characters, one of 15 and one of 8 make 87, and six NULs make 93 codes.
    // That is 651 bits, or 82 bytes rounded up, and 88 with the header.
    for (auto* t : {&full.Name, &full.Prov, &full.Country, &full.Remarks}) SetFixedText(*t, u"ABCDEFGHIJKLMNOP");
    SetFixedText(full.City, u"ABCDEFGHIJKLMNO");
    SetFixedText(full.CallSign, u"ABCDEFGH");
    // The code 0x123456 goes out low byte first. Six empty texts are six NULs, 42 bits in 6 bytes,
    // hence 12 with the header; an "A" makes it 49 bits in 7 bytes, hence 13.
    const std::vector<Case> cases = {
        {"no used entry", {}, "00", 1},
        {"empty texts: 12 bytes and the spare byte", {Contact(0x123456, 1, 2)},
         "56 34 12 01 00 90 00 00 00 00 00 00 00", 13},
        {"every text full: 88 bytes", {full}, nullptr, 89},
        {"two records, each from a whole byte", {Contact(1, 1, 0, u"A"), Contact(2, 1, 0)}, nullptr, 13 + 12 + 1},
    };
    auto data = k230r::NewDataSet();
    for (const auto& c : cases) {
        // The cases share one data set, so records of the case before must be emptied out of the
        // slots first.
        std::fill_n(data->TalkGroupList.begin(), 4, ContactData{});
        for (std::size_t i = 0; i < c.used.size(); ++i) data->TalkGroupList[i] = c.used[i];
        ContactStream stream;
        ASSERT_FALSE(PackContacts(*data, stream)) << c.what;
        EXPECT_EQ(static_cast<std::size_t>(stream.ContactStreamLength), c.length) << c.what;
        EXPECT_EQ(stream.bytes.size(), c.length) << c.what;
        if (c.stream != nullptr) EXPECT_EQ(testing::HexBytes(stream.bytes), c.stream) << c.what;
    }
}

TEST(PackedContacts, ExtremeValuesSurvive) {
    auto data = k230r::NewDataSet();
    auto& table = data->DigitalContactList;
    table[0] = Contact(16777215, 3, 3, u"~~~~~~~~~~~~~~~~");
    table[kDigitalContacts - 1] = Contact(0, 2, 2, u" lead");
    SetFixedText(table[0].Remarks, u"\x01\x7E");
    table[5] = Contact(7, 0, 0);
    table[5].Name.assign(u"caf\u00E9 \u4E2D!  ");  // blank padding is not stored
    ContactStream stream;
    ASSERT_FALSE(PackContactList(*data, stream));

    std::vector<ContactData> r(4);
    ScriptedNotifier notifier;
    ASSERT_TRUE(UnpackContactRecords(stream, 3, r, notifier));
    EXPECT_TRUE(notifier.shown().empty());
    EXPECT_EQ(r[0].Code, 16777215);
    EXPECT_EQ(r[0].Call_Type, 3);
    EXPECT_EQ(r[0].Ring, 3);
    // The ID is the slot number plus one. It has to travel in the record, as the unpack call is
    // given no source table: slot 5 comes back as 6 although it lands in r[1].
    EXPECT_EQ(r[0].ID, 1);
    EXPECT_EQ(TrimFixedString(r[0].Name), u"~~~~~~~~~~~~~~~~");
    EXPECT_EQ(TrimFixedString(r[0].Remarks), u"\x01\x7E");
    // Unpacking is dense: the contact of slot 5 is the second record.
    EXPECT_EQ(TrimFixedString(r[1].Name), u"cafe ?!");
    EXPECT_EQ(r[1].ID, 6);
    EXPECT_EQ(r[2].ID, kDigitalContacts);
    EXPECT_EQ(r[2].Call_Type, 2);
    EXPECT_EQ(r[2].Ring, 2);
    EXPECT_EQ(TrimFixedString(r[2].Name), u" lead");
    EXPECT_EQ(r[2].Valid, 1);
    EXPECT_EQ(r[2].MyFriend, 0);
}

// A packed text keeps 7-bit characters: a text with others is stored as its nearest plain
// letters, cut to its field, "?" for a character that has none, and noted with what is kept. A
// stream written before that, with "?" for every such character, reads as it was written.
TEST(PackedContacts, TextsKeepTheirNearestPlainLetters) {
    struct Case {
        std::u16string name, city;
        std::u16string nameRead, cityRead;
        bool lost;
    };
    // "Große Straße 12" grows to 17 characters when each "ß" becomes "ss", so the 16-character
    // Name loses its final "2". "½" becomes " 1/2" with its own blank, which gives two blanks
    // after the "C".
    const Case cases[] = {
        {u"Relay-7", u"Bonn", u"Relay-7", u"Bonn", false},
        {u"München", u"Kraków", u"Munchen", u"Krakow", true},
        {u"Zoë", u"São Paulo", u"Zoe", u"Sao Paulo", true},
        {u"Große Straße 12", u"Świętochłowice", u"Grosse Strasse 1", u"Swietochlowice", true},
        {u"Иван", u"北京 Relay", u"????", u"?? Relay", true},
        {u"25°C ½", u"", u"25?C  1/2", u"", true},
        {u"M?nchen", u"", u"M?nchen", u"", false},  // as such a file was written before
    };
    auto data = NewDataSet();
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.name));
        data->DigitalContactList[7] = Contact(2620001, 0, 0, c.name);
        SetFixedText(data->DigitalContactList[7].City, std::u16string_view(c.city));
        ContactStream stream;
        std::vector<LostText> lost;
        ASSERT_FALSE(PackContactList(*data, stream, nullptr, &lost));

        std::vector<ContactData> back(1);
        ScriptedNotifier notifier;
        ASSERT_TRUE(UnpackContactRecords(stream, 1, back, notifier));
        EXPECT_EQ(TrimFixedString(back[0].Name), c.nameRead);
        EXPECT_EQ(TrimFixedString(back[0].City), c.cityRead);
        std::vector<LostText> expected;
        if (c.name != c.nameRead) expected.push_back({{"Contacts", 7, "Name"}, c.name, c.nameRead});
        if (c.city != c.cityRead) expected.push_back({{"Contacts", 7, "City"}, c.city, c.cityRead});
        EXPECT_EQ(lost, expected);
        EXPECT_EQ(!lost.empty(), c.lost);
    }
}

TEST(PackedContacts, ValuesARecordCannotHoldAreRefused) {
    struct Case {
        ContactData contact;
        const char* field;
    };
    for (const Case& c : {Case{Contact(16777216, 0, 0), "Code"}, Case{Contact(-1, 0, 0), "Code"},
                          Case{Contact(1, 4, 0), "Call_Type"}, Case{Contact(1, 0, -1), "Ring"}}) {
        std::vector<ContactData> table(10);
        table[0] = Contact(1, 1, 0);
        table[9] = c.contact;
        // The byte already present and the good record in slot 0 would both show a refused pack
        // that clears its output or leaves part of it behind.
        Bytes out = {7};
        const auto refused = PackContactRecords(table, "Talk groups", out, 1000);
        ASSERT_TRUE(refused) << c.field;
        // The place names the table slot, 9, and not the position among the used entries, which
        // would be 1.
        EXPECT_EQ(*refused, (BodyPlace{"Talk groups", 9, c.field}));
        EXPECT_EQ(out, Bytes{7}) << "a refused pack adds nothing";
    }
    // The stream limit counts the spare byte.
    const std::vector<ContactData> one = {Contact(1, 1, 0)};
    Bytes out;
    EXPECT_FALSE(PackContactRecords(one, "Talk groups", out, 13));
    // The accepted pack left its bytes in out, and they would fail the emptiness check below.
    out.clear();
    EXPECT_EQ(PackContactRecords(one, "Talk groups", out, 12), (BodyPlace{"Talk groups", 0, "packed size"}));
    EXPECT_TRUE(out.empty());
}

// Discards the display calls, so that the steps counted by TwoLevelProgress can be tested without
// a window.
class SilentProgressView : public ProgressView {
public:
    void ShowProgress(std::string_view) override {}
    void SetBar(int, int) override {}
    void CloseProgress() override {}
};

// A record's texts are read eight codes at a time away from the stream's end and one at a time near
// it: at every cut of the stream, a record read ends where the one-code reader of single texts
// ends, with the same texts (as many characters of a longer one as its field holds), and fails
// where it fails.
TEST(PackedContacts, EveryCutReadsAsTheOneCodeReaderReads) {
    const std::u16string letters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghij";
    Bytes whole(400, 0);
    std::size_t p = 6;  // after the record's header
    int b = 0;
    // The record's six texts, then two that follow it in the stream.
    for (std::size_t length : {9, 40, 0, 17, 8, 1, 3, 15}) Set_7Bit_Str(whole, p, b, letters.substr(0, length));
    whole.resize(p + (b > 0 ? 1 : 0));
    // The record's six texts are 75 characters and 6 NULs, 567 bits in 71 bytes, so it ends at
    // byte 77. Shorter cuts must fail in both readers; longer ones, up to 95 bytes, move the
    // stream's end away from the record.
    for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
        const Bytes in(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));  // nothing past the cut to read
        std::size_t q = 6;
        int bit = 0;
        std::vector<std::u16string> texts(6);
        bool ok = cut >= 6;
        for (std::u16string& text : texts) ok = ok && Get_7Bit_Str(in, q, bit, text);
        // A record takes whole bytes, so a started byte counts as read: q stands at 76 with bit 7
        // and becomes 77.
        if (ok && bit > 0) ++q;
        ContactData contact{};
        std::size_t at = 0;
        ASSERT_EQ(GetContacts_Compression(in, at, contact), ok) << "cut " << cut;
        if (!ok) continue;
        EXPECT_EQ(at, q) << "cut " << cut;
        const std::u16string_view fields[] = {contact.Name.view(), contact.City.view(),    contact.CallSign.view(),
                                              contact.Prov.view(), contact.Country.view(), contact.Remarks.view()};
        for (std::size_t f = 0; f < 6; ++f) {
            // City was written with 40 characters but its field has 15, so 15 are compared. What
            // follows a shorter text in its field is not checked.
            const std::size_t kept = std::min(texts[f].size() - 1, fields[f].size());  // without its NUL
            EXPECT_EQ(fields[f].substr(0, kept), std::u16string_view(texts[f]).substr(0, kept)) << "cut " << cut << ", text " << f;
        }
    }
}

TEST(PackedContacts, CountBasedUnpackStopsAtACutRecord) {
    auto data = k230r::NewDataSet();
    for (int i = 0; i < 5; ++i) data->TalkGroupList[i] = Contact(100 + i, 1, 0, u"Group");
    ContactStream stream;
    ASSERT_FALSE(PackContacts(*data, stream));
    // "Group" and five empty texts are 11 codes, 77 bits in 10 bytes, which makes 16 with the
    // header.
    ASSERT_EQ(stream.ContactStreamLength, 5 * 16 + 1);
    const std::int32_t record = (stream.ContactStreamLength - 1) / 5;
    struct Case {
        const char* what;
        std::int32_t length;
        int loaded;
    };
    // Five records are asked for in each case. A length of 35 holds two records and 3 bytes of the
    // third; at 80 the fifth is complete, but no byte follows it and it counts as cut.
    for (const Case& c : {Case{"whole stream", stream.ContactStreamLength, 5},
                          Case{"cut inside record 2", 2 * record + 3, 2},
                          Case{"no spare byte: the last record is lost", 5 * record, 4},
                          Case{"empty", 0, 0}}) {
        // The byte vector keeps its full size, so the reader has to go by ContactStreamLength to
        // notice the cut.
        ContactStream cut = stream;
        cut.ContactStreamLength = c.length;
        std::vector<ContactData> back(6);
        // Entries start as used, so a 0 afterwards proves that the unpack cleared those it could
        // not load.
        for (auto& t : back) t.Valid = 1;
        ScriptedNotifier notifier;
        SilentProgressView view;
        NullEventPump pump;
        TwoLevelProgress progress(view, pump);
        progress.Add_Show_Progress_Stage(10);
        progress.StartShow_Progress("Contacts");
        // A cut stream is still a success; the loss shows in the cleared entries and in the
        // notice.
        ASSERT_TRUE(UnpackContactRecords(cut, 5, back, notifier, &progress)) << c.what;
        EXPECT_EQ(progress.StepIndex, c.loaded) << c.what << ": one step per record";
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(back[i].Valid, i < c.loaded ? 1 : 0) << c.what << " entry " << i;
            if (i < c.loaded) EXPECT_EQ(back[i].Code, 100 + i) << c.what;
        }
        EXPECT_EQ(back[5].Valid, 1) << "entries past the count stay";
        const std::vector<std::string> message = c.loaded < 5 ? std::vector<std::string>{kContactStreamCutText}
                                                               : std::vector<std::string>{};
        EXPECT_EQ(notifier.texts(), message) << c.what;
    }
    // Asking for more records than the table has entries is a failure, unlike a cut stream.
    std::vector<ContactData> small(4);
    ScriptedNotifier notifier;
    EXPECT_FALSE(UnpackContactRecords(stream, 5, small, notifier));
}

}  // namespace
}  // namespace k230r
