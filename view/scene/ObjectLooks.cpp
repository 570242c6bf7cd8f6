/*
 * Sorts an object's components into the typed slots the drawing code reads. LooksOf makes one pass
 * over the components, and DrawnShape builds on its result.
 */
#include "view/scene/ObjectLooks.h"

#include <typeinfo>

#include "engine/anim/Animator.h"
#include "engine/anim/BlendShapeMesh.h"
#include "engine/object/GameObject.h"
#include "engine/render/OutfitRandomizer.h"
#include "engine/render/Outline.h"
#include "engine/render/ShapeLook.h"

namespace frontend {

namespace {

template <class T>
const T* As(const engine::Behaviour& behaviour, const std::type_info& type) {
    // The cast needs no runtime check because the dynamic type is exactly T; a class derived from
    // T would give null.
    return type == typeid(T) ? static_cast<const T*>(&behaviour) : nullptr;
}

}  // namespace

ObjectLooks LooksOf(const engine::GameObject& object) {
    ObjectLooks found;
    for (const auto& component : object.Components()) {
        const engine::Behaviour& behaviour = *component;
        if (behaviour.IsDestroyPending()) {
            continue;
        }
        const std::type_info& type = typeid(behaviour);
        if (const auto* shape = As<engine::ShapeLook>(behaviour, type)) {
            // The first shape found stays, while in the branches below a later component replaces
            // an earlier one of its type.
            found.shape = found.shape ? found.shape : shape;
        } else if (const auto* animator = As<engine::Animator>(behaviour, type)) {
            found.animator = animator;
        } else if (const auto* outline = As<engine::Outline>(behaviour, type)) {
            found.outline = outline;
        } else if (const auto* face = As<engine::BlendShapeMesh>(behaviour, type)) {
            found.face = face;
        } else if (const auto* outfit = As<engine::OutfitRandomizer>(behaviour, type)) {
            found.outfit = outfit;
        }
    }
    return found;
}

const engine::ShapeLook* DrawnShape(const engine::GameObject& object) {
    // Only the first shape counts: if it is not drawn the result is null, even when another shape
    // follows it.
    const engine::ShapeLook* shape = LooksOf(object).shape;
    return shape != nullptr && shape->IsDrawn() ? shape : nullptr;
}

}  // namespace frontend
