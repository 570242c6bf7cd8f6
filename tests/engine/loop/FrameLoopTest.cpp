/*
 * Drives a FrameLoop with made-up frame lengths and checks which phases it calls, how often, and
 * what the clock reads in them. The loop and a recording journal share one Time object: the loop
 * advances it, and the journal reads it inside each physics step and update. The cases cover phase
 * order, step counts over a run, a scaled clock and one very long frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/FrameLoop.h"

namespace {

// Records the phases the loop drives and what the clock read in each.
class PhaseJournal final : public engine::FramePhases {
public:
    explicit PhaseJournal(const engine::Time& time) : _time(time) {}

    std::vector<std::string> phases;
    int physicsSteps = 0;
    std::vector<float> physicsDeltas;
    std::vector<float> frameDeltas;

    void BeginFrame() override { phases.push_back("begin"); }
    void PhysicsStep() override {
        phases.push_back("physics");
        ++physicsSteps;
        // The same deltaTime field reads the fixed step here and the frame length in Update, so
        // each phase keeps its own list.
        physicsDeltas.push_back(_time.deltaTime);
        EXPECT_TRUE(_time.inFixedStep);
    }
    void Update() override {
        phases.push_back("update");
        frameDeltas.push_back(_time.deltaTime);
        EXPECT_FALSE(_time.inFixedStep);
    }
    void LateUpdate() override { phases.push_back("late"); }
    void Render() override { phases.push_back("render"); }
    void EndFrame() override { phases.push_back("end"); }

private:
    // Must be the very object handed to the loop, and must outlive the journal, or the recorded
    // deltas mean nothing.
    const engine::Time& _time;
};

TEST(FrameLoopTest, PhasesRunInOrderWithPhysicsStepsBeforeUpdate) {
    engine::Time time;
    PhaseJournal journal(time);
    engine::FrameLoop loop(journal, time);
    loop.RunFrame(0.045f);  // two whole physics steps of 0.02 s
    // The 0.005 s left over is too short for a third step.
    EXPECT_EQ(journal.phases, (std::vector<std::string>{"begin", "physics", "physics", "update",
                                                        "late", "render", "end"}));
    EXPECT_EQ(time.frameCount, 1);
}

struct StepCase {
    float frameSeconds;
    double gameSeconds;
    int expectedSteps;
};

class FrameLoopSteps : public ::testing::TestWithParam<StepCase> {};

// Over a run the physics step count follows game time alone, whatever the frame length.
TEST_P(FrameLoopSteps, PhysicsStepsFollowGameTime) {
    const StepCase c = GetParam();
    engine::Time time;
    PhaseJournal journal(time);
    engine::FrameLoop loop(journal, time);
    loop.RunFor(c.gameSeconds, c.frameSeconds);
    EXPECT_EQ(journal.physicsSteps, c.expectedSteps);
    for (float delta : journal.physicsDeltas) {
        EXPECT_FLOAT_EQ(delta, 0.02f);
    }
    for (float delta : journal.frameDeltas) {
        EXPECT_FLOAT_EQ(delta, c.frameSeconds);
    }
    // A run is made of whole frames, so its end may lie up to one frame from the time asked for.
    EXPECT_NEAR(time.time, c.gameSeconds, c.frameSeconds);
}

// Expected steps are game time over 0.02 s. A 0.05 s frame holds two and a half steps, so the
// remainder has to carry over: 20 frames give 50 steps, where dropping it would give 40.
INSTANTIATE_TEST_SUITE_P(FrameLengths, FrameLoopSteps,
                         ::testing::Values(StepCase{1.0f / 60.0f, 1.0, 50},
                                           StepCase{1.0f / 30.0f, 1.0, 50},
                                           StepCase{0.02f, 1.0, 50}, StepCase{0.05f, 1.0, 50},
                                           StepCase{1.0f / 60.0f, 10.0, 500}));

TEST(FrameLoopTest, TimeScaleSlowsGameTimeButNotRealTime) {
    engine::Time time;
    time.timeScale = 0.5f;
    PhaseJournal journal(time);
    engine::FrameLoop loop(journal, time);
    for (int i = 0; i < 60; ++i) {
        loop.RunFrame(1.0f / 60.0f);
    }
    EXPECT_NEAR(time.time, 0.5, 1e-5);
    EXPECT_NEAR(time.realtimeSinceStartup, 1.0, 1e-5);
    // Steps follow scaled time: 0.5 s over 0.02 s is 25, not the 50 of real time.
    EXPECT_EQ(journal.physicsSteps, 25);
}

TEST(FrameLoopTest, ALongStallIsNotCaughtUpInOneFrame) {
    engine::Time time;
    PhaseJournal journal(time);
    engine::FrameLoop loop(journal, time);
    loop.RunFrame(5.0f);
    EXPECT_NEAR(time.time, engine::FrameLoop::kMaxFrameSeconds, 1e-6);
    // Sixteen steps cover 0.32 s; the full 5 s would have taken 250.
    EXPECT_EQ(journal.physicsSteps, 16);
}

}  // namespace
