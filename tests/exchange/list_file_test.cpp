// List file syntax: splitting lines, cutting a file into lines, quoting, and the export of a kind.
#include <gtest/gtest.h>

#include <fstream>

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
        {u"a\"b,c", {u"ab,c"}},                       // a stray quote opens a quoted stretch
        {uR"("""""")", {u"\"\""}},
        {u"x,,", {u"x", u"", u""}},
        {u"last\0cut", {u"last"}},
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

TEST(ListLineReader, EndsLinesAtCrLfCrAndLfOutsideQuotes) {
    ListLineReader reader(u"h\r\na\rb\nc\r\n\"x\r\ny\",z\r\nlast");
    std::vector<std::u16string> lines;
    while (!reader.AtEnd()) lines.emplace_back(reader.NextLine());
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"h", u"a", u"b", u"c", u"\"x\r\ny\",z", u"last"}));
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
    for (const int kind : {23, -1, list_kind::AddressBook}) {
        notifier.clear();
        const auto path = Path("kind" + std::to_string(kind) + ".csv");
        EXPECT_FALSE(ExportToFile(ExportContext(), kind, path));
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
