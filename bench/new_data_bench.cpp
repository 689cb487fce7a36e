// A new data set, and the snapshot and restore of a full one.
// Targets (Release build): InitNewData with its snapshot at most 150 ms; GetCurAllData and
// SetCurAllData at most 50 ms each with 200000 contacts in use.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "core/bands.h"
#include "core/file_side_copy.h"
#include "core/new_data.h"

namespace {

using namespace k230r;

class SilentNotifier final : public Notifier {
public:
    MsgAnswer Show(std::string_view, MsgButtons, MsgIcon) override { return MsgAnswer::Ok; }
};

struct Fixture {
    Fixture() : store(Paths()) {
        cfg->BandText = GetBandText(0);
        ParseBandString(*cfg, notifier);
        InitNewData(*cfg, store);
    }
    static AppPaths Paths() {
        AppPaths paths;
        paths.shareDir = paths.configDir = std::filesystem::temp_directory_path() / "k230r-bench-none";
        return paths;
    }
    std::unique_ptr<Configuration> cfg = std::make_unique<Configuration>();
    SilentNotifier notifier;
    ChannelTemplateStore store;
};

void BM_InitNewData(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) InitNewData(*f.cfg, f.store);
}
BENCHMARK(BM_InitNewData)->Unit(benchmark::kMillisecond);

void BM_SnapshotAndRestoreFull(benchmark::State& state) {
    Fixture f;
    for (auto& c : f.cfg->work.DigitalContactList) {
        c.Valid = 1;
        SetFixedText(c.Name, "Contact name");
    }
    for (auto& c : f.cfg->work.TalkGroupList) c.Valid = 1;
    for (auto _ : state) {
        GetCurAllData(*f.cfg);
        SetCurAllData(*f.cfg, f.notifier);
    }
    state.SetLabel("one snapshot and one restore per iteration");
}
BENCHMARK(BM_SnapshotAndRestoreFull)->Unit(benchmark::kMillisecond);

}  // namespace
