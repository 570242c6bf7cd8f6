/*
 * Checks the path from a person's animation state to the pose that is drawn. PersonActivityOf
 * picks an activity, PersonPoseFor turns it into joint angles using gait phase, speed and time in
 * the state, Blend mixes two poses and GaitAdvance gives the gain in phase. The pose tests go
 * through PoseAt, which starts from a new PersonMotion per call, so nothing carries over between
 * checks. Most expectations are signs, orderings and bounds, which leaves room to tune amplitudes
 * inside them. A negative arm pitch means the arm reaches forward.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "view/scene/PersonPose.h"

namespace {

using frontend::PersonActivity;
using frontend::PersonMotion;
using frontend::PersonPose;
using frontend::PersonPoseFor;

TEST(PersonActivity, FollowsTheStateAndFallsBackOnTheParameters) {
    // The rows fix an order of precedence: a known state name, then work, then walking and
    // carrying. With the unknown state "dance", working and workId 1 give Healing although walk is
    // set, while workId -1 names no work and falls through to Walk.
    const struct {
        const char* state;
        bool walk, pet, working;
        int workId;
        PersonActivity expected;
    } cases[] = {
        {"idle", true, true, true, 0, PersonActivity::Idle},  // the state wins
        {"walk", false, false, false, -1, PersonActivity::Walk},
        {"carry_idle", false, false, false, -1, PersonActivity::CarryIdle},
        {"carry_walk", false, false, false, -1, PersonActivity::CarryWalk},
        {"work_washing", false, false, false, -1, PersonActivity::Washing},
        {"work_healing", false, false, false, -1, PersonActivity::Healing},
        // A state machine of other data: the parameters say what to show.
        {"dance", false, false, true, 0, PersonActivity::Washing},
        {"dance", true, false, true, 1, PersonActivity::Healing},
        {"dance", true, false, true, -1, PersonActivity::Walk},
        {"dance", true, true, false, -1, PersonActivity::CarryWalk},
        {"", false, true, false, -1, PersonActivity::CarryIdle},
        {"", false, false, false, -1, PersonActivity::Idle},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(frontend::PersonActivityOf(c.state, c.walk, c.pet, c.working, c.workId),
                  c.expected)
            << "state '" << c.state << "'";
    }
}

// The defaults are an ordinary walking speed and a moment shortly after entering the state, so a
// test names only the inputs it is about.
PersonPose PoseAt(PersonActivity activity, float phase, float speed = 3.5f, float seconds = 0.3f) {
    PersonMotion motion;
    motion.activity = activity;
    motion.gaitPhase = phase;
    motion.moveSpeed = speed;
    motion.stateSeconds = seconds;
    return PersonPoseFor(motion);
}

TEST(PersonPose, WalkingSwingsLegsAndArmsInOpposition) {
    // A quarter of a 2π gait cycle, where the leg swing is far from its zero crossing and its sign
    // is clear.
    const float quarter = 1.5707963f;
    const PersonPose step = PoseAt(PersonActivity::Walk, quarter);
    EXPECT_GT(step.legSwing, 20.0f);         // left leg forward
    EXPECT_GT(step.armLeft.pitch, 15.0f);    // left arm back
    EXPECT_LT(step.armRight.pitch, -15.0f);  // right arm forward
    EXPECT_GT(step.lean, 0.0f);
    // Half a cycle after the first sample the same pose must come back mirrored, or one side would
    // take longer steps than the other.
    const PersonPose other = PoseAt(PersonActivity::Walk, 3.0f * quarter);
    EXPECT_NEAR(other.legSwing, -step.legSwing, 1e-3f);
    EXPECT_NEAR(other.armRight.pitch, -step.armRight.pitch, 1e-3f);
    // The body rises on each step and is lowest at mid stride.
    EXPECT_GT(PoseAt(PersonActivity::Walk, 0.0f).bob, PoseAt(PersonActivity::Walk, quarter).bob);
}

TEST(PersonPose, StrideGrowsWithSpeedWithinLimits) {
    const float quarter = 1.5707963f;
    const float slow = PoseAt(PersonActivity::Walk, quarter, 1.0f).legSwing;
    const float normal = PoseAt(PersonActivity::Walk, quarter, 3.5f).legSwing;
    const float fast = PoseAt(PersonActivity::Walk, quarter, 6.0f).legSwing;
    // Equality with the stride at 6.0 shows that the cap is already reached there, so a teleport
    // or a bad speed cannot tear the legs apart.
    const float absurd = PoseAt(PersonActivity::Walk, quarter, 500.0f).legSwing;
    EXPECT_LT(slow, normal);
    EXPECT_LT(normal, fast);
    EXPECT_FLOAT_EQ(fast, absurd);  // capped
    EXPECT_LT(absurd, 45.0f);
    // No speed reported: a normal stride, not none.
    EXPECT_FLOAT_EQ(PoseAt(PersonActivity::Walk, quarter, 0.0f).legSwing, normal);
}

TEST(PersonPose, CarryingHoldsBothArmsOutInFront) {
    for (PersonActivity activity : {PersonActivity::CarryIdle, PersonActivity::CarryWalk}) {
        for (float phase : {0.0f, 1.0f, 2.5f, 4.0f}) {
            const PersonPose pose = PoseAt(activity, phase);
            EXPECT_LT(pose.armLeft.pitch, -60.0f);
            EXPECT_LT(pose.armRight.pitch, -60.0f);
            // Equal pitch at four different phases rules out the opposed arm swing of plain
            // walking, which would pull the hands off the carried pet.
            EXPECT_NEAR(pose.armLeft.pitch, pose.armRight.pitch, 1e-4f);
        }
    }
    // Carrying still walks with the legs.
    EXPECT_GT(std::abs(PoseAt(PersonActivity::CarryWalk, 1.57f).legSwing), 15.0f);
    // The same phase moves the legs in CarryWalk, so a standing carrier has to ignore the phase.
    EXPECT_FLOAT_EQ(PoseAt(PersonActivity::CarryIdle, 1.57f).legSwing, 0.0f);
}

TEST(PersonPose, WorkPosesReachForwardAndMoveOverTime) {
    for (PersonActivity activity : {PersonActivity::Washing, PersonActivity::Healing}) {
        const PersonPose early = PoseAt(activity, 0.0f, 0.0f, 0.1f);
        // Phase and speed match the early sample and only the time in the state differs, so a
        // change in the arm can come from nothing but the clock.
        const PersonPose later = PoseAt(activity, 0.0f, 0.0f, 0.35f);
        EXPECT_LT(early.armLeft.pitch, -40.0f);
        EXPECT_LT(early.armRight.pitch, -40.0f);
        EXPECT_GT(early.headNod, 0.0f);  // looking down at the pet
        EXPECT_FLOAT_EQ(early.legSwing, 0.0f);
        EXPECT_NE(early.armRight.pitch, later.armRight.pitch) << "a work pose frozen in place";
    }
}

TEST(PersonPose, StandingBreathesGently) {
    // Speed and phase stay at zero while time runs, so the small limits below bound the breathing
    // motion alone.
    for (float seconds : {0.0f, 0.5f, 1.0f, 1.5f}) {
        const PersonPose pose = PoseAt(PersonActivity::Idle, 0.0f, 0.0f, seconds);
        EXPECT_FLOAT_EQ(pose.legSwing, 0.0f);
        EXPECT_LE(std::abs(pose.armLeft.pitch), 3.0f);
        EXPECT_GE(pose.bob, 0.0f);
        EXPECT_LE(pose.bob, 0.02f);
    }
}

TEST(PersonPose, BlendEndsAtItsEndpointsAndClamps) {
    const PersonPose a = PoseAt(PersonActivity::Idle, 0.0f);
    const PersonPose b = PoseAt(PersonActivity::CarryWalk, 1.0f);
    EXPECT_FLOAT_EQ(frontend::Blend(a, b, 0.0f).armLeft.pitch, a.armLeft.pitch);
    EXPECT_FLOAT_EQ(frontend::Blend(a, b, 1.0f).armLeft.pitch, b.armLeft.pitch);
    // Weights outside 0 to 1 must give an endpoint; plain interpolation at 7 would overshoot b
    // sevenfold, measured from a.
    EXPECT_FLOAT_EQ(frontend::Blend(a, b, 7.0f).legSwing, b.legSwing);
    EXPECT_FLOAT_EQ(frontend::Blend(a, b, -1.0f).legSwing, a.legSwing);
    EXPECT_NEAR(frontend::Blend(a, b, 0.5f).armRight.pitch,
                0.5f * (a.armRight.pitch + b.armRight.pitch), 1e-4f);
}

TEST(PersonPose, GaitQuickensWithSpeedUpToACap) {
    // A first argument of zero or less adds no phase, so the gait never runs backwards.
    EXPECT_FLOAT_EQ(frontend::GaitAdvance(0.0f, 3.0f), 0.0f);
    EXPECT_FLOAT_EQ(frontend::GaitAdvance(-1.0f, 3.0f), 0.0f);
    EXPECT_GT(frontend::GaitAdvance(1.0f, 0.0f), 0.0f);  // a walker without a speed steps
    EXPECT_LT(frontend::GaitAdvance(1.0f, 1.0f), frontend::GaitAdvance(1.0f, 4.0f));
    EXPECT_FLOAT_EQ(frontend::GaitAdvance(1.0f, 100.0f), frontend::GaitAdvance(1.0f, 1000.0f));
    // The advance is proportional to its first argument, so one long step gains as much phase as
    // two halves and the gait does not depend on the frame rate.
    EXPECT_NEAR(frontend::GaitAdvance(2.0f, 3.0f), 2.0f * frontend::GaitAdvance(1.0f, 3.0f), 1e-4f);
}

}  // namespace
