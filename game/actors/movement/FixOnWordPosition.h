#pragma once

#include <vector>

#include "engine/object/Cloneable.h"
#include "game/actors/movement/TransformPositionHandler.h"

// Runs its pins every frame, in list order.
//
// They run in LateUpdate, after the frame's updates and tweens have moved whatever they
// move, so a pinned transform is drawn where it was pinned even when its parent moved
// earlier in the same frame.
class FixOnWordPosition final : public engine::Cloneable<FixOnWordPosition> {
public:
    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // The pins, set in the scene; other components switch their fix flags.
    std::vector<TransformPositionHandler> fixedObjects;
};
