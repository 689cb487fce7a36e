// A list file written by one edition and read by another: every kind of list, from a configuration
// whose every coded column holds each of its values, exported by each edition that exports lists
// (English, German, Russian, Traditional Chinese, each in its code page) and imported in each of
// them, comes in as the exporting edition reads its own file back, entry for entry: the report names
// the fields that differ.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <set>
#include <span>

#include "core/platform/atomic_file.h"
#include "every_value_set.h"
#include "files/stored_entries.h"
#include "kind_tables.h"
#include "kinds_fixture.h"
#include "support/whole_sweeps.h"

namespace k230r {
namespace {

struct Edition {
    const char* name;
    int language;  // of ShippedLanguage
};
constexpr std::array<Edition, 4> kEditions = {{{"English", 1}, {"German", 4}, {"Russian", 5}, {"TChinese", 3}}};

class OtherEditions : public KindFiles {
protected:
    const LanguagePage& Page(const Edition& e) const { return ShippedLanguage(e.language); }

    std::string ExportBytes(const Edition& e, int kind) {
        const LanguagePage& page = Page(e);
        const auto path = Path("edition.csv");
        EXPECT_TRUE(ExportToFile(ListExportContext{*cfg_, page.texts, page.ansi, notifier, Codecs()}, kind, path));
        return *ReadWholeFile(path);
    }
    // The import command of an edition, one for all its files.
    ListImport& ImportOf(const Edition& e) {
        std::unique_ptr<ListImport>& im = imports_[e.language];
        const LanguagePage& page = Page(e);
        if (!im) {
            im = std::make_unique<ListImport>(
                ListImportContext{*cfg_, store_->ChannelTemplate, page.texts, page.ansi, notifier, nullptr, Codecs()});
        }
        im->ResetListImport();
        return *im;
    }
    // Imports the files (by kind) in one command of the edition; the kinds whose list was not taken,
    // with why.
    std::map<int, std::string> Import(const Edition& e, const std::map<int, std::string>& files) {
        notifier.clear();
        ListImport& im = ImportOf(e);
        std::map<int, std::string> notTaken;
        for (const auto& [kind, bytes] : files) {
            if (!im.ImportFromBytes(kind, bytes, Path("edition" + std::to_string(kind) + ".csv"))) {
                for (const auto& file : files) notTaken[file.first] = "stopped";
                return notTaken;
            }
        }
        for (const int kind : im.KindsNotImported()) notTaken[kind] = "not read";
        if (!im.CommitListImport()) {
            for (const auto& file : files) notTaken[file.first] = "not committed";
        }
        report_ = im.Conflicts.ImportConflictLines;
        return notTaken;
    }
    // The report of the last import.
    std::vector<std::string> report_;
    std::map<int, std::unique_ptr<ListImport>> imports_;
};

// Each edition imports the files of the others in one command each, as it would a whole set of
// list files; with K230R_WHOLE_SWEEPS=1 each file in a command of its own, so that what differs is
// told by the file that brought it.
TEST_F(OtherEditions, EveryKindComesInAsTheExportingEditionReadsItsOwnFile) {
    every_value::Fill(cfg_->work, store_->ChannelTemplate);
    DataSetPtr base = NewDataSet();
    CopyDataSetBelowBlank(*base, cfg_->work, every_value::kContactsUsed);
    const auto restore = [&] { CopyDataSetBelowBlank(cfg_->work, *base, every_value::kContactsUsed); };
    DataSetPtr own = NewDataSet();
    std::vector<std::vector<int>> commands;
    if (WholeSweeps()) {
        for (int kind = 0; kind < kListFileKinds; ++kind) commands.push_back({kind});
    } else {
        commands.emplace_back();
        for (int kind = 0; kind < kListFileKinds; ++kind) commands.back().push_back(kind);
    }
    struct Difference {
        int kind;
        std::string from, in, what;
    };
    std::vector<Difference> differences;
    for (const Edition& from : kEditions) {
        for (const std::vector<int>& kinds : commands) {
            std::map<int, std::string> files;
            for (const int kind : kinds) files[kind] = ExportBytes(from, kind);
            // What the exporting edition reads back from its own files.
            ASSERT_TRUE(Import(from, files).empty()) << from.name << "'s own files";
            for (const int kind : kinds) {
                WithKindTables(kind, *own, cfg_->work, [](auto to, auto from) { std::copy(from.begin(), from.end(), to.begin()); });
            }
            restore();
            for (const Edition& in : kEditions) {
                if (in.language == from.language) continue;
                const std::map<int, std::string> notTaken = Import(in, files);
                for (const int kind : kinds) {
                    std::string what;
                    if (const auto it = notTaken.find(kind); it != notTaken.end()) {
                        what = it->second;
                    } else {
                        std::set<std::string> fields;
                        WithKindTables(kind, *own, cfg_->work, [&](auto a, auto b) {
                            if (!std::equal(a.begin(), a.end(), b.begin())) FieldsThatDiffer(a, b, fields);
                        });
                        for (const std::string& field : fields) what += (what.empty() ? "" : ", ") + field;
                    }
                    if (!what.empty()) differences.push_back({kind, from.name, in.name, what});
                }
                // Nor does the report tell of a reference not found, a title or a value not known.
                std::vector<std::string> told;
                for (const std::string& line : report_) {
                    for (const long id : {99019L, 99077L, 99078L}) {
                        const std::string text = Page(in).language.GetLangText(id, "OTHER");
                        if (!text.empty() && line.starts_with(text + ",")) told.push_back(line);
                    }
                }
                if (!told.empty()) {
                    differences.push_back({kinds.size() == 1 ? kinds.front() : -1, from.name, in.name,
                                           "report: " + std::to_string(told.size()) + " lines, the first " + told.front()});
                }
                restore();
            }
        }
    }
    std::sort(differences.begin(), differences.end(), [](const Difference& a, const Difference& b) { return a.kind < b.kind; });
    for (const Difference& d : differences) {
        const std::string list = d.kind < 0 ? "(report)" : Utf16ToUtf8(ShippedLanguage(1).texts.Get(ListKindNameId(d.kind)));
        std::cout << "[ editions ] " << list << " | "
                  << d.from << " -> " << d.in << " | " << d.what << "\n";
    }
    std::cout << "[ editions ] " << differences.size() << " of " << kListFileKinds * 12
              << " files read otherwise than by the edition that wrote them\n";
    EXPECT_TRUE(differences.empty());
}

}  // namespace
}  // namespace k230r
