#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/camera/Camera.h"
#include "engine/input/Joystick.h"
#include "engine/input/JoystickScriptDriver.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/MemorySettingsStore.h"
#include "game/clinic/player/PlayerController.h"
#include "game/clinic/player/PlayerTriggers.h"
#include "game/clinic/stations/AnimalActionZone.h"
#include "tests/game/integration/ShippedClinicRun.h"

// In the shipped clinic a bed's frame and a pen's rails are solid for the player: pushed
// into one, the character slides along it and never passes through, while a pen is walked
// into through its open side, and its zone is the pen's own floor.
namespace sound_test {
namespace {

class FurnitureCollisionTest : public ::testing::Test {
protected:
    void SetUp() override {
        run = std::make_unique<ShippedClinicRun>(store, false);
        ASSERT_TRUE(run->Loaded());
        run->ChooseAvatar();
        run->RunFor(1.5);  // the model has glided home
        player = run->Scene().FindObjectOfType<PlayerController>();
        ASSERT_NE(player, nullptr);
        stick =
            &run->Scene().GetModule<engine::Joystick>().AddDriver<engine::JoystickScriptDriver>();
    }

    glm::vec3 Position() const { return player->GetTransform().GetPosition(); }
    void PutAt(glm::vec3 where) {
        player->GetTransform().SetPosition(where);
        run->RunFor(0.1);
    }
    // Pushes the stick fully toward a world direction (x, z), turned back by the camera's
    // heading as the mover turns it on.
    void Push(glm::vec2 world) {
        const engine::Camera* camera = engine::Camera::Main(run->Scene());
        const float heading = camera != nullptr ? camera->Heading() : 0.0f;
        const glm::quat back = glm::angleAxis(glm::radians(-heading), glm::vec3(0.0f, 1.0f, 0.0f));
        const glm::vec3 push = back * glm::normalize(glm::vec3(world.x, 0.0f, world.y));
        stick->SetDirection({push.x, push.z});
        if (!stick->HoldsJoystick()) {
            stick->Begin();
        }
    }

    engine::MemorySettingsStore store;
    std::unique_ptr<ShippedClinicRun> run;
    PlayerController* player = nullptr;
    engine::JoystickScriptDriver* stick = nullptr;
};

// The open cat bed's frame spans x -5.8..-4.2 and z 11.55..12.55; the capsule is 0.3 thick.
TEST_F(FurnitureCollisionTest, ThePlayerSlidesAlongABedFrameAndNeverThroughIt) {
    PutAt({-5.6f, 0.0f, 10.6f});
    Push({0.35f, 1.0f});  // mostly into the frame, a little along it
    bool slidPast = false;
    for (int step = 0; step < 150; ++step) {
        run->RunFor(0.02);
        const glm::vec3 at = Position();
        if (at.x < -4.2f) {  // beside the frame, not rounding its corner
            ASSERT_LT(at.z, 11.55f - 0.25f) << "inside the bed frame at x " << at.x;
        }
        slidPast = slidPast || at.z > 12.6f;
    }
    EXPECT_TRUE(slidPast) << "along the frame and past its end, now at " << Position().x << ", "
                          << Position().z;
}

// The rabbit pen's north rail runs along z 0.6 (x 5..9.8); the pen opens to the west.
TEST_F(FurnitureCollisionTest, APenIsEnteredThroughItsOpenSideNotOverItsRail) {
    PutAt({7.4f, 0.0f, 1.4f});
    Push({0.0f, -1.0f});
    run->RunFor(1.0);
    EXPECT_GT(Position().z, 0.6f + 0.25f) << "the rail holds the character outside";
    EXPECT_EQ(player->playerTriggers->CurrentActiveArea(), nullptr);

    const AnimalActionZone* pen = nullptr;
    for (const auto& object : run->Scene().Objects()) {
        const auto* zone = object->GetComponent<AnimalActionZone>();
        if (zone != nullptr && zone->AnimalType() == AnimalType::Rabbit) {
            pen = zone;
        }
    }
    ASSERT_NE(pen, nullptr);
    const auto& capsule = *player->GetGameObject().GetComponent<engine::CapsuleCollider>();
    engine::PhysicsWorld& physics = run->Scene().GetModule<engine::PhysicsWorld>();
    PutAt({3.8f, 0.0f, -1.4f});
    ASSERT_FALSE(physics.AreOverlapping(capsule, *pen->selfCollider));
    Push({1.0f, 0.0f});
    bool entered = false;
    for (int step = 0; step < 40 && !entered; ++step) {
        run->RunFor(0.02);
        entered = physics.AreOverlapping(capsule, *pen->selfCollider);
    }
    EXPECT_TRUE(entered) << "walking in from the west enters the pen's zone, at " << Position().x;
    EXPECT_LT(Position().x, 6.0f) << "the zone begins where the pen does";
}

}  // namespace
}  // namespace sound_test
