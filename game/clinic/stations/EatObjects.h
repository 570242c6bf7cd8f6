#pragma once

#include <vector>

#include "engine/object/Handle.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The food a pen shows: each food object is at full size while there is food and at zero
// size otherwise. It grows back with a bounce when food arrives at an empty pen and
// shrinks away when the last portion is eaten.
//
// A plain object owned by its pen (kept in engine::NotCloned); it reaches the food through
// handles, so food objects destroyed before the pen leave nothing dangling.
class EatObjects {
public:
    // Seconds food takes to grow back (OutBounce) and to shrink away (linear).
    static constexpr float kGrowSeconds = 1.0f;
    static constexpr float kShrinkSeconds = 0.7f;

    // Takes the food objects (none null) and shows them at once at full size or at zero.
    void Init(const std::vector<engine::Transform*>& eatObjects, bool hasFood);
    // Grows every food object to full size from where it is.
    void Grow();
    // Shrinks every food object to zero from where it is.
    void Shrink();
    // Ends the running grow or shrink where it is; for the pen's OnDestroy.
    void Kill();

private:
    void ScaleTo(float size, float seconds, bool bounce);

    std::vector<engine::Handle<engine::GameObject>> _objects;
    std::vector<engine::TweenHandle> _tweens;
};
