/*
 * Checks the texts that the list formatters give for frequencies, offsets, tones, roaming values,
 * corrections and messages, and the way back from a typed correction to its stored value. The
 * number cases sit in one table of closures, which is run under the default locale and again under
 * a German one, so a formatter that follows the locale's decimal comma fails. Texts taken from the
 * language file are compared with the shipped ones, and also with a made-up file in which a text
 * names its own id, so that a wrong id shows in the result.
 */
#include "lists/cell_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/platform/atomic_file.h"
#include "core/text/lang_text.h"
#include "core/model/tx_frequency.h"
#include "support/shipped_texts.h"
#include "support/temp_folder.h"

namespace k230r {
namespace {

// An English file whose every text is "T" and its id, to see which id a formatter asks for.
class IdTexts {
public:
    // Writes the language file into a temporary share folder and then makes LanguageTexts from the
    // same paths; the file has to be there first. For the id 10050 it holds the line
    // "10050=T10050" under [OTHER], so a formatter that asks for that id returns "T10050".
    explicit IdTexts(std::initializer_list<long> ids) {
        paths_.shareDir = temp_.path() / "share";
        paths_.configDir = temp_.path() / "config";
        paths_.stateDir = temp_.path() / "state";
        std::string file = "[OTHER]\n";
        for (long id : ids) file += std::to_string(id) + "=T" + std::to_string(id) + "\n";
        EXPECT_TRUE(WriteFileAtomically(paths_.sharePath("language/english.ini"), file));
        texts_ = std::make_unique<LanguageTexts>(paths_);
    }
    const LanguageTexts& texts() const { return *texts_; }

private:
    // The folder is declared first, so it exists before the constructor body takes its path, and
    // it is destroyed last, after the texts made from it.
    TempFolder temp_;
    AppPaths paths_;
    std::unique_ptr<LanguageTexts> texts_;
};

// Sets a locale for the scope of a test and puts the previous one back.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* name) {
        // With a null name setlocale changes nothing and returns the current locale. A later call
        // may overwrite that string, so it is copied before the new locale is set.
        const char* previous = std::setlocale(LC_ALL, nullptr);
        previous_ = previous ? previous : "C";
        // A locale that is not installed gives null and leaves the current one in force; the
        // destructor then just sets the same locale again.
        active_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~ScopedLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
    bool active() const { return active_; }

private:
    std::string previous_;
    bool active_ = false;
};

// The call is stored, not its result, so that the formatting runs inside the test's loop, under
// the locale the test has set.
struct TextCase {
    const char* what;
    std::function<std::string()> format;
    std::string expected;
};

// Every formatter that writes a number, with the texts it must give in any locale.
std::vector<TextCase> NumberCases() {
    // The closures outlive this function and std::function needs them copyable, so they share
    // ownership of the data and the texts.
    auto data = std::make_shared<DataSet>();
    // References to this list count from 1, as 0 stands for no offset: reference 1 reads entry 0
    // and gives 600.00 KHz, reference 250 reads entry 249. Reference 2 reads an entry not set here
    // and gives an empty text.
    data->AutoRepeaterOffsetList[0] = 0.6;
    data->AutoRepeaterOffsetList[249] = 5.0;
    const auto texts = std::make_shared<LanguageTexts>(ShippedTexts());
    ChannelData channel{};
    channel.RX_Fre = 145.6;
    // Direction 2 subtracts the offset: 145.6 - 0.6 gives the expected "145.00000".
    channel.Dup = 2;
    channel.Offset_Fre = 0.6;
    // A DCS code is written as three octal digits: 19 is 023 octal, and 531 is 512 + 19, the same
    // code inverted. A code of -1 gives the digits 777 but still N, so a negative number does not
    // count as inverted. CTCSS indexes 0 to 50 name listed tones; from 51 on the user tone is
    // taken, in tenths of a hertz, so 2511 becomes "251.1". Offsets from 1 MHz up are written in
    // MHz, those from 1 kHz up to there in KHz, and smaller, negative or NaN ones give an empty
    // text.
    return {
        {"FormatFre 438.5", [] { return FormatFre(438.5); }, "438.50000"},
        {"FormatFre 0", [] { return FormatFre(0); }, "0.00000"},
        {"FormatFre 12.5 kHz step", [] { return FormatFre(145.0125); }, "145.01250"},
        {"FormatFmFre 88", [] { return FormatFmFre(88); }, "88.00"},
        {"FormatFmFre 107.95", [] { return FormatFmFre(107.95); }, "107.95"},
        {"GetTxFreText plus", [] { return GetTxFreText(438.5, 1, 5); }, "443.50000"},
        {"GetTxFreText minus", [] { return GetTxFreText(438.5, 2, 5); }, "433.50000"},
        {"GetTxFreText simplex", [] { return GetTxFreText(438.5, 0, 5); }, "438.50000"},
        {"GetTxFreText unknown direction", [] { return GetTxFreText(438.5, 3, 5); }, "438.50000"},
        {"GetTxFreTextOfRecord", [channel] { return GetTxFreTextOfRecord(channel); }, "145.00000"},
        {"CTCSS first tone", [texts] { return GetCtcssDcsText(*texts, 1, 0, 99, 99); }, "62.5"},
        {"CTCSS last tone", [texts] { return GetCtcssDcsText(*texts, 1, 50, 0, 0); }, "254.1"},
        {"CTCSS user tone", [texts] { return GetCtcssDcsText(*texts, 1, 51, 7, 2511); }, "251.1"},
        {"CTCSS user tone past the list", [texts] { return GetCtcssDcsText(*texts, 1, 300, 7, 885); }, "88.5"},
        {"CTCSS negative index", [texts] { return GetCtcssDcsText(*texts, 1, -1, 7, 885); }, ""},
        {"DCS 19", [texts] { return GetCtcssDcsText(*texts, 2, 0, 19, 0); }, "D023N"},
        {"DCS 531 inverted", [texts] { return GetCtcssDcsText(*texts, 2, 0, 531, 0); }, "D023I"},
        {"DCS 17", [texts] { return GetCtcssDcsText(*texts, 2, 0, 17, 0); }, "D021N"},
        {"DCS all bits", [texts] { return GetCtcssDcsText(*texts, 2, 0, 0x3FF, 0); }, "D777I"},
        {"DCS negative code", [texts] { return GetCtcssDcsText(*texts, 2, 0, -1, 0); }, "D777N"},
        {"unknown tone type", [texts] { return GetCtcssDcsText(*texts, 3, 0, 19, 2511); }, ""},
        {"FormatOffsetFre 0.6", [] { return FormatOffsetFre(0.6); }, "600.00 KHz"},
        {"FormatOffsetFre 5", [] { return FormatOffsetFre(5); }, "5.00000 MHz"},
        {"FormatOffsetFre 1", [] { return FormatOffsetFre(1); }, "1.00000 MHz"},
        {"FormatOffsetFre 1 kHz", [] { return FormatOffsetFre(0.001); }, "1.00 KHz"},
        {"FormatOffsetFre 12.5 kHz", [] { return FormatOffsetFre(0.0125); }, "12.50 KHz"},
        {"FormatOffsetFre below 1 kHz", [] { return FormatOffsetFre(0.0009); }, ""},
        {"FormatOffsetFre 0", [] { return FormatOffsetFre(0); }, ""},
        {"FormatOffsetFre negative", [] { return FormatOffsetFre(-5); }, ""},
        {"FormatOffsetFre NaN", [] { return FormatOffsetFre(std::nan("")); }, ""},
        {"auto-repeater offset 1", [texts, data] { return GetAutoRepOffsetText(*texts, *data, 1); }, "600.00 KHz"},
        {"auto-repeater offset 250", [texts, data] { return GetAutoRepOffsetText(*texts, *data, 250); },
         "5.00000 MHz"},
        {"auto-repeater offset unset", [texts, data] { return GetAutoRepOffsetText(*texts, *data, 2); }, ""},
        {"roaming colour code 0", [texts] { return GetRoamColorCodeText(*texts, 0); }, "0"},
        {"roaming colour code 15", [texts] { return GetRoamColorCodeText(*texts, 15); }, "15"},
        {"correction to text", [] { return CorrectFreValueToText(125); }, "1250"},
        {"negative correction to text", [] { return CorrectFreValueToText(-125); }, "-1250"},
        {"correction 0 to text", [] { return CorrectFreValueToText(0); }, "0"},
    };
}

TEST(CellFormat, NumberTexts) {
    for (const TextCase& c : NumberCases()) EXPECT_EQ(c.format(), c.expected) << c.what;
}

TEST(CellFormat, NumberTextsUnderAGermanLocale) {
    ScopedLocale german("de_DE.UTF-8");
    // Without the locale the loop would merely repeat the previous test, so the test is reported
    // as skipped, not as passed.
    if (!german.active()) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");  // the locale really writes ","
    for (const TextCase& c : NumberCases()) EXPECT_EQ(c.format(), c.expected) << c.what;
    // Were the point taken as the German mark between groups of digits, "12.5" would read as 125
    // and give 12. The result 1 shows that it is not.
    EXPECT_EQ(CorrectFreTextToValue("12.5"), 1);
}

TEST(CellFormat, TransmitFrequencyByOffset) {
    // Direction 1 adds the offset and 2 subtracts it; the other values tried, 0 and -1, leave the
    // receive frequency as it is. The comparison allows for the last bits of floating-point
    // rounding.
    EXPECT_DOUBLE_EQ(GetTxFreByOffset(438.5, 1, 5), 443.5);
    EXPECT_DOUBLE_EQ(GetTxFreByOffset(438.5, 2, 5), 433.5);
    EXPECT_DOUBLE_EQ(GetTxFreByOffset(438.5, 0, 5), 438.5);
    EXPECT_DOUBLE_EQ(GetTxFreByOffset(438.5, -1, 5), 438.5);
}

TEST(CellFormat, ShippedUiTexts) {
    const LanguageTexts texts(ShippedTexts());
    auto data = NewDataSet();
    // With tone type 0 the index, code and user tone are passed along but must not influence the
    // text.
    EXPECT_EQ(GetCtcssDcsText(texts, 0, 5, 19, 2511), texts.GetLangText(10050, "OTHER"));
    for (int value = 0; value < 4; ++value) {
        // The four signalling values map to consecutive ids, so value 3 asks for 10066.
        EXPECT_EQ(GetOptSignalText(texts, value), texts.GetLangText(10063 + value, "OTHER")) << value;
    }
    EXPECT_EQ(GetRoamColorCodeText(texts, 16), texts.GetLangText(11912, "OTHER"));
    EXPECT_EQ(GetRoamSlotText(texts, 0), texts.GetLangText(11910, "OTHER"));
    EXPECT_EQ(GetRoamSlotText(texts, 1), texts.GetLangText(11911, "OTHER"));
    EXPECT_EQ(GetRoamSlotText(texts, 2), texts.GetLangText(11912, "OTHER"));
    EXPECT_EQ(GetAutoRepOffsetText(texts, *data, 0), texts.GetLangText(39006, "OTHER"));
}

// Each formatter asks for the id its value names, and nothing for a value outside its texts.
TEST(CellFormat, AsksForTheRightIds) {
    // The list also holds ids next to the expected ones, such as 10062 and 10067. A formatter that
    // simply added the value to 10063 would return "T10067" for 4 and "T10062" for -1, where an
    // empty text is required; without these neighbours in the file the slip could pass unseen.
    const IdTexts ids{10050, 10062, 10063, 10064, 10065, 10066, 10067, 11909, 11910, 11911, 11912, 11913, 39006};
    const LanguageTexts& texts = ids.texts();
    auto data = NewDataSet();
    struct Case {
        const char* what;
        std::string text;
        const char* expected;
    };
    // Values outside the range are not treated alike: signalling gives an empty text, while colour
    // codes, slots and offset references fall back to their text for none. The offset list ends at
    // reference 250, so 251 is the first one past it.
    const Case cases[] = {
        {"tone off", GetCtcssDcsText(texts, 0, 5, 19, 2511), "T10050"},
        {"signalling off", GetOptSignalText(texts, 0), "T10063"},
        {"DTMF", GetOptSignalText(texts, 1), "T10064"},
        {"2-tone", GetOptSignalText(texts, 2), "T10065"},
        {"5-tone", GetOptSignalText(texts, 3), "T10066"},
        {"signalling past the list", GetOptSignalText(texts, 4), ""},
        {"negative signalling", GetOptSignalText(texts, -1), ""},
        {"colour code none", GetRoamColorCodeText(texts, 16), "T11912"},
        {"colour code 255", GetRoamColorCodeText(texts, 255), "T11912"},
        {"slot 1", GetRoamSlotText(texts, 0), "T11910"},
        {"slot 2", GetRoamSlotText(texts, 1), "T11911"},
        {"slot none", GetRoamSlotText(texts, 2), "T11912"},
        {"slot past the list", GetRoamSlotText(texts, 255), "T11912"},
        {"no offset", GetAutoRepOffsetText(texts, *data, 0), "T39006"},
        {"offset past the list", GetAutoRepOffsetText(texts, *data, 251), "T39006"},
        {"negative offset reference", GetAutoRepOffsetText(texts, *data, -3), "T39006"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected) << c.what;
}

TEST(CellFormat, SmsGridText) {
    struct Case {
        std::u16string text;
        const char* expected;
    };
    // A CR LF pair becomes one bar, so two pairs in a row give "||", while a lone CR or LF stays.
    // Trailing spaces go, but a line break at the end keeps its bar. The text stops at the first
    // NUL; that row passes its length, 9, because a string built from the bare literal would
    // already end there. The result is UTF-8, so U+4F60 becomes the three bytes E4 BD A0.
    const Case cases[] = {
        {u"Line one\r\nLine two   ", "Line one|Line two"},
        {u"A\r\n\r\nB", "A||B"},
        {u"Lone\rreturn\nand feed", "Lone\rreturn\nand feed"},
        {u"Ends\r\n", "Ends|"},
        {std::u16string(u"Cut\0 here", 9), "Cut"},
        {u"\u4F60\u597D\r\nOK", "\xE4\xBD\xA0\xE5\xA5\xBD|OK"},
        {u"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(GetSmsGridText(c.text), c.expected) << c.expected;

    SmsData sms{};
    // The same text is now read from the record's own field, and nothing that lies behind its 12
    // characters may show in the cell.
    SetFixedText(sms.Context, u"Hello\r\nworld");
    EXPECT_EQ(GetSmsGridText(sms.Context), "Hello|world");
}

TEST(CellFormat, CorrectionTextToStoredValue) {
    struct Case {
        const char* text;
        Integer expected;
    };
    // The typed number is divided by 10 and cut towards zero: 1255 gives 125 and -15 gives -1. It
    // is first held to the 16-bit range, so 99999 becomes 32767 and then 3276, not 9999. Text that
    // is no number, or empty, gives 0.
    const Case cases[] = {
        {"1250", 125}, {"-1250", -125}, {"1255", 125}, {"15", 1},      {"-15", -1}, {"9", 0},
        {" 30 ", 3},   {"12.5", 1},     {"abc", 0},    {"", 0},        {"99999", 3276}, {"-99999", -3276},
    };
    for (const Case& c : cases) EXPECT_EQ(CorrectFreTextToValue(c.text), c.expected) << c.text;
    // A stored value survives the trip because the text is exactly ten times as large: 125 becomes
    // "1250" and comes back as 125. The other direction loses the last digit.
    for (Integer value : {Integer{-125}, Integer{0}, Integer{1}, Integer{125}}) {
        EXPECT_EQ(CorrectFreTextToValue(CorrectFreValueToText(value)), value) << value;
    }
}

}  // namespace
}  // namespace k230r
