// A list file written in another code page than the reader's, by an edition showing another
// language: the Russian edition showing Simplified Chinese on an English system writes GBK, which
// the English edition there reads as GBK and stores in Western. The words of its language that
// name values ("无", "两音", "五音", "选定信道", "关") name the same values in the reader, in the
// columns that name other entries too, where the code page in force would make them "?".
#include <gtest/gtest.h>

#include <algorithm>

#include "core/text/file_code_page.h"
#include "kinds_fixture.h"
#include "support/temp_folder.h"

namespace k230r {
namespace {

struct Edition {
    int language;  // of ShippedLanguage
    const char* editionWord;
    const char* locale;
    FileCodePageSet Pages() const { return SystemFileCodePages(FixedEnvironment({{"LANG", locale}}), editionWord); }
    const LanguagePage& Texts() const { return ShippedLanguage(language); }
};
constexpr Edition kRussianShowingChinese{2, "Soft_Russian", "en_US.UTF-8"};
constexpr Edition kEnglishEdition{1, "Soft_English", "en_US.UTF-8"};

class WordsAsRead : public KindFiles {
protected:
    std::string ExportBy(const Edition& e, int kind, const std::string& name) {
        const FileCodePageSet pages = e.Pages();
        const auto path = Path(name);
        EXPECT_TRUE(ExportToFile(ListExportContext{*cfg_, e.Texts().texts, e.Texts().ansi, notifier, Codecs(), pages},
                                 kind, path));
        return *ReadWholeFile(path);
    }
    // One command importing the files, in their order; its report lines.
    std::vector<std::string> ImportBy(const Edition& e, const std::vector<std::pair<int, std::string>>& files) {
        const FileCodePageSet pages = e.Pages();
        ListImport im(ListImportContext{*cfg_, store_->ChannelTemplate, e.Texts().texts, e.Texts().ansi, notifier,
                                        nullptr, Codecs(), pages});
        im.ResetListImport();
        for (const auto& [kind, name] : files) EXPECT_TRUE(im.ImportFromFile(kind, Path(name)));
        EXPECT_TRUE(im.CommitListImport());
        return im.Conflicts.ImportConflictLines;
    }
    // The first value that differs, under its column's title, as the writer's code page reads them.
    static std::string FirstDifference(std::string_view written, std::string_view again) {
        const CodePageConverter& gbk = ProgramCodePage(kCodePageSimplifiedChinese);
        const auto cells = [&](std::string_view bytes) {
            std::vector<std::vector<std::string>> rows;
            const std::u16string text = gbk.Decode(bytes);
            ListLineReader lines(text);
            while (!lines.AtEnd()) {
                const std::u16string_view line = lines.NextLine();
                ListLineSplitter split;
                split.SplitListLine(line);
                std::vector<std::string>& row = rows.emplace_back();
                for (int i = 0; i < split.ListLineFieldCount; ++i) row.push_back(Utf16ToUtf8(split.ListLineFields[i]));
            }
            return rows;
        };
        const auto a = cells(written), b = cells(again);
        for (std::size_t r = 1; r < std::min(a.size(), b.size()); ++r) {
            for (std::size_t c = 0; c < std::min(a[r].size(), b[r].size()); ++c) {
                if (a[r][c] != b[r][c]) {
                    return "row " + std::to_string(r) + ", " + (c < a[0].size() ? a[0][c] : "?") + ": written \"" +
                           a[r][c] + "\", again \"" + b[r][c] + "\"";
                }
            }
        }
        return "rows differ in number";
    }
    static std::string Joined(const std::vector<std::string>& lines) {
        std::string all;
        for (const std::string& line : lines) all += line + "\n";
        return all;
    }
};

// Each kind whose values are words: exported by the writer, imported by the reader, and exported
// by the writer again, the file is the same: every value word named its value.
TEST_F(WordsAsRead, ValueWordsOfTheWritersLanguageNameTheirValues) {
    InitNewData(*cfg_, *store_);
    DataSet& w = cfg_->work;
    // "无", "两音", "五音" and the others; "无" for no number.
    for (std::size_t i = 0; i < w.RadioSettings.OneKey.Q_Call.size(); ++i) {
        w.RadioSettings.OneKey.Q_Call[i] = QuickCallData{static_cast<Integer>(i), 0};
    }
    w.ChannelList[0].Valid = 1;
    SetFixedText(w.ChannelList[0].Name, std::u16string_view(u"CH 1"));
    w.ChannelList[1].Valid = 1;
    SetFixedText(w.ChannelList[1].Name, std::u16string_view(u"CH 2"));
    // A channel that sends on the frequency it receives on comes in as simplex whatever its file says.
    for (ChannelData& c : w.ChannelList) c.simplex = 1;
    w.ScanLists[0].Valid = 1;
    SetFixedText(w.ScanLists[0].Name, std::u16string_view(u"Scan 1"));
    w.ScanLists[0].CHs = 2;
    w.ScanLists[0].CH_Index.fill(-1);
    w.ScanLists[0].CH_Index[0] = 0;
    w.ScanLists[0].CH_Index[1] = 1;
    w.ScanLists[0].ScanSet.Scn_PriorityCh = 1;  // the selected channel
    w.ScanLists[0].ScanSet.Scn_RevertCh = 0;    // "选定信道"
    const int kinds[] = {list_kind::QuickCalls, list_kind::Channels, list_kind::ScanLists, list_kind::OneTouchKeys};
    for (const int kind : kinds) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        const std::string name = "kind" + std::to_string(kind) + ".csv";
        const std::string written = ExportBy(kRussianShowingChinese, kind, name);
        ASSERT_FALSE(written.starts_with(kUtf8Mark));
        notifier.clear();
        const std::string report = Joined(ImportBy(kEnglishEdition, {{kind, name}}));
        EXPECT_TRUE(notifier.texts().empty()) << Texts(notifier);
        EXPECT_EQ(report.find(" -> "), std::string::npos) << "no value lost a character\n" << report;
        const std::string again = ExportBy(kRussianShowingChinese, kind, "again.csv");
        EXPECT_TRUE(again == written) << FirstDifference(written, again) << "\n" << report;
    }
}

}  // namespace
}  // namespace k230r
