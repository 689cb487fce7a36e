// The rules behind the first windows, at the sizes users reach.
// Targets (Release build), about three times today's figures:
// - a progress step that moves no bar: at most 8 ns (a contact page of 200000 rows steps once
//   per row);
// - loading a quick-help file of 5000 nodes: at most 4 ms (start-up and every language change);
// - moving 250 selected of 4000 candidate channels into a zone: at most 0.35 ms;
// - one page of a full trace log (8388609 entries): at most 0.12 ms.
// Cold cases (cold_case.h: the first iteration in a fresh process, as a user's first time meets
// it; today's figures in brackets, measured in Release on a machine busy with five other builds):
//   BM_LoadHelpFile5000Nodes/cold at most 22 ms (7.5 ms).
#include <benchmark/benchmark.h>

#include <random>

#include "cold_case.h"
#include "core/platform/atomic_file.h"
#include "core/rules/help_tips.h"
#include "core/platform/log_pages.h"
#include "core/rules/member_list.h"
#include "core/rules/two_level_progress.h"

namespace {

using namespace k230r;
namespace fs = std::filesystem;

struct NoView final : ProgressView {
    void ShowProgress(std::string_view) override {}
    void SetBar(int, int) override {}
    void CloseProgress() override {}
};

void BM_ProgressStepWithoutBarMove(benchmark::State& state) {
    NoView view;
    NullEventPump pump;
    TwoLevelProgress progress(view, pump);
    progress.Init_Show_Progress();
    progress.Add_Show_Progress_Stage(2000000000);
    progress.StartShow_Progress("Contacts");
    for (auto _ : state) {
        progress.Next_Show_Progress_Index();
        benchmark::DoNotOptimize(progress.StepIndex);
    }
}
BENCHMARK(BM_ProgressStepWithoutBarMove);

// A file as the help writers make it: 50 windows of 99 controls each.
std::string HelpFile(int windows, int controlsPerWindow) {
    const int count = windows * (controlsPerWindow + 1);
    std::string text = std::to_string(count) + "," + std::to_string(count) + "\r\n";
    for (int w = 0; w < windows; ++w) {
        const int node = w * (controlsPerWindow + 1);
        const int next = w + 1 < windows ? node + controlsPerWindow + 1 : -1;
        text += std::to_string(node) + ",\"FrmWindow" + std::to_string(w) + "\",\"What window " + std::to_string(w) +
                " is for, in a sentence or two that a radio user reads in the quick-help pane.\"," +
                std::to_string(w == 0 ? -1 : node - controlsPerWindow - 1) + "," + std::to_string(next) + ",-1," +
                std::to_string(node + 1) + "," + std::to_string(node + controlsPerWindow) + "\r\n";
        for (int c = 1; c <= controlsPerWindow; ++c) {
            const int self = node + c;
            text += std::to_string(self) + ",\"Control" + std::to_string(c) + "\",\"What control " + std::to_string(c) +
                    " sets, with its range and unit, as the quick-help pane shows it.\"," +
                    std::to_string(c == 1 ? -1 : self - 1) + "," + std::to_string(c == controlsPerWindow ? -1 : self + 1) +
                    "," + std::to_string(node) + ",-1,-1\r\n";
        }
    }
    return text;
}

void BM_LoadHelpFile5000Nodes(benchmark::State& state) {
    std::random_device random;
    const fs::path file = fs::temp_directory_path() / ("k230r-help-bench-" + std::to_string(random()) + ".HPT");
    if (!WriteFileAtomically(file, HelpFile(50, 99))) state.SkipWithError("cannot write the file");
    HelpTips tips;
    for (auto _ : state) {
        if (!tips.LoadHelpTipFile(file, kCodePageWestern)) state.SkipWithError("not loaded");
    }
    state.counters["nodes"] = static_cast<double>(tips.HelpTipNodeCount());
    std::error_code ec;
    fs::remove(file, ec);
}
BENCHMARK(BM_LoadHelpFile5000Nodes)->Unit(benchmark::kMillisecond);

void BM_Move250Of4000Candidates(benchmark::State& state) {
    MemberList all;
    for (int n = 1; n <= 4000; ++n) {
        ListViewItem item;
        item.Key = "C" + std::to_string(n);
        item.Text = std::to_string(n);
        item.SubItems[0].text = "Channel " + std::to_string(n);
        item.SubItems[1].text = "433.12500";
        item.Selected = n % 16 == 0;  // 250 spread over the list
        all.Add(std::move(item));
    }
    all.SetCurrentItem(16);
    for (auto _ : state) {
        state.PauseTiming();
        MemberList candidates = all;
        MemberList members;
        state.ResumeTiming();
        MoveListViewItems(candidates, members, true, 250);
        if (members.Count() != 250) state.SkipWithError("not all moved");
    }
}
BENCHMARK(BM_Move250Of4000Candidates)->Unit(benchmark::kMillisecond);

class NoMessages final : public Notifier {
public:
    MsgAnswer Show(std::string_view, MsgButtons, MsgIcon) override { return MsgAnswer::Ok; }
};

void BM_LogPageOfAFullLog(benchmark::State& state) {
    NoMessages notifier;
    TraceLog log(notifier, "/nonexistent/Log_Str.txt", [] { return std::string("14:03:22"); });
    const Byte frame[] = {0x52, 0x00, 0x10, 0x00, 0x10};
    for (std::size_t i = 0; i < TraceLog::kLogCapacity; ++i) log.WriteLogFrame(frame, static_cast<int>(i % 2));
    const LogPages pages(log);
    const std::size_t last = pages.PageCount() - 2;  // the last full page
    for (auto _ : state) benchmark::DoNotOptimize(pages.Page(last));
    state.counters["entries"] = static_cast<double>(log.LogCount());
}
BENCHMARK(BM_LogPageOfAFullLog)->Unit(benchmark::kMicrosecond);

// The opens, starts and loads above once more, each as the first iteration of a fresh process
// (cold_case.h).
const int kColdCases = k230r::bench::ColdCases({"BM_LoadHelpFile5000Nodes"});

}  // namespace
