/*
 * Suspends a tutorial step until its zone reports a successful action, or ends it with a logged
 * error when no zone is set.
 */
#include "game/flow/tutorial/WaitForCompleteStep.h"

#include "engine/log/Log.h"
#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/routine/Wait.h"
#include "game/clinic/zones/BaseActionZone.h"

engine::Routine WaitForCompleteStep::OnProccessRoutine() {
    co_await engine::NextFrame();
    if (actionZone == nullptr) {
        GetScene().GetLog().Error("WaitForCompleteStep " + GetGameObject().GetName() +
                                  ": actionZone is not set in the scene; the step ends");
        co_return;
    }
    co_await actionZone->WaitForSuccessComplete();
}

void WaitForCompleteStep::RemapReferences(const engine::CloneMap& map) {
    // The override replaces the base version, so the base's own references are remapped only
    // through this call.
    BaseTutorialStep::RemapReferences(map);
    map.Remap(actionZone);
}
