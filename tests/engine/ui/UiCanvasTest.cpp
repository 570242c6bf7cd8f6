/*
 * Checks how UI elements are laid out on a 1080 x 1920 canvas, how that canvas scales to a screen,
 * and which element a point on it hits. Layout and scaling are run from tables of inputs and
 * worked results, while the hit tests share two overlapping buttons. No frames are run: rects and
 * hits are asked for straight after fields are set, so they have to follow the current state.
 */
#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <vector>

#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiMask.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiToggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::UiButton;
using engine::UiCanvas;
using engine::UiElement;
using engine::UiImage;
using engine::UiPanel;
using engine::UiRect;

void ExpectRect(const UiRect& rect, glm::vec2 min, glm::vec2 max, const char* what) {
    EXPECT_NEAR(rect.min.x, min.x, 1e-3f) << what;
    EXPECT_NEAR(rect.min.y, min.y, 1e-3f) << what;
    EXPECT_NEAR(rect.max.x, max.x, 1e-3f) << what;
    EXPECT_NEAR(rect.max.y, max.y, 1e-3f) << what;
}

class UiCanvasTest : public ui_test::UiFixture {};

// A row holds the layout fields and the rect they should produce. The extent is the anchor span
// times the parent plus size; min is the point at pivot between the anchors, plus offset, minus
// pivot times extent. Stretched with a margin: 1080 - 40 = 1040 wide, and 540 - 0.5 * 1040 = 20
// for min.x. Bar along the top: 150 high with pivot y 1, so it begins at 1920 - 150 = 1770.
struct LayoutCase {
    const char* what;
    glm::vec2 anchorMin;
    glm::vec2 anchorMax;
    glm::vec2 pivot;
    glm::vec2 size;
    glm::vec2 offset;
    glm::vec2 min;
    glm::vec2 max;
};

TEST_F(UiCanvasTest, ElementsAreLaidOutAgainstTheCanvas) {
    const LayoutCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {200, 100},
         {0, 0},
         {440, 910},
         {640, 1010}},
        {"centred, moved",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {200, 100},
         {10, -20},
         {450, 890},
         {650, 990}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {10, 20}, {110, 70}},
        {"top-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {50, 50},
         {-10, -10},
         {1020, 1860},
         {1070, 1910}},
        {"stretched with a margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-40, -40},
         {0, 0},
         {20, 20},
         {1060, 1900}},
        {"bar along the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 150}, {0, 0}, {0, 1770}, {1080, 1920}},
    };
    for (const LayoutCase& c : cases) {
        UiPanel& element = Object(c.what).AddComponent<UiPanel>();
        element.GetTransform().SetParent(&canvasObject.GetTransform());
        element.anchorMin = c.anchorMin;
        element.anchorMax = c.anchorMax;
        element.pivot = c.pivot;
        element.size = c.size;
        element.offset = c.offset;
        ExpectRect(element.GetRect(), c.min, c.max, c.what);
    }
}

TEST_F(UiCanvasTest, ChildrenAreLaidOutInTheirParentElementThroughPlainObjects) {
    UiPanel& window = Place<UiPanel>("Window", {100, 200}, {400, 300});
    // Group has no UI element, so layout and the canvas lookup have to look past it to the window
    // and canvas above.
    engine::GameObject& group = scene.CreateObject("Group", &window.GetTransform());
    engine::UiText& label = group.AddComponent<engine::UiText>();
    label.anchorMin = {1, 0};
    label.anchorMax = {1, 0};
    label.pivot = {1, 0};
    label.size = {100, 40};
    label.offset = {-5, 5};
    // The window's bottom-right corner is (500, 200). The offset moves the anchor point to (495,
    // 205), and pivot (1, 0) makes that the label's own bottom-right corner.
    ExpectRect(label.GetRect(), {395, 205}, {495, 245}, "label in the window's corner");
    EXPECT_EQ(label.GetCanvas(), &canvas);
}

// scale is pixels per canvas unit, and canvasSize is screen divided by it.
struct ScaleCase {
    const char* what;
    UiCanvas::ScaleMode mode;
    float match;
    glm::vec2 screen;
    float scale;
    glm::vec2 canvasSize;
};

// A match of 0 takes the width ratio and 1 the height ratio. At 0.5 the blend is geometric: ratios
// 2160 / 1080 = 2 and 960 / 1920 = 0.5 give 1, where a plain average would give 1.25.
TEST_F(UiCanvasTest, TheCanvasScalesToTheScreen) {
    const ScaleCase cases[] = {
        {"reference screen",
         UiCanvas::ScaleMode::ScaleWithScreenSize,
         0,
         {1080, 1920},
         1,
         {1080, 1920}},
        {"half size", UiCanvas::ScaleMode::ScaleWithScreenSize, 0, {540, 960}, 0.5f, {1080, 1920}},
        {"wider, by width",
         UiCanvas::ScaleMode::ScaleWithScreenSize,
         0,
         {2160, 1920},
         2,
         {1080, 960}},
        {"wider, by height",
         UiCanvas::ScaleMode::ScaleWithScreenSize,
         1,
         {2160, 1920},
         1,
         {2160, 1920}},
        {"both halves blend",
         UiCanvas::ScaleMode::ScaleWithScreenSize,
         0.5f,
         {2160, 960},
         1,
         {2160, 960}},
        {"constant pixels", UiCanvas::ScaleMode::ConstantPixelSize, 0, {800, 600}, 2, {400, 300}},
    };
    // Counts in ConstantPixelSize alone; the other rows would come out wrong if it leaked into
    // them.
    canvas.scaleFactor = 2.0f;
    for (const ScaleCase& c : cases) {
        canvas.scaleMode = c.mode;
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFactorFor(c.screen), c.scale, 1e-5f) << c.what;
        const glm::vec2 size = canvas.CanvasSizeFor(c.screen);
        EXPECT_NEAR(size.x, c.canvasSize.x, 1e-2f) << c.what;
        EXPECT_NEAR(size.y, c.canvasSize.y, 1e-2f) << c.what;
    }
}

TEST_F(UiCanvasTest, ScreenAndCanvasPointsConvertBothWays) {
    const glm::vec2 screen{540, 960};
    // 540 / 1080 gives a scale of 0.5, so coordinates double on the way to the canvas.
    const glm::vec2 point = canvas.ScreenToCanvas({270, 100}, screen);
    EXPECT_FLOAT_EQ(point.x, 540.0f);
    EXPECT_FLOAT_EQ(point.y, 200.0f);
    const glm::vec2 back = canvas.CanvasToScreen(point, screen);
    EXPECT_FLOAT_EQ(back.x, 270.0f);
    EXPECT_FLOAT_EQ(back.y, 100.0f);
}

TEST_F(UiCanvasTest, StretchedElementsFollowTheScreenTheCanvasIsShownOn) {
    UiPanel& backdrop = Place<UiPanel>("Backdrop", {0, 0}, {0, 0});
    backdrop.Stretch();
    ExpectRect(backdrop.GetRect(), {0, 0}, {1080, 1920}, "until told, the reference");
    canvas.SetScreenSize({2160, 1920});  // a landscape-ish window, matched by width
    ExpectRect(backdrop.GetRect(), {0, 0}, {1080, 960}, "wide screen");
    // Without a screen argument the size from SetScreenSize is used: 2160 / 2 = 1080.
    EXPECT_FLOAT_EQ(canvas.ScreenToCanvas({2160, 1920}).x, 1080.0f);
}

TEST_F(UiCanvasTest, AWorldSpaceCanvasKeepsItsDesignedSize) {
    canvas.renderMode = UiCanvas::RenderMode::WorldSpace;
    canvas.referenceResolution = {200, 50};
    canvas.SetScreenSize({4000, 3000});
    EXPECT_FLOAT_EQ(canvas.CanvasSize().x, 200.0f);
    EXPECT_FLOAT_EQ(canvas.CanvasSize().y, 50.0f);
}

// Two overlapping buttons, the later one drawn on top, each with a label.
class UiHitTest : public UiCanvasTest {
protected:
    // lower covers 100 to 400 and upper 200 to 500 on both axes. Members are made in the order
    // declared, so upper is the later sibling and lies on top; swapping the two lines would swap
    // the hits.
    UiButton& lower = Place<UiButton>("Lower", {100, 100}, {300, 300});
    UiButton& upper = Place<UiButton>("Upper", {200, 200}, {300, 300});
    const glm::vec2 overlap{250, 250};
    const glm::vec2 lowerOnly{150, 150};
    const glm::vec2 upperOnly{450, 450};
    const glm::vec2 nowhere{900, 1800};
};

TEST_F(UiHitTest, ThePressGoesToTheTopmostButtonUnderThePoint) {
    EXPECT_EQ(canvas.ButtonAt(overlap), &upper);
    EXPECT_EQ(canvas.ButtonAt(lowerOnly), &lower);
    EXPECT_EQ(canvas.ButtonAt(upperOnly), &upper);
    EXPECT_EQ(canvas.ButtonAt(nowhere), nullptr);
    // The rect holds its bottom-left edge, not its top-right one.
    EXPECT_EQ(canvas.ButtonAt({100, 100}), &lower);
    EXPECT_EQ(canvas.ButtonAt({500, 350}), nullptr);
}

TEST_F(UiHitTest, HiddenButtonsAreNotThere) {
    upper.GetGameObject().SetActive(false);
    EXPECT_EQ(canvas.ButtonAt(overlap), &lower);
    upper.GetGameObject().SetActive(true);
    upper.SetEnabled(false);
    EXPECT_EQ(canvas.ButtonAt(overlap), &lower);
}

TEST_F(UiHitTest, AGreyedOutButtonOnTopSwallowsThePress) {
    upper.interactable = false;
    // The hit stops at upper even though it cannot be pressed; clearing raycastTarget is what lets
    // the point through to lower.
    EXPECT_EQ(canvas.ButtonAt(overlap), nullptr);
    EXPECT_EQ(canvas.ButtonAt(lowerOnly), &lower);
    upper.raycastTarget = false;
    EXPECT_EQ(canvas.ButtonAt(overlap), &lower);
}

TEST_F(UiHitTest, ImagesAndLabelsInsideAButtonPressIt) {
    // Both children fill the button and are drawn over it, so the hit lands on a child and has to
    // be passed up to the button.
    Place<UiImage>("Icon", {0, 0}, {300, 300}, &upper.GetGameObject());
    Place<engine::UiText>("Price", {0, 0}, {300, 300}, &upper.GetGameObject());
    EXPECT_EQ(canvas.ButtonAt(overlap), &upper);
    int clicks = 0;
    upper.OnClick.Subscribe([&] { ++clicks; });
    EXPECT_TRUE(canvas.Click(overlap));
    EXPECT_FALSE(canvas.Click(nowhere));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiHitTest, AnOverlayBlocksWhatIsUnderItAndItsHoleLetsThePressThrough) {
    // Placed last, so it is drawn over both buttons. Its target's rect, 100 to 400, is the hole,
    // and a press there is settled as if the overlay were absent.
    engine::UiMask& overlay = Place<engine::UiMask>("Tutorial", {0, 0}, {1080, 1920});
    overlay.colour = {0, 0, 0, 0.6f};
    overlay.inverted = true;
    overlay.target = &lower;
    EXPECT_EQ(canvas.ButtonAt(upperOnly), nullptr);  // covered
    EXPECT_EQ(canvas.ButtonAt(lowerOnly), &lower);   // in the hole
    EXPECT_EQ(canvas.ButtonAt(overlap), &upper);     // the hole shows the top button there
    EXPECT_TRUE(overlay.ShowsAt(upperOnly));
    EXPECT_FALSE(overlay.ShowsAt(lowerOnly));

    overlay.inverted = false;  // only the shape shows, and only it blocks
    EXPECT_EQ(canvas.ButtonAt(upperOnly), &upper);
    EXPECT_EQ(canvas.ButtonAt(lowerOnly), nullptr);
}

TEST_F(UiHitTest, TogglesArePressedThroughTheCanvasToo) {
    engine::UiToggle& toggle = Place<engine::UiToggle>("Vibration", {600, 600}, {100, 50});
    EXPECT_TRUE(canvas.Click({650, 620}));
    EXPECT_TRUE(toggle.IsOn());
    // ButtonAt reports buttons alone, so a toggle gives null there; SelectableAt is the lookup
    // that finds it.
    EXPECT_EQ(canvas.ButtonAt({650, 620}), nullptr);
    EXPECT_EQ(canvas.SelectableAt({650, 620}), &toggle);
}

TEST_F(UiHitTest, VisibleElementsComeInDrawOrder) {
    // Made after upper yet expected before it: the order is parent, its children, then the next
    // sibling, not the order of creation.
    UiImage& icon = Place<UiImage>("Icon", {0, 0}, {10, 10}, &lower.GetGameObject());
    engine::GameObject& hidden = scene.CreateObject("Hidden", &canvasObject.GetTransform());
    hidden.SetActive(false);
    Place<UiImage>("Lost", {0, 0}, {10, 10}, &hidden);
    EXPECT_EQ(canvas.VisibleElements(), (std::vector<UiElement*>{&lower, &icon, &upper}));
}

TEST_F(UiCanvasTest, FillAmountsAreKeptIn0To1) {
    UiImage& timer = Place<UiImage>("Timer", {0, 0}, {64, 64});
    timer.fillMethod = UiImage::FillMethod::Radial;
    const struct {
        float set;
        float read;
    } cases[] = {{-0.5f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}, {3.0f, 1.0f}};
    for (const auto& c : cases) {
        // The clamp has to happen in the setter, since fillAmount is read back as a plain field.
        timer.SetFillAmount(c.set);
        EXPECT_FLOAT_EQ(timer.fillAmount, c.read) << c.set;
    }
}

}  // namespace
