#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/input/Joystick.h"
#include "engine/input/JoystickScriptDriver.h"
#include "engine/object/CloneMap.h"
#include "engine/object/Cloneable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "game/clinic/player/MoveCCModule.h"
#include "game/services/messages/ScreenMessageController.h"
#include "tests/support/SceneFixture.h"

namespace player_test {

// Stands in for the player character: owns the module and lends it its routines.
class PlayerStub final : public engine::Cloneable<PlayerStub> {
public:
    MoveCCModule move;

    void RemapReferences(const engine::CloneMap& map) override { move.RemapReferences(map); }
};

// A floor, the character with its mover and module, the joystick with a script driver, and
// counts of the module's events. The module is initialised with its default tuning and
// the character left a few frames to settle on the floor.
class PlayerSceneFixture : public testing_support::SceneFixture {
protected:
    engine::Joystick& joystick = scene.GetModule<engine::Joystick>();
    engine::JoystickScriptDriver& stick = joystick.AddDriver<engine::JoystickScriptDriver>();
    engine::GameObject& character = Object("player");
    engine::CharacterMover& mover = character.AddComponent<engine::CharacterMover>();
    PlayerStub& player = character.AddComponent<PlayerStub>();
    MoveCCModule& move = player.move;

    int starts = 0;
    int stops = 0;
    std::vector<float> speeds;  // every OnMove, in order

    void SetUp() override {
        Korvan::Screen::ScreenMessageController::ClearLog();
        BuildGround();
        move.OnStartMove.Subscribe([this] { ++starts; });
        move.OnStopMove.Subscribe([this] { ++stops; });
        move.OnMove.Subscribe([this](float speed) { speeds.push_back(speed); });
        move.characterMovement = &mover;
        move.Init(joystick, player);
        Frames(3);
        ASSERT_TRUE(mover.IsGrounded()) << "the character should stand on the floor";
    }

    // What the character stands on at the origin: by default a wide floor with its top at 0.
    virtual void BuildGround() { Floor({-50.0f, -1.0f, -50.0f}, {50.0f, 0.0f, 50.0f}); }

    // A static box from its lower to its upper corner.
    void Floor(glm::vec3 lower, glm::vec3 upper) {
        engine::GameObject& object = Object("floor");
        object.GetTransform().SetPosition(0.5f * (lower + upper));
        object.AddComponent<engine::BoxCollider>().size = upper - lower;
    }

    engine::Camera& MakeCamera(float heading, float pitch = 40.0f) {
        engine::GameObject& object = Object("camera");
        object.GetTransform().SetPosition({0.0f, 10.0f, -10.0f});
        object.GetTransform().SetEulerAngles({pitch, heading, 0.0f});
        return object.AddComponent<engine::Camera>();
    }

    void Push(glm::vec2 direction) {
        stick.SetDirection(direction);
        stick.Begin();
    }
    void Release() { stick.End(); }

    void ResetCounts() {
        starts = 0;
        stops = 0;
        speeds.clear();
    }

    glm::vec3 Position() const { return character.GetTransform().GetPosition(); }
    glm::vec3 Forward() const { return character.GetTransform().Forward(); }
    static float PlanarSpeed(glm::vec3 velocity) { return std::hypot(velocity.x, velocity.z); }
    // Degrees, worked out in double so that nearly parallel vectors read as nearly 0.
    static double AngleBetween(glm::vec3 a, glm::vec3 b) {
        const glm::dvec3 da = glm::normalize(glm::dvec3(a));
        const glm::dvec3 db = glm::normalize(glm::dvec3(b));
        return glm::degrees(std::atan2(glm::length(glm::cross(da, db)), glm::dot(da, db)));
    }
};

}  // namespace player_test
