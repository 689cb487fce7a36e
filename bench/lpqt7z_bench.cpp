// The LPQT7Z's data files opened as the user opens them.
// Targets (Release build, one core):
//   BM_OpenEmptyLPQT7ZDataFile: a V1231 file with no list entry, over a new data set: at most
//   50 ms (28 ms measured; most of it the staging copy of the working data and the presets of the
//   model's tables).
//   BM_OpenLargestLPQT7ZDataFile: a V1274 file with 4000 channels, all 10000 talk groups and 200000
//   contacts (a tenth friends), 12.4 MB, over the largest data set of this program: at most 3 s
//   (0.32 to 0.47 s measured). Memory: the file's bytes, the model's tables, the tree without the
//   contact database and one staging data set; the "peak RSS MB" counter shows the process's peak
//   (run this benchmark alone to read it), at most 600 MB (326 MB measured).
// Cold cases (cold_case.h: the first iteration in a fresh process, as a user's first time meets
// it; today's figures in brackets, measured in Release on a machine busy with five other builds):
//   BM_OpenEmptyLPQT7ZDataFile/cold at most 600 ms (204 ms), BM_OpenLargestLPQT7ZDataFile/cold at
//   most 0.8 s, what a user may wait (0.39 to 0.57 s).
#include <benchmark/benchmark.h>

#include "cold_case.h"
#include "sibling_open.h"
#include "siblings/support/lpqt7z_model.h"

namespace {

using namespace k230r;

void BM_OpenEmptyLPQT7ZDataFile(benchmark::State& state) {
    auto empty = testing::ResetK230AX();
    SetFixedText(empty->Header.Model, "LPQT7Z");
    SetFixedText(empty->Header.Version, "V102");
    const auto cfg = std::make_unique<Configuration>();
    bench::OpenContentRepeatedly(state, *cfg, std::move(empty), 1231, &testing::LPQT7ZSettingsStream,
                                 bench::OverNewDataSet(*cfg));
}
BENCHMARK(BM_OpenEmptyLPQT7ZDataFile)->Unit(benchmark::kMillisecond);

void BM_OpenLargestLPQT7ZDataFile(benchmark::State& state) {
    // 4000 channels, every talk group and contact used (a tenth of the contacts friends), over
    // seeded settings.
    auto content = testing::RichLPQT7Z(1274);
    testing::SeededFiller every(1274, true);
    testing::FillK230AXChannelLists(every, *content);
    content->ChannelList[4000].Valid = content->ChannelList[4001].Valid = 0;
    testing::FillK230AXDatabase(every, *content, kDigitalContacts);
    content->Header.BandCode = 0;
    content->Header.ContactsPacked = 1;
    bench::SilentNotifier notifier;
    const auto cfg = bench::MaximalConfiguration(notifier);
    bench::OpenContentRepeatedly(state, *cfg, std::move(content), 1274, &testing::LPQT7ZSettingsStream,
                                 [](bench::DataFileWorld&, Notifier&) {});
}
BENCHMARK(BM_OpenLargestLPQT7ZDataFile)->Unit(benchmark::kMillisecond);

// The opens, starts and loads above once more, each as the first iteration of a fresh process
// (cold_case.h).
const int kColdCases = k230r::bench::ColdCases({"BM_OpenEmptyLPQT7ZDataFile", "BM_OpenLargestLPQT7ZDataFile"});

}  // namespace
