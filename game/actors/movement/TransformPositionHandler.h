#pragma once

#include <glm/vec3.hpp>
#include <optional>

#include "engine/object/Cloneable.h"

namespace engine {
class CloneMap;
class Transform;
}  // namespace engine

// Holds a transform at one world position while fix is set, so that it stays put when its
// parent moves. FixOnWordPosition runs it every frame.
//
// The remembered position is run-time state: a copy starts without one and captures its
// own the first time it runs pinned.
class TransformPositionHandler {
public:
    // While fix is set: captures the transform's world position if none is remembered, then
    // puts the transform there. Otherwise forgets the position, so the next pin captures
    // the one in force at that moment.
    void Execute();

    // The remembered world position (units); empty while not pinned.
    const std::optional<glm::vec3>& WordPosition() const { return *_wordPosition; }

    // Points fixedObject into a cloned tree; for the component that holds the handler.
    void RemapReferences(const engine::CloneMap& map);

    // The transform to pin (non-owning, must be set).
    engine::Transform* fixedObject = nullptr;
    // Whether the transform is held at the remembered position.
    bool fix = false;

private:
    engine::NotCloned<std::optional<glm::vec3>> _wordPosition;
};
