// A whole data file is outside bytes. Whatever the file holds, opening it ends with the data or
// with exactly one message; a failed open leaves the working data, the baseline, the file name and
// the window as they were.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/bands.h"
#include "core/new_data.h"
#include "files/data_file.h"

namespace {

using namespace k230r;
namespace fs = std::filesystem;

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

struct World {
    World()
        : folder(MakeFolder()),
          paths{folder, folder, folder},
          texts(paths, {}, ChangeCheck::StatEachCall),
          store(paths),
          file(DataFileServices{cfg, notifier, texts, ansi, "Soft_German", view, loaders, store, {}}),
          path(folder / "fuzz.rdt") {
        cfg.BandText = GetBandText(0);
        ParseBandString(cfg, notifier);
        InitNewData(cfg, store);
        reference = std::make_unique<DataSet>(cfg.work);
    }

    static fs::path MakeFolder() {
        std::string pattern = (fs::temp_directory_path() / "k230r-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        return pattern;
    }

    // Back to the new data set after a file was taken.
    void Reset() {
        cfg.work = *reference;
        cfg.file = *reference;
        cfg.CurFileName = "new.rdt";
        cfg.IsUntitled = -1;
        view.refreshes = 0;
    }

    fs::path folder;
    AppPaths paths;
    LanguageTexts texts;
    CodePageConverter ansi{kCodePageSimplifiedChinese};
    CountingNotifier notifier;
    CountingView view;
    DataFileLoaders loaders;
    ChannelTemplateStore store;
    Configuration cfg;
    DataFile file;
    fs::path path;
    std::unique_ptr<DataSet> reference;
    long failures = 0;
};

World* TheWorld = nullptr;

// The run ends through exit(): the file and its folder go then.
void RemoveFolder() {
    std::error_code ec;
    fs::remove_all(TheWorld->folder, ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (TheWorld == nullptr) {
        TheWorld = new World();
        std::atexit(RemoveFolder);
    }
    World& w = *TheWorld;
    std::FILE* out = std::fopen(w.path.c_str(), "wb");
    if (out == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, out) != size) std::abort();
    std::fclose(out);

    w.notifier.shown = 0;
    const bool quiet = size % 2 == 1;
    if (w.file.OpenDataFile(w.path, quiet)) {
        w.Reset();
        return 0;
    }
    if (w.notifier.shown != 1) std::abort();
    if (w.cfg.CurFileName != "new.rdt" || w.cfg.IsUntitled != -1 || w.view.refreshes != 0) std::abort();
    // Comparing two whole data sets is slow beside a run; every 16th failure is enough to see it.
    if (++w.failures % 16 == 0 && !(w.cfg.work == *w.reference && w.cfg.file == *w.reference)) std::abort();
    return 0;
}
