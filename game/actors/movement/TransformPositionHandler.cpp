/*
 * Pins a transform by writing one remembered world position back to it on each run.
 */
#include "game/actors/movement/TransformPositionHandler.h"

#include "engine/core/Assert.h"
#include "engine/object/CloneMap.h"
#include "engine/object/Transform.h"

void TransformPositionHandler::Execute() {
    if (!fix) {
        _wordPosition->reset();
        return;
    }
    ENGINE_ASSERT(fixedObject != nullptr,
                  "TransformPositionHandler: fixedObject is not set; a pinned handler needs "
                  "the transform it holds in place");
    // Captured once per pin; reading it afresh on every run would take in the parent's movement
    // and hold nothing.
    if (!_wordPosition->has_value()) {
        *_wordPosition = fixedObject->GetPosition();
    }
    fixedObject->SetPosition(**_wordPosition);
}

void TransformPositionHandler::RemapReferences(const engine::CloneMap& map) {
    map.Remap(fixedObject);
}
