/*
 * Holds a tutorial step open until one of several purchase areas reports itself bought, which
 * AnyBuyed checks across the list.
 */
#include "game/flow/tutorial/BuyOrStep.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/routine/Wait.h"
#include "game/clinic/economy/BuyArea.h"

engine::Routine BuyOrStep::OnProccessRoutine() {
    co_await engine::NextFrame();
    // none_of is true for an empty list as well as for one of nulls only; in both cases AnyBuyed
    // could not turn true, and the wait below would hold up the tutorial.
    if (std::none_of(buyZones.begin(), buyZones.end(),
                     [](const BuyArea* area) { return area != nullptr; })) {
        GetScene().GetLog().Error("BuyOrStep " + GetGameObject().GetName() +
                                  ": buyZones holds no area in the scene; the step ends unbought");
        co_return;
    }
    const engine::RoutineWait bought = engine::Until([this] { return AnyBuyed(); });
    co_await bought;
}

bool BuyOrStep::AnyBuyed() const {
    // The null test comes first, so IsBuyed is not called through an empty entry.
    return std::any_of(buyZones.begin(), buyZones.end(),
                       [](const BuyArea* area) { return area != nullptr && area->IsBuyed(); });
}

void BuyOrStep::RemapReferences(const engine::CloneMap& map) {
    BaseTutorialStep::RemapReferences(map);
    for (BuyArea*& area : buyZones) {
        map.Remap(area);
    }
}
