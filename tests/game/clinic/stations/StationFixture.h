#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <glm/vec3.hpp>
#include <string>

#include "engine/object/Cloneable.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UiText.h"
#include "game/actors/animals/AnimalType.h"
#include "game/actors/animals/CareId.h"
#include "game/actors/movement/RandomPositionGetterObject.h"
#include "game/base/gamedata/IntPlayerPrefsHandler.h"
#include "game/clinic/economy/BuyArea.h"
#include "game/clinic/stations/AnimalActionZone.h"
#include "game/clinic/stations/BaseCareStation.h"
#include "game/clinic/stations/HealingZone.h"
#include "game/clinic/stations/SleepZone.h"
#include "game/clinic/stations/WashZone.h"
#include "game/clinic/zones/FillModule.h"
#include "game/clinic/zones/FilledType.h"
#include "tests/game/clinic/zones/ZoneFixture.h"

namespace station_test {

using people_test::TestPeople;
using pet_test::RecordingAnimal;

// Counts physics steps, for waits that the game counts in steps.
class StepCounter final : public engine::Cloneable<StepCounter> {
public:
    void FixedUpdate() override { ++steps; }

    int steps = 0;
};

// What every bought zone is shown and reached through: its model, its trigger volume and
// the purchase area that unlocks it.
struct Lock {
    engine::GameObject* visual = nullptr;
    engine::BoxCollider* trigger = nullptr;
    BuyArea* area = nullptr;
};

// Stations, beds and pens built in code, each on its own object with a model, a trigger
// volume, a purchase area and (where it keeps one) a stock; pets in people's arms.
class StationFixture : public zone_test::ZoneFixture {
protected:
    using IntPlayerPrefsHandler = Korvan::GameData::PPSave::IntPlayerPrefsHandler;

    static constexpr glm::vec3 kTable{2.0f, 0.8f, 1.0f};
    static constexpr glm::vec3 kBed{-3.0f, 0.0f, 2.0f};
    static constexpr glm::vec3 kPenDrop{6.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 kPenCentre{6.0f, 0.0f, 2.0f};
    static constexpr glm::vec3 kFood{6.0f, 0.0f, 6.0f};

    // Writes a stored int as an earlier launch would have left it.
    void Store(const std::string& key, int value) {
        IntPlayerPrefsHandler handler(registry, key, value);
        handler.Value(value);
    }
    int Stored(const std::string& key) {
        IntPlayerPrefsHandler handler(registry, key, -1);
        return handler.Value();
    }

    FillModule& MakeStock(engine::GameObject& zone, const std::string& prefsID, FilledType kind,
                          int startFill = 10, int maxFill = 10) {
        engine::GameObject& panel = scene.CreateObject("Stock", &zone.GetTransform());
        engine::GameObject& label = scene.CreateObject("Amount", &panel.GetTransform());
        FillModule& stock = panel.AddComponent<FillModule>();
        stock.amountText = &label.AddComponent<engine::UiText>();
        stock.filledType = kind;
        stock.prefsID = prefsID;
        stock.startFill = startFill;
        stock.maxFill = maxFill;
        return stock;
    }

    // A model, a trigger and a purchase area (stored under costID, price 100) for the zone.
    Lock MakeLock(engine::GameObject& zone, const std::string& costID) {
        Lock lock;
        lock.visual = &scene.CreateObject("Model", &zone.GetTransform());
        lock.trigger = &zone.AddComponent<engine::BoxCollider>();
        lock.trigger->isTrigger = true;
        engine::GameObject& areaObject = scene.CreateObject(costID);
        lock.area = &areaObject.AddComponent<BuyArea>();
        lock.area->cost = 100;
        lock.area->costID = costID;
        return lock;
    }

    // A getter with one place, at `point`.
    RandomPositionGetterObject& OnePlace(const char* name, glm::vec3 point) {
        engine::GameObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(point);
        auto& places = object.AddComponent<RandomPositionGetterObject>();
        places.randomPositionGetter.centerTransform = &object.GetTransform();
        return places;
    }

    // A wash (Wash) or healing (Heal) station with its table at kTable, unlocked unless
    // told otherwise; set up, not yet Init.
    BaseCareStation& MakeCareStation(FilledType kind, int startFill = 10,
                                     bool awailableOnStart = true) {
        const bool wash = kind == FilledType::Wash;
        engine::GameObject& object = scene.CreateObject(wash ? "WashStation" : "HealStation");
        BaseCareStation* station = nullptr;
        if (wash) {
            auto& zone = object.AddComponent<WashZone>();
            zone.washParticle = &templates.CreateObject("WashFx");
            station = &zone;
        } else {
            auto& zone = object.AddComponent<HealingZone>();
            zone.healParticle = &templates.CreateObject("HealFx");
            station = &zone;
        }
        engine::GameObject& table = scene.CreateObject("Table", &object.GetTransform());
        table.GetTransform().SetPosition(kTable);
        table.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        station->animalPosition = &table.GetTransform();
        station->particlePlace = &scene.CreateObject("Fx", &object.GetTransform()).GetTransform();
        station->fillModule =
            &MakeStock(object, wash ? "WashStock" : "HealStock", kind, startFill, 10);
        const Lock lock = MakeLock(object, wash ? "WashArea" : "HealArea");
        station->activeVisual = lock.visual;
        station->selfCollider = lock.trigger;
        station->buyManager = lock.area;
        station->awailableOnStart = awailableOnStart;
        return *station;
    }

    SleepZone& MakeBed(AnimalType kind = AnimalType::Cat, bool awailableOnStart = true) {
        engine::GameObject& object = scene.CreateObject("Bed");
        auto& bed = object.AddComponent<SleepZone>();
        bed.targetAnimal = kind;
        bed.animalPositions = &OnePlace("BedPlace", kBed);
        const Lock lock = MakeLock(object, "BedArea");
        bed.activeVisual = lock.visual;
        bed.selfCollider = lock.trigger;
        bed.buyManager = lock.area;
        bed.awailableOnStart = awailableOnStart;
        return bed;
    }

    // A pen with a running area of radius 0 (a wandering pet stays at its centre), so that
    // the walk to the food takes a known time: kPenCentre to kFood is 4 units, 4 s.
    AnimalActionZone& MakePen(int startFill, AnimalType kind = AnimalType::Rabbit,
                              bool awailableOnStart = true) {
        engine::GameObject& object = scene.CreateObject("Pen");
        auto& pen = object.AddComponent<AnimalActionZone>();
        pen.targetAnimal = kind;
        pen.animalPositions = &OnePlace("PenDrop", kPenDrop);
        pen.eatPosition = &OnePlace("PenFood", kFood);
        engine::GameObject& centre = scene.CreateObject("RunArea");
        centre.GetTransform().SetPosition(kPenCentre);
        pen.centerRunArea = &centre.GetTransform();
        pen.runAreaRadius = 0.0f;
        pen.fillModule = &MakeStock(object, "PenStock", FilledType::Eat, startFill, 10);
        for (const char* name : {"Carrot", "Lettuce"}) {
            pen.eatObjects.push_back(
                &scene.CreateObject(name, &object.GetTransform()).GetTransform());
        }
        const Lock lock = MakeLock(object, "PenArea");
        pen.activeVisual = lock.visual;
        pen.selfCollider = lock.trigger;
        pen.buyManager = lock.area;
        pen.awailableOnStart = awailableOnStart;
        return pen;
    }

    // A pet of the kind needing the care, brought in by a visitor standing at the origin.
    RecordingAnimal& Pet(AnimalType kind, CareId care) {
        RecordingAnimal& pet = MakePet(kind);
        pet.Init(care, Holder("VisitorPoint", {0.0f, 2.0f, 0.0f}), servedCount);
        return pet;
    }

    // A person holding the pet.
    TestPeople& Carrying(BaseAnimal& pet, const char* name = "Carrier") {
        TestPeople& person = InitedPerson(name);
        person.SetInventory(pet);
        return person;
    }

    // Steps frames until done() holds, for at most maxSeconds of game time; whether it did.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
        const double end = scene.GetTime().time + maxSeconds;
        while (!done()) {
            if (scene.GetTime().time > end) {
                return false;
            }
            Frames(1);
        }
        return true;
    }

    int LogCount(const std::string& text) const {
        int count = 0;
        for (const auto& entry : log.Entries()) {
            count += entry.text == text ? 1 : 0;
        }
        return count;
    }

    // The live (not departing) children of a transform.
    static int LiveChildren(const engine::Transform& parent) {
        int count = 0;
        for (const engine::Transform* child : parent.Children()) {
            count += child->GetGameObject().IsDestroyPending() ? 0 : 1;
        }
        return count;
    }
};

}  // namespace station_test
