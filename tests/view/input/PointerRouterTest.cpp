#include "engine/input/JoystickDragDriver.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiToggle.h"
#include "tests/view/input/PlatformFixture.h"
#include "view/input/PointerRouter.h"

namespace {

using frontend::PointerRouter;
using Target = PointerRouter::Target;

class PointerRouterTest : public platform_test::PlatformFixture {
protected:
    engine::JoystickDragDriver& drag = joystick.AddDriver<engine::JoystickDragDriver>();
    PointerRouter router{scene, drag};
    engine::UiCanvas& canvas = AddCanvas("Canvas");
    int clicks = 0;
    // A button in the lower left: canvas (40, 100) to (240, 190).
    engine::UiButton& button = AddButton(canvas, "Button", {40, 100}, {200, 90}, clicks);
};

TEST_F(PointerRouterTest, APressOnTheWorldStartsTheFloatingJoystickWhereItLands) {
    EXPECT_EQ(router.Down(PointerRouter::kMouse, {300, 500}), Target::Joystick);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(drag.Origin(), glm::vec2(300, 500));
    router.Move(PointerRouter::kMouse, {350, 500});
    ExpectDirection({0.5f, 0.0f}, "half right");
    // Dragging over a button steers on: a drag belongs to the joystick until it ends.
    router.Move(PointerRouter::kMouse, {140, 140});
    EXPECT_TRUE(joystick.IsDragging());
    EXPECT_FALSE(router.Up(PointerRouter::kMouse, {140, 140}));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ends, 1);
    ExpectDirection({0.0f, 0.0f}, "after the drag");
}

TEST_F(PointerRouterTest, AButtonIsPressedWhenReleasedOverItAndNeverSteers) {
    EXPECT_EQ(router.Down(PointerRouter::kMouse, {60, 120}), Target::Canvas);
    router.Move(PointerRouter::kMouse, {200, 180});
    EXPECT_FALSE(joystick.IsDragging());
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(clicks, 0) << "a press fires on release, as on a phone";
    EXPECT_TRUE(router.Up(PointerRouter::kMouse, {200, 180}));
    EXPECT_EQ(clicks, 1);

    // Sliding off before letting go takes the press back.
    router.Down(PointerRouter::kMouse, {60, 120});
    EXPECT_FALSE(router.Up(PointerRouter::kMouse, {400, 600}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(starts, 0);
}

TEST_F(PointerRouterTest, WhatCatchesAPressDecidesBetweenTheCanvasAndTheJoystick) {
    // A window's backdrop catches presses; a label that does not catch them lets the
    // press through to the world; a greyed-out button swallows it.
    auto& backdrop = Place<engine::UiImage>(canvas, "Backdrop", {0, 600}, {540, 200});
    auto& label = Place<engine::UiImage>(canvas, "Label", {300, 100}, {200, 80});
    label.raycastTarget = false;
    int greyClicks = 0;
    auto& grey = AddButton(canvas, "Grey", {300, 300}, {200, 80}, greyClicks);
    grey.interactable = false;
    (void)backdrop;

    struct Case {
        const char* what;
        glm::vec2 point;
        Target target;
    };
    const Case cases[] = {
        {"on the backdrop", {270, 700}, Target::Canvas},
        {"on the label that lets presses through", {400, 140}, Target::Joystick},
        {"on the greyed-out button", {400, 340}, Target::Canvas},
        {"on the button", {100, 150}, Target::Canvas},
        {"on nothing", {270, 450}, Target::Joystick},
    };
    for (const Case& c : cases) {
        const int startsBefore = starts;
        EXPECT_EQ(router.Down(PointerRouter::kMouse, c.point), c.target) << c.what;
        EXPECT_EQ(starts - startsBefore, c.target == Target::Joystick ? 1 : 0) << c.what;
        router.Up(PointerRouter::kMouse, c.point);
    }
    EXPECT_EQ(greyClicks, 0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouterTest, TheTopmostCanvasIsHitFirstAndHiddenOrWorldCanvasesNotAtAll) {
    engine::UiCanvas& top = AddCanvas("Top");
    int topClicks = 0;
    AddButton(top, "Over", {40, 100}, {200, 90}, topClicks);
    router.Down(1, {100, 150});
    router.Up(1, {100, 150});
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(clicks, 0) << "the canvas created later is drawn over the other";

    top.GetGameObject().SetActive(false);
    router.Down(1, {100, 150});
    router.Up(1, {100, 150});
    EXPECT_EQ(clicks, 1) << "a hidden canvas catches nothing";

    // Labels in the world are drawn by the camera, never pressed through the screen.
    engine::UiCanvas& world = AddCanvas("World");
    world.renderMode = engine::UiCanvas::RenderMode::WorldSpace;
    Place<engine::UiImage>(world, "Plate", {0, 0}, {540, 960});
    EXPECT_EQ(router.Down(2, {270, 500}), Target::Joystick);
}

TEST_F(PointerRouterTest, FingersAreTrackedApart) {
    // One thumb steers while the other taps a button.
    EXPECT_EQ(router.Down(11, {400, 400}), Target::Joystick);
    router.Move(11, {400, 450});
    EXPECT_EQ(router.Down(12, {100, 150}), Target::Canvas);
    EXPECT_TRUE(router.Up(12, {100, 150}));
    EXPECT_EQ(clicks, 1);
    ExpectDirection({0.0f, 0.5f}, "the steering thumb is undisturbed");
    // A third finger on the world while the stick is held neither restarts nor moves it.
    EXPECT_EQ(router.Down(13, {100, 800}), Target::Joystick);
    router.Move(13, {200, 800});
    router.Up(13, {200, 800});
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 0);
    ExpectDirection({0.0f, 0.5f}, "after the third finger");
    // A pointer that is already down keeps its first press.
    EXPECT_EQ(router.Down(11, {100, 150}), Target::Joystick);
    router.Up(11, {400, 450});
    EXPECT_EQ(ends, 1);
    // A lift nobody pressed does nothing.
    EXPECT_FALSE(router.Up(99, {100, 150}));
}

TEST_F(PointerRouterTest, CancellingForgetsEveryPointerWithoutPressing) {
    router.Down(1, {300, 500});
    router.Move(1, {300, 600});
    router.Down(2, {100, 150});
    router.CancelAll();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(router.IsDown(1));
    EXPECT_FALSE(router.Up(2, {100, 150}));
    EXPECT_EQ(clicks, 0);
    // The pointer's later lift and moves change nothing.
    router.Move(1, {300, 700});
    router.Up(1, {300, 700});
    ExpectDirection({0.0f, 0.0f});
    EXPECT_EQ(ends, 1);
}

TEST_F(PointerRouterTest, AControlThatGoesAwayDuringThePressIsNotPressed) {
    router.Down(1, {100, 150});
    button.GetGameObject().SetActive(false);
    EXPECT_FALSE(router.Up(1, {100, 150}));

    button.GetGameObject().SetActive(true);
    router.Down(1, {100, 150});
    scene.Destroy(button.GetGameObject());
    Frames(1);  // destruction lands at the end of the frame
    EXPECT_FALSE(router.Up(1, {100, 150}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerRouterTest, TogglesAreFlippedByTheSamePress) {
    auto& toggle = Place<engine::UiToggle>(canvas, "Switch", {300, 700}, {120, 56});
    const bool before = toggle.IsOn();
    router.Down(1, {350, 720});
    EXPECT_TRUE(router.Up(1, {350, 720}));
    EXPECT_NE(toggle.IsOn(), before);
}

TEST_F(PointerRouterTest, ScreenPointsAreScaledIntoCanvasUnits) {
    // The same canvas on a screen twice the design size: the button covers twice the pixels.
    canvas.SetScreenSize({1080, 1920});
    EXPECT_EQ(router.Down(1, {100, 150}), Target::Joystick) << "(50, 75) in canvas units";
    router.Up(1, {100, 150});
    EXPECT_EQ(router.Down(1, {470, 370}), Target::Canvas) << "(235, 185) in canvas units";
    EXPECT_TRUE(router.Up(1, {470, 370}));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
