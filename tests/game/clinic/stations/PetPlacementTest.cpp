/*
 * Checks where a carried pet is handed over and how it is set down, at one raised place whose look
 * point lies straight ahead of it. SetUp finishes the place, then each test compares the returned
 * pet, the carrier's hands and the pet's transform.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/math/GroundPlane.h"
#include "game/clinic/stations/PetPlacement.h"
#include "tests/game/clinic/stations/StationFixture.h"

namespace {

using station_test::RecordingAnimal;
using station_test::StationFixture;
using station_test::TestPeople;

class PetPlacementTest : public StationFixture {
protected:
    // One place, raised off the ground, that looks towards +Z.
    static constexpr glm::vec3 kPlace{4.0f, 0.5f, -2.0f};
    RandomPositionGetterObject& places = OnePlace("Places", kPlace);

    void SetUp() override {
        engine::GameObject& look = scene.CreateObject("LookAt");
        look.GetTransform().SetPosition(kPlace + glm::vec3(0.0f, 0.0f, 5.0f));
        places.randomPositionGetter.lookType = LookType::ToPoint;
        // The look point is 5 units along +Z at the place's own height, so the expected facing has
        // no tilt: (0, 0, 1).
        places.randomPositionGetter.lookTargetTransform = &look.GetTransform();
        places.Init();
    }
};

TEST_F(PetPlacementTest, PeopleHandPetsOverAtThePlacesCentreOnTheGround) {
    // Only the height is dropped: (4, 0.5, -2) becomes (4, 0, -2). SetDown, by contrast, uses the
    // raised point itself.
    EXPECT_EQ(PetPlacement::HandOverPoint(places), glm::vec3(kPlace.x, 0.0f, kPlace.z));
}

TEST_F(PetPlacementTest, ThePetLeavesTheArmsForAPlaceFacingTheWayItLooks) {
    RecordingAnimal& cat = Pet(AnimalType::Cat, CareId::Nothing);
    // The cat first faces -X, so a final forward of +Z has to come from SetDown.
    cat.GetTransform().LookAt(cat.GetTransform().GetPosition() - glm::vec3(1.0f, 0.0f, 0.0f),
                              engine::kWorldUp);
    TestPeople& carrier = Carrying(cat);

    EXPECT_EQ(PetPlacement::SetDown(carrier, places), &cat);
    EXPECT_FALSE(carrier.IsFull());
    EXPECT_FALSE(cat.InHand());
    EXPECT_NEAR(glm::distance(cat.GetTransform().GetPosition(), kPlace), 0.0f, 1e-5f);
    const glm::vec3 forward = cat.GetTransform().Forward();
    EXPECT_NEAR(forward.z, 1.0f, 1e-4f) << "towards the look point";
}

TEST_F(PetPlacementTest, EmptyHandsSetNothingDown) {
    TestPeople& nobody = InitedPerson("EmptyHanded");
    // This pet is held by nobody, so a set-down that picked up the wrong animal would show as a
    // change of its position.
    RecordingAnimal& elsewhere = Pet(AnimalType::Dog, CareId::Nothing);
    const glm::vec3 before = elsewhere.GetTransform().GetPosition();

    EXPECT_EQ(PetPlacement::SetDown(nobody, places), nullptr);
    EXPECT_FALSE(nobody.IsFull());
    EXPECT_EQ(elsewhere.GetTransform().GetPosition(), before);
}

}  // namespace
