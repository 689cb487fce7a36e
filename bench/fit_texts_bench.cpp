// Texts that fit, measured against the same dialog without the fitting: a dialog that holds three
// channel choices of 4,000 entries each (as the alarm and APRS windows may), filled as the program
// fills its choices, a label beside them and a line that comes and goes.
// Targets, each against its bare twin (argument 0) in the same run (random interleaving evens out
// a busy machine: --benchmark_enable_random_interleaving=true --benchmark_repetitions=10):
// - its first show (built, filled, shown and settled): at most 1.2 times the bare dialog's;
// - 100 changes of the label's text, each settled: at most 1.5 times;
// - 30 times hiding and showing the line, each settled: at most 1.5 times;
// - the first show as the first iteration of a fresh process (/cold): at most 1.5 times.
// Today's medians (RelWithDebInfo build, offscreen), bare and fitted: first show 8.7 and 10.2 ms,
// label changes 10.5 and 12.0 ms, hiding and showing 2.3 and 2.8 ms, cold first show 37 to 38 and
// 41 to 46 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <memory>

#include "cold_case.h"
#include "ui/core/fit_texts.h"

namespace k230r {
namespace {

constexpr int kEntries = 4000;

struct App {
    App() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
    }
    static inline int argc = 1;
    static inline char name[] = "fit_texts_bench";
    static inline char* argv[] = {name, nullptr};
    std::unique_ptr<QApplication> app;
};

void Settle() {
    QApplication::processEvents();
    QApplication::processEvents();
}

// The channel names of a full radio: numbered, some long.
const QStringList& Channels() {
    static const QStringList names = [] {
        QStringList list;
        for (int i = 1; i <= kEntries; ++i) {
            list << QString("%1:%2").arg(i, 4, 10, QLatin1Char('0')).arg(i % 7 == 0 ? QString("Repeater %1 South").arg(i) : QString("Simplex %1").arg(i));
        }
        return list;
    }();
    return names;
}

struct ChoiceDialog {
    ChoiceDialog() {
        auto* grid = new QGridLayout(&dialog);
        label = new QLabel("Channel", &dialog);
        grid->addWidget(label, 0, 0);
        for (int i = 0; i < 3; ++i) {
            auto* box = new QComboBox(&dialog);
            box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            box->setMinimumContentsLength(12);
            // Filled as the program fills its choices: entry by entry, each with its number.
            const QSignalBlocker quiet(box);
            for (int n = 0; n < kEntries; ++n) box->addItem(Channels()[n], QVariant::fromValue<qlonglong>(n + 1));
            grid->addWidget(box, i, 1);
        }
        line = new QLineEdit(&dialog);
        grid->addWidget(line, 3, 1);
    }
    QDialog dialog;
    QLabel* label;
    QLineEdit* line;
};

// The fitting as the program installs it, or none.
std::unique_ptr<FitTextsOnShow> Fitting(const benchmark::State& state) {
    return state.range(0) != 0 ? std::make_unique<FitTextsOnShow>() : nullptr;
}

void BM_FitFirstShow(benchmark::State& state) {
    static App app;
    const auto fitting = Fitting(state);
    for (auto _ : state) {
        ChoiceDialog d;
        d.dialog.show();
        Settle();
        benchmark::DoNotOptimize(d.dialog.width());
    }
}
BENCHMARK(BM_FitFirstShow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FitLabelChanges(benchmark::State& state) {
    static App app;
    const auto fitting = Fitting(state);
    ChoiceDialog d;
    d.dialog.show();
    Settle();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            d.label->setText(i % 2 == 0 ? QString("Channel %1 of the alarm").arg(i) : QString("Channel %1").arg(i));
            Settle();
        }
    }
}
BENCHMARK(BM_FitLabelChanges)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FitShowHideToggles(benchmark::State& state) {
    static App app;
    const auto fitting = Fitting(state);
    ChoiceDialog d;
    d.dialog.show();
    Settle();
    for (auto _ : state) {
        for (int i = 0; i < 30; ++i) {
            d.line->setVisible(!d.line->isVisible());
            Settle();
        }
    }
}
BENCHMARK(BM_FitShowHideToggles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

const int kColdCases = bench::ColdCases({"BM_FitFirstShow/0", "BM_FitFirstShow/1"});

}  // namespace
}  // namespace k230r
