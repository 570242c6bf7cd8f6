#pragma once

#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "engine/input/Joystick.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "tests/support/SceneFixture.h"

namespace platform_test {

// A scene with the clinic's kind of canvas (540 x 960 design size, matching width and
// height half and half) on a screen of the design size, the joystick's drags counted, and
// helpers that place elements by their bottom-left corner.
class PlatformFixture : public testing_support::SceneFixture {
protected:
    engine::Joystick& joystick = scene.GetModule<engine::Joystick>();
    int starts = 0;
    int ends = 0;

    void SetUp() override {
        joystick.handleRadius = 100.0f;
        joystick.OnDragStart.Subscribe([this] { ++starts; });
        joystick.OnDragEnd.Subscribe([this] { ++ends; });
    }

    engine::UiCanvas& AddCanvas(const char* name, glm::vec2 screen = {540.0f, 960.0f}) {
        engine::UiCanvas& canvas = Object(name).AddComponent<engine::UiCanvas>();
        canvas.referenceResolution = {540.0f, 960.0f};
        canvas.matchWidthOrHeight = 0.5f;
        canvas.SetScreenSize(screen);
        return canvas;
    }

    template <class T>
    T& Place(engine::UiCanvas& canvas, const char* name, glm::vec2 corner, glm::vec2 size,
             engine::GameObject* parent = nullptr) {
        engine::GameObject& object =
            scene.CreateObject(name, &(parent ? *parent : canvas.GetGameObject()).GetTransform());
        T& element = object.AddComponent<T>();
        element.anchorMin = element.anchorMax = element.pivot = glm::vec2(0.0f);
        element.offset = corner;
        element.size = size;
        return element;
    }

    // A button as the clinic's screens have them: an image that catches presses with the
    // button on the same object. Counts its clicks into `clicks`.
    engine::UiButton& AddButton(engine::UiCanvas& canvas, const char* name, glm::vec2 corner,
                                glm::vec2 size, int& clicks) {
        engine::UiImage& image = Place<engine::UiImage>(canvas, name, corner, size);
        engine::UiButton& button = image.GetGameObject().AddComponent<engine::UiButton>();
        button.OnClick.Subscribe([&clicks] { ++clicks; });
        return button;
    }

    void ExpectDirection(glm::vec2 expected, const char* what = "") const {
        EXPECT_NEAR(joystick.Direction().x, expected.x, 1e-4f) << what;
        EXPECT_NEAR(joystick.Direction().y, expected.y, 1e-4f) << what;
    }
};

}  // namespace platform_test
