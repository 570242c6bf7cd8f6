#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/ui/UiRect.h"

namespace engine {
class GameObject;
class Transform;
class UiElement;
}  // namespace engine

namespace frontend {

// How an element is drawn on its canvas, beyond its resting layout: the objects between it
// and the canvas may be moved, turned or scaled by their transforms (a counter popping, an
// arrow turned toward its target, a flying coin) and a panel animator may slide, scale or
// fade a whole panel. Both act around the object's pivot and compose down the hierarchy,
// as they would on a phone's canvas.
struct ElementPlacement {
    engine::UiRect rect;       // the element's resting rectangle, canvas units
    glm::mat3 toCanvas{1.0f};  // canvas units -> canvas units, the moves above applied
    float alpha = 1.0f;        // the panel animators' alphas multiplied, 0..1
    bool greyed = false;       // on or inside a button or toggle that is not interactable
};

// The placement of an element on the canvas whose object is canvasObject (an ancestor of
// the element's object, or that object itself). The canvas object's own transform is left
// out: it places the whole canvas (in the world, for a world-space one).
ElementPlacement PlaceElement(const engine::UiElement& element,
                              const engine::GameObject& canvasObject);

// The point transforms and animators of the object act around, canvas units: the pivot
// of its element, or, for an object without one, the centre of the rectangle it is laid out
// in (the nearest ancestor element's, or the canvas's).
glm::vec2 PivotPointOf(const engine::GameObject& object);

// 2D affine helpers on homogeneous 3x3 matrices (column vectors).
glm::mat3 Translation2D(glm::vec2 offset);
glm::mat3 Scaling2D(glm::vec2 factors);
glm::vec2 Apply2D(const glm::mat3& matrix, glm::vec2 point);
// The linear part only, for directions and edge vectors.
glm::vec2 ApplyLinear2D(const glm::mat3& matrix, glm::vec2 direction);

}  // namespace frontend
