/*
 * Gathers what happens to an element between its resting layout and the canvas: one combined
 * matrix, a multiplied alpha and a greyed flag. PlaceElement climbs from the element to the canvas
 * object, turning each object's transform and animator pose into a move around the point
 * PivotPointOf finds. Pivots come from resting rectangles, which stay valid because the moves of
 * outer objects are applied after the inner ones.
 */
#include "view/canvas/ElementPlacement.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiPanelAnimator.h"
#include "engine/ui/UiSelectable.h"

namespace frontend {

namespace {

// The object's transform as a canvas move around its pivot: local x/y position as an offset
// in canvas units, then its rotation and scale as they show in the canvas plane (a turn
// about the view axis turns the element; a half turn about y mirrors it).
glm::mat3 TransformMove(const engine::Transform& transform, glm::vec2 pivot) {
    const glm::quat rotation = transform.GetLocalRotation();
    const glm::vec3 scale = transform.GetLocalScale();
    // Scale is applied before rotation, and only the x and y of the turned axes are kept. A half
    // turn about y therefore gives a negative x, and a tilt shows as a shorter axis.
    const glm::vec3 xAxis = rotation * glm::vec3(scale.x, 0.0f, 0.0f);
    const glm::vec3 yAxis = rotation * glm::vec3(0.0f, scale.y, 0.0f);
    glm::mat3 linear(1.0f);
    linear[0] = glm::vec3(xAxis.x, xAxis.y, 0.0f);
    linear[1] = glm::vec3(yAxis.x, yAxis.y, 0.0f);
    const glm::vec3 position = transform.GetLocalPosition();
    // Read from right to left: bring the pivot to the origin, turn and scale there, then put it
    // back with the position offset added.
    return Translation2D(pivot + glm::vec2(position.x, position.y)) * linear *
           Translation2D(-pivot);
}

glm::mat3 PoseMove(const engine::UiPanelAnimator::Pose& pose, glm::vec2 pivot) {
    return Translation2D(pivot + pose.offset) * Scaling2D(glm::vec2(pose.scale)) *
           Translation2D(-pivot);
}

}  // namespace

glm::mat3 Translation2D(glm::vec2 offset) {
    glm::mat3 matrix(1.0f);
    // glm indexes columns first, so this sets the third column, which holds the translation.
    matrix[2] = glm::vec3(offset, 1.0f);
    return matrix;
}

glm::mat3 Scaling2D(glm::vec2 factors) {
    glm::mat3 matrix(1.0f);
    matrix[0][0] = factors.x;
    matrix[1][1] = factors.y;
    return matrix;
}

glm::vec2 Apply2D(const glm::mat3& matrix, glm::vec2 point) {
    const glm::vec3 mapped = matrix * glm::vec3(point, 1.0f);
    return {mapped.x, mapped.y};
}

glm::vec2 ApplyLinear2D(const glm::mat3& matrix, glm::vec2 direction) {
    // A third component of 0 cancels the translation column, where Apply2D's 1 lets it through.
    const glm::vec3 mapped = matrix * glm::vec3(direction, 0.0f);
    return {mapped.x, mapped.y};
}

glm::vec2 PivotPointOf(const engine::GameObject& object) {
    if (const engine::UiElement* element = object.GetComponent<engine::UiElement>()) {
        const engine::UiRect rect = element->GetRect();
        // A rect from x 10 to 110 with pivot x 0.25 gives 10 + 0.25 * 100 = 35.
        return rect.min + element->pivot * rect.Size();
    }
    // The search starts at the parent because the object itself was just found to have no element.
    for (const engine::Transform* t = object.GetTransform().GetParent(); t != nullptr;
         t = t->GetParent()) {
        const engine::GameObject& ancestor = t->GetGameObject();
        if (const engine::UiElement* element = ancestor.GetComponent<engine::UiElement>()) {
            return element->GetRect().Center();
        }
        if (const engine::UiCanvas* canvas = ancestor.GetComponent<engine::UiCanvas>()) {
            return canvas->GetRect().Center();
        }
    }
    return glm::vec2(0.0f);
}

ElementPlacement PlaceElement(const engine::UiElement& element,
                              const engine::GameObject& canvasObject) {
    ElementPlacement placement;
    placement.rect = element.GetRect();
    for (const engine::Transform* t = &element.GetTransform(); t != nullptr; t = t->GetParent()) {
        const engine::GameObject& object = t->GetGameObject();
        if (&object == &canvasObject) {
            break;
        }
        const glm::vec2 pivot = PivotPointOf(object);
        glm::mat3 move = TransformMove(*t, pivot);
        if (const auto* animator = object.GetComponent<engine::UiPanelAnimator>()) {
            const engine::UiPanelAnimator::Pose& pose = animator->CurrentPose();
            // The pose acts after the object's own transform, so its scale also stretches that
            // offset: a local shift of 10 units under a pose scale of 2 ends up as 20.
            move = PoseMove(pose, pivot) * move;
            placement.alpha *= pose.alpha;
        }
        // Moves further up act on everything below them, so they go on the left.
        placement.toCanvas = move * placement.toCanvas;
        if (const auto* selectable = object.GetComponent<engine::UiSelectable>()) {
            // One selectable that is not interactable is enough, however far up it sits; an
            // interactable one nearer the element does not undo it.
            placement.greyed = placement.greyed || !selectable->interactable;
        }
    }
    return placement;
}

}  // namespace frontend
