#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "engine/physics/Aabb.h"

class BaseActionZone;

// A zone's trigger volume seen from above: where to stand to be in it and where to step
// to be out of it. The player is in a zone's volume when its capsule overlaps the box, so
// "inside" tests on the ground plane take a margin for the capsule.
class ZoneVolume {
public:
    // The volume of the zone's enabled trigger collider on the zone's own object; none
    // while the zone has none (a locked station's volume is switched off) or its object is
    // inactive.
    static std::optional<ZoneVolume> Of(const BaseActionZone& zone);
    explicit ZoneVolume(const engine::Aabb& bounds) : _bounds(bounds) {}

    // The middle of the box on its floor (its lowest height).
    glm::vec3 Center() const;
    // Metres from the middle to the sides along x and z, >= 0.
    glm::vec2 HalfSize() const;
    // Whether the point lies within the box's ground rectangle shrunk by margin metres on
    // every side (a negative margin grows it). Height plays no part.
    bool Contains(glm::vec3 point, float margin = 0.0f) const;
    // The ground point `clearance` metres beyond the box's side, going out from the middle
    // along direction (x, z; any length above zero).
    glm::vec3 ExitPoint(glm::vec2 direction, float clearance) const;

private:
    engine::Aabb _bounds;
};
