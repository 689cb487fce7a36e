// An LP-QT7 data file is outside bytes. The first input byte picks the file's version tag (the
// ones the model reads and their neighbours), the rest is the body. Whatever it holds, opening the
// file ends with the data or with exactly one message, and a failed open leaves the working data,
// the baseline and the file name as they were.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/bands.h"
#include "core/new_data.h"
#include "files/data_file.h"
#include "siblings/common/sibling_order.h"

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

class QuietView final : public DataFileView {
public:
    void ShowListByData() override {}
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
        RegisterSiblingImporters(loaders, SiblingServices{notifier, texts, ansi, store});
        reference = std::make_unique<DataSet>(cfg.work);
    }

    static fs::path MakeFolder() {
        std::string pattern = (fs::temp_directory_path() / "k230r-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        return pattern;
    }

    fs::path folder;
    AppPaths paths;
    LanguageTexts texts;
    CodePageConverter ansi{kCodePageSimplifiedChinese};
    CountingNotifier notifier;
    QuietView view;
    DataFileLoaders loaders;
    ChannelTemplateStore store;
    Configuration cfg;
    DataFile file;
    fs::path path;
    std::unique_ptr<DataSet> reference;
    long failures = 0;
};

World* TheWorld = nullptr;

void RemoveFolder() {
    std::error_code ec;
    fs::remove_all(TheWorld->folder, ec);
}

void Put32(std::FILE* out, std::uint32_t n) {
    for (int i = 0; i < 4; ++i) std::fputc(static_cast<int>(n >> (8 * i) & 0xFF), out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    if (TheWorld == nullptr) {
        TheWorld = new World();
        std::atexit(RemoveFolder);
    }
    World& w = *TheWorld;
    // V1230 to V1244.
    const std::string tag = "V" + std::to_string(1230 + data[0] % 15);
    std::FILE* out = std::fopen(w.path.c_str(), "wb");
    if (out == nullptr) std::abort();
    std::fputs(tag.c_str(), out);
    Put32(out, static_cast<std::uint32_t>(size - 1));
    if (size > 1 && std::fwrite(data + 1, 1, size - 1, out) != size - 1) std::abort();
    std::fputs(tag.c_str(), out);
    std::fclose(out);

    w.notifier.shown = 0;
    if (w.file.OpenDataFile(w.path, true)) {
        w.cfg.work = *w.reference;
        w.cfg.file = *w.reference;
        w.cfg.CurFileName = "new.rdt";
        w.cfg.IsUntitled = -1;
        return 0;
    }
    if (w.notifier.shown != 1) std::abort();
    if (w.cfg.CurFileName != "new.rdt" || w.cfg.IsUntitled != -1) std::abort();
    if (++w.failures % 16 == 0 && !(w.cfg.work == *w.reference && w.cfg.file == *w.reference)) std::abort();
    return 0;
}
