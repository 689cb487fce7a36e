// What the fuzz targets of the files share: a user who counts the messages, a window that counts
// its refreshes, a folder of their own that goes when the run ends, and a new data set with its
// data files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/model/bands.h"
#include "core/model/new_data.h"
#include "core/platform/notifier.h"
#include "core/text/lang_text.h"
#include "files/data_file.h"

namespace k230r {

class CountingNotifier final : public Notifier {
public:
    int shown = 0;
    MsgAnswer Show(std::string_view, MsgButtons, MsgIcon) override {
        ++shown;
        return MsgAnswer::Ok;
    }
};

class CountingView final : public DataFileView {
public:
    int refreshes = 0;
    void ShowListByData() override { ++refreshes; }
    void SetCaption(std::string_view) override {}
};

// A fresh folder in memory (/dev/shm) where the system has one, else under the system's temporary
// folder; RemoveFuzzFolderAtExit removes it when the run ends through exit(). Every input writes
// its file over the last one, which a disk's file system flushes at the close (a wait per input
// longer than the read).
inline std::filesystem::path MakeFuzzFolder() {
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    std::string pattern = (base / "k230r-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
}

inline void RemoveFuzzFolderAtExit(const std::filesystem::path& folder) {
    static std::vector<std::filesystem::path> removed;
    removed.push_back(folder);
    if (removed.size() > 1) return;
    std::atexit([] {
        std::error_code ec;
        for (const auto& each : removed) std::filesystem::remove_all(each, ec);
    });
}

// The list files' column titles come from the language files of the source folder the target
// was built in (`sourceDir`): where they are not found (the folder moved since), no title is
// known and every input would stop at its header, fuzzing nothing. Says so and stops, `folder`
// removed.
inline void RequireLanguageFile(const LanguageTexts& texts, const char* sourceDir,
                                const std::filesystem::path& folder = {}) {
    if (!texts.GetLangTextNoFallBack(99012, "OTHER").empty()) return;
    std::fprintf(stderr, "No language file under %s/language: the list files' column titles are unknown. Build the "
                         "target again where the sources are now.\n", sourceDir);
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    std::_Exit(1);
}

// Writes `head` and then `size` bytes of `data` to `path`, the file grown with zero bytes to
// `length` when that is longer.
inline void WriteFuzzFile(const std::filesystem::path& path, const std::string& head, const std::uint8_t* data,
                          std::size_t size, std::uint64_t length) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) std::abort();
    if (!head.empty() && std::fwrite(head.data(), 1, head.size(), out) != head.size()) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, out) != size) std::abort();
    std::fclose(out);
    std::error_code ec;
    if (length > head.size() + size) std::filesystem::resize_file(path, length, ec);
}

// The one world of a run, made by the first input; its folder goes when the run ends.
template <class World>
World& TheFuzzWorld() {
    static World* const world = [] {
        auto* made = new World();
        RemoveFuzzFolderAtExit(made->folder);
        return made;
    }();
    return *world;
}

// A configuration made new, the data files over it and the file the fuzzer's bytes go into.
struct FilesFuzzWorld {
    explicit FilesFuzzWorld(const std::string& fileName)
        : folder(MakeFuzzFolder()),
          paths{folder, folder, folder},
          texts(paths, {}, ChangeCheck::StatEachCall),
          store(paths),
          file(DataFileServices{cfg, notifier, texts, ansi, "Soft_German", view, loaders, store, {}}),
          path(folder / fileName) {
        cfg.BandText = GetBandText(0);
        ParseBandString(cfg, notifier);
        InitNewData(cfg, store);
        reference = std::make_unique<DataSet>(cfg.work);
    }

    // Back to the new data set after a file was taken.
    void Reset() {
        cfg.work = *reference;
        cfg.file = *reference;
        cfg.CurFileName = "new.rdt";
        cfg.IsUntitled = -1;
        view.refreshes = 0;
    }

    std::filesystem::path folder;
    AppPaths paths;
    LanguageTexts texts;
    CodePageConverter ansi{kCodePageSimplifiedChinese};
    CountingNotifier notifier;
    CountingView view;
    DataFileLoaders loaders;
    ChannelTemplateStore store;
    Configuration cfg;
    DataFile file;
    std::filesystem::path path;
    std::unique_ptr<DataSet> reference;
};

}  // namespace k230r
