/*
 * Pins down the byte form in which records are stored: its sizes, its field offsets and the way
 * fixed texts turn into bytes. A record goes through ToFileForm into a byte vector and through
 * FromFileForm into a second record, and the tests compare the bytes, the returned record or both.
 * Where a text codec is given, writing and reading use the same one, since the bytes mean nothing
 * without it. Two further tests work below the record level, on a codec that reports lost text and
 * on a text block with its own pair of functions.
 */
#include <gtest/gtest.h>

#include "core/model/record_io.h"
#include "core/model/records.h"
#include "support/random_records.h"

namespace k230r {
namespace {

// The file-form sizes that stored data files and record files rely on.
TEST(RecordFileForm, SizesMatchStoredFiles) {
    struct Case {
        const char* record;
        std::size_t actual;
        std::size_t expected;
    };
    // The expected sizes are plain numbers, not derived from the structs, so a changed record
    // length fails here even when the writer and the reader still agree with each other. The alert
    // tone row covers a whole table: 25 records of 8 bytes give 200.
    const Case cases[] = {
        {"ChannelData", FileFormSize<ChannelData>, 142},
        {"RadioIDData", FileFormSize<RadioIDData>, 37},
        {"ZoneData", FileFormSize<ZoneData>, 612},
        {"ScanListData", FileFormSize<ScanListData>, 298},
        {"AddressBookData", FileFormSize<AddressBookData>, 52},
        {"ContactData", FileFormSize<ContactData>, 172},
        {"SmsData", FileFormSize<SmsData>, 306},
        {"FMChannelData", FileFormSize<FMChannelData>, 30},
        {"RxGroupListData", FileFormSize<RxGroupListData>, 297},
        {"TwoToneDecodeData", FileFormSize<TwoToneDecodeData>, 53},
        {"Legacy44Data", FileFormSize<Legacy44Data>, 44},
        {"Legacy52Data", FileFormSize<Legacy52Data>, 46},
        {"EncryptionCodeData", FileFormSize<EncryptionCodeData>, 8},
        {"OptionalSettingsExData", FileFormSize<OptionalSettingsExData>, 150},
        {"FiveToneSettingsData", FileFormSize<FiveToneSettingsData>, 8192},
        {"DtmfSettingsData", FileFormSize<DtmfSettingsData>, 399},
        {"TwoToneSettingsData", FileFormSize<TwoToneSettingsData>, 1096},
        {"OptionalSettingsData", FileFormSize<OptionalSettingsData>, 239},
        {"AlarmSettingsData", FileFormSize<AlarmSettingsData>, 1212},
        {"OneKeySettingsData", FileFormSize<OneKeySettingsData>, 1492},
        {"RadioSettingsData", FileFormSize<RadioSettingsData>, 12644},
        {"alert tone table", 25 * FileFormSize<AlertToneData>, 200},
    };
    // EXPECT lets the loop go on after a mismatch, so one run names each record whose size is off.
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.record;
}

// Offsets are looked up by field name and count bytes in the file form. They fit the sizes above:
// Name starts at 92 and takes 16 bytes, so Radio_Call_ID follows at 108, and ex_emg_kind at 141 is
// the last of the 142 bytes. The numbers are signed because an unknown name gives -1.
TEST(RecordFileForm, FieldOffsets) {
    struct Case {
        const char* field;
        long actual;
        long expected;
    };
    const Case cases[] = {
        {"ChannelData.Name", FileFormOffset<ChannelData>("Name"), 92},
        {"ChannelData.Define_CTCSS", FileFormOffset<ChannelData>("Define_CTCSS"), 48},
        {"ChannelData.ScanList", FileFormOffset<ChannelData>("ScanList"), 62},
        {"ChannelData.CC", FileFormOffset<ChannelData>("CC"), 74},
        {"ChannelData.Radio_Call_ID", FileFormOffset<ChannelData>("Radio_Call_ID"), 108},
        {"ChannelData.RX_Fre", FileFormOffset<ChannelData>("RX_Fre"), 4},
        {"ChannelData.ex_emg_kind", FileFormOffset<ChannelData>("ex_emg_kind"), 141},
        // The byte before the second power-on text, and the five record-file layout flags.
        {"OptionalSettingsData.ContactOutSetEn", FileFormOffset<OptionalSettingsData>("ContactOutSetEn"), 156},
        {"OptionalSettingsData.Reserve6", FileFormOffset<OptionalSettingsData>("Reserve6"), 234},
        {"OptionalSettingsData.Reserve10", FileFormOffset<OptionalSettingsData>("Reserve10"), 238},
        {"ContactData.MyFriend", FileFormOffset<ContactData>("MyFriend"), 108},
        {"no such field", FileFormOffset<ChannelData>("Nothing"), -1},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.field;
}

// Write-then-read of random records of every type gives the same record back.
template <class T>
class RecordRoundTrip : public ::testing::Test {};

using AllRecords = ::testing::Types<
    ChannelData, RadioIDData, ZoneData, AddressBookData, ContactData, SmsData, FMChannelData,
    AesKeyData, Arc4KeyData, EncryptionCodeData, GpsZoneData, OptionalSettingsData,
    OptionalSettingsExData, TalkerAliasSettingsData, AlertToneData, FiveToneSettingsData,
    DtmfSettingsData, TwoToneSettingsData, TwoToneDecodeData, ScanListData, RxGroupListData,
    AlarmSettingsData, OneKeySettingsData, RadioSettingsData, AprsSettingsData, RoamingChannelData,
    RoamingZoneData, Legacy44Data, Legacy52Data, EmbeddedInfoData, AprsInfoData, AprsInfoExData>;
TYPED_TEST_SUITE(RecordRoundTrip, AllRecords);

// Runs once for each type in AllRecords, so a new record type is covered by adding it to that
// list. Its type needs a RandomRecord, a file form and an operator== for this body to compile.
TYPED_TEST(RecordRoundTrip, WriteThenReadGivesTheRecordBack) {
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        const auto original = testing::RandomRecord<TypeParam>(seed);
        const auto bytes = ToFileForm(original);
        // A wrong length stops the test here, because reading back from such bytes would say
        // nothing useful.
        ASSERT_EQ(bytes.size(), FileFormSize<TypeParam>);
        // The target starts out value-initialised, so a field that the reader leaves out differs
        // from the random original unless that field happened to be zero too. Five seeds make such
        // a coincidence unlikely to hide a gap.
        TypeParam back{};
        ASSERT_TRUE(FromFileForm(back, bytes));
        EXPECT_TRUE(back == original) << "seed " << seed;
    }
}

// A failed read is not undone: fields that lie wholly before the end of the input are already
// stored, and later ones keep what they held. With 100 of 142 bytes, CC at offset 74 is read, the
// name at 92 to 107 is cut after 8 bytes, and Radio_Call_ID at 108 is never reached. A caller that
// needs all or nothing must read into a spare record.
TEST(RecordFileForm, ShortInputFailsAndKeepsTheRest) {
    const auto original = testing::RandomRecord<ChannelData>(7);
    auto bytes = ToFileForm(original);
    bytes.resize(100);  // up to and into the name
    ChannelData back{};
    // A value other than zero tells a field left alone from one that was cleared.
    back.Radio_Call_ID = -5;
    EXPECT_FALSE(FromFileForm(back, bytes));
    EXPECT_EQ(back.CC, original.CC);
    EXPECT_EQ(back.Radio_Call_ID, -5);
}

// An assigned text is stored with one NUL after it and blanks up to the end of the field, so "AB"
// fills 16 bytes as two letters, a NUL and 13 blanks. Stored files depend on this padding, not
// just on the readable part.
TEST(RecordFileForm, FixedTextBytes) {
    ChannelData c{};
    SetFixedText(c.Name, "AB");
    const auto bytes = ToFileForm(c);
    const std::uint8_t expected[16] = {'A', 'B', 0, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), bytes.begin() + 92));
    // A text that was never assigned writes zero bytes.
    const auto blank = ToFileForm(ChannelData{});
    // The name covers bytes 92 to 107. Blanks come from SetFixedText, not from the writer, so a
    // record that skipped it stays all zero here.
    for (int i = 92; i < 108; ++i) EXPECT_EQ(blank[i], 0) << i;
}

// The field holds 16 units in memory and 16 bytes in the file, and the two stop matching once a
// character takes two bytes. Here two characters give four bytes, so the digit lands on the sixth
// byte and the NUL on the seventh.
TEST(RecordFileForm, FixedTextsInTheSystemCodePage) {
    const CodePageConverter gbk(kCodePageSimplifiedChinese);
    const CodePageFileTextCodec codec(gbk);
    ChannelData c{};
    SetFixedText(c.Name, "\u4fe1\u9053 1");  // two characters of two bytes each, a blank, a digit
    const auto bytes = ToFileForm(c, codec);
    const std::uint8_t expected[8] = {0xD0, 0xC5, 0xB5, 0xC0, ' ', '1', 0, ' '};
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), bytes.begin() + 92));
    ChannelData back{};
    ASSERT_TRUE(FromFileForm(back, bytes, codec));
    EXPECT_EQ(FixedTextUtf8(back.Name), "\u4fe1\u9053 1");

    // Nine such characters do not fit 16 bytes: the cut keeps whole characters only.
    SetFixedText(c.Name, "\u4fe1\u4fe1\u4fe1\u4fe1\u4fe1\u4fe1\u4fe1\u4fe1\u4fe1");
    // Nine units fit the field in memory, so the loss happens during encoding: 18 bytes are needed
    // and 16 are there, which leaves eight whole characters.
    const auto cut = ToFileForm(c, codec);
    // Offset 107 is the last byte of the name, and 0xC5 is the second half of a character. The
    // text fills the field with no NUL, and the reader must stop at the field's end.
    EXPECT_EQ(cut[92 + 15], 0xC5);
    ASSERT_TRUE(FromFileForm(back, cut, codec));
    EXPECT_EQ(FixedTextUtf8(back.Name), "\u4fe1\u4fe1\u4fe1\u4fe1\u4fe1\u4fe1\u4fe1\u4fe1");
}

// The watching codec notes a field's value (up to its first NUL, or without its trailing blanks)
// exactly when the bytes written do not give it back: a character the code page lacks, more bytes
// than the field, blanks that end it without room for its NUL; a "?" the value holds itself is
// kept, and what follows a NUL is written but never judged. Each field is eight units into eight
// bytes, as the records' texts are.
TEST(RecordFileForm, WatchingCodecNotesTheValuesItsBytesCannotGiveBack) {
    struct Case {
        int codePage;  // 0: the default codec, one byte a unit
        std::u16string field;
        const char* bytes;
        bool noted;
    };
    // Literals with a NUL inside are built with an explicit length of 8, as they would otherwise
    // end at that NUL. Bytes left over after encoding become zero: one A and four double-byte
    // characters need 9 bytes, so the fourth is dropped whole and the eighth byte is 00. A
    // character outside the 16-bit range is two units, giving two "?" in the default codec but one
    // in a code page.
    const Case cases[] = {
        {0, u"Relay 7 ", "52 65 6C 61 79 20 37 20", false},
        {0, u"Zo\u00EB \u03A9   ", "5A 6F EB 20 3F 20 20 20", true},
        {0, u"Why?    ", "57 68 79 3F 20 20 20 20", false},
        {0, std::u16string(u"AB\0\u03BBxyz ", 8), "41 42 00 3F 78 79 7A 20", false},
        {0, u"\U0001F600 Zhang", "3F 3F 20 5A 68 61 6E 67", true},
        {kCodePageWestern, u"\u201EZ\u00FCrich\u201C", "84 5A FC 72 69 63 68 93", false},
        {kCodePageWestern, u"\u03BB/2 ?   ", "3F 2F 32 20 3F 20 20 20", true},
        {kCodePageWestern, u"\u2013 ? \u2019   ", "96 20 3F 20 92 20 20 20", false},
        {kCodePageWestern, std::u16string(u"\u00BD\0\u03A9     ", 8), "BD 00 3F 20 20 20 20 20", false},
        {kCodePageWestern, u"Relay 7 ABC", "52 65 6C 61 79 20 37 20", true},
        {kCodePageCyrillic, u"\u0414\u0435\u0436\u0443\u0440\u043D\u044B\u0439", "C4 E5 E6 F3 F0 ED FB E9", false},
        {kCodePageCyrillic, u"Caf\u00E9 \u21161", "43 61 66 3F 20 B9 31 00", true},
        {kCodePageLatin1, u"\u00B5V \u03A9    ", "B5 56 20 3F 20 20 20 20", true},
        {kCodePageSimplifiedChinese, u"\u503C\u73ED\u53F0 A   ", "D6 B5 B0 E0 CC A8 20 41", false},
        {kCodePageSimplifiedChinese, u"A\u503C\u73ED\u53F0\u7EC4   ", "41 D6 B5 B0 E0 CC A8 00", true},
        {kCodePageSimplifiedChinese, u"\u503C?\u03BCV    ", "D6 B5 3F A6 CC 56 20 20", false},
        {kCodePageSimplifiedChinese, u"\u503C\u20A9?     ", "D6 B5 3F 3F 20 20 20 20", true},
        {kCodePageSimplifiedChinese, u"\U0001F600 Zhang", "3F 20 5A 68 61 6E 67 00", true},
        // Blanks that end a value come back only with the NUL after them; without room for it they
        // read back as the field's padding.
        {kCodePageSimplifiedChinese, std::u16string(u"\u503C\u73ED\u53F0A \0  ", 8), "D6 B5 B0 E0 CC A8 41 20", true},
        {kCodePageSimplifiedChinese, std::u16string(u"\u503C\u73EDA \0   ", 8), "D6 B5 B0 E0 41 20 00 20", false},
        {kCodePageTraditionalChinese, u"\u983B\u9053 1    ", "C0 57 B9 44 20 31 20 20", false},
        {kCodePageTraditionalChinese, u"\u9891\u9053 1    ", "3F B9 44 20 31 20 20 20", true},
        {kCodePageTraditionalChinese, u"\u983B\u9053\u983B\u9053A   ", "C0 57 B9 44 C0 57 B9 44", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.codePage) + " " + Utf16ToUtf8(c.field));
        // The converter needs a real code page even in the rows marked 0, so those get Latin-1;
        // the codec built on it is then passed over in favour of the default one.
        const CodePageConverter converter(c.codePage == 0 ? kCodePageLatin1 : c.codePage);
        const CodePageFileTextCodec inCodePage(converter);
        const FileTextCodec& codec = c.codePage == 0 ? Latin1FileTextCodec() : inCodePage;
        // Each row gets its own watcher, so lost() starts empty and can be expected to hold
        // exactly one note or none.
        const WatchingFileTextCodec watch(codec);
        std::uint8_t out[8];
        watch.Encode(c.field, out);
        // The bytes are spelled as two hex digits each, high half first, with one blank between
        // them, to match the table's strings.
        std::string hex;
        for (std::uint8_t b : out) {
            static const char digits[] = "0123456789ABCDEF";
            hex += std::string(hex.empty() ? "" : " ") + digits[b >> 4] + digits[b & 15];
        }
        EXPECT_EQ(hex, c.bytes);
        const std::u16string value(TrimFixedView(c.field));
        // This has to stop the test on a mismatch, because the next line reads the first note.
        ASSERT_EQ(watch.lost().size(), c.noted ? 1u : 0u);
        if (c.noted) EXPECT_EQ(watch.lost()[0].text, value);
    }
}

// The block is four bytes followed by its data bytes, here 4 + 4. Reading starts at pos and moves
// it past the block on success, so several blocks can be read in a row.
TEST(RecordFileForm, Legacy52TextCarriesItsBytes) {
    Legacy52TextData text{3, {1, 2, 3, 250}};
    std::vector<std::uint8_t> bytes;
    WriteLegacy52Text(bytes, text);
    ASSERT_EQ(bytes.size(), 4u + 4u);
    std::size_t pos = 0;
    Legacy52TextData back;
    ASSERT_TRUE(ReadLegacy52Text(bytes, pos, back));
    EXPECT_EQ(back, text);
    EXPECT_EQ(pos, bytes.size());
    // With the last byte gone the read fails and leaves pos where it was, so a caller never
    // continues from the middle of a block.
    bytes.pop_back();
    pos = 0;
    EXPECT_FALSE(ReadLegacy52Text(bytes, pos, back));
    EXPECT_EQ(pos, 0u);
}

}  // namespace
}  // namespace k230r
