/*
 * Exercises a scene component that wraps a position getter, in two respects: its picks draw from
 * the scene's random generator, and instantiating its object gives a getter that stands on its
 * own. The wrapped getter is set up through its public fields, then Init builds the candidates and
 * each pick draws one and remembers it. The second test therefore picks from the original before
 * copying, so that there is a state the copy could wrongly inherit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/actors/movement/RandomPositionGetterObject.h"
#include "tests/game/actors/movement/VecPrinter.h"
#include "tests/support/SceneFixture.h"

namespace {

class RandomPositionGetterObjectTest : public testing_support::SceneFixture {
protected:
    // Creation order matters to callers: the first child made under a parent becomes GetChild(0),
    // the next GetChild(1), and so on.
    engine::Transform& Child(engine::GameObject& parent, glm::vec3 local) {
        engine::Transform& transform =
            scene.CreateObject("child", &parent.GetTransform()).GetTransform();
        transform.SetLocalPosition(local);
        return transform;
    }
};

TEST_F(RandomPositionGetterObjectTest, ForwardsToItsGetterWithTheScenesRandom) {
    engine::GameObject& zone = Object("zone");
    RandomPositionGetterObject& object = zone.AddComponent<RandomPositionGetterObject>();
    object.randomPositionGetter.centerTransform = &zone.GetTransform();
    object.randomPositionGetter.positionType = PositionType::FromRadius;
    object.randomPositionGetter.lookType = LookType::Random;

    // The same draws as the getter used directly with a source in the same state.
    engine::Random twin = scene.GetRandom();
    // Both the generator and the settings are copied before Init, because Init and every pick may
    // advance the generator. From then on the two sides must make the same calls in the same
    // order.
    RandomPositionGetter direct = object.randomPositionGetter;
    object.Init();
    direct.Init(twin);
    ASSERT_EQ(object.randomPositionGetter.Positions(), direct.Positions());
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(object.GetRandomPosition(), direct.GetRandomPosition(twin)) << "pick " << i;
    }

    ASSERT_FALSE(object.randomPositionGetter.LastPositions().empty());
    object.ClearPositionsHandled();
    EXPECT_TRUE(object.randomPositionGetter.LastPositions().empty());
}

TEST_F(RandomPositionGetterObjectTest, ACopyPointsIntoItsOwnTreeAndStartsAfresh) {
    engine::GameObject& door = Object("door");
    door.GetTransform().SetPosition({0.0f, 0.0f, -9.0f});

    engine::GameObject& zone = Object("zone");
    RandomPositionGetterObject& original = zone.AddComponent<RandomPositionGetterObject>();
    RandomPositionGetter& settings = original.randomPositionGetter;
    settings.centerTransform = &Child(zone, {0.0f, 0.0f, 2.0f});
    settings.positionType = PositionType::FromPositions;
    // A braced list is evaluated left to right, so the marker at +1 is child 1 and the one at -1
    // is child 2, after the centre as child 0.
    settings.positions = {&Child(zone, {1.0f, 0.0f, 0.0f}), &Child(zone, {-1.0f, 0.0f, 0.0f})};
    settings.lookType = LookType::ToPoint;
    settings.lookTargetTransform = &door.GetTransform();
    settings.remembersPositions = 1;
    original.Init();
    original.GetRandomPosition();

    engine::GameObject& copy =
        scene.Instantiate(zone, {10.0f, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    RandomPositionGetterObject& cloned = *copy.GetComponent<RandomPositionGetterObject>();
    const RandomPositionGetter& got = cloned.randomPositionGetter;

    EXPECT_EQ(got.Center(), &copy.GetTransform().GetChild(0));
    ASSERT_EQ(got.positions.size(), 2u);
    EXPECT_EQ(got.positions[0], &copy.GetTransform().GetChild(1));
    EXPECT_EQ(got.positions[1], &copy.GetTransform().GetChild(2));
    EXPECT_EQ(got.lookTargetTransform, &door.GetTransform()) << "outside the tree: kept";
    EXPECT_EQ(got.remembersPositions, 1);

    EXPECT_FALSE(got.IsInited());
    EXPECT_TRUE(got.LastPositions().empty());
    const Korvan::Types::MoveTargetPoint target = cloned.GetRandomPosition();
    // The markers keep their local offsets under the copy at x = 10, giving 10 + 1 = 11 or 10 - 1
    // = 9.
    EXPECT_TRUE(target.MovePosition.x == 11.0f || target.MovePosition.x == 9.0f)
        << "picked around the copy, got x = " << target.MovePosition.x;
    EXPECT_EQ(target.LookTarget, glm::vec3(0.0f, 0.0f, -9.0f));

    // The original keeps its own candidates and memory.
    std::vector<glm::vec3> around = original.randomPositionGetter.Positions();
    // The original's markers lie at x = 1 and -1, whose square is 1. A candidate taken from the
    // copy would give 81 or 121.
    for (const glm::vec3& point : around) {
        EXPECT_LT(point.x * point.x, 1.5f);
    }
    EXPECT_EQ(original.randomPositionGetter.LastPositions().size(), 1u);
}

}  // namespace
