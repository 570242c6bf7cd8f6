/*
 * Checks what an ElementDrawer appends to a CanvasDrawList for images and masks, and how it shades
 * a colour for a faded or greyed look. The fixture supplies one image, one look and one list; a
 * test sets fields on the image, draws it, then reads the primitives back by their bounding box or
 * their arc fields. The list is cleared between draws, so that counts and areas describe a single
 * draw. Expected values are window pixels with y growing downwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

#include "engine/ui/UiImage.h"
#include "engine/ui/UiMask.h"
#include "tests/view/canvas/CanvasFixture.h"
#include "view/canvas/ElementDrawer.h"

namespace {

using frontend::CanvasDrawList;
using frontend::CanvasPrimitive;
using Kind = CanvasPrimitive::Kind;

using canvas_test::kPi;

// Starts inside out, so the first point replaces both corners; a primitive without points would
// leave it that way.
struct Box {
    glm::vec2 min{1e9f};
    glm::vec2 max{-1e9f};
};

Box BoundsOf(const CanvasPrimitive& primitive) {
    Box box;
    for (glm::vec2 point : primitive.points) {
        box.min = glm::min(box.min, point);
        box.max = glm::max(box.max, point);
    }
    return box;
}

// An element drawn upright at (100, 50)..(300, 90) in the window: 200 x 40 pixels.
class ElementDrawerTest : public canvas_test::CanvasFixture {
protected:
    CanvasDrawList list;
    frontend::TextMeasure measure = canvas_test::FakeMeasure;
    // Built from the two members above, which must stay declared first because members are
    // initialised in declaration order.
    frontend::ElementDrawer drawer{list, measure};
    frontend::ElementLook look;
    engine::UiImage& image = Place<engine::UiImage>("Image", {0, 0}, {200, 40});

    void SetUp() override {
        // The origin is the bottom left corner and the y axis points up the window, hence the
        // negative row step: 90 - 40 gives the top edge at 50.
        look.frame.origin = {100.0f, 90.0f};
        look.frame.xAxis = {200.0f, 0.0f};
        look.frame.yAxis = {0.0f, -40.0f};
    }
};

TEST_F(ElementDrawerTest, HorizontalAndVerticalFillsDrawTheirShare) {
    struct Case {
        engine::UiImage::FillMethod method;
        float fill;
        glm::vec2 size;
    };
    // Sizes are the share of the 200 x 40 element: 0.3 of 200 is 60 wide, 0.25 of 40 is 10 high.
    // None ignores its 0.1 and covers the whole element.
    const Case cases[] = {{engine::UiImage::FillMethod::Horizontal, 0.3f, {60, 40}},
                          {engine::UiImage::FillMethod::Vertical, 0.25f, {200, 10}},
                          {engine::UiImage::FillMethod::None, 0.1f, {200, 40}}};
    for (const Case& c : cases) {
        list.Clear();
        image.fillMethod = c.method;
        image.fillAmount = c.fill;
        drawer.Draw(image, look);
        ASSERT_EQ(list.Primitives().size(), 1u);
        const Box box = BoundsOf(list.Primitives()[0]);
        EXPECT_NEAR(box.max.x - box.min.x, c.size.x, 1e-3f);
        EXPECT_NEAR(box.max.y - box.min.y, c.size.y, 1e-3f);
        // Filled from the left and from the bottom (the larger row).
        EXPECT_NEAR(box.min.x, 100.0f, 1e-3f);
        EXPECT_NEAR(box.max.y, 90.0f, 1e-3f);
    }
    list.Clear();
    image.fillMethod = engine::UiImage::FillMethod::Horizontal;
    // An empty fill must add no primitive at all, not one of zero width.
    image.fillAmount = 0.0f;
    drawer.Draw(image, look);
    EXPECT_TRUE(list.Empty());
}

// The progress ring: an arc in the element's centred square, from twelve o'clock
// clockwise, with round ends.
TEST_F(ElementDrawerTest, ARadialRingSweepsItsFillFromTheTop) {
    image.sprite = "ring";
    image.fillMethod = engine::UiImage::FillMethod::Radial;
    image.fillAmount = 0.25f;
    image.colour = {0.35f, 0.9f, 0.45f, 1.0f};
    drawer.Draw(image, look);
    // Looked up by kind, so the test does not depend on where the arc stands among the primitives
    // drawn for the ring.
    const auto arc =
        std::find_if(list.Primitives().begin(), list.Primitives().end(),
                     [](const CanvasPrimitive& p) { return p.kind == Kind::ArcStroke; });
    ASSERT_NE(arc, list.Primitives().end());
    // The middle of the element: 100 + 200 / 2 and 90 - 40 / 2.
    EXPECT_EQ(arc->centre, glm::vec2(200.0f, 70.0f));
    EXPECT_FLOAT_EQ(arc->angleFrom, -0.5f * kPi);
    // A quarter of a full turn is half pi, which added to the start at -pi/2 ends at 0, three
    // o'clock.
    EXPECT_FLOAT_EQ(arc->angleTo, 0.0f);
    // Square of 40: the stroke's outer edge touches the square.
    EXPECT_NEAR(arc->radius + 0.5f * arc->thickness, 20.0f, 1e-3f);
    EXPECT_EQ(arc->colour, image.colour);

    list.Clear();
    image.fillAmount = 0.0f;
    drawer.Draw(image, look);
    EXPECT_TRUE(list.Empty());
}

// A tutorial veil with a hole over the one thing to press: four bands around the hole.
TEST_F(ElementDrawerTest, AnInvertedMaskCoversAllButItsShape) {
    frontend::ElementFrame hole;
    // In window pixels the hole spans (150, 60) to (200, 80), the numbers the overlap test below
    // uses. Its comparisons are strict, so a band may share an edge with the hole.
    hole.origin = {150.0f, 80.0f};
    hole.xAxis = {50.0f, 0.0f};
    hole.yAxis = {0.0f, -20.0f};
    drawer.DrawMask(look, {0.0f, 0.0f, 0.0f, 0.6f}, true, hole);
    // The summed areas must come to 8000 - 1000 = 7000; a missing strip or two bands lying over
    // each other would shift the total.
    float area = 0.0f;
    for (const CanvasPrimitive& band : list.Primitives()) {
        const Box box = BoundsOf(band);
        area += (box.max.x - box.min.x) * (box.max.y - box.min.y);
        // No band reaches into the hole.
        const bool overlaps =
            box.min.x < 200.0f && box.max.x > 150.0f && box.min.y < 80.0f && box.max.y > 60.0f;
        EXPECT_FALSE(overlaps);
    }
    EXPECT_NEAR(area, 200.0f * 40.0f - 50.0f * 20.0f, 1e-2f);

    list.Clear();
    // Without inversion the shape itself is painted, as one primitive filling exactly the hole's
    // rectangle.
    drawer.DrawMask(look, {0.0f, 0.0f, 0.0f, 0.6f}, false, hole);
    ASSERT_EQ(list.Primitives().size(), 1u);
    const Box inside = BoundsOf(list.Primitives()[0]);
    EXPECT_EQ(inside.min, glm::vec2(150.0f, 60.0f));
    EXPECT_EQ(inside.max, glm::vec2(200.0f, 80.0f));
}

TEST_F(ElementDrawerTest, FadedAndGreyedLooksShadeTheColour) {
    frontend::ElementLook faded;
    faded.alpha = 0.5f;
    const glm::vec4 half = frontend::ElementDrawer::Shade({1.0f, 0.2f, 0.2f, 0.8f}, faded);
    // The look's alpha multiplies the colour's own, 0.8 * 0.5 = 0.4, and leaves red as it was.
    EXPECT_FLOAT_EQ(half.a, 0.4f);
    EXPECT_FLOAT_EQ(half.r, 1.0f);
    frontend::ElementLook greyed;
    greyed.greyed = true;
    const glm::vec4 grey = frontend::ElementDrawer::Shade({1.0f, 0.2f, 0.2f, 1.0f}, greyed);
    // Greying pulls the channels together: the gap between red and green starts at 0.8 and must
    // fall below 0.2, while the alpha drops too.
    EXPECT_LT(grey.r - grey.g, 0.2f);
    EXPECT_LT(grey.a, 1.0f);
}

}  // namespace
