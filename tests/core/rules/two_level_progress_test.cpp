/*
 * Steps a two-level progress display through its stages and watches what reaches a recording view
 * and an event pump. The outer bar shows finished stages, the inner bar the steps of the current
 * one. Stages are added between Init_Show_Progress and StartShow_Progress; after that, steps or
 * stage skips move the bars until the last stage closes the view.
 */
#include "core/rules/two_level_progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k230r {
namespace {

struct RecordingView final : ProgressView {
    void ShowProgress(std::string_view c) override {
        caption = c;
        ++shows;
    }
    // Level 0 is the outer bar. Values are kept in order, so a test sees each update and not just
    // the final one.
    void SetBar(int level, int value) override { (level == 0 ? outerSeen : innerSeen).push_back(value); }
    void CloseProgress() override { ++closes; }

    std::string caption;
    int shows = 0, closes = 0;
    std::vector<int> outerSeen, innerSeen;
};

struct CountingPump final : EventPump {
    void ProcessEvents() override { ++passes; }
    int passes = 0;
};

struct Fixture {
    // view and pump stand before progress because members are built in this order and progress is
    // handed both.
    RecordingView view;
    CountingPump pump;
    TwoLevelProgress progress{view, pump};

    void Start(const std::vector<Long>& stages) {
        progress.Init_Show_Progress();
        for (Long steps : stages) progress.Add_Show_Progress_Stage(steps);
        progress.StartShow_Progress("Reading");
    }
};

TEST(TwoLevelProgress, BarsFollowStagesAndSteps) {
    struct Check {
        // Counted from the start of the show, not from the previous check.
        int afterSteps;
        int outer, inner;
        bool shown;
    };
    struct Case {
        const char* what;
        std::vector<Long> stages;
        std::vector<Check> checks;
        std::vector<int> innerSeen;  // every value the inner bar was given, in order
    };
    const std::vector<Long> manyStages(102, 1);
    // With stages of 3 and 2, steps 1 and 2 give 33 and 67; step 3 ends the stage, so the outer
    // bar goes to 1 of 2, 50, and the inner back to 0. The closing step leaves both bars as they
    // were. A skipped stage adds nothing to the outer bar: {0, 4} stays at 0. In the long row 100
    // of 101 stages give 99.
    const Case cases[] = {
        {"stages of 3 and 2", {3, 2}, {{1, 0, 33, true}, {3, 50, 0, true}, {4, 50, 50, true}, {5, 50, 50, false}},
         {33, 67, 0, 50}},
        {"an empty stage is skipped", {0, 4}, {{1, 0, 25, true}, {3, 0, 75, true}, {4, 0, 75, false}}, {25, 50, 75}},
        {"one stage of 3 never reaches 100", {3}, {{1, 0, 33, true}, {2, 0, 67, true}, {3, 0, 67, false}}, {33, 67}},
        {"negative stage is skipped too", {-5, 2}, {{1, 0, 50, true}, {2, 0, 50, false}}, {50}},
        {"a step after the end changes nothing", {2}, {{2, 0, 50, false}, {6, 0, 50, false}}, {50}},
        {"a 102nd stage is ignored", manyStages, {{100, 99, 0, true}, {101, 99, 0, false}, {102, 99, 0, false}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.Start(c.stages);
        EXPECT_EQ(f.view.caption, "Reading");
        int done = 0;
        for (const Check& check : c.checks) {
            for (; done < check.afterSteps; ++done) f.progress.Next_Show_Progress_Index();
            SCOPED_TRACE(done);
            EXPECT_EQ(f.progress.BarValue[0], check.outer);
            EXPECT_EQ(f.progress.BarValue[1], check.inner);
            EXPECT_EQ(f.progress.ProgressShown, check.shown);
        }
        EXPECT_EQ(f.view.innerSeen, c.innerSeen);
        EXPECT_EQ(f.pump.passes, static_cast<int>(c.innerSeen.size())) << "events run only when the inner bar moves";
        EXPECT_EQ(f.view.closes, 1);
        EXPECT_LE(f.progress.StageCount, TwoLevelProgress::kMaxStages);
    }
}

TEST(TwoLevelProgress, EndingIsHarmlessWhenNotShown) {
    Fixture f;
    f.progress.EndShow_Progress();  // before the start
    EXPECT_EQ(f.view.closes, 0);
    f.Start({5});
    f.progress.EndShow_Progress();
    f.progress.EndShow_Progress();
    EXPECT_EQ(f.view.closes, 1);
    EXPECT_FALSE(f.progress.ProgressShown);

    // Skipping the rest of the last stage closes as the last step would; after that nothing.
    f.Start({2, 2});
    f.progress.Next_Show_Progress_Stage();
    EXPECT_EQ(f.progress.BarValue[0], 50);
    f.progress.Next_Show_Progress_Stage();
    f.progress.Next_Show_Progress_Stage();
    f.progress.Next_Show_Progress_Index();
    // One view counts both shows, with one close each.
    EXPECT_EQ(f.view.closes, 2);
    EXPECT_EQ(f.progress.StageIndex, 2);
}

TEST(TwoLevelProgress, ALongStageRunsTheEventsAboutAHundredTimes) {
    Fixture f;
    f.Start({200000});
    // In whole percent, 200000 steps give about a hundred different values, and the pump runs once
    // per change, not once per step.
    for (int i = 0; i < 200000; ++i) f.progress.Next_Show_Progress_Index();
    EXPECT_FALSE(f.progress.ProgressShown);
    EXPECT_LE(f.pump.passes, 101);
    EXPECT_GE(f.pump.passes, 99);
    EXPECT_EQ(static_cast<int>(f.view.innerSeen.size()), f.pump.passes);
}

}  // namespace
}  // namespace k230r
