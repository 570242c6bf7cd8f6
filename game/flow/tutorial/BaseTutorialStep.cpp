/*
 * Frames every tutorial step around the goal its derived kind supplies. Proccess awaits that goal
 * as a nested routine, so a goal that gives up early with co_return still leads on to the complete
 * lists and OnComplete.
 */
#include "game/flow/tutorial/BaseTutorialStep.h"

#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/routine/Wait.h"

engine::Routine BaseTutorialStep::Proccess() {
    co_await engine::WaitForSeconds(activateDelay);

    SetActive(disabledOnBeginObjects, false);
    SetActive(enabledOnBeginObjects, true);
    if (pointer != nullptr) {
        pointer->GetGameObject().SetActive(true);
    }
    OnInit();
    co_await OnProccessRoutine();

    SetActive(disabledOnCompleteObjects, false);
    SetActive(enabledOnCompleteObjects, true);
    if (pointer != nullptr) {
        pointer->GetGameObject().SetActive(false);
    }
    OnComplete();
}

void BaseTutorialStep::RemapReferences(const engine::CloneMap& map) {
    map.Remap(pointer);
    // The lists are taken by address so the loop rewrites the step's own vectors; a braced list of
    // the vectors themselves would hold copies, and the remapped pointers would be lost.
    for (auto* list : {&disabledOnBeginObjects, &enabledOnBeginObjects, &disabledOnCompleteObjects,
                       &enabledOnCompleteObjects}) {
        for (engine::GameObject*& object : *list) {
            map.Remap(object);
        }
    }
}

void BaseTutorialStep::SetActive(const std::vector<engine::GameObject*>& objects, bool active) {
    for (engine::GameObject* object : objects) {
        if (object != nullptr) {
            object->SetActive(active);
        }
    }
}
