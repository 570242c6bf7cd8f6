#pragma once

#include "engine/object/Cloneable.h"
#include "game/actors/movement/MoveTargetPoint.h"
#include "game/actors/movement/RandomPositionGetter.h"

// A RandomPositionGetter on a scene object of its own, so that zones can share one by
// reference. It draws from its scene's random source.
class RandomPositionGetterObject final : public engine::Cloneable<RandomPositionGetterObject> {
public:
    void Init();
    Korvan::Types::MoveTargetPoint GetRandomPosition();
    void ClearPositionsHandled();

    void RemapReferences(const engine::CloneMap& map) override;

    // The getter's settings, set in the scene.
    RandomPositionGetter randomPositionGetter;
};
