#include <gtest/gtest.h>

#include <vector>

#include "view/canvas/CanvasProjection.h"
#include "view/canvas/WorldLabelBound.h"

namespace {

using frontend::WindowRect;

// A label of 100 x 40 canvas units drawn one pixel per unit with its corner at (200, 300).
frontend::CanvasProjection LabelAt(glm::vec2 corner) {
    frontend::CanvasProjection projection;
    projection.toWindow[2] = glm::vec3(corner, 1.0f);
    return projection;
}

constexpr glm::vec2 kLabelSize{100.0f, 40.0f};
constexpr float kMargin = 8.0f;

// A label keeps clear of the widgets with a margin: fully drawn beside them, fading as it
// goes under one, gone once it is in by half its height, whichever side it comes from.
TEST(WidgetClearance, FadesWithHowFarTheLabelGoesUnderAWidget) {
    struct Case {
        const char* what;
        WindowRect widget;
        float low;
        float high;
    };
    // The label spans x 200..300 and y 300..340.
    const Case cases[] = {
        {"far above", {{180.0f, 100.0f}, {320.0f, 200.0f}}, 1.0f, 1.0f},
        {"just beyond the margin", {{180.0f, 200.0f}, {320.0f, 291.0f}}, 1.0f, 1.0f},
        {"inside the margin", {{180.0f, 200.0f}, {320.0f, 296.0f}}, 0.5f, 0.99f},
        {"a quarter of its height in", {{180.0f, 200.0f}, {320.0f, 302.0f}}, 0.0f, 0.5f},
        {"in by half its height", {{180.0f, 200.0f}, {320.0f, 312.0f}}, 0.0f, 0.0f},
        {"wholly under", {{150.0f, 250.0f}, {350.0f, 400.0f}}, 0.0f, 0.0f},
        {"from the side, deep", {{280.0f, 250.0f}, {400.0f, 400.0f}}, 0.0f, 0.0f},
        {"to the side", {{310.0f, 250.0f}, {400.0f, 400.0f}}, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        const float clearance =
            frontend::WidgetClearance(LabelAt({200.0f, 300.0f}), kLabelSize, {c.widget}, kMargin);
        EXPECT_GE(clearance, c.low) << c.what;
        EXPECT_LE(clearance, c.high) << c.what;
    }
}

TEST(WidgetClearance, TheNearestWidgetDecidesAndNoWidgetsLeaveTheLabelAlone) {
    const frontend::CanvasProjection label = LabelAt({200.0f, 300.0f});
    EXPECT_FLOAT_EQ(frontend::WidgetClearance(label, kLabelSize, {}, kMargin), 1.0f);
    const std::vector<WindowRect> widgets{{{0.0f, 0.0f}, {50.0f, 50.0f}},
                                          {{180.0f, 200.0f}, {320.0f, 312.0f}}};
    EXPECT_FLOAT_EQ(frontend::WidgetClearance(label, kLabelSize, widgets, kMargin), 0.0f);
}

}  // namespace
