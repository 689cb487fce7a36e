// Record files and the export in the older model's format at the sizes users reach.
// Targets (Release build, one core):
//   BM_LoadFullRecordFile: a full-layout record file of the largest data set (every slot of every
//   list, about 40 MB) read into a staging set, at most 60 ms.
//   BM_LoadCompactRecordFile: a compact record file of the largest data set, talk groups and the
//   200000 contacts packed, read into a staging set, at most 160 ms.
//   BM_ExportOldModelFile/1 and /0: the largest data set exported with packed contacts (the
//   English edition, at most 800 ms) and with plain contact records (at most 1 s).
// Memory: a load adds its read buffer (1 MiB) and a packed stream (at most 17.8 MB) to the staging
// set; an export holds the whole file before it writes it. The "peak RSS MB" counter shows the
// process's peak (run one benchmark alone to read it).
// Cold cases (cold_case.h: the first iteration in a fresh process, as a user's first time meets
// it; today's figures in brackets, measured in Release on a machine busy with five other builds):
//   BM_LoadFullRecordFile/cold at most 300 ms (99 ms), BM_LoadCompactRecordFile/cold at most 300 ms
//   (101 ms).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench_folder.h"
#include "cold_case.h"
#include "core/model/bands.h"
#include "core/model/file_side_copy.h"
#include "files/old_model_export.h"
#include "files/record_file.h"
#include "maximal_data_set.h"
#include "support/record_file_writer.h"

namespace {

using namespace k230r;
using bench::Folder;
using bench::PeakRssMegabytes;
using bench::SilentNotifier;
namespace fs = std::filesystem;

class NoProgressView final : public ProgressView {
public:
    void ShowProgress(std::string_view) override {}
    void SetBar(int, int) override {}
    void CloseProgress() override {}
};

// The largest data set as a record file of this program holds it: its header names the model and
// a version the loader reads, and its receive groups fit the older 14-member form.
std::unique_ptr<DataSet> RecordFileDataSet() {
    auto d = bench::MaximalDataSet();
    d->RadioSettings.Model.assign(u"K230R");
    d->RadioSettings.Version.assign(u"V101");
    for (auto& group : d->RxGroupLists) group.G_Count = 14;
    for (auto& text : d->Legacy52TextList) text = {1, std::vector<Byte>(8, 0x55)};
    return d;
}

struct LoadWorld {
    explicit LoadWorld(const std::string& bytes) : paths{folder.path, folder.path, folder.path}, texts(paths) {
        cfg.BandText = GetBandText(0);
        ParseBandString(cfg, notifier);
        path = folder.path / "record.dat";
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    bool Load() {
        RecordLayoutFileLoader loader(RecordFileServices{texts, ansi, progress, loaders, notifier});
        ImportNotes notes;
        return loader.LoadRecordLayoutFile(path, cfg, *staging, notes);
    }

    Folder folder;
    AppPaths paths;
    LanguageTexts texts;
    const CodePageConverter ansi{kCodePageWestern};
    SilentNotifier notifier;
    NoProgressView view;
    NullEventPump pump;
    TwoLevelProgress progress{view, pump};
    DataFileLoaders loaders;
    Configuration cfg;
    std::unique_ptr<DataSet> staging = std::make_unique<DataSet>();
    fs::path path;
};

void RunLoad(benchmark::State& state, const std::string& bytes) {
    LoadWorld w(bytes);
    bench::FirstIteration first;
    for (auto _ : state) {
        first.Start();
        if (!w.Load()) {
            state.SkipWithError("load failed");
            break;
        }
        first.Stop();
    }
    first.Report(state);
    state.counters["file bytes"] = static_cast<double>(bytes.size());
    state.counters["peak RSS MB"] = PeakRssMegabytes();
}

void BM_LoadFullRecordFile(benchmark::State& state) {
    RunLoad(state, testing::FullRecordFile(*RecordFileDataSet()));
}
BENCHMARK(BM_LoadFullRecordFile)->Unit(benchmark::kMillisecond);

void BM_LoadCompactRecordFile(benchmark::State& state) {
    RunLoad(state, testing::CompactRecordFile(*RecordFileDataSet(), {.packedTalkGroups = 1, .packedContacts = 1}));
}
BENCHMARK(BM_LoadCompactRecordFile)->Unit(benchmark::kMillisecond);

void BM_ExportOldModelFile(benchmark::State& state) {
    Folder folder;
    SilentNotifier notifier;
    const AppPaths paths{folder.path, folder.path, folder.path};
    const LanguageTexts texts(paths);
    const CodePageConverter ansi(kCodePageWestern);
    const auto cfg = std::make_unique<Configuration>();
    cfg->BandText = GetBandText(0);
    ParseBandString(*cfg, notifier);
    cfg->work = *RecordFileDataSet();
    const OldModelExportServices services{*cfg, notifier, texts, ansi, state.range(0) == 1 ? "Soft_English" : "Soft_German",
                                          {}};
    const fs::path path = folder.path / "export.dcf";
    for (auto _ : state) {
        if (!ExportOldModelFile(path, services)) {
            state.SkipWithError("export failed");
            break;
        }
    }
    std::error_code ec;
    state.counters["file bytes"] = static_cast<double>(fs::file_size(path, ec));
    state.counters["peak RSS MB"] = PeakRssMegabytes();
}
BENCHMARK(BM_ExportOldModelFile)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The opens, starts and loads above once more, each as the first iteration of a fresh process
// (cold_case.h).
const int kColdCases = k230r::bench::ColdCases({"BM_LoadFullRecordFile", "BM_LoadCompactRecordFile"});

}  // namespace
