#pragma once

#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/ColourTags.h"
#include "engine/object/Cloneable.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/services/MemoryAnalyticsJournal.h"
#include "engine/ui/UiText.h"
#include "game/actors/animals/AnimalType.h"
#include "game/actors/animals/CareId.h"
#include "game/actors/movement/RandomPositionGetterObject.h"
#include "game/actors/visitors/QueueSpawn.h"
#include "game/actors/visitors/VisitorController.h"
#include "game/actors/visitors/VisitorQueueModule.h"
#include "game/clinic/assistants/AssistantController.h"
#include "game/clinic/economy/BuyArea.h"
#include "game/clinic/registry/ZoneController.h"
#include "game/clinic/stations/AnimalActionZone.h"
#include "game/clinic/stations/GetAnimalZone.h"
#include "game/clinic/stations/HealingZone.h"
#include "game/clinic/stations/SleepZone.h"
#include "game/clinic/stations/WashZone.h"
#include "game/clinic/zones/FillModule.h"
#include "game/clinic/zones/FilledType.h"
#include "tests/game/actors/animals/PetFixture.h"
#include "tests/game/actors/visitors/VisitorFixture.h"
#include "tests/game/clinic/assistants/AssistantTemplate.h"

namespace assistant_test {

// One action on a zone, as the zone's own log lines tell it, in game seconds.
struct ZoneAction {
    std::string zone;  // the zone kind's name: "Reception", "Wash", "Healing", "Sleep"
    double begin = 0.0;
    std::optional<double> end;  // the completion (or interruption), once it came
};

// How a bot is set up in its template, and the level and kinds it is hired with.
struct BotSettings {
    std::vector<AnimalType> served{AnimalType::Cat, AnimalType::Dog};
    int level = 0;
    std::vector<float> botSpeed{3.0f};
    std::vector<float> botActionSpeed{1.0f};
};

// A clinic on a navigation-mesh floor, built in code: the reception desk with its line,
// a wash and a healing station (stock 10 each, 2 s actions, each with an assistant place),
// beds and pens added per test, the zone registry that knows them, and bots made from the
// template the way a purchase zone makes them. Visitors arrive as the spawner sends them
// and, once served, walk off to a waiting place.
//
//   healing (-6, -4)        desk line along +x from (0, -8)        wash (6, -4)
//   the bots start at the origin; beds and pens lie at z > 0
class AssistantFixture : public visitor_test::VisitorFixture {
protected:
    static constexpr glm::vec3 kServicePoint{0.0f, 0.0f, -8.0f};
    static constexpr glm::vec3 kDeskPlace{-2.0f, 0.0f, -9.0f};
    static constexpr glm::vec3 kLongPlace{-4.0f, 0.0f, -9.5f};
    static constexpr glm::vec3 kWash{6.0f, 0.0f, -4.0f};
    static constexpr glm::vec3 kHeal{-6.0f, 0.0f, -4.0f};
    static constexpr glm::vec3 kArrival{10.0f, 0.0f, -10.0f};
    static constexpr float kActionTime = 2.0f;
    // A wait in game time may end up to one frame late.
    static constexpr double kFrameSlack = 1.0 / 60.0 + 1e-6;

    engine::MemoryAnalyticsJournal& journal = pet_test::RegisterAnalytics(scene);
    ZoneController& zones = Object("Zones").AddComponent<ZoneController>();
    AssistantTemplate botTemplates{templates, personController};
    engine::Transform& botHome = Object("BotHome").GetTransform();
    GetAnimalZone* desk = nullptr;
    VisitorQueueModule* line = nullptr;
    WashZone* wash = nullptr;
    HealingZone* healing = nullptr;
    int waitingPlaces = 0;

    // The floor with its mesh, the desk and the two stations, all set up but not yet
    // brought up (beds and pens may be added before InitZones).
    void BuildClinic() {
        BuildFloor(12.0f);
        line =
            &MakeQueue("ReceptionLine", kServicePoint, {0.0f, 0.0f, -1.0f}, {1.5f, 0.0f, 0.0f}, 5);
        engine::GameObject& deskObject = Object("Reception");
        deskObject.GetTransform().SetPosition({-3.0f, 0.0f, -7.0f});
        desk = &deskObject.AddComponent<GetAnimalZone>();
        desk->visitorQueue = line;
        desk->actionTime = kActionTime;
        desk->assistantPosition = &Place("DeskPlace", kDeskPlace, {0.0f, 0.0f, 1.0f});
        desk->longAssistantPosition = &Place("LongPlace", kLongPlace, {1.0f, 0.0f, 0.0f});
        zones.reception = desk;

        wash = &Station<WashZone>("WashStation", kWash, FilledType::Wash);
        healing = &Station<HealingZone>("HealStation", kHeal, FilledType::Heal);
        zones.washZone = wash;
        zones.healingZone = healing;
    }

    // A bed for the kind at `at`, its assistant place 1.5 units towards the desk, the pet's
    // place on the bed. Locked behind a purchase area (price 100) unless active.
    SleepZone& AddBed(AnimalType kind, glm::vec3 at, float sleepTime = 6.0f, bool active = true,
                      const char* name = "Bed") {
        engine::GameObject& object = Object(name);
        object.GetTransform().SetPosition(at);
        SleepZone& bed = object.AddComponent<SleepZone>();
        bed.targetAnimal = kind;
        bed.sleepTime = sleepTime;
        bed.actionTime = kActionTime;
        bed.assistantPosition =
            &Place("BedPlace", at + glm::vec3(0.0f, 0.0f, -1.5f), {0.0f, 0.0f, 1.0f});
        bed.animalPositions = &OnePlace("BedSpot", at + glm::vec3(0.0f, 0.3f, 0.0f));
        bed.activeVisual = &scene.CreateObject("BedModel", &object.GetTransform());
        bed.awailableOnStart = active;
        if (!active) {
            bed.buyManager = &Area(std::string(name) + "Area", at + glm::vec3(0.0f, 0.0f, 1.5f));
        }
        zones.sleepZones.push_back(&bed);
        return bed;
    }

    // A pen for the kind with plenty of food, its assistant place 1.5 units towards the desk.
    AnimalActionZone& AddPen(AnimalType kind, glm::vec3 at) {
        engine::GameObject& object = Object("Pen");
        object.GetTransform().SetPosition(at);
        AnimalActionZone& pen = object.AddComponent<AnimalActionZone>();
        pen.targetAnimal = kind;
        pen.actionTime = kActionTime;
        pen.assistantPosition =
            &Place("PenPlace", at + glm::vec3(0.0f, 0.0f, -1.5f), {0.0f, 0.0f, 1.0f});
        pen.animalPositions = &OnePlace("PenDrop", at);
        pen.eatPosition = &OnePlace("PenFood", at + glm::vec3(1.0f, 0.0f, 1.0f));
        pen.centerRunArea = &Object("PenCentre").GetTransform();
        pen.centerRunArea->SetPosition(at);
        pen.runAreaRadius = 0.0f;
        pen.fillModule = &Stock(object, "PenStock", FilledType::Eat);
        pen.activeVisual = &scene.CreateObject("PenModel", &object.GetTransform());
        pen.awailableOnStart = true;
        zones.animalActionZones.push_back(&pen);
        return pen;
    }

    // Brings every zone up; served visitors walk off to a waiting place of their own.
    void InitZones() {
        zones.Init();
        desk->OnReceptionedVisitor.Subscribe([this](VisitorController& visitor) {
            const glm::vec3 waiting{-10.0f + 1.5f * static_cast<float>(waitingPlaces++), 0.0f,
                                    -1.0f};
            visitor.MoveToPosition(MoveTargetPoint(waiting, waiting + glm::vec3(0, 0, 1)));
        });
    }

    // A bot made from its template under botHome, as a purchase zone makes it.
    AssistantController& Hire(const BotSettings& settings = {}) {
        AssistantController& prefab = botTemplates.Make();
        prefab.botSpeed = settings.botSpeed;
        prefab.botActionSpeed = settings.botActionSpeed;
        engine::GameObject& copy = scene.Instantiate(prefab.GetGameObject(), &botHome);
        copy.GetTransform().SetLocalPosition(glm::vec3(0.0f));
        AssistantController& bot = *copy.GetComponent<AssistantController>();
        bot.Init(true, zones, settings.level, settings.served);
        return bot;
    }

    // A visitor with a pet of the kind needing the care joins the reception line.
    VisitorController& Arrive(AnimalType kind, CareId care) {
        const glm::vec3 at =
            kArrival + glm::vec3(0.0f, 0.0f, 1.5f * static_cast<float>(tracks.size()));
        VisitorController& visitor = Spawn(at, {SpawnOf(kind)}, care);
        desk->QueueVisitor(visitor);
        return visitor;
    }

    // Every zone action the log tells of, in the order begun; purchase areas left out.
    std::vector<ZoneAction> Actions() const {
        std::vector<ZoneAction> actions;
        for (const auto& entry : log.Entries()) {
            const std::string text = engine::StripColourTags(entry.text);
            const std::size_t close = text.find("] : ");
            if (text.empty() || text[0] != '[' || close == std::string::npos) {
                continue;
            }
            const std::string zone = text.substr(1, close - 1);
            const std::string_view what = std::string_view(text).substr(close + 4);
            if (zone == "Money") {
                continue;
            }
            if (what.starts_with("Begin action")) {
                actions.push_back({zone, entry.gameTime, std::nullopt});
            } else if ((what.starts_with("Complete action") ||
                        what.starts_with("Interrupt action")) &&
                       !actions.empty()) {
                for (auto it = actions.rbegin(); it != actions.rend(); ++it) {
                    if (it->zone == zone && !it->end) {
                        it->end = entry.gameTime;
                        break;
                    }
                }
            }
        }
        return actions;
    }
    // The zones the actions were on, in order.
    std::vector<std::string> Route() const {
        std::vector<std::string> route;
        for (const ZoneAction& action : Actions()) {
            route.push_back(action.zone);
        }
        return route;
    }

    static glm::vec3 PositionOf(const AssistantController& bot) {
        return bot.GetTransform().GetPosition();
    }
    static float DistanceTo(const AssistantController& bot, glm::vec3 place) {
        return visitor_test::GroundDistance(PositionOf(bot), place);
    }
    static int StockOf(const BaseCareStation& station) { return station.fillModule->CurrentFill(); }

private:
    static QueueSpawn SpawnOf(AnimalType kind) {
        switch (kind) {
            case AnimalType::Cat:
                return QueueSpawn::Cat;
            case AnimalType::Dog:
                return QueueSpawn::Dog;
            case AnimalType::Pig:
                return QueueSpawn::Pig;
            case AnimalType::Rabbit:
                return QueueSpawn::Rabbit;
        }
        return QueueSpawn::Cat;
    }

    engine::Transform& Place(const char* name, glm::vec3 at, glm::vec3 facing) {
        engine::Transform& place = Object(name).GetTransform();
        place.SetPosition(at);
        place.LookAt(at + facing);
        return place;
    }

    RandomPositionGetterObject& OnePlace(const char* name, glm::vec3 at) {
        engine::GameObject& object = Object(name);
        object.GetTransform().SetPosition(at);
        auto& places = object.AddComponent<RandomPositionGetterObject>();
        places.randomPositionGetter.centerTransform = &object.GetTransform();
        return places;
    }

    FillModule& Stock(engine::GameObject& zone, const std::string& prefsID, FilledType kind) {
        engine::GameObject& panel = scene.CreateObject("Stock", &zone.GetTransform());
        FillModule& stock = panel.AddComponent<FillModule>();
        stock.amountText =
            &scene.CreateObject("Amount", &panel.GetTransform()).AddComponent<engine::UiText>();
        stock.filledType = kind;
        stock.prefsID = prefsID;
        stock.startFill = 10;
        stock.maxFill = 10;
        return stock;
    }

    BuyArea& Area(const std::string& costID, glm::vec3 at) {
        engine::GameObject& object = Object("BuyArea");
        object.GetTransform().SetPosition(at);
        BuyArea& area = object.AddComponent<BuyArea>();
        area.cost = 100;
        area.costID = costID;
        area.tbRemainingCost.moneyCountText =
            &scene.CreateObject("Price", &object.GetTransform()).AddComponent<engine::UiText>();
        return area;
    }

    template <class Kind>
    Kind& Station(const char* name, glm::vec3 at, FilledType kind) {
        engine::GameObject& object = Object(name);
        object.GetTransform().SetPosition(at);
        Kind& station = object.AddComponent<Kind>();
        station.actionTime = kActionTime;
        engine::GameObject& table = scene.CreateObject("Table", &object.GetTransform());
        table.GetTransform().SetLocalPosition({0.0f, 0.8f, 0.0f});
        station.animalPosition = &table.GetTransform();
        station.assistantPosition =
            &Place("StationPlace", at + glm::vec3(0.0f, 0.0f, 1.5f), {0.0f, 0.0f, -1.0f});
        station.fillModule = &Stock(object, std::string(name) + "Stock", kind);
        station.activeVisual = &scene.CreateObject("Model", &object.GetTransform());
        station.awailableOnStart = true;
        return station;
    }
};

}  // namespace assistant_test
