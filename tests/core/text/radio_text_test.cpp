#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

#include "core/text/radio_text.h"

namespace k230r {
namespace {

LocaleInputs Inputs(std::string lcid, int os = 10, std::string edition = "") {
    return LocaleInputs{std::move(lcid), os, std::move(edition)};
}

TEST(RadioText, CodePageRule) {
    struct Case {
        LocaleInputs inputs;
        int codePage;
        bool germanRule;
    };
    const Case cases[] = {
        {Inputs("409"), 936, false},         // every other locale from version 6 on
        {Inputs("409", 5), 1252, false},     // older systems use their ANSI code page
        {Inputs("804", 5), 936, false},
        {Inputs("404", 10), 936, false},
        {Inputs("407"), 1252, false},
        {Inputs("419"), 1251, false},
        {Inputs("409", 10, "Soft_German"), 936, true},
        {Inputs("407", 10, "Soft_German"), 1252, false},
    };
    for (const auto& c : cases) {
        RadioTextCodec codec(c.inputs);
        EXPECT_EQ(codec.radioCodePage(), c.codePage) << c.inputs.SysLcidHex << " " << c.inputs.OsMajorVersion;
        EXPECT_EQ(codec.germanEditionRule(), c.germanRule) << c.inputs.SysLcidHex << " " << c.inputs.EditionWord;
    }
}

std::vector<Byte> Write(const RadioTextCodec& codec, std::u16string_view text, std::size_t n) {
    std::vector<Byte> field(n, 0xEE);
    codec.SetCommText(field, text);
    return field;
}

TEST(RadioText, FieldsWriteAndRead) {
    const RadioTextCodec english(Inputs("409"));
    const RadioTextCodec germanEdition(Inputs("409", 10, "Soft_German"));
    const RadioTextCodec germanSystem(Inputs("407"));
    struct Case {
        const char* what;
        const RadioTextCodec& codec;
        std::u16string text;
        std::size_t n;
        std::vector<Byte> bytes;
        std::u16string readBack;
    };
    const Case cases[] = {
        {"ascii", english, u"CH 1", 6, {'C', 'H', ' ', '1', 0, 0}, u"CH 1"},
        {"empty", english, u"", 4, {0, 0, 0, 0}, u""},
        {"two bytes per Chinese character", english, u"\u4E2D\u6587", 6, {0xD6, 0xD0, 0xCE, 0xC4, 0, 0}, u"\u4E2D\u6587"},
        {"cut at a whole character", english, u"A\u4E2D\u6587", 4, {'A', 0xD6, 0xD0, 0}, u"A\u4E2D"},
        {"cut ascii", english, u"ABCDEFGH", 4, {'A', 'B', 'C', 'D'}, u"ABCD"},
        {"German edition keeps one byte", germanEdition, u"Gr\u00FCn", 5, {'G', 'r', 0xFC, 'n', 0}, u"Gr\u00FCn"},
        {"German edition has no room for more", germanEdition, u"A\u4E2D", 3, {'A', '?', 0}, u"A?"},
        {"German system uses its code page", germanSystem, u"Gr\u00FCn", 4, {'G', 'r', 0xFC, 'n'}, u"Gr\u00FCn"},
    };
    for (const auto& c : cases) {
        const auto field = Write(c.codec, c.text, c.n);
        EXPECT_EQ(field, c.bytes) << c.what;
        EXPECT_EQ(c.codec.GetCommText(field), c.readBack + u'\0') << c.what;
    }
}

TEST(RadioText, ReadingStopsAtEmptyOrErasedBytes) {
    const RadioTextCodec codec(Inputs("409"));
    const std::vector<Byte> erased{0xFF, 'A', 'B'};
    const std::vector<Byte> cleared{0x00, 'A', 'B'};
    const std::vector<Byte> stopped{'A', 'B', 0xFF, 'C'};
    const std::vector<Byte> full{'A', 'B', 'C', ' '};  // no terminator: all bytes, trailing blank dropped
    EXPECT_EQ(codec.GetCommText(erased), std::u16string(1, u'\0'));
    EXPECT_EQ(codec.GetCommText(cleared), std::u16string(1, u'\0'));
    EXPECT_EQ(codec.GetCommText(stopped), std::u16string(u"AB") + u'\0');
    EXPECT_EQ(codec.GetCommText(full), std::u16string(u"ABC") + u'\0');
    FixedText<6> name;
    codec.GetCommText(full, name);
    EXPECT_EQ(TrimFixedString(name), u"ABC");
}

// A sparse stand-in for the radio image.
struct MapImage {
    std::map<std::uint32_t, Byte> bytes;
    Byte ReadByte(std::uint32_t a) const {
        const auto it = bytes.find(a);
        return it == bytes.end() ? Byte{0xFF} : it->second;
    }
    void WriteByte(std::uint32_t a, Byte b) { bytes[a] = b; }
};

TEST(RadioText, BankedTextCrossesIntoTheNextBank) {
    const RadioTextCodec codec(Inputs("409"));
    MapImage image;
    const std::uint32_t start = 0x4500000 + 99996;
    ASSERT_EQ(StepContactListAddr(0x4500000 + 99999, 1), 0x4540000u);
    EXPECT_EQ(codec.SetCommTextBanked(image, start, u"ABCDEF", 16), 6u);
    image.WriteByte(StepContactListAddr(start, 6), 0x00);
    EXPECT_EQ(image.ReadByte(0x4500000 + 99999), 'D');
    EXPECT_EQ(image.ReadByte(0x4540000), 'E');
    EXPECT_EQ(image.ReadByte(0x4540001), 'F');
    EXPECT_EQ(image.ReadByte(0x4500000 + 100000), 0xFF) << "the unused tail of a bank stays untouched";

    std::u16string text;
    EXPECT_EQ(codec.GetCommTextBanked(image, text, start, 16), 7u);
    EXPECT_EQ(text, std::u16string(u"ABCDEF") + u'\0');
    FixedText<8> field;
    EXPECT_EQ(codec.GetCommTextBanked(image, field, start, 16), 7u);
    EXPECT_EQ(TrimFixedString(field), u"ABCDEF");
    EXPECT_EQ(field.units[6], u'\0');
    // No terminator within n bytes: n bytes are consumed.
    EXPECT_EQ(codec.GetCommTextBanked(image, text, start, 3), 3u);
    EXPECT_EQ(text, std::u16string(u"ABC") + u'\0');
    // A two-byte character that does not fit is not written at all.
    EXPECT_EQ(codec.SetCommTextBanked(image, 0x4500000, u"AB\u4E2D", 3), 2u);
}

TEST(RadioText, AnsiLengthGuard) {
    const RadioTextCodec english(Inputs("409"));
    const RadioTextCodec chinese(Inputs("804"));
    EXPECT_FALSE(english.IsAnsiTextTooLong(u"ABCD", 4));
    EXPECT_TRUE(english.IsAnsiTextTooLong(u"ABCDE", 4));
    EXPECT_FALSE(english.IsAnsiTextTooLong(u"", 0));
    EXPECT_TRUE(chinese.IsAnsiTextTooLong(u"A\u4E2D\u6587", 4));
    const std::u16string nine(9, u'\u4E2D');
    EXPECT_EQ(chinese.CutAnsiText(nine, 16), std::u16string(8, u'\u4E2D'));
    EXPECT_EQ(english.CutAnsiText(u"ABCDEF", 4), u"ABCD");
    EXPECT_EQ(english.CutAnsiText(u"", 4), u"");
}

// The byte limit of a box as it is typed into: blanks at both ends go only when the text is cut.
TEST(RadioText, BoxByteLimit) {
    const CodePageConverter cp936(kCodePageSimplifiedChinese);
    const CodePageConverter cp1252(kCodePageWestern);
    struct Case {
        const CodePageConverter* ansi;
        std::u16string text;
        int maxBytes;
        std::optional<std::u16string> limited;
    };
    const std::u16string chinese(20, u'\u4E2D');
    const Case cases[] = {
        {&cp936, chinese.substr(0, 9), 16, chinese.substr(0, 8)},   // never half a character
        {&cp936, chinese, 26, chinese.substr(0, 13)},               // a radio-ID name
        {&cp936, chinese, 15, chinese.substr(0, 7)},                // an address-book name
        {&cp936, chinese.substr(0, 8), 16, std::nullopt},           // fits: untouched
        {&cp1252, u"  ABC  ", 3, std::nullopt},                     // fits once trimmed: untouched
        {&cp1252, u" ABCDE ", 3, u"ABC"},
        {&cp1252, u"A\r\nB", 3, u"A\r\n"},                        // a line break takes two bytes
        {&cp1252, u"ABCDE", 0, std::nullopt},                       // no limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text) + " in " + std::to_string(c.maxBytes));
        const auto limited = LimitAnsiBytes(*c.ansi, c.text, c.maxBytes);
        EXPECT_EQ(limited, c.limited);
        if (limited) EXPECT_EQ(LimitAnsiBytes(*c.ansi, *limited, c.maxBytes), std::nullopt);
    }
}

// A name box holds what both the files' code page and the radio's text code page hold within its
// bytes: a name longer in the radio's bytes is cut where the radio would cut it, never half a
// character, so what the box shows is what a write stores.
TEST(RadioText, NameBoxFitsFileAndRadio) {
    const CodePageConverter cp1252(kCodePageWestern);
    const CodePageConverter cp1251(kCodePageCyrillic);
    const CodePageConverter cp950(kCodePageTraditionalChinese);
    const RadioTextCodec english(Inputs("409", 10, "Soft_English"));   // radio 936
    const RadioTextCodec russian(Inputs("419", 10, "Soft_Russian"));   // radio 1251
    const RadioTextCodec germanAbroad(Inputs("409", 10, "Soft_German"));  // one byte per character
    struct Case {
        const CodePageConverter* file;
        const RadioTextCodec* radio;
        std::u16string text;
        std::optional<std::u16string> limited;
    };
    const Case cases[] = {
        // Twelve characters: one "?" byte each in 1252, two bytes each in the radio's GBK.
        {&cp1252, &english, u"北京市公安局交通管理大队", u"北京市公安局交通"},
        {&cp1252, nullptr, u"北京市公安局交通管理大队", std::nullopt},
        {&cp1252, &english, u"Café Zürich Nord", u"Café Zürich No"},  // é and ü are two GBK bytes
        {&cp1252, &english, u"  Repeater 438.5  ", std::nullopt},
        {&cp1251, &russian, u"Дежурный канал 1", std::nullopt},          // each system as it was
        {&cp1251, &english, u"Дежурный канал 1", u"Дежурный"},            // the Russian edition abroad
        {&cp950, &english, u"值班台值班台值班台", u"值班台值班台值班"},
        {&cp1252, &germanAbroad, u"Müller Straße 12345", u"Müller Straße 12"},
        {&cp1252, &english, u"中文\U0001F4FB名字很长的名称啊", u"中文\U0001F4FB名字很长的"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text));
        const auto limited = LimitNameBytes(*c.file, c.radio, c.text, 16);
        EXPECT_EQ(limited, c.limited);
        if (limited) EXPECT_EQ(LimitNameBytes(*c.file, c.radio, *limited, 16), std::nullopt);
    }
}

// What a field gives back is what the radio's code page and room make of the text, and only a
// text that does not come back whole is changed on its way.
TEST(RadioText, HeldAsAReadGivesItBack) {
    const RadioTextCodec english(Inputs("409", 10, "Soft_English"));   // radio 936
    const RadioTextCodec russian(Inputs("419", 10, "Soft_Russian"));   // radio 1251
    const RadioTextCodec germanAbroad(Inputs("409", 10, "Soft_German"));  // one byte per character
    struct Case {
        const RadioTextCodec* radio;
        std::u16string text;
        std::size_t room;
        std::u16string held;
    };
    const Case cases[] = {
        {&english, u"Repeater 438.5", 16, u"Repeater 438.5"},
        {&english, u"Repeater 438.500 MHz", 16, u"Repeater 438.500"},
        {&english, u"Ретранслятор", 16, u"Ретрансл"},         // two GBK bytes a letter
        {&english, u"北京交警 λ/2", 16, u"北京交警 λ/2"},
        {&english, u"«Юг» 5 µV", 16, u"?Юг? 5 ?V"},           // not in GBK
        {&english, u"值班台值班台值班台", 16, u"值班台值班台值班"},
        {&russian, u"Дежурный канал 1", 16, u"Дежурный канал 1"},
        {&russian, u"Станция 1", 16, u"Станци"},              // "я" is 0xFF, which ends a text
        {&russian, u"Café", 16, u"Caf?"},
        {&germanAbroad, u"Müller Straße", 16, u"Müller Straße"},
        {&germanAbroad, u"λ/2 Ω", 16, u"?/2 ?"},
        {&english, u"A B ", 3, u"A B"},                         // trailing blanks are no loss
        {&english, u"ABCD E", 5, u"ABCD"},
    };
    // Packed texts keep the radio's code page under the German edition's rule too.
    MapImage image;
    for (const auto& [radio, text, room, held] : {std::tuple{&germanAbroad, u"Müller", 16, u"Müller"},
                                                  std::tuple{&germanAbroad, u"Müller Straße 12", 16, u"Müller Stra?e 1"},  // GBK lacks ß
                                                  std::tuple{&russian, u"Станция", 16, u"Станци"},
                                                  std::tuple{&english, u"张王李赵刘陈杨黄周", 16, u"张王李赵刘陈杨黄"}}) {
        SCOPED_TRACE(Utf16ToUtf8(text));
        std::optional<std::u16string> changed;
        const std::size_t count = radio->SetCommTextBanked(image, 0x4500000, text, room, &changed);
        image.WriteByte(StepContactListAddr(0x4500000, static_cast<std::uint32_t>(count)), 0x00);
        std::u16string back;
        radio->GetCommTextBanked(image, back, 0x4500000, room + 2);
        back.pop_back();
        EXPECT_EQ(back, held);
        EXPECT_EQ(changed, back == text ? std::nullopt : std::optional<std::u16string>(back));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text));
        std::vector<Byte> field(c.room);
        std::optional<std::u16string> changed;
        c.radio->SetCommText(field, c.text, changed);
        std::u16string back = c.radio->GetCommText(field);
        back.pop_back();  // the NUL after the text
        EXPECT_EQ(back, c.held);
        EXPECT_EQ(changed, back == TrimFixedView(c.text) ? std::nullopt : std::optional<std::u16string>(back));
    }
}

TEST(RadioText, KeyFilters) {
    using enum KeyFilterKind;
    const FilteredKey pass{KeyAction::Pass, 0};
    const FilteredKey swallow{KeyAction::Swallow, 0};
    const FilteredKey next{KeyAction::FocusNext, 0};
    struct Case {
        char32_t key;
        FilteredKey any, digits, point, hex;
    };
    const auto as = [](FilteredKey k, char32_t key) { return FilteredKey{k.action, key}; };
    const Case cases[] = {
        {U'7', pass, pass, pass, pass},
        {3, pass, swallow, swallow, swallow},    // copy, paste, cut with Ctrl
        {22, pass, swallow, swallow, swallow},
        {24, pass, swallow, swallow, swallow},
        {13, pass, next, next, next},            // Enter moves on
        {8, pass, pass, pass, pass},             // Backspace
        {127, pass, pass, pass, pass},
        {U'.', pass, swallow, pass, swallow},
        {U'a', pass, swallow, swallow, as(pass, U'A')},
        {U'F', pass, swallow, swallow, pass},
        {U'G', pass, swallow, swallow, swallow},
        {U'-', pass, swallow, swallow, swallow},
        {U' ', pass, swallow, swallow, swallow},
        {0xE9, pass, swallow, swallow, swallow},  // codes above 127
        {0x4E2D, pass, swallow, swallow, swallow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.key));
        const auto expect = [&](FilteredKey k) { return k.key == 0 ? FilteredKey{k.action, c.key} : k; };
        EXPECT_EQ(FilterKey(Any, c.key), expect(c.any));
        EXPECT_EQ(FilterKey(Digits, c.key), expect(c.digits));
        EXPECT_EQ(FilterKey(DigitsAndPoint, c.key), expect(c.point));
        EXPECT_EQ(FilterKey(Hex, c.key), expect(c.hex));
    }
}

// A name box keeps of a pasted text exactly the characters whose keys it takes typed.
TEST(RadioText, NameBoxesKeepOfAPasteWhatTheyTakeTyped) {
    std::vector<char32_t> codes;
    for (char32_t c = 1; c < 0x300; ++c) codes.push_back(c);
    for (const char32_t c : {U'\u4E2D', U'\u20AC', U'\U0001F600'}) codes.push_back(c);
    for (const KeyFilterKind kind : {KeyFilterKind::NoBar, KeyFilterKind::RoamText}) {
        for (const char32_t c : codes) {
            const std::u16string one =
                c < 0x10000 ? std::u16string(1, static_cast<char16_t>(c))
                            : std::u16string{static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)),
                                             static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF))};
            const bool typed = FilterKey(kind, c).action == KeyAction::Pass;
            EXPECT_EQ(DropRefusedCharacters(kind, u"a" + one + u"b"), typed ? u"a" + one + u"b" : u"ab")
                << static_cast<int>(kind) << " " << static_cast<unsigned>(c);
        }
    }
    // What the other boxes take whole is kept as it is.
    EXPECT_EQ(DropRefusedCharacters(KeyFilterKind::Any, u"a|\u00e9"), u"a|\u00e9");
    EXPECT_EQ(DropRefusedCharacters(KeyFilterKind::RoamFrequency, u"4|x"), u"4|x");
}

}  // namespace
}  // namespace k230r
