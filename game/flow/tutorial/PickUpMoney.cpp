/*
 * Waits one frame, then holds the step open until the desk reports itself empty; with no desk it
 * logs an error and ends.
 */
#include "game/flow/tutorial/PickUpMoney.h"

#include "engine/log/Log.h"
#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/routine/Wait.h"
#include "game/clinic/cashdesk/MoneyZone.h"

engine::Routine PickUpMoney::OnProccessRoutine() {
    co_await engine::NextFrame();
    if (moneyZone == nullptr) {
        GetScene().GetLog().Error("PickUpMoney " + GetGameObject().GetName() +
                                  ": moneyZone is not set in the scene; the step ends");
        co_return;
    }
    // The test captures this copy of the pointer, so changing moneyZone does not redirect a wait
    // under way.
    const MoneyZone* desk = moneyZone;
    const engine::RoutineWait empty = engine::Until([desk] { return desk->IsEmpty(); });
    co_await empty;
}

void PickUpMoney::RemapReferences(const engine::CloneMap& map) {
    BaseTutorialStep::RemapReferences(map);
    map.Remap(moneyZone);
}
