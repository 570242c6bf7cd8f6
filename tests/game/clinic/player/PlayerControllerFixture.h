#pragma once

#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/input/Joystick.h"
#include "engine/input/JoystickScriptDriver.h"
#include "engine/object/Cloneable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/services/HapticsPlugin.h"
#include "engine/services/RecordingHapticsBackend.h"
#include "engine/ui/UiImage.h"
#include "game/clinic/player/PlayerController.h"
#include "game/clinic/player/PlayerTriggers.h"
#include "game/clinic/zones/FilledObjects.h"
#include "game/clinic/zones/IFilledZone.h"
#include "game/clinic/zones/ProccessModule.h"
#include "game/services/haptics/TapticController.h"
#include "tests/game/clinic/zones/ZoneFixture.h"

namespace player_test {

// A station that takes one supply kind, as the care stations do: it takes its own kind
// even when full and refuses every other.
class TestStation final : public engine::Cloneable<TestStation, BaseActionZone>,
                          public IFilledZone {
public:
    using BaseActionZone::Init;

    bool IsFull() const override { return full; }
    bool TryFill(FilledType playerFillObject) override {
        offered.push_back(playerFillObject);
        if (playerFillObject != kind) {
            return false;
        }
        full = true;
        return true;
    }
    bool CanInteract(const BasePeople& /*people*/) const override { return canInteract; }

    FilledType kind = FilledType::Heal;
    bool full = false;
    bool canInteract = false;
    std::vector<FilledType> offered;

protected:
    glm::vec3 OnBeginAction(BasePeople& /*people*/) override { return {}; }
    void OnCompleteAction(BasePeople& /*people*/, bool /*isComplete*/) override {}
};

// A floor, the joystick with a script driver, the haptics recorder and the player
// character: mover, capsule, triggers, progress timer and one belt object per supply
// kind. Zones are trigger boxes tagged as zone volumes, placed along the x axis.
class PlayerControllerFixture : public zone_test::ZoneFixture {
protected:
    engine::Joystick& joystick = scene.GetModule<engine::Joystick>();
    engine::JoystickScriptDriver& stick = joystick.AddDriver<engine::JoystickScriptDriver>();
    engine::RecordingHapticsBackend& haptics =
        scene.GetModule<engine::HapticsPlugin>().SetBackend<engine::RecordingHapticsBackend>(
            scene.GetTime());
    engine::GameObject* character = nullptr;
    PlayerController* player = nullptr;
    PlayerTriggers* triggers = nullptr;
    ProccessModule* timer = nullptr;
    engine::UiImage* bar = nullptr;

    void SetUp() override {
        Floor();
        scene.CreateObject("taptic").AddComponent<Game::TapticControl::TapticController>();
        Frames(2);  // the haptics controller reads its stored switch
        MakePlayer();
    }

    // Builds the character at the origin; Init(force) is left to the test when init is
    // false.
    void MakePlayer(bool init = true) {
        character = &scene.CreateObject("Player");
        character->AddComponent<engine::CharacterMover>();
        character->AddComponent<engine::CapsuleCollider>().radius = 0.3f;
        player = &character->AddComponent<PlayerController>();
        triggers = &character->AddComponent<PlayerTriggers>();
        player->maleAnimationController = &MakeModel(*character, "Male");
        player->femaleAnimationController = &MakeModel(*character, "Female");
        player->moveModule.characterMovement = character->GetComponent<engine::CharacterMover>();
        player->joystick = &joystick;
        player->playerTriggers = triggers;
        player->proccessModule = timer = &MakeTimer(*character);
        for (FilledType kind : {FilledType::Heal, FilledType::Wash, FilledType::Eat}) {
            engine::GameObject& object = scene.CreateObject("Supply", &character->GetTransform());
            object.AddComponent<FilledObjects>().filledType = kind;
            player->filledObjects.push_back(object.GetComponent<FilledObjects>());
        }
        if (init) {
            player->Init(true, true);
            Frames(3);
        }
    }

    // A zone's trigger volume: a 4 m box on the floor around (x, 0, 0).
    template <class Zone>
    Zone& MakeVolume(float x, const char* name) {
        engine::GameObject& object = scene.CreateObject(name);
        object.SetTag(PlayerTriggers::kInteractiveAreaTag);
        object.GetTransform().SetPosition({x, 1.0f, 0.0f});
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.size = {4.0f, 2.0f, 4.0f};
        box.isTrigger = true;
        return object.AddComponent<Zone>();
    }

    zone_test::RecordingZone& MakeZoneAt(float x, ActionID kind, const char* name = "Zone") {
        auto& zone = MakeVolume<zone_test::RecordingZone>(x, name);
        zone.Init(kind);
        return zone;
    }

    // Puts the character down at a point and lets the physics step report the overlap.
    void Teleport(float x) {
        character->GetTransform().SetPosition({x, 0.0f, 0.0f});
        Frames(2);
    }
    // A short push along +x (the character moves a step and stays in a 4 m zone), then
    // the stick is let go.
    void Step(double seconds = 0.1) {
        stick.SetDirection({1.0f, 0.0f});
        stick.Begin();
        Seconds(seconds);
        stick.End();
        Frames(1);
    }

    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const FilledObjects* object : player->filledObjects) {
            shown.push_back(object->GetGameObject().ActiveSelf());
        }
        return shown;
    }

private:
    void Floor() {
        engine::GameObject& floor = scene.CreateObject("floor");
        floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<engine::BoxCollider>().size = {100.0f, 1.0f, 100.0f};
    }

    ProccessModule& MakeTimer(engine::GameObject& owner) {
        engine::GameObject& panel = scene.CreateObject("Timer", &owner.GetTransform());
        ProccessModule& module = panel.AddComponent<ProccessModule>();
        module.proccessTimer = bar =
            &scene.CreateObject("Bar", &panel.GetTransform()).AddComponent<engine::UiImage>();
        engine::GameObject& holder = scene.CreateObject("Holder", &panel.GetTransform());
        module.baseActionIcon = &holder.GetTransform();
        module.actionIcon =
            &scene.CreateObject("Icon", &holder.GetTransform()).AddComponent<engine::UiImage>();
        return module;
    }
};

}  // namespace player_test
