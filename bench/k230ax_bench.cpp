// The newer model K230AX's data files, at the sizes files have.
// Targets (Release build, one core), for a V1298 body with every 5-tone, DTMF and 2-tone code used:
//   BM_K230AXSettingsRead: read every block (the channel lists, talk groups and contacts empty, the
//   short lists, alarm, APRS, roaming lists and key lists seeded) into fresh tables: at most 0.6 ms
//   (0.2 ms measured, most of it clearing the fresh tables and presetting their 10000 talk groups).
//   BM_K230AXSettingsToTree: the same, then the tables written into the model-neutral tree: at most
//   2.5 ms (0.4 ms measured, most of it the tree's first chunk of nodes, taken anew after each
//   clear).
// and for the channel, radio ID, zone, scan-list and address-book blocks with every entry used:
//   BM_K230AXListsRead: read into fresh tables: at most 3.5 ms (1.2 ms measured, 430 kB).
//   BM_K230AXListsToTree: those tables written into the tree (270,000 nodes): at most 60 ms
//   (17 ms of CPU, 22 ms on a machine busy with five other builds).
// and for the contact database block alone with 200000 contacts and 20000 friends:
//   BM_K230AXContactDatabaseRead: at most 0.9 s in slot order (0.3 s measured) and 1.6 s from the
//   last slot down (0.54 s).
// and for whole files opened as the user opens them:
//   BM_OpenEmptyK230AXDataFile: a V1298 file with no list entry, over a new data set: at most 50 ms
//   (30 ms measured, most of it the staging copy of the working data and the presets of the
//   model's tables).
//   BM_OpenLargestK230AXDataFile: a V1298 file with all 4002 channels, 10000 talk groups and 200000
//   contacts (a tenth friends), 12.5 MB, over the largest data set of this program: at most 3 s
//   (0.35 to 0.39 s measured). Memory: the file's bytes, the model's tables, the tree without the
//   contact database (the reader takes its nodes a batch at a time) and one staging data set; the
//   "peak RSS MB" counter shows the process's peak (run this benchmark alone to read it), at most
//   600 MB (326 MB measured).
// Cold cases (cold_case.h: the first iteration in a fresh process, as a user's first time meets
// it; today's figures in brackets, measured in Release on a machine busy with five other builds):
//   BM_OpenEmptyK230AXDataFile/cold at most 1 s (0.34 s), BM_OpenLargestK230AXDataFile/cold at most
//   0.8 s, what a user may wait (0.38 to 0.53 s).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench_folder.h"
#include "cold_case.h"
#include "core/model/new_data.h"
#include "data_file_world.h"
#include "maximal_data_set.h"
#include "sibling_file.h"
#include "sibling_open.h"
#include "siblings/common/sibling_order.h"
#include "siblings/k230ax/body.h"
#include "siblings/k230ax/channel_blocks.h"
#include "siblings/k230ax/database_blocks.h"
#include "siblings/k230ax/to_standard.h"
#include "siblings/support/k230ax_model.h"

namespace {

using namespace k230r;

// The body, every code used.
std::vector<Byte> FullSettingsBody(const CodePageConverter& ansi) {
    auto content = testing::RichK230AX(1298);
    testing::KeepFirstK230AXListEntries(*content, 0);
    content->DigitalContactList.clear();
    for (auto& c : content->TalkGroupList) c.Valid = 0;
    for (auto& e : content->FiveTone.Info) e.Valid = 1;
    for (auto& e : content->FiveTone.InfoCode) e.ToneCount = 1;
    for (auto& e : content->Dtmf.EncInfo) e.Length = 1;
    for (auto& e : content->TwoTone.Inf) e.Valid = 1;
    return testing::K230AXSettingsStream(*content, 1298, ansi).bytes();
}

void BM_K230AXSettingsRead(benchmark::State& state) {
    const CodePageConverter ansi(kCodePageWestern);
    const auto body = FullSettingsBody(ansi);
    const auto cfg = std::make_unique<Configuration>();
    bench::SilentNotifier notifier;
    for (auto _ : state) {
        auto tables = std::make_unique<K230AXTables>();
        if (!Get_FileData_Ver_K230AX(body, "V1298", *tables, *cfg, ansi, notifier)) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(tables->Optional.Beep);
    }
    state.counters["body bytes"] = static_cast<double>(body.size());
}
BENCHMARK(BM_K230AXSettingsRead)->Unit(benchmark::kMicrosecond);

void BM_K230AXSettingsToTree(benchmark::State& state) {
    const CodePageConverter ansi(kCodePageWestern);
    const auto body = FullSettingsBody(ansi);
    const auto cfg = std::make_unique<Configuration>();
    bench::SilentNotifier notifier;
    StandardTree tree;
    for (auto _ : state) {
        auto tables = std::make_unique<K230AXTables>();
        if (!Get_FileData_Ver_K230AX(body, "V1298", *tables, *cfg, ansi, notifier)) {
            state.SkipWithError("read failed");
            break;
        }
        K230AX_Data_TO_Standard(*tables, tree);
        benchmark::DoNotOptimize(tree.StandardNodeCount());
    }
    state.counters["body bytes"] = static_cast<double>(body.size());
    state.counters["nodes"] = static_cast<double>(tree.StandardNodeCount());
}
BENCHMARK(BM_K230AXSettingsToTree)->Unit(benchmark::kMicrosecond);

// The channel, radio ID, zone, scan-list and address-book blocks with every entry used: 4002
// channels, zones of 125 members on average, scan lists of 25.
std::vector<Byte> FullListsBody(const CodePageConverter& ansi) {
    auto content = testing::ResetK230AX();
    testing::SeededFiller filler(1298, true);
    testing::FillK230AXChannelLists(filler, *content);
    testing::StreamBuilder s(ansi);
    testing::K230AXChannelModel(s, 1298).Lists(*content);
    return s.bytes();
}

constexpr K230AXBlockReader kListBlocks[] = {&ReadK230AXChannels, &ReadK230AXRadioIds, &ReadK230AXZones,
                                             &ReadK230AXScanLists, &ReadK230AXAddressBook};

void BM_K230AXListsRead(benchmark::State& state) {
    const CodePageConverter ansi(kCodePageWestern);
    const auto body = FullListsBody(ansi);
    const auto cfg = std::make_unique<Configuration>();
    bench::SilentNotifier notifier;
    for (auto _ : state) {
        auto tables = std::make_unique<K230AXTables>();
        if (!Get_FileData_Ver_K230AX(body, "V1298", *tables, *cfg, ansi, notifier, kListBlocks)) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(tables->ChannelList[4001].RX_Fre);
    }
    state.counters["body bytes"] = static_cast<double>(body.size());
}
BENCHMARK(BM_K230AXListsRead)->Unit(benchmark::kMillisecond);

void BM_K230AXListsToTree(benchmark::State& state) {
    const CodePageConverter ansi(kCodePageWestern);
    const auto body = FullListsBody(ansi);
    const auto cfg = std::make_unique<Configuration>();
    bench::SilentNotifier notifier;
    auto tables = std::make_unique<K230AXTables>();
    if (!Get_FileData_Ver_K230AX(body, "V1298", *tables, *cfg, ansi, notifier, kListBlocks)) {
        state.SkipWithError("read failed");
        return;
    }
    StandardTree tree;
    for (auto _ : state) {
        K230AX_Data_TO_Standard(*tables, tree);
        benchmark::DoNotOptimize(tree.StandardNodeCount());
    }
    state.counters["nodes"] = static_cast<double>(tree.StandardNodeCount());
}
BENCHMARK(BM_K230AXListsToTree)->Unit(benchmark::kMillisecond);

// A full contact database: 200000 packed records with seeded texts, every tenth a friend; the
// records in slot order, as writers store them, or from the last slot down.
std::vector<Byte> FullDatabaseBlock(const CodePageConverter& ansi, bool slotOrder) {
    auto content = testing::ResetK230AX();
    testing::SeededFiller filler(200000);
    testing::FillK230AXDatabase(filler, *content, kDigitalContacts);
    testing::StreamBuilder s(ansi);
    if (!slotOrder) {
        testing::K230AXDatabaseModel(s, 1298).Database(content->DigitalContactList);
        return s.bytes();
    }
    s.Packed(3, content->DigitalContactList);
    s.N(2, kDigitalContacts / 10);
    for (long slot = 0; slot < kDigitalContacts; slot += 10) s.N(3, slot);
    return s.bytes();
}

void BM_K230AXContactDatabaseRead(benchmark::State& state) {
    const CodePageConverter ansi(kCodePageWestern);
    const auto body = FullDatabaseBlock(ansi, state.range(0) == 1);
    const auto cfg = std::make_unique<Configuration>();
    bench::SilentNotifier notifier;
    const K230AXBlockReader database[] = {&ReadK230AXContactDatabase};
    for (auto _ : state) {
        auto tables = std::make_unique<K230AXTables>();
        if (!Get_FileData_Ver_K230AX(body, "V1298", *tables, *cfg, ansi, notifier, database) ||
            tables->DigitalContactList.size() != static_cast<std::size_t>(kDigitalContacts)) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(tables->DigitalContactList.back().MyFriend);
    }
    state.counters["body bytes"] = static_cast<double>(body.size());
}
BENCHMARK(BM_K230AXContactDatabaseRead)->Arg(1)->Arg(0)->ArgName("slot order")->Unit(benchmark::kMillisecond);

void BM_OpenEmptyK230AXDataFile(benchmark::State& state) {
    auto empty = testing::ResetK230AX();
    SetFixedText(empty->Header.Model, "K230AX");
    SetFixedText(empty->Header.Version, "V102");
    empty->Header.ContactsPacked = 1;
    const auto cfg = std::make_unique<Configuration>();
    bench::OpenContentRepeatedly(state, *cfg, std::move(empty), 1298, &testing::K230AXSettingsStream,
                                 bench::OverNewDataSet(*cfg));
}
BENCHMARK(BM_OpenEmptyK230AXDataFile)->Unit(benchmark::kMillisecond);

void BM_OpenLargestK230AXDataFile(benchmark::State& state) {
    // Every channel, talk group and contact used (a tenth of the contacts friends), over seeded
    // settings.
    auto content = testing::RichK230AX(1298);
    testing::SeededFiller every(1298, true);
    testing::FillK230AXChannelLists(every, *content);
    testing::FillK230AXDatabase(every, *content, kDigitalContacts);
    content->Header.BandCode = 0;
    content->Header.ContactsPacked = 1;
    bench::SilentNotifier notifier;
    const auto cfg = bench::MaximalConfiguration(notifier);
    bench::OpenContentRepeatedly(state, *cfg, std::move(content), 1298, &testing::K230AXSettingsStream,
                                 [](bench::DataFileWorld&, Notifier&) {});
}
BENCHMARK(BM_OpenLargestK230AXDataFile)->Unit(benchmark::kMillisecond);

// The opens, starts and loads above once more, each as the first iteration of a fresh process
// (cold_case.h).
const int kColdCases = k230r::bench::ColdCases({"BM_OpenEmptyK230AXDataFile", "BM_OpenLargestK230AXDataFile"});

}  // namespace
