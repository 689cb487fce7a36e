// What a data file needs around it, with no window and no one to answer, for the benchmarks.
#pragma once

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/channel_template.h"
#include "core/code_page.h"
#include "core/lang_text.h"
#include "files/data_file.h"
#include "files/data_file_loaders.h"

namespace k230r::bench {

// The process's peak resident memory so far.
inline double PeakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A fresh folder under the system's temporary folder, removed with everything in it.
struct TempFolder {
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "k230r-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern)
                                                    : std::filesystem::temp_directory_path();
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::filesystem::path path;
};

class NoView final : public DataFileView {
public:
    void ShowListByData() override {}
    void SetCaption(std::string_view) override {}
};

// The data files of `cfg`, with every folder in `folder` and the texts in code page 1252.
struct DataFileWorld {
    DataFileWorld(Configuration& cfg, Notifier& notifier, const std::filesystem::path& folder,
                  std::string_view editionWord)
        : paths{folder, folder, folder},
          texts(paths, {}, ChangeCheck::StatEachCall),
          ansi(kCodePageWestern),
          store(paths),
          file(DataFileServices{cfg, notifier, texts, ansi, editionWord, view, loaders, store, {}}) {}

    AppPaths paths;
    LanguageTexts texts;
    CodePageConverter ansi;
    NoView view;
    DataFileLoaders loaders;
    ChannelTemplateStore store;
    DataFile file;
};

}  // namespace k230r::bench
