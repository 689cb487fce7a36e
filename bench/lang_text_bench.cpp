// Looking up a UI text. Dialogs set dozens of captions from ids when they open, and the lookup
// checks the file on disk at every call so that an edited language file shows at once.
// Target (Release build): a lookup from an unchanged file at most 2 microseconds with the folders
// watched, also when it falls back to the English file.
#include <benchmark/benchmark.h>

#include <random>

#include "core/platform/atomic_file.h"
#include "core/text/fixed_text.h"
#include "core/text/lang_text.h"

namespace {

using namespace k230r;
namespace fs = std::filesystem;

// A language folder of the size the program ships: a few thousand texts per file.
class BenchFolders {
public:
    BenchFolders() {
        std::random_device random;
        root_ = fs::temp_directory_path() / ("k230r-lang-bench-" + std::to_string(random()));
        paths_ = {root_ / "share", root_ / "config", root_ / "state"};
        std::string english = "[OTHER]\n";
        std::string chinese = "[OTHER]\n";
        const CodePageConverter gbk(kCodePageSimplifiedChinese);
        for (int id = 1000; id < 4000; ++id) {
            english += std::to_string(id) + "=Text number " + std::to_string(id) + " of the program\n";
            // Every other id is missing from the translation, for the fall-back.
            if (id % 2 == 0) {
                chinese += std::to_string(id) + "=" +
                           gbk.Encode(Utf8ToUtf16("\xE4\xBF\xA1\xE9\x81\x93\xE8\xAE\xBE\xE7\xBD\xAE ")) +
                           std::to_string(id) + "\n";
            }
        }
        english += "[MSG]\n[OPTION]\n";
        chinese += "[MSG]\n[OPTION]\n";
        WriteFileAtomically(paths_.sharePath("language/english.ini"), english);
        WriteFileAtomically(paths_.sharePath("language/chinese.ini"), chinese);
    }
    ~BenchFolders() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    const AppPaths& paths() const { return paths_; }

private:
    fs::path root_;
    AppPaths paths_;
};

void BM_GetLangText(benchmark::State& state, const char* file, long id, ChangeCheck check) {
    BenchFolders folders;
    LanguageTexts texts(folders.paths(), {1, file}, check);
    if (texts.GetLangText(id, "OTHER").empty()) state.SkipWithError("no text");
    for (auto _ : state) benchmark::DoNotOptimize(texts.GetLangText(id, "OTHER"));
}
BENCHMARK_CAPTURE(BM_GetLangText, english, "english.ini", 2500L, ChangeCheck::FolderWatch)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GetLangText, chinese, "chinese.ini", 2500L, ChangeCheck::FolderWatch)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GetLangText, chinese_falls_back, "chinese.ini", 2501L, ChangeCheck::FolderWatch)
    ->Unit(benchmark::kMicrosecond);
// For comparison only (no target): the fall-back where the folders cannot be watched, two or
// three file look-ups per file and call.
BENCHMARK_CAPTURE(BM_GetLangText, chinese_stat_each_call, "chinese.ini", 2500L, ChangeCheck::StatEachCall)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
