#pragma once

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
}  // namespace engine

// The player carries one supply kind at a time, so a pick-up of another kind replaces what
// was on the belt. So that the swap never goes unseen, the old supply is shown going back:
// a copy of its belt object leaves the belt, hops onto the shelf that gave the new one,
// shrinking as it goes, and is removed when it lands. The copy is only a look: it carries
// none of the belt object's behaviour.
class SupplyPutBack {
public:
    // Seconds the hop takes, and how high it rises above the straight line (metres).
    static constexpr float kHopSeconds = 0.6f;
    static constexpr float kHopHeight = 0.8f;
    // Name of the copy, so that tests and the log can tell it.
    static constexpr const char* kCopyName = "SupplyPutBack";

    // Sends a copy of the belt object, from where it is now, to land on the point (world
    // metres).
    // Returns the copy, which removes itself once it has landed.
    static engine::GameObject& Play(const engine::GameObject& beltObject, glm::vec3 shelf);
};
