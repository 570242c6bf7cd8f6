#include <gtest/gtest.h>

#include <limits>

#include "view/canvas/JoystickView.h"

namespace {

using frontend::JoystickView;

// On a 600-pixel-high window, a drag that began 100 pixels up from the bottom.
constexpr float kHeight = 600.0f;
constexpr glm::vec2 kOrigin{200.0f, 100.0f};

TEST(JoystickView, TheRingSitsWhereTheDragBeganAndTheKnobFollowsTheDeflection) {
    struct Case {
        glm::vec2 direction;
        glm::vec2 knob;
    };
    const Case cases[] = {
        {{0.0f, 0.0f}, {200.0f, 500.0f}},   // at rest: centred
        {{1.0f, 0.0f}, {280.0f, 500.0f}},   // full right
        {{0.0f, 0.5f}, {200.0f, 460.0f}},   // half up the screen is fewer rows
        {{0.0f, -3.0f}, {200.0f, 580.0f}},  // longer than full is held on the ring
        {{0.6f, 0.8f}, {248.0f, 436.0f}},
    };
    for (const Case& c : cases) {
        const auto view = JoystickView::ForDrag(true, kOrigin, c.direction, 80.0f, kHeight);
        ASSERT_TRUE(view.has_value());
        EXPECT_EQ(view->centre, glm::vec2(200.0f, 500.0f));
        EXPECT_FLOAT_EQ(view->ringRadius, 80.0f);
        EXPECT_NEAR(view->knob.x, c.knob.x, 1e-3f);
        EXPECT_NEAR(view->knob.y, c.knob.y, 1e-3f);
        EXPECT_FLOAT_EQ(view->knobRadius, 80.0f * JoystickView::kKnobShare);
    }
}

TEST(JoystickView, NothingIsDrawnWithoutADragOrWithABrokenRadius) {
    EXPECT_FALSE(JoystickView::ForDrag(false, kOrigin, {1, 0}, 80.0f, kHeight).has_value());
    EXPECT_FALSE(JoystickView::ForDrag(true, kOrigin, {1, 0}, 0.0f, kHeight).has_value());
    EXPECT_FALSE(JoystickView::ForDrag(true, kOrigin, {1, 0},
                                       std::numeric_limits<float>::infinity(), kHeight)
                     .has_value());
    // A broken deflection leaves the knob in the middle rather than off in the void.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const auto view = JoystickView::ForDrag(true, kOrigin, {nan, 0.0f}, 80.0f, kHeight);
    ASSERT_TRUE(view.has_value());
    EXPECT_EQ(view->knob, view->centre);
}

}  // namespace
