/*
 * Exercises a handler that holds a child transform at one world position while its parent moves.
 * The fixture puts the child one unit along x from a parent, and each test then switches fix,
 * moves the parent and calls Execute, which is where the capture, the hold and the release take
 * effect. The captured position lives in the handler as an optional, so it must be gone after a
 * release and in a copy.
 */
#include <gtest/gtest.h>

#include "engine/object/Scene.h"
#include "game/actors/movement/TransformPositionHandler.h"
#include "tests/game/actors/movement/VecPrinter.h"

namespace {

class TransformPositionHandlerTest : public ::testing::Test {
protected:
    engine::Scene scene;
    engine::GameObject& parent = scene.CreateObject("parent");
    // Declared after parent because its initialiser uses parent; members are built in declaration
    // order.
    engine::Transform& pinned = scene.CreateObject("pinned", &parent.GetTransform()).GetTransform();
    TransformPositionHandler handler;

    void SetUp() override {
        pinned.SetLocalPosition({1.0f, 0.0f, 0.0f});
        handler.fixedObject = &pinned;
    }
    void MoveParent(glm::vec3 position) { parent.GetTransform().SetPosition(position); }
};

TEST_F(TransformPositionHandlerTest, HoldsTheWorldPositionOfTheMomentItWasPinned) {
    handler.fix = true;
    handler.Execute();
    ASSERT_EQ(handler.WordPosition(), glm::vec3(1.0f, 0.0f, 0.0f));

    // Left alone, the child would move to (6, 2, 0). Holding it at (1, 0, 0) means its local
    // position becomes (1 - 5, 0 - 2, 0) = (-4, -2, 0).
    MoveParent({5.0f, 2.0f, 0.0f});
    handler.Execute();
    EXPECT_EQ(pinned.GetPosition(), glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(pinned.GetLocalPosition(), glm::vec3(-4.0f, -2.0f, 0.0f));
}

TEST_F(TransformPositionHandlerTest, UnpinnedItFollowsItsParentAndForgets) {
    handler.fix = true;
    handler.Execute();
    handler.fix = false;
    handler.Execute();
    EXPECT_FALSE(handler.WordPosition().has_value());

    MoveParent({5.0f, 0.0f, 0.0f});
    handler.Execute();
    EXPECT_EQ(pinned.GetPosition(), glm::vec3(6.0f, 0.0f, 0.0f));
}

TEST_F(TransformPositionHandlerTest, PinningAgainCapturesTheNewPosition) {
    handler.fix = true;
    handler.Execute();
    handler.fix = false;
    handler.Execute();
    // The child is free here, so it moves along to (1, 0, 3), and that is what the second pin must
    // capture.
    MoveParent({0.0f, 0.0f, 3.0f});

    handler.fix = true;
    handler.Execute();
    MoveParent({7.0f, 0.0f, 7.0f});
    handler.Execute();
    EXPECT_EQ(pinned.GetPosition(), glm::vec3(1.0f, 0.0f, 3.0f));
}

TEST_F(TransformPositionHandlerTest, ACopyCapturesItsOwnPosition) {
    handler.fix = true;
    handler.Execute();

    TransformPositionHandler copy = handler;
    EXPECT_EQ(copy.fixedObject, &pinned);
    EXPECT_TRUE(copy.fix);
    EXPECT_FALSE(copy.WordPosition().has_value());
}

TEST(TransformPositionHandlerDeathTest, APinWithoutATransformIsReported) {
    TransformPositionHandler handler;
    handler.Execute();  // not pinned: nothing to hold
    handler.fix = true;
    EXPECT_DEATH(handler.Execute(), "fixedObject is not set");
}

}  // namespace
