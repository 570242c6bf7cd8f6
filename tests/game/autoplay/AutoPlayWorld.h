#pragma once

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UiText.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/clinic/economy/OpenRoomZone.h"
#include "tests/game/integration/ClinicFixture.h"

namespace autoplay_test {

using clinic_test::Clinic;
using clinic_test::ClinicTuning;

// Stocks full enough that no station runs out within a test unless the test wants it.
inline ClinicTuning Stocked() {
    ClinicTuning tuning;
    tuning.washStartFill = 10;
    tuning.healStartFill = 10;
    return tuning;
}

// What the small clinic lacks for long autoplayed runs, added to a launch before its Start:
// shelves for the stations' supplies, a room to buy, a camera turned away from the world's
// axes; and the autoplayer itself, with a trace of what it set out to do.
namespace extra {
constexpr glm::vec3 kWashShelf{-10.0f, 0.0f, 8.0f};
constexpr glm::vec3 kHealShelf{10.0f, 0.0f, -10.0f};
constexpr glm::vec3 kRoomArea{4.0f, 0.0f, 1.0f};
constexpr glm::vec3 kRoomBarrier{4.0f, 0.0f, 3.5f};
}  // namespace extra

// A zone object as the clinic's own: tagged, with a 3 m trigger box standing on the floor.
inline engine::GameObject& ZoneObject(Clinic& c, const char* name, glm::vec3 at) {
    engine::GameObject& object = c.scene.CreateObject(name);
    object.SetTag(PlayerTriggers::kInteractiveAreaTag);
    object.GetTransform().SetPosition(at);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = clinic_test::plan::kVolumeSize;
    box.center = {0.0f, 0.5f * clinic_test::plan::kVolumeSize.y, 0.0f};
    return object;
}

inline GetFillObjectZone& AddShelf(Clinic& c, const char* name, glm::vec3 at, FilledType kind) {
    auto& shelf = ZoneObject(c, name, at).AddComponent<GetFillObjectZone>();
    shelf.filledType = kind;
    c.zones->getFillObjectZones.push_back(&shelf);
    return shelf;
}

// A closed room whose barrier goes when its area is paid for.
inline BuyArea& AddRoom(Clinic& c, int cost) {
    engine::GameObject& object = ZoneObject(c, "RoomArea", extra::kRoomArea);
    BuyArea& area = object.AddComponent<BuyArea>();
    area.cost = cost;
    area.costID = "RoomCost";
    area.tbRemainingCost.moneyCountText =
        &c.scene.CreateObject("Price", &object.GetTransform()).AddComponent<engine::UiText>();
    area.baseFill = &c.scene.CreateObject("Fill", &object.GetTransform()).GetTransform();
    engine::GameObject& roomObject = c.scene.CreateObject("Room");
    OpenRoomZone& room = roomObject.AddComponent<OpenRoomZone>();
    room.buyArea = &area;
    room.downSlideBaseObject = &c.scene.CreateObject("Barrier");
    room.downSlideBaseObject->GetTransform().SetPosition(extra::kRoomBarrier);
    c.zones->buyRoomZones.push_back(&room);
    return area;
}

// The main camera, turned about the vertical axis by `heading` degrees.
inline engine::Camera& AddCamera(Clinic& c, float heading) {
    engine::GameObject& object = c.scene.CreateObject("MainCamera");
    object.GetTransform().SetPosition({0.0f, 12.0f, -14.0f});
    object.GetTransform().SetRotation(
        glm::angleAxis(glm::radians(heading), glm::vec3(0.0f, 1.0f, 0.0f)));
    return object.AddComponent<engine::Camera>();
}

// The autoplayer on a started clinic, and what it did: every goal it began and every one
// it gave up, with the game time.
class AutoPlay {
public:
    explicit AutoPlay(Clinic& c, TutorialController* tutorial = nullptr,
                      AssistantScreen* screen = nullptr)
        : player(c.scene.CreateObject("AutoPlayer").AddComponent<AutoPlayer>()) {
        AutoPlayerSetup setup;
        setup.player = c.player;
        setup.zones = c.zones;
        setup.stick = &c.stick;
        setup.tutorial = tutorial;
        setup.assistantScreen = screen;
        player.Init(setup);
        player.OnGoalBegin.Subscribe([this, &c](const AutoGoal& goal) {
            trace.push_back(std::to_string(c.Now()) + " " + goal.Describe());
        });
        player.OnGoalDropped.Subscribe([this, &c](const AutoGoal& goal, const std::string& why) {
            drops.push_back(goal.Describe() + ": " + why);
            dropTimes.push_back(c.Now());
            trace.push_back(std::to_string(c.Now()) + " gave up " + goal.Describe());
        });
    }

    // The last goals begun, for failure messages.
    std::string Tail(std::size_t count = 12) const {
        std::string text;
        for (std::size_t i = trace.size() > count ? trace.size() - count : 0; i < trace.size();
             ++i) {
            text += "\n  " + trace[i];
        }
        return text;
    }

    AutoPlayer& player;
    std::vector<std::string> trace;
    std::vector<std::string> drops;
    std::vector<double> dropTimes;
};

}  // namespace autoplay_test
