// Opening a sibling model's data file as the user does, again and again, for the benchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "bench_folder.h"
#include "data_file_world.h"
#include "maximal_data_set.h"
#include "sibling_file.h"
#include "siblings/common/sibling_order.h"

namespace k230r::bench {

// Opens a data file of `tag` over `cfg`, with the sibling importers registered; `prepare(world,
// notifier)` readies the working data once the world is there, `body(ansi)` gives the file's body
// (made before the loop, so that the content it was made of can go).
template <class Body, class Prepare>
void OpenSiblingFileRepeatedly(benchmark::State& state, Configuration& cfg, const std::string& tag, Body body,
                               Prepare prepare) {
    SilentNotifier notifier;
    Folder folder;
    DataFileWorld world(cfg, notifier, folder.path, "Soft_German");
    RegisterSiblingImporters(world.loaders, SiblingServices{notifier, world.texts, world.ansi, world.store});
    prepare(world, notifier);
    const auto path = folder.path / "sibling.rdt";
    WriteDataFile(path, tag, body(world.ansi));
    for (auto _ : state) {
        if (!world.file.OpenDataFile(path, true)) {
            state.SkipWithError("open failed");
            break;
        }
    }
    std::error_code ec;
    state.counters["file bytes"] = static_cast<double>(std::filesystem::file_size(path, ec));
    state.counters["peak RSS MB"] = PeakRssMegabytes();
}

}  // namespace k230r::bench
