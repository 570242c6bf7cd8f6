#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/object/Cloneable.h"
#include "engine/render/ShapeKind.h"

namespace engine {

// What an object looks like: one flat-shaded primitive in the object's local space. An
// object made of several parts has a child object per part. It is a setting only: the front
// end draws it with the object's world transform, headless runs ignore it. Drawn while the
// component is enabled and its object active (IsDrawn).
class ShapeLook final : public Cloneable<ShapeLook> {
public:
    bool IsDrawn() const { return IsActiveAndEnabled(); }

    ShapeKind shape = ShapeKind::Box;
    // Metres along the local axes before the object's scale, each >= 0. Spheres use x as
    // the diameter; capsules, cylinders and cones x as the diameter and y as the height.
    glm::vec3 size{1.0f};
    // Metres from the object's origin to the shape's centre, in local axes.
    glm::vec3 offset{0.0f};
    // RGBA, each channel 0..1; alpha below 1 is drawn see-through.
    glm::vec4 colour{0.8f, 0.8f, 0.8f, 1.0f};
    // Whether the shape casts a soft blob shadow on the floor.
    bool castShadow = true;
};

}  // namespace engine
