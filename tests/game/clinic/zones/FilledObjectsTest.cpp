/*
 * Checks that a supply object reports the kind set on it and can be hidden and shown again
 * together with its child.
 */
#include <gtest/gtest.h>

#include "game/clinic/zones/FilledObjects.h"
#include "game/clinic/zones/FilledType.h"
#include "tests/support/SceneFixture.h"

namespace {

class FilledObjectsTest : public testing_support::SceneFixture {};

TEST_F(FilledObjectsTest, ShowHidesAndShowsTheSupplyWithEverythingOnIt) {
    engine::GameObject& bottle = Object("Bottle");
    // A child of the bottle, so the checks ask ActiveInHierarchy, which also takes the parent's
    // state into account.
    engine::GameObject& label = scene.CreateObject("Label", &bottle.GetTransform());
    FilledObjects& supply = bottle.AddComponent<FilledObjects>();
    supply.filledType = FilledType::Heal;
    EXPECT_EQ(supply.FilledType(), FilledType::Heal);

    supply.Show(false);
    EXPECT_FALSE(bottle.ActiveSelf());
    EXPECT_FALSE(label.ActiveInHierarchy());
    supply.Show(false);
    EXPECT_FALSE(bottle.ActiveSelf()) << "hiding twice keeps it hidden";

    supply.Show(true);
    EXPECT_TRUE(bottle.ActiveSelf());
    EXPECT_TRUE(label.ActiveInHierarchy());
}

}  // namespace
