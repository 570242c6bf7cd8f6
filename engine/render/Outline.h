#pragma once

#include <glm/vec4.hpp>

#include "engine/object/Cloneable.h"
#include "engine/render/OutlineMode.h"

namespace engine {

// Asks the renderer to draw an outline around the meshes of this object and its children.
// It is a setting only: the front end reads it when it draws, headless runs ignore it. It is
// drawn while the component is enabled and its object active (IsDrawn).
class Outline final : public Cloneable<Outline> {
public:
    Outline() = default;
    Outline(OutlineMode mode, float width, glm::vec4 colour)
        : outlineMode(mode), outlineWidth(width), outlineColor(colour) {}

    // Whether the renderer draws the outline now.
    bool IsDrawn() const { return IsActiveAndEnabled(); }

    // Which parts of the mesh get the outline.
    OutlineMode outlineMode = OutlineMode::OutlineAll;
    // Width in screen pixels at the reference resolution, >= 0 (0 draws nothing).
    float outlineWidth = 2.0f;
    // RGBA, each channel 0..1.
    glm::vec4 outlineColor{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace engine
