/*
 * Forwards to the embedded getter and looks up the scene's random source at each drawing call
 * instead of storing it, so a copy draws from its own scene.
 */
#include "game/actors/movement/RandomPositionGetterObject.h"

#include "engine/object/Scene.h"

void RandomPositionGetterObject::Init() {
    randomPositionGetter.Init(GetScene().GetRandom());
}

Korvan::Types::MoveTargetPoint RandomPositionGetterObject::GetRandomPosition() {
    return randomPositionGetter.GetRandomPosition(GetScene().GetRandom());
}

void RandomPositionGetterObject::ClearPositionsHandled() {
    randomPositionGetter.ClearPositionsHandled();
}

void RandomPositionGetterObject::RemapReferences(const engine::CloneMap& map) {
    randomPositionGetter.RemapReferences(map);
}
