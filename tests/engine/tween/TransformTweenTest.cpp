/*
 * Tweens are made through the shared manager, the headless loop is run for as many frames as the
 * duration needs, and the transform is read back. Final values are mostly compared exactly,
 * because a finished tween must land on its end, while directions and mid-flight values get a
 * tolerance. Ordinary tweens are driven with Frames() at 1/60 s and physics-step ones in steps of
 * 0.02 s, so a frame count fixes the moment being checked. Punches and jumps are sampled after
 * each frame, and the shape of the collected curve is judged afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/object/Scene.h"
#include "tests/engine/tween/TweenFixture.h"

namespace {

using engine::Ease;
using engine::LookAxis;
using engine::TweenHandle;
using engine::TweenUpdate;

// Compares each component with an absolute tolerance, which suits the unit directions and small
// positions used here. Directions come out of rotation maths, so exact equality would fail on
// rounding.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTweenTest : public tween_test::TweenFixture {
protected:
    // Runs frames of `seconds` for `count` frames, sampling after each.
    template <class Sample>
    void Sampled(int count, float seconds, Sample&& sample) {
        // The sample is taken after the frame has run, so the untouched start is not among the
        // samples. With 60 frames of 0.02 s the first is at 0.02 s and the last at 1.2 s.
        for (int i = 0; i < count; ++i) {
            loop.RunFrame(seconds);
            sample();
        }
    }
};

TEST_F(TransformTweenTest, MovesRotatesAndScalesLandExactlyOnTheirEnds) {
    engine::Transform& parent = Thing("parent");
    // The offset parent separates world from local space: a world target of z = 3 under a parent
    // at z = 5 must give a local z of -2.
    parent.SetPosition({0.0f, 0.0f, 5.0f});
    engine::Transform& child = scene.CreateObject("child", &parent).GetTransform();
    engine::Transform& other = Thing("other");

    tweens.Move(child, {1.0f, 2.0f, 3.0f}, 0.5f);
    tweens.Rotate(other, glm::vec3(0.0f, 90.0f, 0.0f), 0.5f);
    tweens.Scale(other, glm::vec3(2.0f, 3.0f, 4.0f), 0.5f);
    // OutBack overshoots its target before settling, so the exact check below also shows that the
    // overshoot is gone at the end. Three tweens run on this one transform at once, each on a
    // different property.
    tweens.MoveLocal(other, {-1.0f, 0.0f, 0.0f}, 0.5f).SetEase(Ease::OutBack);
    Frames(30);
    EXPECT_EQ(child.GetPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
    ExpectNear(child.GetLocalPosition(), {1.0f, 2.0f, -2.0f});
    // A yaw of 90 degrees carries the forward direction from +Z to +X.
    ExpectNear(other.Forward(), {1.0f, 0.0f, 0.0f});
    EXPECT_EQ(other.GetLocalScale(), glm::vec3(2.0f, 3.0f, 4.0f));
    EXPECT_EQ(other.GetLocalPosition(), glm::vec3(-1.0f, 0.0f, 0.0f));
}

TEST_F(TransformTweenTest, EulerRotationsUseTheTransformsOwnAngleOrder) {
    engine::Transform& tweened = Thing("tweened");
    engine::Transform& reference = Thing("reference");
    // Three different non-zero angles make the order of rotation matter; with a single angle every
    // order would give the same result.
    const glm::vec3 degrees{30.0f, 45.0f, 60.0f};
    reference.SetLocalEulerAngles(degrees);
    tweens.RotateLocal(tweened, degrees, 0.25f);
    Frames(15);
    // Forward and up together fix the whole orientation, and they match even if the two
    // quaternions differ in sign.
    ExpectNear(tweened.Forward(), reference.Forward());
    ExpectNear(tweened.Up(), reference.Up());
}

TEST_F(TransformTweenTest, RotationsTakeTheShortWayRound) {
    engine::Transform& lid = Thing();
    lid.SetLocalEulerAngles({0.0f, 170.0f, 0.0f});
    tweens.RotateLocal(lid, glm::vec3(0.0f, -170.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    Frames(30);  // half way through a 20 degree turn across 180, not a 340 degree one
    // The short way passes through 180 degrees at half time, which faces -Z. The long way would be
    // at 170 - 170 = 0 degrees by then and face +Z.
    ExpectNear(lid.Forward(), {0.0f, 0.0f, -1.0f});
}

TEST_F(TransformTweenTest, SingleAxisMovesLeaveTheOtherAxesToOthers) {
    engine::Transform& thing = Thing();
    tweens.MoveY(thing, 3.0f, 0.5f);
    // This move outlasts the Y move by 30 frames. If it wrote the whole position from its own
    // start, it would drag y back to 0 during that time.
    tweens.MoveX(thing, -2.0f, 1.0f);
    Frames(60);
    EXPECT_EQ(thing.GetPosition(), glm::vec3(-2.0f, 3.0f, 0.0f));
}

TEST_F(TransformTweenTest, ASpeedBasedMoveTakesTheDistanceOverTheSpeed) {
    engine::Transform& pet = Thing();
    pet.SetPosition({1.0f, 0.5f, 1.0f});
    // The third argument is a speed here, not a duration. The offset is (3, 0, 4), so the distance
    // is 5 units.
    TweenHandle move =
        tweens.Move(pet, {4.0f, 0.5f, 5.0f}, 1.0f).SetSpeedBased().SetEase(Ease::Linear);
    Frames(1);
    EXPECT_FLOAT_EQ(move.Duration(), 5.0f);  // 5 units at 1 per second
    // Together with the first frame this makes 299 of the 300 frames that 5 s takes, so the move
    // must still be playing and the next frame must end it.
    Frames(298);
    EXPECT_TRUE(move.IsPlaying());
    Frames(1);
    EXPECT_EQ(pet.GetPosition(), glm::vec3(4.0f, 0.5f, 5.0f));
    EXPECT_FALSE(move.IsActive());
}

TEST_F(TransformTweenTest, LookAtTurnsToFaceThePointFreelyOrAboutTheVerticalOnly) {
    engine::Transform& free = Thing("free");
    engine::Transform& upright = Thing("upright");
    upright.SetPosition({0.0f, 0.0f, 0.0f});
    tweens.LookAt(free, {0.0f, 5.0f, 5.0f}, 0.3f);
    // The target is 5 units up and straight behind. With the vertical axis only, the height is
    // ignored and the result is a level half turn, which the up vector confirms.
    tweens.LookAt(upright, {0.0f, 5.0f, -5.0f}, 0.3f, LookAxis::Vertical);
    Frames(18);
    ExpectNear(free.Forward(), glm::normalize(glm::vec3(0.0f, 1.0f, 1.0f)));
    ExpectNear(upright.Forward(), {0.0f, 0.0f, -1.0f});
    ExpectNear(upright.Up(), {0.0f, 1.0f, 0.0f});
}

TEST_F(TransformTweenTest, ASpeedBasedTurnTakesTheAngleOverDegreesPerSecond) {
    engine::Transform& person = Thing();
    // Facing +Z, a target on +X is a 90 degree turn. At 180 degrees per second that is 0.5 s, or
    // 25 physics steps: one before the duration is read and 24 after.
    TweenHandle turn = tweens.LookAt(person, {5.0f, 0.0f, 0.0f}, 180.0f, LookAxis::Vertical)
                           .SetSpeedBased()
                           .SetEase(Ease::Linear)
                           .SetUpdate(TweenUpdate::PhysicsStep);
    Steps(1);
    EXPECT_NEAR(turn.Duration(), 0.5f, 1e-4f);  // 90 degrees at 180 per second
    Steps(24);
    EXPECT_FALSE(turn.IsActive());
    ExpectNear(person.Forward(), {1.0f, 0.0f, 0.0f});
}

TEST_F(TransformTweenTest, AJumpArcsNumJumpsTimesAtJumpPowerAndLandsOnItsEnd) {
    engine::Transform& stack = Thing("stack");
    stack.SetPosition({2.0f, 1.0f, 0.0f});
    engine::Transform& note = Thing("note");
    // The note keeps its world position when parented, so its local start is (-2, -1, 0). The x
    // distance to the end must not be zero, because progress is measured along x below.
    note.SetParent(&stack, true);
    const glm::vec3 start = note.GetLocalPosition();
    const glm::vec3 end{0.0f, 0.3f, 0.0f};
    // Jump power 1.3, three jumps, 1.2 s. Each arc lasts 0.4 s or 20 steps, so peaks fall on
    // samples 10, 30 and 50 and landings on 20, 40 and 60.
    TweenHandle jump = tweens.JumpLocal(note, end, 1.3f, 3, 1.2f)
                           .SetEase(Ease::Linear)
                           .SetUpdate(TweenUpdate::PhysicsStep);

    // Height above the straight line from start to end, sampled every step.
    std::vector<float> lift;
    float travelled = 0.0f;
    Sampled(60, 0.02f, [&] {
        const glm::vec3 p = note.GetLocalPosition();
        // With a linear ease the fraction of x covered is the progress of the jump. The guard
        // avoids dividing by zero when start and end share an x.
        const float along =
            std::abs(end.x - start.x) > 0.0f ? (p.x - start.x) / (end.x - start.x) : 0.0f;
        travelled = along;
        // Subtracting the sloping line leaves only the arc. At half time the line is at -1 + 1.3 *
        // 0.5 = -0.35, so a note at 0.95 counts as 1.3 high.
        lift.push_back(p.y - (start.y + (end.y - start.y) * along));
    });
    EXPECT_EQ(note.GetLocalPosition(), end);
    EXPECT_FALSE(jump.IsActive());
    EXPECT_FLOAT_EQ(travelled, 1.0f);
    EXPECT_NEAR(*std::max_element(lift.begin(), lift.end()), 1.3f, 1e-3f);
    EXPECT_GE(*std::min_element(lift.begin(), lift.end()), -1e-4f);
    // The start is not sampled, so three arcs give three touch-downs and not four.
    int landings = 0;  // touch-downs on the line between arcs, and the last one
    for (float h : lift) {
        landings += std::abs(h) < 1e-4f ? 1 : 0;
    }
    EXPECT_EQ(landings, 3);
}

// The offset along the punch axis of a 1 s position punch, sampled every millisecond.
struct PunchShape {
    int forwardPeaks = 0;  // swings out
    // Height of the first outward peak.
    float firstOut = 0.0f;
    float firstBack = 0.0f;  // the first swing back past the start, as a distance
    // The smallest signed offset of the whole run, negative once the label has swung behind its
    // start.
    float lowest = 0.0f;
    glm::vec3 end{0.0f};
};

class PunchTest : public TransformTweenTest {
protected:
    // Plays one whole punch on a fresh label and reduces the 1000 offsets to a few figures. The
    // linear ease keeps the curve free of any extra time warping.
    PunchShape Punch(int vibrato, float elasticity) {
        engine::Transform& label = Thing("label");
        label.SetLocalPosition({1.0f, 2.0f, 3.0f});
        tweens.PunchPosition(label, {0.0f, 0.3f, 0.0f}, 1.0f, vibrato, elasticity)
            .SetEase(Ease::Linear);
        std::vector<float> offset;
        Sampled(1000, 0.001f, [&] { offset.push_back(label.GetLocalPosition().y - 2.0f); });

        PunchShape shape;
        // The first and last samples have no neighbour on one side and are skipped. Writing the
        // bound as i + 1 avoids subtracting from an unsigned size.
        for (std::size_t i = 1; i + 1 < offset.size(); ++i) {
            // One comparison is loose and the other strict, so a top made of two equal samples is
            // counted once and not missed or counted twice.
            const bool top = offset[i] >= offset[i - 1] && offset[i] > offset[i + 1];
            const bool bottom = offset[i] <= offset[i - 1] && offset[i] < offset[i + 1];
            // The threshold keeps rounding ripples near the start value from counting as swings.
            if (top && offset[i] > 1e-4f) {
                // Runs before the count goes up, so only the first peak is stored.
                shape.firstOut = shape.forwardPeaks == 0 ? offset[i] : shape.firstOut;
                ++shape.forwardPeaks;
            }
            // Only the dip between the first and second peak is wanted. Zero doubles as "not
            // recorded yet", and a dip that stays at or above the start is stored as zero.
            if (bottom && shape.forwardPeaks == 1 && shape.firstBack == 0.0f) {
                shape.firstBack = std::max(0.0f, -offset[i]);
            }
        }
        shape.lowest = *std::min_element(offset.begin(), offset.end());
        shape.end = label.GetLocalPosition();
        // The end position has to be read before this, since the label goes away. Destroying it
        // lets the next call begin with its own object.
        scene.Destroy(label.GetGameObject());
        return shape;
    }
};

TEST_F(PunchTest, PunchesSwingOutVibratoTimesBackByElasticityAndEndAtTheStart) {
    for (const int vibrato : {10, 4, 1}) {
        // Full elasticity gives the reference that the softer punches are compared with.
        const PunchShape full = Punch(vibrato, 1.0f);
        EXPECT_EQ(full.forwardPeaks, vibrato);
        // Fewer swings mean more decay before the first peak, so the allowance widens from 0.03 at
        // 10 swings to 0.075 at 4 and 0.3 at 1.
        EXPECT_NEAR(full.firstOut, 0.3f, 0.3f / static_cast<float>(vibrato));  // dying from 0.3
        EXPECT_GT(full.firstBack, 0.0f);
        EXPECT_EQ(full.end, glm::vec3(1.0f, 2.0f, 3.0f));
        for (const float elasticity : {0.5f, 0.0f}) {
            const PunchShape shape = Punch(vibrato, elasticity);
            EXPECT_EQ(shape.forwardPeaks, vibrato) << vibrato << " " << elasticity;
            // Elasticity may only affect the swing back, so the outward peak has to stay the same.
            EXPECT_NEAR(shape.firstOut, full.firstOut, 1e-5f);
            EXPECT_NEAR(shape.firstBack, full.firstBack * elasticity, 1e-3f)
                << vibrato << " " << elasticity;
            // The bound scales with elasticity: -0.15 at 0.5, and practically zero at 0, where the
            // label must not pass behind its start.
            EXPECT_GE(shape.lowest, -0.3f * elasticity - 1e-5f);
            EXPECT_EQ(shape.end, glm::vec3(1.0f, 2.0f, 3.0f));
        }
    }
}

TEST_F(TransformTweenTest, ScaleAndRotationPunchesReturnToTheirStart) {
    engine::Transform& label = Thing();
    // Starting away from unit scale and zero rotation catches a punch that returns to defaults
    // instead of to its start.
    label.SetLocalScale(glm::vec3(2.0f));
    label.SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    const glm::quat rotation = label.GetLocalRotation();
    tweens.PunchScale(label, glm::vec3(0.5f), 0.4f, 10, 1.0f);
    tweens.PunchRotation(label, {0.0f, 0.0f, 20.0f}, 0.4f, 10, 1.0f);
    bool moved = false;
    // 24 frames cover the 0.4 s punch. The flag proves that something happened, since a punch that
    // did nothing would pass the end checks too.
    Sampled(24, 1.0f / 60.0f, [&] { moved = moved || label.GetLocalScale() != glm::vec3(2.0f); });
    EXPECT_TRUE(moved);
    EXPECT_EQ(label.GetLocalScale(), glm::vec3(2.0f));
    // The dot product of two unit quaternions is the cosine of half the angle between them, so
    // this allows about 0.16 degrees.
    EXPECT_NEAR(glm::dot(label.GetLocalRotation(), rotation), 1.0f, 1e-6f);
}

TEST_F(TransformTweenTest, AKeptAliveMoveReTargetedFromTheCurrentValueRestartsFromThere) {
    engine::Transform& thing = Thing();
    TweenHandle move =
        tweens.Move(thing, {10.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).SetAutoKill(false);
    Frames(30);
    const glm::vec3 here = thing.GetPosition();
    ExpectNear(here, {5.0f, 0.0f, 0.0f});

    // Given only an end, the tween takes the present position as its start. The duration stays 1
    // s, so 30 frames later z is at 5.
    move.ChangeEndValue(glm::vec3(5.0f, 0.0f, 10.0f)).Restart();
    EXPECT_EQ(thing.GetPosition(), here);  // the new leg starts where the object is
    Frames(30);
    ExpectNear(thing.GetPosition(), {5.0f, 0.0f, 5.0f});
    Frames(30);
    EXPECT_EQ(thing.GetPosition(), glm::vec3(5.0f, 0.0f, 10.0f));
    EXPECT_TRUE(move.IsComplete());

    // From the old start instead: the first leg's start, (0, 0, 0).
    move.ChangeEndValue(glm::vec3(0.0f, 0.0f, -10.0f), false).Restart();
    // Passing false keeps the start of the leg just played, (5, 0, 0), and Restart writes it at
    // once, before a frame has run.
    EXPECT_EQ(thing.GetPosition(), glm::vec3(5.0f, 0.0f, 0.0f));
    Frames(60);
    EXPECT_EQ(thing.GetPosition(), glm::vec3(0.0f, 0.0f, -10.0f));
}

TEST_F(TransformTweenTest, AReusedLookAtTurnRestartsFromWhereverTheObjectFaces) {
    // One paused physics-step turn, re-aimed and restarted for every new heading.
    engine::Transform& player = Thing();
    // The first aim is straight ahead, so the turn has nothing to do until it is re-aimed.
    TweenHandle turn = tweens.LookAt(player, player.GetPosition() + player.Forward(), 0.2f)
                           .SetEase(Ease::Linear)
                           .SetUpdate(TweenUpdate::PhysicsStep)
                           .SetAutoKill(false)
                           .Pause();
    Steps(5);
    ExpectNear(player.Forward(), {0.0f, 0.0f, 1.0f});

    // The player stands at the origin, so these points double as directions. Restart also sets the
    // paused turn going.
    turn.ChangeEndValue(glm::vec3(1.0f, 0.0f, 0.0f)).SetDuration(0.2f).Restart();
    Steps(5);  // half way: 45 degrees
    ExpectNear(player.Forward(), glm::normalize(glm::vec3(1.0f, 0.0f, 1.0f)));
    turn.ChangeEndValue(glm::vec3(0.0f, 0.0f, -1.0f)).Restart();  // 135 more, from here
    Steps(5);
    // The second turn began at 45 degrees with 135 to go, so half way is 45 + 67.5 = 112.5
    // degrees, measured from +Z towards +X.
    const float halfWay = glm::radians(45.0f + 67.5f);
    ExpectNear(player.Forward(), {std::sin(halfWay), 0.0f, std::cos(halfWay)});
    Steps(5);
    ExpectNear(player.Forward(), {0.0f, 0.0f, -1.0f});
    EXPECT_TRUE(turn.IsComplete());
}

TEST_F(TransformTweenTest, AKeptAliveRotationReTargetsWithEulerAngles) {
    engine::Transform& lid = Thing();
    // The tween starts paused with its end equal to the present rotation, purely to have a handle
    // that can be re-aimed later.
    TweenHandle open =
        tweens.RotateLocal(lid, lid.GetLocalEulerAngles(), 0.5f).SetAutoKill(false).Pause();
    open.ChangeEndValue(glm::vec3(-90.0f, 0.0f, 0.0f)).Restart();
    Frames(30);
    // A pitch of -90 degrees carries the up direction from +Y to -Z.
    ExpectNear(lid.Up(), {0.0f, 0.0f, -1.0f});
    open.ChangeEndValue(glm::vec3(0.0f)).Restart();
    Frames(30);
    ExpectNear(lid.Up(), {0.0f, 1.0f, 0.0f});
}

TEST_F(TransformTweenTest, RelativeTweensMoveByTheGivenChange) {
    engine::Transform& note = Thing();
    note.SetPosition({1.0f, 1.0f, 1.0f});
    // Relative, so the vector is added to the start: (1, 1, 1) + (0, 3, 0) = (1, 4, 1). Read as an
    // absolute target it would end at (0, 3, 0). 27 frames make 0.45 s.
    tweens.Move(note, {0.0f, 3.0f, 0.0f}, 0.45f).SetRelative().SetEase(Ease::OutExpo);
    Frames(27);
    EXPECT_EQ(note.GetPosition(), glm::vec3(1.0f, 4.0f, 1.0f));
}

}  // namespace
