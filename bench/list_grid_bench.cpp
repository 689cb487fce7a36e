// The list grids' model over a full contact database: 200000 used contacts with every text field.
//
// Targets (Release build, one core):
// - the texts of the ~40 rows a window shows, right after a refresh (nothing kept): at most
//   0.2 ms (today about 0.05 ms);
// - every row of one page of 20000: at most 40 ms (today about 14 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ui/lists/list_grid_model.h"

namespace {

using namespace k230r;

struct Bench {
    Bench() {
        // The shipped texts, and a user folder of its own as the program has one.
        const auto user = std::filesystem::temp_directory_path();
        texts = std::make_unique<LanguageTexts>(AppPaths{K230R_SOURCE_DIR, user, user});
        renderer = std::make_unique<RowRenderer>(cfg, *texts);
        for (int i = 0; i < kDigitalContacts; ++i) {
            auto& c = cfg.work.DigitalContactList[static_cast<std::size_t>(i)];
            c.Valid = 1;
            c.Call_Type = static_cast<Integer>(i % 3);
            c.Code = 1000000 + i;
            c.Ring = static_cast<Integer>(i % 3);
            SetFixedText(c.Name, "Contact " + std::to_string(i + 1));
            SetFixedText(c.City, "City");
            SetFixedText(c.CallSign, "DL1ABC");
            SetFixedText(c.Prov, "State");
            SetFixedText(c.Country, "Country");
            SetFixedText(c.Remarks, "Remarks");
        }
        model = std::make_unique<ListGridModel>(ListDigitalContacts, *renderer, cfg, *texts);
    }
    Configuration cfg;
    std::unique_ptr<LanguageTexts> texts;
    std::unique_ptr<RowRenderer> renderer;
    std::unique_ptr<ListGridModel> model;
};

Bench& Shared() {
    static Bench bench;
    return bench;
}

void ReadRows(ListGridModel& model, int first, int count) {
    for (int row = first; row < first + count; ++row) {
        for (int column = 0; column < model.columnCount(); ++column) {
            benchmark::DoNotOptimize(model.data(model.index(row, column)));
        }
    }
}

void BM_VisibleContactRowsCold(benchmark::State& state) {
    Bench& b = Shared();
    for (auto _ : state) {
        b.model->Refresh();
        ReadRows(*b.model, 1000, 40);
    }
}
BENCHMARK(BM_VisibleContactRowsCold)->Unit(benchmark::kMillisecond);

void BM_EveryRowOfAContactPage(benchmark::State& state) {
    Bench& b = Shared();
    for (auto _ : state) {
        b.model->Refresh();
        ReadRows(*b.model, 0, kContactPageSize);
    }
}
BENCHMARK(BM_EveryRowOfAContactPage)->Unit(benchmark::kMillisecond);

}  // namespace
