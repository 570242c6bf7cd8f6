#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/actors/movement/RandomPositionGetterObject.h"
#include "game/actors/visitors/VisitorController.h"
#include "game/actors/visitors/VisitorQueueModule.h"
#include "game/clinic/cashdesk/MoneyZone.h"
#include "game/clinic/registry/ZoneController.h"
#include "game/clinic/spawning/VisitorQueueController.h"
#include "game/clinic/stations/GetAnimalZone.h"
#include "tests/game/actors/visitors/VisitorFixture.h"

namespace spawn_test {

using people_test::TestPeople;

// One reception and its spawner, as the start-up leaves them: the desk with its line, the
// registry that knows it and a cash desk, the spawner with its spawn and waiting places.
// The cash desk itself is not brought up: its line is, which is all a served visitor
// reaches of it.
struct SpawnClinic {
    GetAnimalZone* reception = nullptr;
    VisitorQueueModule* line = nullptr;
    MoneyZone* cashDesk = nullptr;
    VisitorQueueModule* payLine = nullptr;
    ZoneController* zones = nullptr;
    VisitorQueueController* spawner = nullptr;
    engine::Transform* visitors = nullptr;  // the spawner's baseVisitor
    std::vector<engine::Transform*> waitMarkers;
    engine::Transform* exit = nullptr;
};

class SpawnFixture : public visitor_test::VisitorFixture {
protected:
    static constexpr glm::vec3 kServicePoint{0.0f, 0.0f, -6.0f};
    static constexpr glm::vec3 kSpawnCentre{6.0f, 0.0f, 6.0f};
    static constexpr glm::vec3 kExit{8.0f, 0.0f, -8.0f};

    // A clinic whose reception line holds `places` visitors; the spawner is set up, not
    // yet given its settings or started.
    SpawnClinic MakeClinic(int places) {
        SpawnClinic clinic;
        clinic.line = &MakeQueue("ReceptionLine", kServicePoint, {0.0f, 0.0f, -1.0f},
                                 {0.0f, 0.0f, 1.0f}, places);
        clinic.reception = &clinic.line->GetGameObject().AddComponent<GetAnimalZone>();
        clinic.reception->visitorQueue = clinic.line;
        clinic.reception->Init();

        clinic.payLine =
            &MakeQueue("PayLine", {4.0f, 0.0f, -6.0f}, {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 1.0f}, 4);
        clinic.payLine->Init();
        clinic.cashDesk = &clinic.payLine->GetGameObject().AddComponent<MoneyZone>();
        clinic.cashDesk->visitorQueue = clinic.payLine;

        clinic.zones = &Object("Zones").AddComponent<ZoneController>();
        clinic.zones->reception = clinic.reception;
        clinic.zones->moneyZone = clinic.cashDesk;

        engine::GameObject& object = Object("Spawner");
        VisitorQueueController& spawner = object.AddComponent<VisitorQueueController>();
        clinic.spawner = &spawner;
        spawner.visitorPrefab = &visitorTemplate;
        clinic.visitors = &Object("SpawnedVisitors").GetTransform();
        spawner.baseVisitor = clinic.visitors;
        clinic.exit = &Object("Exit").GetTransform();
        clinic.exit->SetPosition(kExit);
        clinic.exit->LookAt(kExit + glm::vec3(1.0f, 0.0f, 0.0f));
        spawner.completePosition = clinic.exit;
        spawner.spawnVisitorZone = &SpawnPlaces(*clinic.line->visitorPosition);
        spawner.awaitZone = &AwaitPlaces(clinic.waitMarkers);
        return clinic;
    }

    // The visitors the spawner has made, in the order it made them.
    static std::vector<VisitorController*> Spawned(const SpawnClinic& clinic) {
        std::vector<VisitorController*> visitors;
        for (const engine::Transform* child : clinic.visitors->Children()) {
            if (auto* visitor = child->GetGameObject().GetComponent<VisitorController>()) {
                visitors.push_back(visitor);
            }
        }
        return visitors;
    }

    // Runs the loop for `seconds`, noting the game time of every visitor the spawner makes
    // meanwhile (including any made before the first frame, at the time it was called).
    std::vector<double> SpawnTimes(const SpawnClinic& clinic, double seconds,
                                   std::size_t alreadySeen = 0) {
        std::vector<double> times;
        std::size_t seen = alreadySeen;
        const double end = scene.GetTime().time + seconds;
        for (;;) {
            const std::size_t now = Spawned(clinic).size();
            for (; seen < now; ++seen) {
                times.push_back(scene.GetTime().time);
            }
            if (scene.GetTime().time >= end) {
                return times;
            }
            Frames(1);
        }
    }

    // A person with empty hands works the desk for a completed action.
    TestPeople& Receive(const SpawnClinic& clinic, const char* name = "Worker") {
        TestPeople& worker = InitedPerson(name, kServicePoint + glm::vec3(0.0f, 0.0f, -1.5f));
        clinic.reception->BeginAction(worker);
        clinic.reception->CompleteAction(true);
        return worker;
    }

    // Visitors made here, not by the spawner, put into the reception line.
    void QueueOwnVisitors(const SpawnClinic& clinic, int count) {
        for (int i = 0; i < count; ++i) {
            clinic.reception->QueueVisitor(Spawn({-4.0f, 0.0f, 4.0f}));
        }
    }

    // How many log lines read exactly `text`.
    int LogCount(const std::string& text) const {
        int count = 0;
        for (const auto& entry : log.Entries()) {
            count += entry.text == text ? 1 : 0;
        }
        return count;
    }

private:
    // A 3 x 3 grid around kSpawnCentre; every new visitor faces the service point.
    RandomPositionGetterObject& SpawnPlaces(engine::Transform& servicePoint) {
        engine::GameObject& object = Object("SpawnZone");
        object.GetTransform().SetPosition(kSpawnCentre);
        auto& places = object.AddComponent<RandomPositionGetterObject>();
        RandomPositionGetter& getter = places.randomPositionGetter;
        getter.centerTransform = &object.GetTransform();
        getter.area = {2.0f, 2.0f};
        getter.amountCol = 3;
        getter.amountRow = 3;
        getter.lookType = LookType::ToPoint;
        getter.lookTargetTransform = &servicePoint;
        return places;
    }

    // Four markers along the west wall; no place is given twice in a row.
    RandomPositionGetterObject& AwaitPlaces(std::vector<engine::Transform*>& markers) {
        engine::GameObject& object = Object("AwaitZone");
        auto& places = object.AddComponent<RandomPositionGetterObject>();
        RandomPositionGetter& getter = places.randomPositionGetter;
        getter.positionType = PositionType::FromPositions;
        getter.remembersPositions = 1;
        for (int i = 0; i < 4; ++i) {
            engine::Transform& marker =
                scene.CreateObject("WaitPlace", &object.GetTransform()).GetTransform();
            marker.SetPosition({-6.0f, 0.0f, -3.0f + 2.0f * static_cast<float>(i)});
            markers.push_back(&marker);
            getter.positions.push_back(&marker);
        }
        return places;
    }
};

}  // namespace spawn_test
