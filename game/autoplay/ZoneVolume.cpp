/*
 * Turns a zone's trigger collider into a ground rectangle and answers where its middle is, whether
 * a point is inside and where to step out. Of copies the collider's bounds into the value it
 * returns, so a ZoneVolume is a snapshot: it doesn't follow a collider that later moves or is
 * switched off.
 */
#include "game/autoplay/ZoneVolume.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/clinic/zones/BaseActionZone.h"

std::optional<ZoneVolume> ZoneVolume::Of(const BaseActionZone& zone) {
    const engine::GameObject& object = zone.GetGameObject();
    if (!object.ActiveInHierarchy()) {
        return std::nullopt;
    }
    // Asked many times a frame: the components are walked in place rather than copied out
    // (GetComponents builds a list), in the same order and with the same checks.
    for (const auto& component : object.Components()) {
        const auto* collider = dynamic_cast<const engine::Collider*>(component.get());
        // The first collider that passes all these checks wins, so component order decides when an
        // object has several triggers.
        if (collider != nullptr && !collider->IsDestroyPending() && collider->isTrigger &&
            collider->IsActiveAndEnabled()) {
            return ZoneVolume(collider->GetBounds());
        }
    }
    return std::nullopt;
}

glm::vec3 ZoneVolume::Center() const {
    return {0.5f * (_bounds.min.x + _bounds.max.x), _bounds.min.y,
            0.5f * (_bounds.min.z + _bounds.max.z)};
}

glm::vec2 ZoneVolume::HalfSize() const {
    return {0.5f * (_bounds.max.x - _bounds.min.x), 0.5f * (_bounds.max.z - _bounds.min.z)};
}

// Points exactly on an edge count as inside. A margin above half a side leaves nothing inside: for
// x from 0 to 2 and margin 1.5, x would have to be at least 1.5 and at most 0.5.
bool ZoneVolume::Contains(glm::vec3 point, float margin) const {
    return point.x >= _bounds.min.x + margin && point.x <= _bounds.max.x - margin &&
           point.z >= _bounds.min.z + margin && point.z <= _bounds.max.z - margin;
}

glm::vec3 ZoneVolume::ExitPoint(glm::vec2 direction, float clearance) const {
    const float length = glm::length(direction);
    // A direction too short to normalize falls back to +x, which avoids a division by zero.
    const glm::vec2 unit = length > 1e-6f ? direction / length : glm::vec2(1.0f, 0.0f);
    const glm::vec2 half = HalfSize();
    // Distance from the middle to the side the ray leaves through.
    constexpr float kNever = std::numeric_limits<float>::max();
    const float alongX = std::abs(unit.x) > 1e-6f ? half.x / std::abs(unit.x) : kNever;
    const float alongZ = std::abs(unit.y) > 1e-6f ? half.y / std::abs(unit.y) : kNever;
    // The nearer crossing is where the ray leaves. With half sizes (3, 2) and direction (3, 4),
    // unit is (0.6, 0.8), alongX 5 and alongZ 2.5; clearance 0.5 makes out 3, an offset of (1.8,
    // 2.4).
    const float out = std::min(alongX, alongZ) + clearance;
    const glm::vec3 center = Center();
    return {center.x + unit.x * out, center.y, center.z + unit.y * out};
}
