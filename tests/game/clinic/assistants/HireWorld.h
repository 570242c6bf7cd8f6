#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/actors/animals/AnimalType.h"
#include "game/clinic/assistants/AssistantController.h"
#include "game/clinic/assistants/BuyAssistantZone.h"
#include "game/clinic/economy/BuyArea.h"
#include "game/clinic/registry/ZoneController.h"
#include "tests/game/actors/animals/PetFixture.h"
#include "tests/game/clinic/assistants/AssistantTemplate.h"
#include "tests/game/clinic/economy/EconomyWorld.h"

namespace assistant_test {

using economy_test::EconomyWorld;
using economy_test::PlayerMoneyController;

// One launch's hiring zone: its purchase area (own price 100), the zone with its prices,
// the bot's place and the registry that brings the zone up.
struct HireZone {
    BuyArea* area = nullptr;
    BuyAssistantZone* zone = nullptr;
    engine::Transform* base = nullptr;
    ZoneController* zones = nullptr;
};

// Launches of the game on one store (see EconomyTest), each with a published wallet and
// hiring zones made from the bot template. The bots' registry knows no desk, so a hired
// bot stands and waits: these launches are about the hiring, not the service.
class HireTest : public economy_test::EconomyTest {
protected:
    static constexpr glm::vec3 kBase{2.0f, 0.0f, 3.0f};
    static constexpr int kAreaPrice = 100;

    std::shared_ptr<const engine::AnimatorController> personController =
        pet_test::LoadController("person.json");

    // The zone, set up in this launch's scene and not yet brought up.
    HireZone MakeZone(std::vector<int> costs, int startLevel, const std::string& assistantName,
                      const std::string& areaKey = "BotArea") {
        EconomyWorld& w = *world;
        HireZone made;
        made.area = &w.MakeArea(kAreaPrice, areaKey);
        engine::GameObject& base = w.scene.CreateObject("BotPlace");
        base.GetTransform().SetPosition(kBase);
        base.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        made.base = &base.GetTransform();
        AssistantTemplate botTemplate(w.templates, personController);
        made.zone = &w.scene.CreateObject("AssistantZone").AddComponent<BuyAssistantZone>();
        made.zone->servedTypes = {AnimalType::Cat, AnimalType::Dog};
        made.zone->buyArea = made.area;
        made.zone->costs = std::move(costs);
        made.zone->startLevel = startLevel;
        made.zone->assistantName = assistantName;
        made.zone->assistantPrefab = &botTemplate.Make();
        made.zone->baseAssistant = made.base;
        made.zones = &w.scene.CreateObject("Zones").AddComponent<ZoneController>();
        made.zones->buyAssistantZones.push_back(made.zone);
        return made;
    }

    // The player stands on the area until it is paid (or the seconds have run out) and
    // steps off; whether it was paid.
    bool Pay(const HireZone& made, double seconds = 6.0) {
        EconomyWorld& w = *world;
        PlayerController& player = w.MakePlayer();
        if (!made.area->IsAwailable()) {
            return false;
        }
        made.area->BeginAction(player);
        const double end = w.Now() + seconds;
        while (made.area->GetGameObject().ActiveSelf() && w.Now() < end) {
            w.Frames(1);
        }
        made.area->CompleteAction(true);
        return !made.area->GetGameObject().ActiveSelf();
    }

    // Every bot in this launch's scene.
    std::vector<AssistantController*> Bots() const {
        std::vector<AssistantController*> bots;
        for (const auto& object : world->scene.Objects()) {
            if (auto* bot = object->GetComponent<AssistantController>()) {
                bots.push_back(bot);
            }
        }
        return bots;
    }

    int StoredInt(const std::string& key) const { return store.GetInt(key, -99); }
};

}  // namespace assistant_test
