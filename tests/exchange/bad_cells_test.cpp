// A value a column cannot take, in every kind: the import names the line, the column and the text.
#include <gtest/gtest.h>


#include "kinds_fixture.h"
#include "core/text/numbers.h"
#include "exchange/list_words.h"

namespace k230r {
namespace {

class BadCells : public KindFiles {
protected:
    // The title of a kind's column in English.
    std::string TitleOf(int kind, int column) const {
        for (const NamedValue& named : DefaultListKindCodecs()[static_cast<std::size_t>(kind)]->Titles()) {
            if (named.value == column) return Utf16ToUtf8(TrimFixedViewBoth(JoinPieces(*texts_, named.word)));
        }
        return {};
    }
    // One file of the kind: "No." and the column, entry 1 with the value; what the import showed
    // and its report.
    std::string Outcome(int kind, int column, const std::string& value) {
        notifier.clear();
        ListImport& im = SharedImport();
        // A channel is used by its name.
        const bool named = kind == list_kind::Channels;
        const std::string file = "\"No.\"," + std::string(named ? "\"Channel Name\"," : "") + "\"" +
                                 TitleOf(kind, column) + "\"\r\n\"1\"," + (named ? "\"A\"," : "") + "\"" + value +
                                 "\"\r\n";
        std::string shown;
        if (!im.ImportFromBytes(kind, file, Path("f.csv"))) shown += "[stopped] ";
        for (const std::string& t : notifier.texts()) shown += "[message] " + t + " ";
        if (!im.CommitListImport()) shown += "[not committed] ";
        shown += "[end] " + im.CompletionText() + " ";
        for (const std::string& line : im.Conflicts.ImportConflictLines) shown += "[report] " + line + " ";
        if (named) {
            const ChannelData& c = cfg_->work.ChannelList[0];
            shown += "[channel 1] rx " + FormatFixed(c.RX_Fre, 5) + " offset " + FormatFixed(c.Offset_Fre, 5) +
                     " dec " + std::to_string(c.Dec_Type) + "/" + std::to_string(c.Dec_CTCSS) + " user tone " +
                     std::to_string(c.Define_CTCSS) + " correction " + std::to_string(c.Offset_Fre_Ex) + " ";
        }
        for (std::size_t at; (at = shown.find(Path("").string())) != std::string::npos;) {
            shown.replace(at, Path("").string().size(), "");
        }
        for (std::size_t at; (at = shown.find("\r\n")) != std::string::npos;) shown.replace(at, 2, " ");
        for (char& c : shown) {
            if (c == '\r' || c == '\n') c = ' ';
        }
        return shown;
    }
};

// What the import does with a value: takes it untold, tells it in the report (the entry holds
// something else), or refuses the file, naming the cell in its message.
enum class Outcome { Taken, Told, Refused };

struct Cell {
    int kind;
    int column;
    const char* value;
    Outcome outcome;
};
// Of every kind, number columns with a word, a number out of their range and a decimal comma, and
// coded columns with a number.
constexpr Cell kCells[] = {
    {0, 2, "438,5125", Outcome::Taken},  {0, 2, "abc", Outcome::Told},       {0, 2, "4385125", Outcome::Refused},
    {0, 2, "438,125", Outcome::Taken},   {0, 3, "430,9125", Outcome::Taken}, {0, 3, "abc", Outcome::Told},
    {0, 7, "88,5", Outcome::Taken},      {0, 7, "Tone", Outcome::Told},      {0, 7, "99999", Outcome::Refused},
    {0, 5, "3", Outcome::Told},          {0, 14, "x", Outcome::Told},        {0, 18, "x", Outcome::Told},
    {0, 18, "300", Outcome::Refused},    {0, 27, "x", Outcome::Told},        {0, 27, "300", Outcome::Refused},
    {0, 31, "abc", Outcome::Told},       {0, 31, "123,4", Outcome::Taken},   {0, 31, "99999", Outcome::Refused},
    {0, 33, "x", Outcome::Refused},      {0, 41, "9", Outcome::Told},        {0, 41, "x", Outcome::Told},
    {0, 42, "20000", Outcome::Told},     {0, 42, "x", Outcome::Told},        {0, 42, "-12,5", Outcome::Told},
    {0, 42, "1300", Outcome::Refused},   {0, 47, "On", Outcome::Refused},    {0, 47, "2", Outcome::Refused},
    {0, 47, "300", Outcome::Refused},    {0, 52, "x", Outcome::Told},        {0, 52, "300", Outcome::Refused},
    {0, 32, "x", Outcome::Told},
    {1, 1, "x", Outcome::Told},          {1, 1, "99999999", Outcome::Refused}, {1, 1, "12,345", Outcome::Told},
    {2, 7, "x", Outcome::Told},          {2, 7, "438,5", Outcome::Taken},    {2, 11, "x", Outcome::Told},
    {2, 11, "300", Outcome::Refused},
    {3, 8, "x", Outcome::Told},          {3, 8, "0,5", Outcome::Taken},      {3, 8, "300", Outcome::Refused},
    {5, 1, "x", Outcome::Told},          {5, 1, "99999999", Outcome::Refused},
    {7, 1, "x", Outcome::Told},          {7, 1, "200", Outcome::Refused},    {7, 1, "88,5", Outcome::Taken},
    {9, 3, "x", Outcome::Told},          {9, 3, "200", Outcome::Told},
    {10, 1, "x", Outcome::Told},         {10, 1, "5000", Outcome::Told},     {10, 1, "1000,5", Outcome::Taken},
    {10, 1, "1,000", Outcome::Told},
    {12, 2, "x", Outcome::Told},         {12, 2, "99999", Outcome::Refused},
    {14, 6, "x", Outcome::Told},
    {15, 1, "x", Outcome::Told},         {15, 1, "99999999", Outcome::Refused},
    {16, 1, "x", Outcome::Refused},      {16, 1, "5,5 MHz", Outcome::Taken},
    {17, 1, "x", Outcome::Told},         {17, 1, "438,5", Outcome::Taken},   {17, 3, "x", Outcome::Told},
    {17, 3, "300", Outcome::Refused},
    {19, 1, "x", Outcome::Refused},      {19, 1, "99999", Outcome::Refused},
    {20, 1, "x", Outcome::Told},         {20, 3, "300", Outcome::Refused},   {20, 4, "x", Outcome::Refused},
    {20, 11, "x", Outcome::Refused},
};

TEST_F(BadCells, EveryValueAColumnCannotTakeIsNamed) {
    const auto text = [&](long id) { return lang_->GetLangText(id, "OTHER"); };
    for (const Cell& c : kCells) {
        const std::string title = TitleOf(c.kind, c.column);
        SCOPED_TRACE(std::to_string(c.kind) + " " + title + " " + c.value);
        const std::string shown = Outcome(c.kind, c.column, c.value);
        // Where the value stands: the line (the header is line 1), the column's title, the value;
        // then what the column takes. The report gives what the entry holds instead after "->"
        // where it names it.
        const std::string where = "(" + text(99037) + " 2," + title + ")";
        const bool inReport = shown.find(":" + std::string(c.value) + where) != std::string::npos ||
                              (shown.find(":" + std::string(c.value) + " -> ") != std::string::npos &&
                               shown.find(where) != std::string::npos);
        const std::string refused = "[message] ImportFromFileErrorr---" + std::to_string(c.kind) + "--f.csv " +
                                    text(99109) + " " + text(99037) + " 2, " + title + ": \"" + c.value + "\"";
        const bool inMessage = shown.find(refused) != std::string::npos;
        const bool message = shown.find("[message]") != std::string::npos;
        switch (c.outcome) {
            case Outcome::Taken: EXPECT_TRUE(!inReport && !message) << shown; break;
            case Outcome::Told: EXPECT_TRUE(inReport && !message) << shown; break;
            case Outcome::Refused: EXPECT_TRUE(inMessage && !inReport) << shown; break;
        }
        // Every kind's number columns say what they take (the repeater offsets' values carry a unit;
        // a 2-tone tone that is no number is told as a code the radio cannot send).
        const bool toneNotTyped = c.kind == list_kind::TwoToneEncodes && !ParseListNumber(Utf8ToUtf16(c.value));
        if (c.outcome != Outcome::Taken && c.kind != list_kind::RepeaterOffsets && !toneNotTyped) {
            const std::string named = inReport ? where : refused;
            EXPECT_EQ(shown.substr(shown.find(named) + named.size(), 3), " - ") << shown;
        }
    }
}

TEST_F(BadCells, ANumberWithACommaReadsAsTheOnlyNumberItsColumnTakes) {
    // 438,125 as 438125 MHz is no frequency; 1,000 Hz as 1.0 is no 2-tone tone; 12,345 is a DMR ID
    // either way.
    const struct {
        const char* text;
        std::optional<double> number;
    } values[] = {{"438,5125", 438.5125}, {"88,5", 88.5},      {"-0,5", -0.5},      {"+1,25", 1.25},
                  {"1,000", std::nullopt}, {"438,125", std::nullopt}, {"1,5,5", std::nullopt},
                  {",5", std::nullopt},   {"5,", std::nullopt}, {"1.5,5", std::nullopt}, {"1,5e3", std::nullopt},
                  {"1 ,5", std::nullopt}, {"438.5", 438.5}, {"0", 0.0},   {"007", 7.0},
                  {"16777215", 16777215.0}, {"999999999999999", 999999999999999.0},
                  {"1234567890123456789", 1234567890123456789.0}, {" 12", 12.0}};
    for (const auto& v : values) EXPECT_EQ(ParseListNumber(Utf8ToUtf16(v.text)), v.number) << v.text;
    EXPECT_EQ(ParseListThousandths(u"5,5"), ParseListThousandths(u"5.5"));
    EXPECT_NE(Outcome(list_kind::Channels, 2, "438,125").find("rx 438.12500"), std::string::npos);
    EXPECT_NE(Outcome(list_kind::Channels, 42, "-12,500").find("correction -1 "), std::string::npos);
}

}  // namespace
}  // namespace k230r
