// The sibling model K410AX's contact database at its largest: 500000 packed records with seeded
// texts in slot order, every tenth slot a friend, in a V1053 body (the length in four bytes), and
// its whole data files. Targets (Release build, one core):
//   BM_K410AXContactDatabaseRead: the block (25 MB) read into fresh tables, the 200000 slots of
//   this radio's table kept and the 300000 later ones checked and counted: at most 0.85 s (0.28 s
//   measured).
//   BM_K410AXContactDatabaseConvert: the same, then the tables written into the model-neutral tree
//   and that tree read into a staging data set as an import does: at most 3 s (1.03 s measured).
//   The "peak RSS MB" counter shows the process's peak (run this benchmark alone to read it), the
//   test content of 500000 records that wrote the block included: at most 700 MB (366 MB
//   measured).
// The data files opened as the user opens them:
//   BM_OpenEmptyK410AXDataFile: a V1000 file with no list entry, over a new data set: at most 50 ms
//   (27 ms measured; most of it the staging copy of the working data and the presets of the
//   model's tables).
//   BM_OpenLargestK410AXDataFile: a V1053 file with 4000 channels, all 10000 talk groups and all
//   500000 database slots (a tenth friends), 29.6 MB, over the largest data set of this program:
//   at most 2.4 s (0.36 to 0.54 s measured). Memory: the file's bytes, the model's tables, the tree
//   without the contact database and one staging data set; "peak RSS MB" (run this benchmark alone
//   to read it): at most 700 MB (321 MB measured).
// Cold cases (cold_case.h: the first iteration in a fresh process, as a user's first time meets
// it; today's figures in brackets, measured in Release on a machine busy with five other builds):
//   BM_OpenEmptyK410AXDataFile/cold at most 500 ms (161 ms), BM_OpenLargestK410AXDataFile/cold at
//   most 0.8 s, what a user may wait (0.45 to 0.58 s).
#include <benchmark/benchmark.h>

#include "bench_folder.h"
#include "cold_case.h"
#include "core/model/bands.h"
#include "core/model/new_data.h"
#include "data_file_world.h"
#include "maximal_data_set.h"
#include "siblings/k230ax/body.h"
#include "siblings/k410ax/database_blocks.h"
#include "siblings/k410ax/k410ax.h"
#include "siblings/support/k230ax_model.h"
#include "siblings/support/k410ax_file.h"
#include "siblings/support/k410ax_lists_model.h"
#include "sibling_open.h"

namespace {

using namespace k230r;

constexpr int kVersion = 1053;

// Every slot of the contact database used, in slot order, every tenth a friend.
void FillEverySlot(K230AXTables& t, testing::SeededFiller& filler) {
    auto& db = t.DigitalContactList;
    db.resize(static_cast<std::size_t>(kK410AXContactSlots));
    for (std::size_t i = 0; i < db.size(); ++i) {
        testing::UseContact(db[i], i, filler);
        db[i].MyFriend = i % 10 == 0 ? 1 : 0;
    }
}

std::vector<Byte> FullDatabaseBlock(const CodePageConverter& ansi) {
    auto content = testing::ResetK230AX();
    testing::SeededFiller filler(kVersion);
    FillEverySlot(*content, filler);
    content->Header.ContactsPacked = 0;
    testing::StreamBuilder s(ansi);
    testing::K410AXListsModel(s, kVersion).Database(*content);
    return {s.bytes().begin() + static_cast<long>(s.At("contact database")),
            s.bytes().begin() + static_cast<long>(s.At("messages"))};
}

// The block into fresh tables; false when it does not read to its end.
bool ReadDatabase(std::span<const Byte> block, const CodePageConverter& ansi, const Configuration& cfg,
                  K230AXTables& t) {
    static constexpr K230AXBlockReader blocks[] = {&ReadK410AXContactDatabase};
    try {
        BodyStream s(block, "V1053", ansi);
        s.SetGateColumn(kK410AXTraits.gateColumn);
        ReadK230AXBody(s, t, cfg, blocks);
    } catch (const FileReadError&) {
        return false;
    }
    return t.DigitalContactList.size() == static_cast<std::size_t>(kDigitalContacts) &&
           t.ContactsPastTable == kK410AXContactSlots - kDigitalContacts;
}

void BM_K410AXContactDatabaseRead(benchmark::State& state) {
    const CodePageConverter ansi(kCodePageWestern);
    const auto block = FullDatabaseBlock(ansi);
    const auto cfg = std::make_unique<Configuration>();
    for (auto _ : state) {
        auto tables = std::make_unique<K230AXTables>();
        if (!ReadDatabase(block, ansi, *cfg, *tables)) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(tables->DigitalContactList.back().MyFriend);
    }
    state.counters["block bytes"] = static_cast<double>(block.size());
}
BENCHMARK(BM_K410AXContactDatabaseRead)->Unit(benchmark::kMillisecond);

void BM_K410AXContactDatabaseConvert(benchmark::State& state) {
    bench::SilentNotifier notifier;
    bench::Folder folder;
    const auto cfg = std::make_unique<Configuration>();
    bench::DataFileWorld world(*cfg, notifier, folder.path, "Soft_German");
    cfg->BandText = GetBandText(0);
    ParseBandString(*cfg, notifier);
    InitNewData(*cfg, world.store);
    const SiblingServices services{notifier, world.texts, world.ansi, world.store};
    const auto block = FullDatabaseBlock(world.ansi);
    for (auto _ : state) {
        K230AXImport import(kK410AXTraits);
        const auto staging = std::make_unique<DataSet>(cfg->file);
        ImportNotes notes;
        if (!ReadDatabase(block, world.ansi, *cfg, import.tables()) ||
            !ConvertSiblingTables(import, *cfg, *staging, notes, services) ||
            staging->DigitalContactList[kDigitalContacts - 1].Valid != 1) {
            state.SkipWithError("convert failed");
            break;
        }
    }
    state.counters["peak RSS MB"] = bench::PeakRssMegabytes();
}
BENCHMARK(BM_K410AXContactDatabaseConvert)->Unit(benchmark::kMillisecond);

void BM_OpenEmptyK410AXDataFile(benchmark::State& state) {
    auto empty = testing::ResetK410AX();
    SetFixedText(empty->Header.Model, "K410AX");
    SetFixedText(empty->Header.Version, "V110");
    const auto cfg = std::make_unique<Configuration>();
    bench::OpenContentRepeatedly(state, *cfg, std::move(empty), 1000, &testing::K410AXStream,
                                 bench::OverNewDataSet(*cfg));
}
BENCHMARK(BM_OpenEmptyK410AXDataFile)->Unit(benchmark::kMillisecond);

void BM_OpenLargestK410AXDataFile(benchmark::State& state) {
    // 4000 channels, every talk group and all 500000 database slots used (a tenth of the contacts
    // friends), over seeded settings.
    auto content = testing::RichK410AX(kVersion);
    testing::SeededFiller every(kVersion, true);
    testing::FillK410AXLists(every, *content);
    for (std::size_t i = 4000; i < content->ChannelList.size(); ++i) content->ChannelList[i].Valid = 0;
    FillEverySlot(*content, every);
    content->Header.BandCode = 0;
    content->Header.ContactsPacked = 1;
    bench::SilentNotifier notifier;
    const auto cfg = bench::MaximalConfiguration(notifier);
    bench::OpenContentRepeatedly(state, *cfg, std::move(content), kVersion, &testing::K410AXStream,
                                 [](bench::DataFileWorld&, Notifier&) {});
}
BENCHMARK(BM_OpenLargestK410AXDataFile)->Unit(benchmark::kMillisecond);

// The opens, starts and loads above once more, each as the first iteration of a fresh process
// (cold_case.h).
const int kColdCases = k230r::bench::ColdCases({"BM_OpenEmptyK410AXDataFile", "BM_OpenLargestK410AXDataFile"});

}  // namespace
