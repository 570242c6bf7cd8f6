/*
 * Checks that FixOnWordPosition holds chosen children at a fixed world position while their parent
 * moves, and leaves the others to be carried along. Held adds a child and its entry to the fixer,
 * and Walker moves the parent one unit per frame, so the carrier's x equals the number of frames
 * run. A pin takes its position in the first frame it is on, after that frame's Updates, which is
 * why the expected values include that frame's step.
 */
#include <gtest/gtest.h>

#include "game/actors/movement/FixOnWordPosition.h"
#include "tests/game/actors/movement/VecPrinter.h"
#include "tests/support/SceneFixture.h"

namespace {

// Moves its object a step along +X in every Update, like a walking carrier would.
class Walker final : public engine::Cloneable<Walker> {
public:
    void Update() override { GetTransform().Translate({1.0f, 0.0f, 0.0f}); }
};

class FixOnWordPositionTest : public testing_support::SceneFixture {
protected:
    engine::GameObject& root = Object("carrier");
    FixOnWordPosition& fixer = root.AddComponent<FixOnWordPosition>();

    // The entry is copied into the list, so a test that switches a pin later must do it through
    // fixer.fixedObjects, where entries stand in the order of the calls.
    engine::Transform& Held(glm::vec3 local, bool fix) {
        engine::Transform& transform =
            scene.CreateObject("held", &root.GetTransform()).GetTransform();
        transform.SetLocalPosition(local);
        TransformPositionHandler handler;
        handler.fixedObject = &transform;
        handler.fix = fix;
        fixer.fixedObjects.push_back(handler);
        return transform;
    }
};

TEST_F(FixOnWordPositionTest, PinsHoldThroughFramesWhileTheParentWalks) {
    engine::Transform& pinned = Held({0.0f, 1.0f, 0.0f}, true);
    engine::Transform& loose = Held({0.0f, 2.0f, 0.0f}, false);
    // Added after the pins, so it updates after them: the pins still see its move.
    root.AddComponent<Walker>();

    Frames(1);
    const glm::vec3 held = pinned.GetPosition();
    EXPECT_EQ(held, glm::vec3(1.0f, 1.0f, 0.0f)) << "captured after the first frame's walk";

    // Six steps in all: the pinned child stays at x = 1 while the loose one reaches 6 with the
    // carrier.
    Frames(5);
    EXPECT_EQ(root.GetTransform().GetPosition(), glm::vec3(6.0f, 0.0f, 0.0f));
    EXPECT_EQ(pinned.GetPosition(), held);
    EXPECT_EQ(loose.GetPosition(), glm::vec3(6.0f, 2.0f, 0.0f));
}

TEST_F(FixOnWordPositionTest, SwitchingAPinOffAndOnCapturesAfresh) {
    engine::Transform& pinned = Held({0.0f, 0.0f, 1.0f}, true);
    root.AddComponent<Walker>();
    Frames(3);
    EXPECT_EQ(pinned.GetPosition(), glm::vec3(1.0f, 0.0f, 1.0f));

    // Held back while the carrier walked on, the transform is now 2 units behind it.
    fixer.fixedObjects[0].fix = false;
    // The carrier goes from x = 3 to 5 and the child, still 2 behind, from 1 to 3.
    Frames(2);
    EXPECT_EQ(pinned.GetPosition(), glm::vec3(3.0f, 0.0f, 1.0f)) << "carried while loose";

    fixer.fixedObjects[0].fix = true;
    // The first of these frames takes the carrier to 6 and the child to 4, where it is captured;
    // the other three must leave it there.
    Frames(4);
    EXPECT_EQ(pinned.GetPosition(), glm::vec3(4.0f, 0.0f, 1.0f))
        << "held where it was in the frame it was pinned again";
}

TEST_F(FixOnWordPositionTest, ACopyPinsItsOwnTransformWhereItStands) {
    Held({0.0f, 0.0f, 1.0f}, true);
    Frames(1);  // the original captures (0, 0, 1)

    // The original already has a captured position, which the copy must not take over.
    engine::GameObject& copy =
        scene.Instantiate(root, {0.0f, 0.0f, 10.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const FixOnWordPosition& copied = *copy.GetComponent<FixOnWordPosition>();
    engine::Transform& copyHeld = copy.GetTransform().GetChild(0);
    ASSERT_EQ(copied.fixedObjects.size(), 1u);
    EXPECT_EQ(copied.fixedObjects[0].fixedObject, &copyHeld);

    // The copy's pin captures (0, 0, 11) here: the copy's z of 10 plus the child's local 1. Moving
    // the copy before this frame would shift the capture too.
    Frames(1);
    copy.GetTransform().SetPosition({3.0f, 0.0f, 10.0f});
    Frames(1);
    EXPECT_EQ(copyHeld.GetPosition(), glm::vec3(0.0f, 0.0f, 11.0f));
    EXPECT_EQ(root.GetTransform().GetChild(0).GetPosition(), glm::vec3(0.0f, 0.0f, 1.0f));
}

}  // namespace
