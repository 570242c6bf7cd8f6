/*
 * Checks how the movement module turns the character, first through direct LookTo calls and then
 * through steering with the stick. A request only sets the target; the rotation itself advances in
 * physics steps, so each test runs frames and measures angles between facings. The tests share the
 * fixture's module, whose turns all go through one reusable tween in the scene's tween manager.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/tween/TweenManager.h"
#include "tests/game/clinic/player/PlayerSceneFixture.h"

namespace player_test {
namespace {

constexpr glm::vec3 kPlusX{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kMinusX{-1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kPlusZ{0.0f, 0.0f, 1.0f};

class MoveCCModuleTurnTest : public PlayerSceneFixture {
protected:
    glm::quat Rotation() const { return character.GetTransform().GetRotation(); }
    // The product is the rotation that leads from a to b. It is normalised because the angle is
    // read from a unit quaternion, and rounding can pull the product off unit length.
    static double TurnBetween(glm::quat a, glm::quat b) {
        return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b)));
    }
};

TEST_F(MoveCCModuleTurnTest, LookToTurnsTowardThePointOverTheTurnDuration) {
    struct Case {
        float rotateRate;  // seconds
        double halfway;    // degrees turned after half the duration
    };
    // Two durations with the same halfway angle show that the rate is the time of the whole turn,
    // not a speed in degrees.
    for (const Case& c : {Case{0.1f, 45.0}, Case{0.5f, 45.0}}) {
        SCOPED_TRACE(c.rotateRate);
        // Back to facing +Z, since the previous case ended facing +X.
        character.GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        move.SetCharacteristics(5.0f, c.rotateRate);
        // LookTo takes a point in the world, not a direction, hence the offset from the position.
        move.LookTo(Position() + 3.0f * kPlusX);
        EXPECT_LT(AngleBetween(Forward(), kPlusZ), 1e-3) << "no turn until the physics step";

        Seconds(0.5 * c.rotateRate);
        // Physics steps of 0.02 s against frames of 1/60 s: within a step of halfway.
        const double stepDegrees = 90.0 * 0.02 / c.rotateRate;
        // One step turns 18 degrees at 0.1 s and 3.6 degrees at 0.5 s, so the tolerance follows
        // the duration.
        EXPECT_NEAR(AngleBetween(Forward(), kPlusZ), c.halfway, stepDegrees + 0.5);
        EXPECT_NEAR(Forward().y, 0.0f, 1e-5f);

        // The extra 0.05 s covers the last physics step, which may fall after the nominal end.
        Seconds(0.5 * c.rotateRate + 0.05);
        EXPECT_LT(AngleBetween(Forward(), kPlusX), 1e-2);
    }
}

TEST_F(MoveCCModuleTurnTest, ALookToDuringATurnRetargetsItFromWhereTheCharacterFaces) {
    move.LookTo(Position() + kPlusX);
    int guard = 0;
    // Stepped frame by frame because a frame of 1/60 s is shorter than a physics step, so some
    // frames do not turn at all.
    while (AngleBetween(Forward(), kPlusZ) < 30.0 && ++guard < 30) {
        Frames(1);
    }
    ASSERT_GE(AngleBetween(Forward(), kPlusZ), 30.0);
    ASSERT_LT(AngleBetween(Forward(), kPlusX), 70.0) << "still mid-turn";

    const glm::quat before = Rotation();
    const double remaining = AngleBetween(Forward(), kMinusX);
    move.LookTo(Position() + kMinusX);
    EXPECT_LT(TurnBetween(before, Rotation()), 1e-3) << "re-targeting must not snap";

    // Every physics step turns a fifth of the new turn, and always toward the new point.
    glm::quat previous = Rotation();
    double previousToTarget = remaining;
    // Twelve frames are 0.2 s, more than the five steps a turn takes. Caught at 36 degrees, 126
    // remain, which allows 25.2 degrees per step.
    for (int frame = 0; frame < 12; ++frame) {
        Frames(1);
        EXPECT_LE(TurnBetween(previous, Rotation()), remaining / 5.0 + 0.5) << "frame " << frame;
        const double toTarget = AngleBetween(Forward(), kMinusX);
        EXPECT_LE(toTarget, previousToTarget + 1e-3) << "frame " << frame;
        previous = Rotation();
        previousToTarget = toTarget;
    }
    EXPECT_LT(AngleBetween(Forward(), kMinusX), 1e-2);
}

TEST_F(MoveCCModuleTurnTest, SteeringTurnsSmoothlyWithTheOneTweenItMadeAtInit) {
    engine::TweenManager& tweens = scene.GetModule<engine::TweenManager>();
    const int tweensAtInit = tweens.Count();
    EXPECT_EQ(tweensAtInit, 1);

    Push({0.0f, 1.0f});
    Seconds(0.3);
    stick.SetDirection({1.0f, 0.0f});
    glm::quat previous = Rotation();
    double largestStep = 0.0;
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        largestStep = std::max(largestStep, TurnBetween(previous, Rotation()));
        previous = Rotation();
    }
    // A quarter turn, re-aimed every frame from where it stands: a fifth of what is left
    // per physics step at most, so never more than 18 degrees at once.
    EXPECT_GT(largestStep, 5.0);
    EXPECT_LE(largestStep, 18.0 + 0.5);
    // Looser than after a plain LookTo because re-aiming only closes in on the target: 30 frames
    // hold about 25 steps, and 90 * 0.8^25 leaves about 0.34 degrees.
    EXPECT_LT(AngleBetween(Forward(), kPlusX), 0.5);

    // Round and round: still the one tween.
    const glm::vec2 directions[] = {{0, -1}, {-1, 0}, {0.7f, 0.7f}, {-0.3f, 0.9f}};
    for (const glm::vec2 direction : directions) {
        stick.SetDirection(direction);
        Seconds(0.2);
        EXPECT_EQ(tweens.Count(), tweensAtInit);
    }
    move.Init(joystick, player);
    EXPECT_EQ(tweens.Count(), tweensAtInit) << "a second Init keeps the tween";
}

TEST_F(MoveCCModuleTurnTest, LookToBeforeInitDoesNothing) {
    // Has a mover but no Init. The fixture's module gets no input here, so a turn could come only
    // from this one.
    MoveCCModule idle;
    idle.characterMovement = &mover;
    idle.LookTo(Position() + kPlusX);
    Seconds(0.2);
    EXPECT_LT(AngleBetween(Forward(), kPlusZ), 1e-3);
    EXPECT_FALSE(idle.IsMove());
}

}  // namespace
}  // namespace player_test
