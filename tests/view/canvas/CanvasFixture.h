#pragma once

#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <numbers>
#include <string_view>

#include "engine/object/GameObject.h"
#include "engine/ui/UiCanvas.h"
#include "tests/support/SceneFixture.h"
#include "view/canvas/TextLayout.h"

namespace canvas_test {

inline constexpr float kPi = std::numbers::pi_v<float>;

inline void ExpectNear(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// A stand-in for a font: every character is half the size wide, lines are the size high.
inline glm::vec2 FakeMeasure(std::string_view text, float fontPixels) {
    return {0.5f * fontPixels * static_cast<float>(text.size()), fontPixels};
}

// A phone-shaped 540 x 960 screen-space canvas, with a helper that places elements by their
// bottom-left corner within their parent.
class CanvasFixture : public testing_support::SceneFixture {
protected:
    engine::GameObject& canvasObject = Object("Canvas");
    engine::UiCanvas& canvas = MakeCanvas(canvasObject);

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

private:
    static engine::UiCanvas& MakeCanvas(engine::GameObject& object) {
        engine::UiCanvas& made = object.AddComponent<engine::UiCanvas>();
        made.referenceResolution = {540.0f, 960.0f};
        made.matchWidthOrHeight = 0.5f;
        return made;
    }
};

}  // namespace canvas_test
