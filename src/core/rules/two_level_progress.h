// The two-level progress of long work that runs on the window thread (filling a large contact
// page, reading an old record file, unpacking the contact database, list import): an outer bar
// by stage and an inner bar by step within the stage. The work declares its stages, starts, then
// reports one step at a time; the service moves on to the next stage and closes the window by
// itself after the last step.
#pragma once

#include <array>
#include <string_view>

#include "core/platform/notifier.h"
#include "core/model/record.h"

namespace k230r {

// The window that shows the two bars. Bar 0 is the outer bar, bar 1 the inner one, both 0..100.
class ProgressView {
public:
    virtual ~ProgressView() = default;
    // Shows the window (not modal) with the caption; a window not yet shown starts with both
    // bars at 0.
    virtual void ShowProgress(std::string_view caption) = 0;
    virtual void SetBar(int level, int value) = 0;
    virtual void CloseProgress() = 0;
};

class TwoLevelProgress {
public:
    static constexpr int kMaxStages = 101;

    TwoLevelProgress(ProgressView& view, EventPump& pump) : view_(view), pump_(pump) {}

    void Init_Show_Progress();
    // A stage of `steps` steps; a stage of 0 or fewer steps, and any stage beyond the 101st, is
    // ignored.
    void Add_Show_Progress_Stage(Long steps);
    void StartShow_Progress(std::string_view caption);
    // One step of the current stage. Once the last stage is done a step changes nothing.
    void Next_Show_Progress_Index();
    // Skips the rest of the current stage.
    void Next_Show_Progress_Stage();
    // Closes the window when it is shown; otherwise nothing.
    void EndShow_Progress();

    static Long LimitValue(Long value, Long low, Long high) { return value < low ? low : (value < high ? value : high); }

    Long StageIndex = 0;
    Long StageCount = 0;
    Long StepIndex = 0;
    std::array<Long, kMaxStages> StageSteps{};
    bool ProgressShown = false;

    // What the bars show: [0] outer, [1] inner.
    std::array<int, 2> BarValue{};

private:
    void UpdateBar(int level);

    ProgressView& view_;
    EventPump& pump_;
};

}  // namespace k230r
