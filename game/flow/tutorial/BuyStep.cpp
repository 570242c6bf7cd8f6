/*
 * Holds a tutorial step open until its one purchase area reports itself bought.
 */
#include "game/flow/tutorial/BuyStep.h"

#include "engine/log/Log.h"
#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/routine/Wait.h"
#include "game/clinic/economy/BuyArea.h"

engine::Routine BuyStep::OnProccessRoutine() {
    co_await engine::NextFrame();
    if (buyZone == nullptr) {
        GetScene().GetLog().Error("BuyStep " + GetGameObject().GetName() +
                                  ": buyZone is not set in the scene; the step ends unbought");
        co_return;
    }
    // The predicate captures this local copy, so the wait stays on the area the step began with
    // even if buyZone is reassigned; that area must outlive the wait.
    const BuyArea* area = buyZone;
    const engine::RoutineWait bought = engine::Until([area] { return area->IsBuyed(); });
    co_await bought;
}

void BuyStep::RemapReferences(const engine::CloneMap& map) {
    BaseTutorialStep::RemapReferences(map);
    map.Remap(buyZone);
}
