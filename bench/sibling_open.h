// Opening a sibling model's data file as the user does, again and again, for the benchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "bench_folder.h"
#include "core/model/bands.h"
#include "core/model/new_data.h"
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
    FirstIteration first;
    for (auto _ : state) {
        first.Start();
        if (!world.file.OpenDataFile(path, true)) {
            state.SkipWithError("open failed");
            break;
        }
        first.Stop();
    }
    first.Report(state);
    std::error_code ec;
    state.counters["file bytes"] = static_cast<double>(std::filesystem::file_size(path, ec));
    state.counters["peak RSS MB"] = PeakRssMegabytes();
}

// Opens a file of `version` holding `content` as `stream(content, version, ansi)` writes it (the
// content goes once the body is made), as OpenSiblingFileRepeatedly does.
template <class Content, class Stream, class Prepare>
void OpenContentRepeatedly(benchmark::State& state, Configuration& cfg, std::unique_ptr<Content> content, int version,
                           Stream stream, Prepare prepare) {
    OpenSiblingFileRepeatedly(
        state, cfg, "V" + std::to_string(version),
        [&](const CodePageConverter& ansi) {
            auto body = stream(*content, version, ansi).bytes();
            content.reset();
            return body;
        },
        prepare);
}

// The `prepare` of a file opened over a new data set in the first band.
inline auto OverNewDataSet(Configuration& cfg) {
    return [&cfg](DataFileWorld& world, Notifier& notifier) {
        cfg.BandText = GetBandText(0);
        ParseBandString(cfg, notifier);
        InitNewData(cfg, world.store);
    };
}

}  // namespace k230r::bench
