#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "engine/object/Transform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiPanelAnimator.h"
#include "engine/ui/UiText.h"
#include "tests/view/canvas/CanvasFixture.h"
#include "view/canvas/ElementPlacement.h"

namespace {

using engine::UiPanelAnimator;
using frontend::Apply2D;
using frontend::PlaceElement;

using canvas_test::ExpectNear;

// A 200 x 100 window at (100, 300) with its pivot in the middle (200, 350), and a button
// in it; the window shows and hides with a slide, a scale and a fade, over half a second.
class PanelPlacement : public canvas_test::CanvasFixture {
protected:
    engine::UiPanel& window = Place<engine::UiPanel>("Window", {100, 300}, {200, 100});
    engine::UiImage& button =
        Place<engine::UiImage>("Button", {20, 10}, {60, 40}, &window.GetGameObject());
    UiPanelAnimator& animator = window.GetGameObject().AddComponent<UiPanelAnimator>();

    void SetUp() override {
        window.pivot = glm::vec2(0.5f);
        window.offset = {200, 350};
        animator.clips = {{"Show", 0.5f, false}, {"Hide", 0.5f, false}};
        animator.motions = {
            {"Show", UiPanelAnimator::Visibility::Show,
             UiPanelAnimator::Pose{0.0f, 0.8f, {0.0f, -100.0f}}, UiPanelAnimator::Pose{},
             UiPanelAnimator::Ease::Linear},
            {"Hide", UiPanelAnimator::Visibility::Hide, UiPanelAnimator::Pose{},
             UiPanelAnimator::Pose{0.0f, 1.0f, {0.0f, 0.0f}}, UiPanelAnimator::Ease::Linear},
        };
        window.GetGameObject().SetActive(false);
    }
};

TEST_F(PanelPlacement, AtRestTheLayoutIsDrawnAsItIs) {
    const frontend::ElementPlacement placement = PlaceElement(button, canvasObject);
    ExpectNear(placement.rect.min, {120, 310});
    ExpectNear(Apply2D(placement.toCanvas, {120, 310}), {120, 310});
    EXPECT_FLOAT_EQ(placement.alpha, 1.0f);
    EXPECT_FALSE(placement.greyed);
}

// Half way through the show clip the pose is alpha 0.5, scale 0.9, 50 units low: the
// button inside moves with its window, scaled around the window's pivot.
TEST_F(PanelPlacement, ShowingPanelsCarryTheirContentThroughTheClip) {
    ASSERT_TRUE(animator.Play("Show"));
    const frontend::ElementPlacement start = PlaceElement(button, canvasObject);
    EXPECT_FLOAT_EQ(start.alpha, 0.0f);
    ExpectNear(Apply2D(start.toCanvas, {120, 310}),
               glm::vec2(200, 350) + 0.8f * glm::vec2(-80, -40) + glm::vec2(0, -100));

    Frames(15);
    const frontend::ElementPlacement middle = PlaceElement(button, canvasObject);
    EXPECT_NEAR(middle.alpha, 0.5f, 1e-4f);
    ExpectNear(Apply2D(middle.toCanvas, {120, 310}),
               glm::vec2(200, 350) + 0.9f * glm::vec2(-80, -40) + glm::vec2(0, -50), 1e-2f);
    // The window itself turns on its own pivot, which stays put but for the slide.
    const frontend::ElementPlacement own = PlaceElement(window, canvasObject);
    ExpectNear(Apply2D(own.toCanvas, {200, 350}), {200, 300}, 1e-2f);

    Frames(15);
    const frontend::ElementPlacement shown = PlaceElement(button, canvasObject);
    EXPECT_FLOAT_EQ(shown.alpha, 1.0f);
    ExpectNear(Apply2D(shown.toCanvas, {120, 310}), {120, 310});

    animator.Play("Hide");
    Frames(10);
    EXPECT_NEAR(PlaceElement(button, canvasObject).alpha, 1.0f - 10.0f / 30.0f, 1e-4f);
}

// The timer's icon holder is a plain object (no element) that pops with its scale: its
// icon scales around the centre of the rect the holder sits in.
TEST_F(PanelPlacement, APlainObjectScalesAroundTheCentreOfItsParentRect) {
    engine::GameObject& holder = scene.CreateObject("Holder", &window.GetTransform());
    engine::UiImage& icon = Place<engine::UiImage>("Icon", {80, 30}, {40, 40}, &holder);
    EXPECT_EQ(frontend::PivotPointOf(holder), glm::vec2(200, 350));
    holder.GetTransform().SetLocalScale(glm::vec3(0.5f));
    const frontend::ElementPlacement placement = PlaceElement(icon, canvasObject);
    ExpectNear(Apply2D(placement.toCanvas, {180, 330}), {190, 340});
    ExpectNear(Apply2D(placement.toCanvas, {220, 370}), {210, 360});
}

// The tutorial's arrow is turned by its transform about the view axis, around its pivot.
TEST_F(PanelPlacement, TurnedElementsTurnAroundTheirPivot) {
    engine::UiImage& arrow = Place<engine::UiImage>("Arrow", {300, 500}, {40, 20});
    arrow.pivot = glm::vec2(0.5f);
    arrow.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    const frontend::ElementPlacement placement = PlaceElement(arrow, canvasObject);
    // The arrow's tip (its right edge's middle) now points up.
    ExpectNear(Apply2D(placement.toCanvas, {320, 500}), {300, 520});
    ExpectNear(Apply2D(placement.toCanvas, {300, 500}), {300, 500});
}

TEST_F(PanelPlacement, EverythingOnAButtonThatIsNotInteractableIsGreyed) {
    engine::UiButton& press = button.GetGameObject().AddComponent<engine::UiButton>();
    engine::UiText& label =
        Place<engine::UiText>("Label", {0, 0}, {60, 40}, &button.GetGameObject());
    EXPECT_FALSE(PlaceElement(label, canvasObject).greyed);
    press.interactable = false;
    EXPECT_TRUE(PlaceElement(button, canvasObject).greyed);
    EXPECT_TRUE(PlaceElement(label, canvasObject).greyed);
    EXPECT_FALSE(PlaceElement(window, canvasObject).greyed);
}

}  // namespace
