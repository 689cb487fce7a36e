// List file syntax: splitting lines, cutting a file into lines, quoting, and the export of a kind.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "core/platform/atomic_file.h"
#include "exchange_fixture.h"
#include "support/file_size_limit.h"

namespace k230r {
namespace {

std::vector<std::u16string> Split(std::u16string_view line, bool* ok = nullptr) {
    ListLineSplitter s;
    const bool fine = s.SplitListLine(line);
    if (ok) *ok = fine;
    return {s.ListLineFields.begin(), s.ListLineFields.begin() + s.ListLineFieldCount};
}

TEST(ListLineSplitter, SplitsQuotedAndBareValues) {
    struct Case {
        std::u16string line;
        std::vector<std::u16string> values;
    };
    const Case cases[] = {
        {uR"("1","A,B","x""y")", {u"1", u"A,B", u"x\"y"}},
        {u"a, b ,c  ", {u"a", u" b ", u"c"}},        // only the last value loses its trailing blanks
        {u"", {u""}},
        {u"a\"b,c", {u"a\"b", u"c"}},                 // a quote inside a bare value is a character
        {uR"("5" Mobile",x)", {u"5\" Mobile", u"x"}},  // so is one inside a quoted value before no comma
        {uR"( "a" , "b c" )", {u"a", u"b c"}},          // blanks outside the quotes are not the value's
        {u"\"x\r\ny\",z", {u"x\r\ny", u"z"}},
        {uR"("""""")", {u"\"\""}},
        {u"x,,", {u"x", u"", u""}},
        {u"last\0cut", {u"last"}},
        {uR"("1","Rptr 12"")", {u"1", u"Rptr 12\""}},      // our older exporter's quote at the end
        {uR"("1","Rptr 12""  )", {u"1", u"Rptr 12\""}},
        {uR"("1","Rptr 12""")", {u"1", u"Rptr 12\""}},     // the same in a spreadsheet's form
        {uR"("a"",b","c")", {u"a\",b", u"c"}},             // two quotes before a comma stay content
        // A line break the reader left inside a line is the value's own, after two quotes too.
        {u"\"1\",\"Gate \"\"5\"\"\r\nBring\"", {u"1", u"Gate \"5\"\r\nBring"}},
        {u"\"1\",\"x\"\"  \ny\"\"\"", {u"1", u"x\"  \ny\""}},
    };
    for (const Case& c : cases) EXPECT_EQ(Split(c.line), c.values) << Utf16ToUtf8(c.line);
}

TEST(ListLineSplitter, KeepsThreeHundredValuesAndFlagsMore) {
    std::u16string line;
    for (int i = 1; i <= 301; ++i) line += (i > 1 ? u"," : u"") + Utf8ToUtf16(std::to_string(i));
    bool ok = true;
    const auto values = Split(line, &ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(values.size(), 300u);
    EXPECT_EQ(values.back(), u"300");

    line = line.substr(0, line.rfind(u','));  // 300 values
    EXPECT_EQ(Split(line, &ok).size(), 300u);
    EXPECT_TRUE(ok);
}

TEST(ListLineReader, EndsLinesAtCrLfCrAndLfOutsideQuotedValues) {
    ListLineReader reader(u"h\r\na\rb\nc\r\n\"x\r\ny\",z\r\n5\" M,\"6\" M\"\r\nlast");
    std::vector<std::u16string> lines;
    while (!reader.AtEnd()) {
        lines.emplace_back(reader.NextLine());
        EXPECT_FALSE(reader.OpenAtEnd());
    }
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"h", u"a", u"b", u"c", u"\"x\r\ny\",z", u"5\" M,\"6\" M\"", u"last"}));

    // Two quotes before a line end or the end of the text close the value: the line ends there.
    ListLineReader older(u"\"1\",\"A\"\"\r\n\"2\",\"B\"\" \n\"3\",\"C\"\"");
    std::vector<std::u16string> olderLines;
    while (!older.AtEnd()) {
        olderLines.emplace_back(older.NextLine());
        EXPECT_FALSE(older.OpenAtEnd());
    }
    EXPECT_EQ(olderLines, (std::vector<std::u16string>{u"\"1\",\"A\"\"", u"\"2\",\"B\"\" ", u"\"3\",\"C\"\""}));

    ListLineReader open(u"\"1\",\"ok\"\r\n\"2\",\"never closed\r\n3,x\r\n");
    EXPECT_EQ(open.NextLine(), u"\"1\",\"ok\"");
    EXPECT_FALSE(open.OpenAtEnd());
    EXPECT_EQ(open.NextLine(), u"\"2\",\"never closed\r\n3,x\r\n");
    EXPECT_TRUE(open.OpenAtEnd());
    EXPECT_TRUE(open.AtEnd());
}

// Two quotes before a line break inside a quoted value: our exporter's quote before a line break
// of the value, or the older exporter's quote at the end of its line. The line's count of values
// against the header's tells which; where neither reading gives it, the reader names the line.
TEST(ListLineReader, TellsALineBreakAfterTwoQuotesByTheHeadersCount) {
    struct Case {
        const char* what;
        std::u16string text;
        std::vector<std::u16string> lines;
        long unclearLine = 0;  // the line NextLine names last
    };
    const std::u16string header = u"\"No.\",\"Text\"\r\n";
    const Case cases[] = {
        {"our exporter's quote before a line break, middle line",
         header + u"\"1\",\"Meet at \"\"Gate 5\"\"\r\nBring radios\"\r\n\"2\",\"x\"\r\n",
         {u"\"No.\",\"Text\"", u"\"1\",\"Meet at \"\"Gate 5\"\"\r\nBring radios\"", u"\"2\",\"x\""}},
        {"our exporter's quote before a line break, last line, LF and blanks",
         header + u"\"1\",\"a\"\"  \n\"\"\"\"\nb\"",
         {u"\"No.\",\"Text\"", u"\"1\",\"a\"\"  \n\"\"\"\"\nb\""}},
        {"a text that starts with a quote and a line break", header + u"\"1\",\"\"\"\r\nx\"\r\n",
         {u"\"No.\",\"Text\"", u"\"1\",\"\"\"\r\nx\""}},
        {"a spreadsheet's bare values", u"No.,Text\r\n1,\"Gate \"\"5\"\"\r\nBring\"\r\n2,x",
         {u"No.,Text", u"1,\"Gate \"\"5\"\"\r\nBring\"", u"2,x"}},
        {"the older exporter's quote at the end of a line and of the file",
         header + u"\"1\",\"Rptr 12\"\"\r\n\"2\",\"B\"\" \n\"3\",\"C\"\"\r\n",
         {u"\"No.\",\"Text\"", u"\"1\",\"Rptr 12\"\"", u"\"2\",\"B\"\" ", u"\"3\",\"C\"\""}},
        {"the header keeps the older reading", u"\"No.\",\"Text\"\"\r\n\"1\",\"x\"",
         {u"\"No.\",\"Text\"\"", u"\"1\",\"x\""}},
        // A hand edit's blanks around the commas and at the line's ends, as the reader takes them.
        {"blanks after the commas", u"\"No.\", \"Text\"\r\n\"1\", \"say \"\"hi\"\"\r\nbye, see you\"\r\n\"5\", \"c\"\r\n",
         {u"\"No.\", \"Text\"", u"\"1\", \"say \"\"hi\"\"\r\nbye, see you\"", u"\"5\", \"c\""}},
        {"blanks at the line's ends and before the commas",
         header + u" \"1\" ,\t\"a\"\"\r\nb\"  \r\n\"2\",\"x\"",
         {u"\"No.\",\"Text\"", u" \"1\" ,\t\"a\"\"\r\nb\"  ", u"\"2\",\"x\""}},
        {"blanks around a bare value", u"No., Text\r\n 1 , \"a\"\"\r\nb\"\r\n2,x",
         {u"No., Text", u" 1 , \"a\"\"\r\nb\"", u"2,x"}},
        {"the older exporter's quote at the end of a line, with blanks",
         u"\"No.\", \"Text\"\r\n\"1\", \"Rptr 12\"\"\r\n\"2\", \"B\"\r\n",
         {u"\"No.\", \"Text\"", u"\"1\", \"Rptr 12\"\"", u"\"2\", \"B\""}},
        // Three values a line: read on, the line holds two; cut there, two as well.
        {"neither reading gives the header's count",
         u"\"No.\",\"Name\",\"Rx\"\r\n\"1\",\"x\r\ny\",\"430\"\r\n\"2\",\"Rptr 12\"\"\r\n\"3\",\"Z\",\"431\"\r\n",
         {u"\"No.\",\"Name\",\"Rx\"", u"\"1\",\"x\r\ny\",\"430\"", u"\"2\",\"Rptr 12\"\""}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListLineReader reader(c.text);
        std::vector<std::u16string> lines;
        while (!reader.AtEnd() && reader.UnclearLine() == 0) {
            lines.emplace_back(reader.NextLine());
            EXPECT_FALSE(reader.OpenAtEnd());
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(reader.UnclearLine(), c.unclearLine);
    }
}

TEST(ListRowWriter, QuotesEveryValueAndDoublesInnerQuotes) {
    ListRowWriter w;
    w.Add(std::u16string_view(u"A\"B,C"));
    w.AddNumber(-5);
    w.Add(std::string_view("x\r\ny"));
    EXPECT_EQ(w.Line(), u"\"A\"\"B,C\",\"-5\",\"x\r\ny\"");
    EXPECT_EQ(Split(w.Line()), (std::vector<std::u16string>{u"A\"B,C", u"-5", u"x\r\ny"}));
}

class ListExport : public ExchangeSuite {};

TEST_F(ListExport, RefusesAKindWithoutCapacityOrColumnsAndWritesNoFile) {
    ListKindCodecs codecs = TestCodecs();
    codecs[list_kind::AddressBook] = nullptr;
    for (const int kind : {23, -1, list_kind::AddressBook}) {
        notifier.clear();
        const auto path = Path("kind" + std::to_string(kind) + ".csv");
        EXPECT_FALSE(ExportToFile(ExportContext(codecs), kind, path));
        EXPECT_EQ(notifier.texts(),
                  std::vector<std::string>{"ExportToFileError---" + std::to_string(kind) + "--" + path.string()});
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

TEST_F(ListExport, AnEmptyListWritesTheHeaderAloneAndEveryLineEndsInCrLf) {
    for (ChannelData& c : cfg_->work.ChannelList) c.Valid = 0;
    const auto path = Path("empty.csv");
    ASSERT_TRUE(ExportToFile(ExportContext(), list_kind::Channels, path));
    const std::string bytes = *ReadWholeFile(path);
    EXPECT_EQ(bytes.find("\r\n"), bytes.size() - 2);
    EXPECT_EQ(bytes.rfind("\"No.\",\"Channel Name\",\"Rx Frequency\"", 0), 0u) << bytes;

    InitNewData(*cfg_, *store_);
    ASSERT_TRUE(ExportToFile(ExportContext(), list_kind::Channels, path));
    const std::string full = *ReadWholeFile(path);
    int lines = 0;
    for (std::size_t at = 0; (at = full.find('\n', at)) != std::string::npos; ++at) {
        EXPECT_EQ(full[at - 1], '\r');
        ++lines;
    }
    EXPECT_EQ(lines, 1 + UsedChannels(cfg_->work));
    EXPECT_EQ(full.back(), '\n');
}

TEST_F(ListExport, AFailedWriteKeepsTheOldFile) {
    const auto path = Path("kept.csv");
    ASSERT_TRUE(WriteFileAtomically(path, "old bytes\r\n"));
    {
        FileSizeLimit limit(64);
        EXPECT_FALSE(ExportToFile(ExportContext(), list_kind::Channels, path));
    }
    EXPECT_EQ(*ReadWholeFile(path), "old bytes\r\n");
    EXPECT_EQ(notifier.texts(), std::vector<std::string>{"ExportToFileError---0--" + path.string()});
}

TEST_F(ListExport, NamesWithQuotesAndCommasReadBackEqual) {
    SetFixedText(cfg_->work.ChannelList[0].Name, u"A\"B,C \"\"");
    SetFixedText(cfg_->work.ChannelList[1].Name, u"\"");
    const auto path = Path("quoted.csv");
    ASSERT_TRUE(ExportToFile(ExportContext(), list_kind::Channels, path));
    const DataSetPtr before = NewDataSet(cfg_->work);
    ListImport im(ImportContext());
    im.ResetListImport();
    ASSERT_TRUE(im.ImportFromFile(list_kind::Channels, path));
    ASSERT_TRUE(im.CommitListImport());
    EXPECT_EQ(TrimFixedString(cfg_->work.ChannelList[0].Name), u"A\"B,C \"\"");
    EXPECT_EQ(TrimFixedString(cfg_->work.ChannelList[1].Name), u"\"");
    EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
}

}  // namespace
}  // namespace k230r

namespace k230r {
namespace {

// The texts list files are written and read in: every one present, and the channel file's titles
// distinct in every language, or a column would be read as another.
TEST(ListFileTexts, EveryTextIsThereAndChannelTitlesAreDistinct) {
    std::vector<long> ids = {2430, 10000, 10002, 10050, 10320, 20050, 20089, 30350, 98201,
                             99007, 99008, 99009, 99010, 99011, 99012, 99016, 99018, 99019, 99025, 20510, 20521, 20550, 20551, 20552};
    for (long id = 20053; id <= 20088; ++id) {
        if (id != 20076 && (id < 20076 || id > 20080)) ids.push_back(id);
    }
    for (long id : {29980L, 29981L, 29982L, 29985L, 29992L, 29993L}) ids.push_back(id);
    for (int kind = 0; kind < kListFileKinds; ++kind) ids.push_back(ListKindNameId(kind));
    for (const LanguageInfo& info : kLanguages) {
        LanguageTexts lang(ShippedTexts(), LanguageChoice{info.LanguageId, std::string(info.LanguageFileName)});
        for (const long id : ids) EXPECT_FALSE(lang.GetLangText(id, "OTHER").empty()) << id << " " << info.LanguageFileName;
        ListTexts texts(lang);
        Configuration cfg;
        for (const Integer mode : {0, 1}) {
            cfg.SameNameMode = mode;
            ListRowWriter out;
            ChannelListCodec().Header(out, texts, cfg);
            ListLineSplitter split;
            ASSERT_TRUE(split.SplitListLine(out.Line()));
            EXPECT_EQ(split.ListLineFieldCount, mode ? 56 : 55);
            std::set<std::u16string> seen;
            for (int i = 0; i < split.ListLineFieldCount; ++i) {
                const std::u16string& title = split.ListLineFields[static_cast<std::size_t>(i)];
                EXPECT_FALSE(TrimFixedViewBoth(title).empty()) << i << " " << info.LanguageFileName;
                EXPECT_TRUE(seen.insert(title).second) << Utf16ToUtf8(title) << " " << info.LanguageFileName;
                EXPECT_GE(ChannelListCodec().ColumnByTitle(texts, title), 0);
            }
        }
    }
}

}  // namespace
}  // namespace k230r
