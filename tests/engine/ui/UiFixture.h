#pragma once

#include <glm/vec2.hpp>

#include "engine/object/GameObject.h"
#include "engine/ui/UiCanvas.h"
#include "tests/support/SceneFixture.h"

namespace ui_test {

// A 1080 x 1920 canvas shown on a screen of the same size, with helpers that place
// elements by their bottom-left corner within their parent.
class UiFixture : public testing_support::SceneFixture {
protected:
    engine::GameObject& canvasObject = Object("Canvas");
    engine::UiCanvas& canvas = canvasObject.AddComponent<engine::UiCanvas>();

    template <class T>
    T& Place(const char* name, glm::vec2 corner, glm::vec2 size,
             engine::GameObject* parent = nullptr) {
        engine::GameObject& object =
            scene.CreateObject(name, &(parent ? *parent : canvasObject).GetTransform());
        T& element = object.AddComponent<T>();
        element.anchorMin = element.anchorMax = element.pivot = glm::vec2(0.0f);
        element.offset = corner;
        element.size = size;
        return element;
    }
};

}  // namespace ui_test
