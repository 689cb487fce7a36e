#include "core/rules/two_level_progress.h"

#include <cmath>

namespace k230r {

namespace {

// part x 100 / whole, to the nearest integer with halves to even, within 0..100.
int Percent(Long part, Long whole) {
    // The callers keep 0 <= part <= whole and whole > 0.
    const double value = std::nearbyint(static_cast<double>(part) * 100.0 / static_cast<double>(whole));
    return static_cast<int>(TwoLevelProgress::LimitValue(static_cast<Long>(value), 0, 100));
}

}  // namespace

void TwoLevelProgress::Init_Show_Progress() {
    StageIndex = 0;
    StageCount = 0;
    StepIndex = 0;
}

void TwoLevelProgress::Add_Show_Progress_Stage(Long steps) {
    if (steps <= 0 || StageCount >= kMaxStages) return;
    StageSteps[static_cast<std::size_t>(StageCount++)] = steps;
}

void TwoLevelProgress::StartShow_Progress(std::string_view caption) {
    if (!ProgressShown) BarValue = {0, 0};
    view_.ShowProgress(caption);
    ProgressShown = true;
}

void TwoLevelProgress::Next_Show_Progress_Index() {
    // Past the last stage there is no stage whose steps could be counted.
    if (StageIndex < 0 || StageIndex >= StageCount) return;
    ++StepIndex;
    if (StepIndex >= StageSteps[static_cast<std::size_t>(StageIndex)]) {
        Next_Show_Progress_Stage();
    } else {
        UpdateBar(1);
    }
}

void TwoLevelProgress::Next_Show_Progress_Stage() {
    if (StageIndex >= StageCount) return;
    ++StageIndex;
    if (StageIndex >= StageCount) {
        EndShow_Progress();
    } else {
        UpdateBar(0);
    }
}

void TwoLevelProgress::EndShow_Progress() {
    if (!ProgressShown) return;
    view_.CloseProgress();
    ProgressShown = false;
}

void TwoLevelProgress::UpdateBar(int level) {
    if (level == 0) {
        const int value = Percent(StageIndex, StageCount);
        if (value != BarValue[0]) {
            BarValue[0] = value;
            view_.SetBar(0, value);
        }
        StepIndex = 0;
    }
    const int value = Percent(StepIndex, StageSteps[static_cast<std::size_t>(StageIndex)]);
    if (value == BarValue[1]) return;
    BarValue[1] = value;
    view_.SetBar(1, value);
    // Only here, so a stage of 200000 steps turns the event loop about a hundred times.
    pump_.ProcessEvents();
}

}  // namespace k230r
