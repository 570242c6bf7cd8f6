/*
 * Passes the late frame step and the clone remap to each pin by reference, so changes stay in the
 * list.
 */
#include "game/actors/movement/FixOnWordPosition.h"

void FixOnWordPosition::LateUpdate() {
    for (TransformPositionHandler& handler : fixedObjects) {
        handler.Execute();
    }
}

void FixOnWordPosition::RemapReferences(const engine::CloneMap& map) {
    for (TransformPositionHandler& handler : fixedObjects) {
        handler.RemapReferences(map);
    }
}
