/*
 * Checks how a DirectionPointer shows, hides and turns its arrow model as the player and the
 * target move. The component sits on the arrow object, which doubles as the player's position, and
 * drives a separate child model through its visual pointer. Tests call SetTarget and read the
 * result straight away, or move something and run a frame so that the pointer can react. What they
 * read back is the active flag of the model and of the marker, the model's forward vector, and
 * Target().
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/flow/tutorial/DirectionPointer.h"
#include "tests/support/SceneFixture.h"

namespace tutorial_test {
namespace {

// The arrow stands with the player at the origin, a little above the floor; the target's
// marker is placed per test.
class DirectionPointerTest : public testing_support::SceneFixture {
protected:
    // Members are built in this order: the model is parented to arrowObject's transform, so
    // arrowObject has to come first.
    engine::GameObject& arrowObject = Object("Arrow");
    DirectionPointer& arrow = arrowObject.AddComponent<DirectionPointer>();
    engine::GameObject& model = scene.CreateObject("ArrowModel", &arrowObject.GetTransform());
    engine::GameObject& marker = Object("Marker");

    void SetUp() override {
        arrowObject.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
        arrow.visual = &model.GetTransform();
        // Starting hidden means that a visible arrow in a test was switched on by the pointer
        // itself.
        model.SetActive(false);
    }

    // The frame is needed because moving the transform alone does not tell the pointer anything.
    void PlayerAt(glm::vec3 position) {
        arrowObject.GetTransform().SetPosition(position);
        Frames(1);
    }
    bool ArrowShown() const { return model.ActiveSelf(); }
    bool MarkerShown() const { return marker.ActiveSelf(); }
};

// Walks in, across and out again, so both directions of the switch are covered. For the third step
// the ground distance is sqrt(1.2² + 1.5²) = 1.92, although the player is 6 up. The limit itself
// counts as hidden: 2 hides, 2.1 (z = 7.9) shows.
TEST_F(DirectionPointerTest, ArrowAndMarkerHideWithinTwoUnitsOnTheGroundAndComeBackBeyond) {
    marker.GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    arrow.SetTarget(&marker.GetTransform());
    struct Case {
        glm::vec3 player;
        bool shown;
    };
    // The height of either does not count: only x and z.
    const Case walk[] = {
        {{0.0f, 1.0f, 7.5f}, true},   // 2.5 away
        {{0.0f, 1.0f, 8.0f}, false},  // exactly 2
        {{1.2f, 6.0f, 8.5f}, false},  // high above, but 1.92 away on the ground
        {{0.0f, 1.0f, 9.9f}, false},  {{0.0f, 1.0f, 7.9f}, true},  // walking back out
        {{0.0f, 1.0f, -30.0f}, true},
    };
    for (const Case& step : walk) {
        SCOPED_TRACE(testing::Message() << step.player.x << ", " << step.player.z);
        PlayerAt(step.player);
        EXPECT_EQ(ArrowShown(), step.shown);
        EXPECT_EQ(MarkerShown(), step.shown);
    }
}

TEST_F(DirectionPointerTest, TheArrowTurnsInTheHorizontalPlaneTowardTheTarget) {
    marker.GetTransform().SetPosition({3.0f, 8.0f, 4.0f});  // 5 away on the ground, high up
    arrow.SetTarget(&marker.GetTransform());
    // No frame has run yet, so SetTarget must aim by itself. The offset (3, 4) divided by its
    // length 5 gives (0.6, 0.8), and y stays 0 despite the target's height of 8.
    const glm::vec3 forward = model.GetTransform().Forward();
    EXPECT_NEAR(forward.x, 0.6f, 1e-4f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
    EXPECT_NEAR(forward.z, 0.8f, 1e-4f);

    marker.GetTransform().SetPosition({-5.0f, -2.0f, 0.0f});
    Frames(1);
    // The dot product of two unit vectors reaches 1 when they point the same way, so one number
    // checks the whole direction.
    EXPECT_NEAR(glm::dot(model.GetTransform().Forward(), glm::vec3(-1.0f, 0.0f, 0.0f)), 1.0f,
                1e-4f);
}

TEST_F(DirectionPointerTest, ClearingTheTargetHidesTheArrowAtOnceAndStopsAiming) {
    marker.GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    arrow.SetTarget(&marker.GetTransform());
    EXPECT_TRUE(ArrowShown()) << "shown at once";
    Frames(2);
    arrow.SetTarget(nullptr);
    EXPECT_FALSE(ArrowShown());
    EXPECT_EQ(arrow.Target(), nullptr);

    // One unit from the marker would hide it if it were still the target.
    PlayerAt({0.0f, 1.0f, 9.0f});  // near the old target: nothing hides it any more
    PlayerAt({0.0f, 1.0f, -9.0f});
    EXPECT_TRUE(MarkerShown());
    EXPECT_FALSE(ArrowShown());
}

TEST_F(DirectionPointerTest, ANewTargetReplacesTheOldOne) {
    engine::GameObject& next = Object("NextMarker");
    marker.GetTransform().SetPosition({0.0f, 0.0f, 1.0f});
    next.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    arrow.SetTarget(&marker.GetTransform());
    // The marker is 1 away, inside the hiding distance, so the switch to the next target also has
    // to bring the arrow back, without a frame in between.
    EXPECT_FALSE(ArrowShown()) << "standing on the first target";
    arrow.SetTarget(&next.GetTransform());
    EXPECT_TRUE(ArrowShown());
    EXPECT_EQ(arrow.Target(), &next.GetTransform());
    EXPECT_NEAR(glm::dot(model.GetTransform().Forward(), glm::vec3(1.0f, 0.0f, 0.0f)), 1.0f, 1e-4f);
}

TEST_F(DirectionPointerTest, ATargetDestroyedWhileAimedAtHidesTheArrow) {
    marker.GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    arrow.SetTarget(&marker.GetTransform());
    scene.Destroy(marker);
    // The result is read after a few frames, so Destroy itself need not clear the target at once.
    Frames(3);
    EXPECT_FALSE(ArrowShown());
    EXPECT_EQ(arrow.Target(), nullptr);
}

}  // namespace
}  // namespace tutorial_test
