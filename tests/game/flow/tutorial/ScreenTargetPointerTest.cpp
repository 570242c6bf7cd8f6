/*
 * Checks an overlay that points at a world target on the screen: a marker on top of the target
 * while it can be seen, otherwise an arrow on a circle, turned toward it. The tests wire the
 * overlay's elements, call Init, set a target, and compare what is drawn in screen pixels with
 * positions worked out from the camera or by hand. SetTarget has to take effect at once, while
 * later movement of the target is picked up on the next frame. The remaining tests cover scaling
 * to other screens, the circle's centre, a lost target and the fading background of the caption.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/camera/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiText.h"
#include "game/flow/tutorial/ScreenTargetPointer.h"
#include "tests/support/SceneFixture.h"

namespace tutorial_test {
namespace {

constexpr glm::vec2 kReference{1080.0f, 1920.0f};
constexpr glm::vec2 kArrowSize{120.0f, 60.0f};
constexpr glm::vec4 kCaptionColour{0.1f, 0.2f, 0.3f, 0.8f};
// Tolerance in pixels: a hundredth of one absorbs float rounding without letting a visible shift
// through.
constexpr float kPixel = 0.01f;

// The overlay on a canvas designed for 1080 x 1920, seen through a camera at the origin
// that looks along +z; the arrow circle's centre is the canvas's centre unless a test moves
// it. Where a point is off or on the screen follows from the camera: (x, y, 10) with |x| and
// |y| well inside 5 is on it, (100, 0, 10) is far to the right.
class ScreenTargetPointerTest : public testing_support::SceneFixture {
protected:
    // canvasObject must come before the elements, whose initialisers parent them to it. Element
    // can stand further down, because default member initialisers see the whole class.
    engine::GameObject& canvasObject = Object("Overlay");
    engine::UiCanvas& canvas = canvasObject.AddComponent<engine::UiCanvas>();
    ScreenTargetPointer& overlay = canvasObject.AddComponent<ScreenTargetPointer>();
    engine::UiImage& marker = Element<engine::UiImage>("Marker");
    engine::UiImage& arrow = Element<engine::UiImage>("Arrow");
    engine::UiPanel& centre = Element<engine::UiPanel>("Centre");
    engine::UiText& caption = Element<engine::UiText>("Caption");
    engine::UiImage& captionBackground = Element<engine::UiImage>("CaptionBackground");
    engine::GameObject& target = Object("Target");

    // Wires the overlay but leaves Init to the tests, since some first change topInset, testTarget
    // or the screen.
    void SetUp() override {
        engine::GameObject& eye = Object("Camera");
        eye.AddComponent<engine::Camera>();

        canvas.referenceResolution = kReference;
        canvas.scaleMode = engine::UiCanvas::ScaleMode::ConstantPixelSize;
        marker.anchorMin = marker.anchorMax = glm::vec2(0.0f);
        // Deliberately not the arrow's 120 x 60, so a test can tell that the overlay resizes the
        // marker.
        marker.size = {80.0f, 80.0f};
        arrow.anchorMin = arrow.anchorMax = glm::vec2(0.0f);
        arrow.size = kArrowSize;
        centre.anchorMin = centre.anchorMax = glm::vec2(0.5f);
        centre.size = glm::vec2(0.0f);
        captionBackground.colour = kCaptionColour;

        overlay.pointer = &marker;
        overlay.direction = &arrow;
        overlay.directionCenter = &centre;
        overlay.targetSummary = &caption;
        overlay.summaryBackground = &captionBackground;
        overlay.scaler = &canvas;
    }

    template <class T>
    T& Element(const char* name) {
        return scene.CreateObject(name, &canvasObject.GetTransform()).AddComponent<T>();
    }

    // Runs no frame, so checks right after Aim see what SetTarget did by itself.
    void Aim(glm::vec3 at) {
        target.GetTransform().SetPosition(at);
        overlay.SetTarget(&target.GetTransform());
    }
    // For a target that is already set: the overlay is not told of the move and finds it during
    // the frame.
    void MoveTarget(glm::vec3 to) {
        target.GetTransform().SetPosition(to);
        Frames(1);
    }

    // Where an element's pivot is drawn, and how big, in screen pixels.
    glm::vec2 DrawnAt(const engine::UiElement& element) const {
        const engine::UiRect rect = element.GetRect();
        // The pivot is a fraction of the size: with a pivot of 0.5 a 120 x 60 rect is measured at
        // min + (60, 30).
        return canvas.CanvasToScreen(rect.min + rect.Size() * element.pivot);
    }
    glm::vec2 DrawnSize(const engine::UiElement& element) const {
        // The rect is in canvas units; the factor for the current screen turns them into pixels.
        return element.GetRect().Size() * canvas.ScaleFactorFor(canvas.GetScreenSize());
    }
    // The element's turn about the screen's forward axis, degrees in (-180, 180].
    static float Angle(const engine::UiElement& element) {
        // Turns the x axis by the element's local rotation and reads its direction. An element
        // turned to point up gives (0, 1), so atan2 yields pi / 2, and 57.29578 degrees per radian
        // makes that 90.
        const glm::vec3 right = element.GetTransform().GetLocalRotation() * glm::vec3(1, 0, 0);
        return std::atan2(right.y, right.x) * 57.29578f;
    }
    bool MarkerShown() const { return marker.GetGameObject().ActiveSelf(); }
    bool ArrowShown() const { return arrow.GetGameObject().ActiveSelf(); }
};

void ExpectNear(glm::vec2 actual, glm::vec2 expected, float tolerance = kPixel) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST_F(ScreenTargetPointerTest, AnOnScreenTargetGetsTheMarkerAtTheArrowsSizeAndFollowsIt) {
    overlay.Init();
    EXPECT_FALSE(MarkerShown());
    EXPECT_FALSE(ArrowShown());
    Aim({0.0f, 0.0f, 10.0f});
    EXPECT_TRUE(overlay.IsTargetMode());
    EXPECT_TRUE(MarkerShown());
    EXPECT_FALSE(ArrowShown());
    EXPECT_EQ(overlay.CurrentPointer(), &marker);
    // The target lies on the camera's axis, so it lands on the middle of the screen, half of 1080
    // x 1920.
    ExpectNear(DrawnAt(marker), {540.0f, 960.0f});
    ExpectNear(DrawnSize(marker), kArrowSize);
    EXPECT_NEAR(Angle(marker), 0.0f, 1e-3f);

    const glm::vec3 elsewhere{2.0f, -1.0f, 10.0f};
    MoveTarget(elsewhere);
    // The expected point comes from the camera itself, so the test does not depend on its field of
    // view. kReference serves as the screen size because the canvas still has it.
    const glm::vec3 seen = engine::Camera::Main(scene)->WorldToScreenPoint(elsewhere, kReference);
    ExpectNear(DrawnAt(marker), {seen.x, seen.y});
    EXPECT_TRUE(overlay.IsTargetMode());
}

// Angles run counter-clockwise from the right. On the diagonal the 200 pixel radius splits into
// 200 * cos 45° = 141.42136 on both axes.
TEST_F(ScreenTargetPointerTest, AnOffScreenTargetGetsTheArrowOnItsCircleTurnedTowardIt) {
    overlay.Init();
    struct Case {
        const char* side;
        glm::vec3 target;
        float angle;
        glm::vec2 at;  // centre (540, 960) + 200 toward the target
    };
    const Case cases[] = {
        {"right", {100.0f, 0.0f, 10.0f}, 0.0f, {740.0f, 960.0f}},
        {"above", {0.0f, 100.0f, 10.0f}, 90.0f, {540.0f, 1160.0f}},
        {"left", {-100.0f, 0.0f, 10.0f}, 180.0f, {340.0f, 960.0f}},
        {"below", {0.0f, -100.0f, 10.0f}, -90.0f, {540.0f, 760.0f}},
        {"up and right",
         {100.0f, 100.0f, 10.0f},
         45.0f,
         {540.0f + 141.42136f, 960.0f + 141.42136f}},
    };
    // Begins on the screen, so the first case also covers the change from marker to arrow.
    Aim({0.0f, 0.0f, 10.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        MoveTarget(c.target);
        EXPECT_FALSE(overlay.IsTargetMode());
        EXPECT_TRUE(ArrowShown());
        EXPECT_FALSE(MarkerShown());
        EXPECT_EQ(overlay.CurrentPointer(), &arrow);
        // Straight left can come out as 180 or -180, depending on the sign of a tiny y, so
        // magnitudes are compared. The side shows in the position checked next.
        EXPECT_NEAR(std::abs(Angle(arrow)), std::abs(c.angle), 1e-2f);
        ExpectNear(DrawnAt(arrow), c.at, 0.05f);
        // The rect is measured before rotation, so it stays 120 x 60 even when the arrow points
        // up.
        ExpectNear(DrawnSize(arrow), kArrowSize);
    }
    MoveTarget({0.0f, 0.0f, 10.0f});
    EXPECT_TRUE(overlay.IsTargetMode()) << "back on the screen: the marker again";
    EXPECT_TRUE(MarkerShown());
    EXPECT_FALSE(ArrowShown());
}

// The top of the screen holds the wallet and the buttons: a target that would put the marker
// under them gets the arrow instead, pointing up at it; below the inset the marker is back.
TEST_F(ScreenTargetPointerTest, ATargetUnderTheTopInsetGetsTheArrowPointingUpAtIt) {
    // With 300 taken off the top, the marker's area ends at 1920 - 300 = 1620.
    overlay.topInset = 300.0f;  // pixels here: the canvas keeps its reference size
    overlay.Init();
    const engine::Camera& camera = *engine::Camera::Main(scene);
    glm::vec3 inStrip{0.0f, 0.0f, 10.0f};
    // Raises the point in small steps until it projects to 1720 or higher, at least 100 pixels
    // inside the strip.
    while (camera.WorldToScreenPoint(inStrip, kReference).y < kReference.y - 200.0f) {
        inStrip.y += 0.05f;
    }
    // Makes sure the last step did not overshoot: below 1870 the target is still on the screen, so
    // the inset, not the screen's edge, must be what brings up the arrow.
    ASSERT_LT(camera.WorldToScreenPoint(inStrip, kReference).y, kReference.y - 50.0f);

    Aim(inStrip);
    EXPECT_FALSE(overlay.IsTargetMode());
    EXPECT_TRUE(ArrowShown());
    EXPECT_FALSE(MarkerShown());
    EXPECT_NEAR(Angle(arrow), 90.0f, 1.0f);
    MoveTarget({0.0f, 0.0f, 10.0f});
    EXPECT_TRUE(overlay.IsTargetMode());
}

// A target behind the camera projects mirrored through the screen's centre, which can fall
// inside the screen; it is off the screen all the same, and the arrow points the way the
// target lies (to the right here, where the mirror image would be on the left).
TEST_F(ScreenTargetPointerTest, ATargetBehindTheCameraIsOffTheScreenOnItsTrueSide) {
    overlay.Init();
    // Dividing x by the depth gives 5 / -10 = -0.5, left of the centre, where the same x in front
    // of the camera gives +0.5.
    Aim({5.0f, 0.0f, -10.0f});
    EXPECT_FALSE(overlay.IsTargetMode());
    EXPECT_TRUE(ArrowShown());
    EXPECT_FALSE(MarkerShown());
    EXPECT_NEAR(Angle(arrow), 0.0f, 1e-2f);
    EXPECT_GT(DrawnAt(arrow).x, 540.0f);
}

// Half the reference screen means a scale of 50 percent and a radius of 100 instead of 200. Both
// scale modes must end at the same pixels, which is why sizes are compared after conversion from
// canvas units.
TEST_F(ScreenTargetPointerTest, SizesAndRadiusFollowTheScreenAgainstTheReference) {
    struct Case {
        const char* screen;
        glm::vec2 pixels;
        engine::UiCanvas::ScaleMode mode;
        float scale;   // interfaceScale on this screen, percent
        float radius;  // pixels
    };
    const Case cases[] = {
        {"as designed", kReference, engine::UiCanvas::ScaleMode::ConstantPixelSize, 100.0f, 200.0f},
        {"half, constant pixel size", kReference * 0.5f,
         engine::UiCanvas::ScaleMode::ConstantPixelSize, 50.0f, 100.0f},
        {"half, scaled with the screen", kReference * 0.5f,
         engine::UiCanvas::ScaleMode::ScaleWithScreenSize, 50.0f, 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        engine::GameObject& object = Object("Overlay2");
        auto& otherCanvas = object.AddComponent<engine::UiCanvas>();
        otherCanvas.referenceResolution = kReference;
        otherCanvas.scaleMode = c.mode;
        // The screen size is set before Init, because the scale and radius are read straight after
        // it.
        otherCanvas.SetScreenSize(c.pixels);
        auto& other = object.AddComponent<ScreenTargetPointer>();
        auto element = [&](const char* name) -> engine::UiImage& {
            auto& made =
                scene.CreateObject(name, &object.GetTransform()).AddComponent<engine::UiImage>();
            made.anchorMin = made.anchorMax = glm::vec2(0.0f);
            made.size = kArrowSize;
            return made;
        };
        engine::UiImage& otherArrow = element("Arrow");
        // directionCenter is left unset here; the arrow is then expected to circle the middle of
        // the screen.
        other.pointer = &element("Marker");
        other.direction = &otherArrow;
        other.scaler = &otherCanvas;
        other.Init();
        EXPECT_FLOAT_EQ(other.InterfaceScale(), c.scale);
        EXPECT_FLOAT_EQ(other.DirRadius(), c.radius);

        target.GetTransform().SetPosition({100.0f, 0.0f, 10.0f});
        other.SetTarget(&target.GetTransform());
        const engine::UiRect rect = otherArrow.GetRect();
        const float pixelsPerUnit = otherCanvas.ScaleFactorFor(c.pixels);
        // Middle of the arrow in pixels. On the half-size screen, 540 x 960, it should be at (270
        // + 100, 480) = (370, 480), with a size of 60 x 30.
        const glm::vec2 drawn = (rect.min + rect.Size() * 0.5f) * pixelsPerUnit;
        ExpectNear(rect.Size() * pixelsPerUnit, kArrowSize * c.scale / 100.0f);
        ExpectNear(drawn, c.pixels * 0.5f + glm::vec2(c.radius, 0.0f), 0.05f);
        // Takes this case's canvas and overlay out of the scene before the next case builds its
        // own under the same name.
        scene.Destroy(object);
        Frames(1);
    }
}

// The centre's height shrinks with the ratio of screen width to reference width: 540 / 1080 halves
// 400 to 200, and 270 / 1080 leaves 100. The ratio stops at 1, so 2160 keeps 400. The screen
// height is the same in all the cases, so width alone makes the difference; x is simply half the
// width.
TEST_F(ScreenTargetPointerTest, OnAScreenNarrowerThanTheReferenceTheCentreMovesDown) {
    // The centre stands 400 above the bottom edge of the canvas.
    centre.anchorMin = centre.anchorMax = glm::vec2(0.5f, 0.0f);
    centre.offset = {0.0f, 400.0f};
    struct Case {
        const char* screen;
        glm::vec2 pixels;
        glm::vec2 centre;
    };
    const Case cases[] = {
        {"as wide as the reference", kReference, {540.0f, 400.0f}},
        {"half as wide: down by half its height", {540.0f, 1920.0f}, {270.0f, 200.0f}},
        {"a quarter as wide", {270.0f, 1920.0f}, {135.0f, 100.0f}},
        {"wider: it stays", {2160.0f, 1920.0f}, {1080.0f, 400.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        // The fixture's canvas is reused and resized, so a fresh overlay has to run Init after the
        // new size is in place.
        canvas.SetScreenSize(c.pixels);
        engine::GameObject& object = Object("Overlay2");
        auto& other = object.AddComponent<ScreenTargetPointer>();
        other.pointer = &marker;
        other.direction = &arrow;
        other.directionCenter = &centre;
        other.scaler = &canvas;
        other.Init();
        ExpectNear(other.CenterPosition(), c.centre);
        scene.Destroy(object);
        Frames(1);
    }
}

TEST_F(ScreenTargetPointerTest, NoTargetOrAGoneTargetHidesMarkerAndArrow) {
    overlay.Init();
    Aim({100.0f, 0.0f, 10.0f});
    EXPECT_TRUE(ArrowShown());
    // Clearing the target must hide the arrow with no frame in between. The second half covers the
    // marker, this time by destroying the target's object and letting two frames pass.
    overlay.SetTarget(nullptr);
    EXPECT_FALSE(ArrowShown());
    EXPECT_FALSE(MarkerShown());
    EXPECT_EQ(overlay.Target(), nullptr);

    Aim({0.0f, 0.0f, 10.0f});
    EXPECT_TRUE(MarkerShown());
    scene.Destroy(target);
    Frames(2);
    EXPECT_FALSE(ArrowShown());
    EXPECT_FALSE(MarkerShown());
    EXPECT_EQ(overlay.Target(), nullptr);
}

TEST_F(ScreenTargetPointerTest, InitAimsAtTheTestTargetWhenTheSceneSetsOne) {
    target.GetTransform().SetPosition({0.0f, 100.0f, 10.0f});
    // Must be set before Init, which here takes the place of a SetTarget call.
    overlay.testTarget = &target.GetTransform();
    overlay.Init();
    EXPECT_EQ(overlay.Target(), &target.GetTransform());
    EXPECT_TRUE(ArrowShown());
    EXPECT_NEAR(Angle(arrow), 90.0f, 1e-2f);
}

TEST_F(ScreenTargetPointerTest, TheCaptionsBackgroundFadesInWithTextAndOutWithout) {
    overlay.Init();
    // The background was given an alpha of 0.8 and Init brings it to 0, yet the fade below must
    // end at 0.8 again, so the overlay has to remember the original value.
    EXPECT_FLOAT_EQ(captionBackground.colour.a, 0.0f) << "transparent after Init";
    EXPECT_EQ(caption.text, "");

    overlay.SetSummary("Take the cat to the wash");
    EXPECT_EQ(caption.text, "Take the cat to the wash");
    // Half of the fade's 30 frames: the alpha must be on its way, neither 0 nor yet 0.8.
    Frames(15);
    EXPECT_GT(captionBackground.colour.a, 0.0f);
    EXPECT_LT(captionBackground.colour.a, kCaptionColour.a);
    Frames(15);  // 0.5 s
    EXPECT_FLOAT_EQ(captionBackground.colour.a, kCaptionColour.a);
    EXPECT_FLOAT_EQ(captionBackground.colour.r, kCaptionColour.r);

    // An empty summary is what starts the fade back out, over the same 30 frames.
    overlay.SetSummary("");
    Frames(30);
    EXPECT_FLOAT_EQ(captionBackground.colour.a, 0.0f);
    EXPECT_FLOAT_EQ(captionBackground.colour.b, kCaptionColour.b) << "only the alpha fades";
}

}  // namespace
}  // namespace tutorial_test
