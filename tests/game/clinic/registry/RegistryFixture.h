/*
 * Builds a clinic out of zones made in code, hands them to a ZoneController and reports as one
 * line of text which of them have been initialised. BuildClinic fills the registry's fields and
 * lists and has to run before the registry's Init, which it leaves to the test. UpZones reads the
 * state back through three different signs: an assistant position for most kinds of zone, a
 * remaining price for rooms, and a recorded call for assistant zones. It changes nothing, so a
 * test can ask in the middle of Init how far things have come.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/object/Cloneable.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/UiImage.h"
#include "game/actors/visitors/VisitorQueueModule.h"
#include "game/clinic/cashdesk/Money3DVisual.h"
#include "game/clinic/cashdesk/MoneyStackController.h"
#include "game/clinic/cashdesk/MoneyZone.h"
#include "game/clinic/economy/BuyArea.h"
#include "game/clinic/economy/OpenRoomZone.h"
#include "game/clinic/registry/IRegistryInitZone.h"
#include "game/clinic/registry/ZoneController.h"
#include "game/clinic/stations/GetAnimalZone.h"
#include "game/clinic/zones/GetFillObjectZone.h"
#include "game/clinic/zones/ProccessModule.h"
#include "tests/game/clinic/stations/StationFixture.h"

namespace registry_test {

using station_test::RecordingAnimal;
using station_test::TestPeople;

// An assistant purchase zone as the registry sees it: it writes down the registry it was
// handed, after running a probe that sees the clinic as it is at that moment.
class RecordingAssistantZone final : public engine::Cloneable<RecordingAssistantZone>,
                                     public IRegistryInitZone {
public:
    // The probe runs before the registry is written down, so UpZones called from it does not count
    // this zone yet. The check for an empty probe is needed because calling an empty std::function
    // throws.
    void Init(ZoneController& zoneController) override {
        if (probe) {
            probe();
        }
        given.push_back(&zoneController);
    }

    // One entry per Init call: an empty list means the zone is still down, and a size of 1 that it
    // was initialised exactly once.
    std::vector<ZoneController*> given;
    std::function<void()> probe;
};

// A whole clinic's worth of zones built in code, every one set up but not yet initialised,
// and the registry that knows them.
class RegistryFixture : public station_test::StationFixture {
protected:
    ZoneController& registry = Object("Zones").AddComponent<ZoneController>();

    // Every zone of the clinic, in the registry's fields.
    void BuildClinic() {
        registry.reception = &MakeReception();
        // static_cast does not check the real type, so the FilledType passed has to be the one for
        // which MakeCareStation builds the class named in the cast.
        registry.healingZone =
            &Marked(static_cast<HealingZone&>(MakeCareStation(FilledType::Heal)));
        registry.washZone = &Marked(static_cast<WashZone&>(MakeCareStation(FilledType::Wash)));
        registry.moneyZone = &MakeCashDesk();
        // The cat bed goes in first, so sleepZones[0] takes a cat. A test that lays a cat in that
        // bed by index depends on this order.
        for (AnimalType kind : {AnimalType::Cat, AnimalType::Dog}) {
            registry.sleepZones.push_back(&Marked(MakeBed(kind)));
        }
        registry.getFillObjectZones.push_back(&MakeShelf());
        registry.buyRoomZones.push_back(&MakeRoom());
        registry.buyAssistantZones.push_back(&MakeAssistantZone());
        for (AnimalType kind : {AnimalType::Pig, AnimalType::Rabbit}) {
            registry.animalActionZones.push_back(&Marked(MakePen(10, kind)));
        }
    }

    // The zones that are up, by name, in the registry's field order.
    std::string UpZones() const {
        std::string up;
        // The space goes in front of a name, and only when something is there already: "reception"
        // followed by "healing" gives "reception healing", with no stray space at either end.
        const auto add = [&up](bool isUp, const std::string& name) {
            if (isUp) {
                up += (up.empty() ? "" : " ") + name;
            }
        };
        add(IsUp(registry.reception), "reception");
        add(IsUp(registry.healingZone), "healing");
        add(IsUp(registry.washZone), "wash");
        add(IsUp(registry.moneyZone), "cash");
        // Beds share one word, so the text tells how many are up but not which ones: two give "bed
        // bed".
        for (const SleepZone* bed : registry.sleepZones) {
            add(IsUp(bed), "bed");
        }
        for (const GetFillObjectZone* shelf : registry.getFillObjectZones) {
            add(IsUp(shelf), "shelf");
        }
        // A room whose remaining cost is 0 reads as down. Neither the room nor its buyArea is
        // checked for null here, so each entry of buyRoomZones has to be set before UpZones is
        // called.
        for (const OpenRoomZone* room : registry.buyRoomZones) {
            // The room has no zone of its own; its purchase area comes up with it.
            add(room->buyArea->RemainingCost() > 0, "room");
        }
        // Goes through the fixture's own list because given belongs to RecordingAssistantZone,
        // while the registry holds these zones as IRegistryInitZone. Null entries or extra zones
        // that a test adds to the registry's list alone do not show up here.
        for (const RecordingAssistantZone* zone : assistantZones) {
            add(!zone->given.empty(), "assistant");
        }
        for (const AnimalActionZone* pen : registry.animalActionZones) {
            add(IsUp(pen), "pen");
        }
        return up.empty() ? "none" : up;
    }

    // The assistant zones BuildClinic made.
    std::vector<RecordingAssistantZone*> assistantZones;

private:
    // Every zone gets an assistant place, which only Init turns into a standing point: so
    // a zone is up exactly when it has one.
    template <class Zone>
    Zone& Marked(Zone& zone) {
        // Has to be set before the zone's Init, or the zone would go on reading as down after it.
        zone.assistantPosition =
            &scene.CreateObject("AssistantPlace", &zone.GetTransform()).GetTransform();
        return zone;
    }
    // A null pointer counts as down, so a field that a test has emptied drops out of the text.
    static bool IsUp(const BaseActionZone* zone) {
        return zone != nullptr && zone->AssistantPosition().has_value();
    }

    // The queue sits on the desk's own object, with one service point and one waiting position.
    // Reception and cash desk each call this, so they do not share a line.
    VisitorQueueModule& MakeLine(engine::GameObject& owner) {
        VisitorQueueModule& line = owner.AddComponent<VisitorQueueModule>();
        line.visitorPosition =
            &scene.CreateObject("ServicePoint", &owner.GetTransform()).GetTransform();
        line.queuePositions.push_back(
            &scene.CreateObject("QueuePosition", &owner.GetTransform()).GetTransform());
        return line;
    }

    GetAnimalZone& MakeReception() {
        engine::GameObject& object = scene.CreateObject("Reception");
        GetAnimalZone& desk = object.AddComponent<GetAnimalZone>();
        desk.visitorQueue = &MakeLine(object);
        return Marked(desk);
    }

    MoneyZone& MakeCashDesk() {
        engine::GameObject& object = scene.CreateObject("CashDesk");
        MoneyZone& desk = object.AddComponent<MoneyZone>();
        desk.visitorQueue = &MakeLine(object);
        // Both prefabs are made in templates rather than in scene, apart from the objects that
        // make up the desk itself.
        desk.stackPrefab = &templates.CreateObject("Stack").AddComponent<MoneyStackController>();
        desk.moneyPrefab = &templates.CreateObject("Note").AddComponent<Money3DVisual>();
        desk.startMoney = 0;
        desk.moneyStackPositions.centerTransform =
            &scene.CreateObject("Table", &object.GetTransform()).GetTransform();
        engine::GameObject& timer = scene.CreateObject("Timer", &object.GetTransform());
        ProccessModule& module = timer.AddComponent<ProccessModule>();
        module.proccessTimer =
            &scene.CreateObject("Bar", &timer.GetTransform()).AddComponent<engine::UiImage>();
        // Set before the icon is made, because the next statement passes it on as the icon's
        // parent.
        module.baseActionIcon = &scene.CreateObject("Icons", &timer.GetTransform()).GetTransform();
        module.actionIcon =
            &scene.CreateObject("Icon", module.baseActionIcon).AddComponent<engine::UiImage>();
        desk.paymentTimer = &module;
        desk.receptionMan = &MakeModel(object, "Cashier");
        return Marked(desk);
    }

    GetFillObjectZone& MakeShelf() {
        GetFillObjectZone& shelf = scene.CreateObject("Shelf").AddComponent<GetFillObjectZone>();
        shelf.filledType = FilledType::Wash;
        return Marked(shelf);
    }

    OpenRoomZone& MakeRoom() {
        engine::GameObject& object = scene.CreateObject("Room");
        OpenRoomZone& room = object.AddComponent<OpenRoomZone>();
        room.downSlideBaseObject = &scene.CreateObject("Barrier", &object.GetTransform());
        // UpZones reads the room's price through this pointer, which is why the room needs no
        // assistant place from Marked.
        room.buyArea = MakeLock(object, "RoomArea").area;
        return room;
    }

    // Keeps the zone under its real type as well, in the list that UpZones and RecordInit go
    // through.
    RecordingAssistantZone& MakeAssistantZone() {
        auto& zone = scene.CreateObject("AssistantZone").AddComponent<RecordingAssistantZone>();
        assistantZones.push_back(&zone);
        return zone;
    }
};

}  // namespace registry_test
