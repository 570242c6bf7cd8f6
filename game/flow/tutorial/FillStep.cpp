/*
 * Holds a tutorial step open until the supplies of its zone are full.
 */
#include "game/flow/tutorial/FillStep.h"

#include "engine/log/Log.h"
#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/routine/Wait.h"
#include "game/clinic/zones/BaseActionZone.h"
#include "game/clinic/zones/IFilledZone.h"

engine::Routine FillStep::OnProccessRoutine() {
    co_await engine::NextFrame();
    // A dynamic_cast of null gives null, so the one test below covers both an unset zone and a
    // zone that is not an IFilledZone; the log message then tells the two apart.
    const auto* station = dynamic_cast<const IFilledZone*>(actionZone);
    if (station == nullptr) {
        GetScene().GetLog().Error(
            "FillStep " + GetGameObject().GetName() +
            (actionZone == nullptr
                 ? ": actionZone is not set in the scene"
                 : ": actionZone " + actionZone->GetGameObject().GetName() + " keeps no supplies") +
            "; there is no stock to wait for and the step ends");
        co_return;
    }
    // The cast result is captured, so the cast is made once and not at each check.
    const engine::RoutineWait full = engine::Until([station] { return station->IsFull(); });
    co_await full;
}

void FillStep::RemapReferences(const engine::CloneMap& map) {
    BaseTutorialStep::RemapReferences(map);
    map.Remap(actionZone);
}
