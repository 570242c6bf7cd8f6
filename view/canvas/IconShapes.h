#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "view/canvas/SpriteCatalog.h"

namespace frontend {

// How a part of an icon is coloured from the image's tint. Icons are drawn like white
// sprites multiplied by the tint, so one coin shape serves a gold wallet coin and a white
// timer badge alike; a detail that must stand out from its own icon (the "!" on a warning
// disc) takes whichever of white and dark ink contrasts with the tint; a few parts (a face's
// skin, hair) keep their own colours.
struct IconPaint {
    enum class Mode { Tinted, Contrast, Fixed };
    Mode mode = Mode::Tinted;
    glm::vec4 colour{1.0f};  // RGBA 0..1: multiplied by the tint (Tinted) or used as is (Fixed)
};

// One part of an icon in the unit square (0..1 each way, y up, centre at 0.5, 0.5).
struct IconShape {
    enum class Kind { Convex, Stroke, Circle, Text };
    Kind kind = Kind::Convex;
    IconPaint paint;
    std::vector<glm::vec2> points;  // Convex: a convex polygon; Stroke: a polyline
    bool closed = false;            // Stroke
    glm::vec2 centre{0.5f};         // Circle, Text
    float radius = 0.0f;            // Circle: unit; Text: half its height
    float thickness = 0.0f;         // Stroke: unit
    std::string text;               // Text: drawn centred on `centre`
};

// The parts of an icon kind in painting order. Surfaces that stretch over the element
// (Plain, Rounded, Button, toggles) have none here: the element drawer lays them out itself.
std::vector<IconShape> IconShapesFor(SpriteKind kind);

// The colour of a part for an image tinted `tint` (RGBA 0..1, alpha included).
glm::vec4 ResolvePaint(const IconPaint& paint, glm::vec4 tint);

// Perceived brightness of an RGB colour, 0..1.
float Luminance(glm::vec4 colour);

}  // namespace frontend
