#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <glm/geometric.hpp>
#include <vector>

#include "view/canvas/CanvasDrawList.h"
#include "view/canvas/ConvexOutline.h"

namespace {

using frontend::kOutlineTolerancePixels;
using frontend::RoundedRectPoints;
using frontend::SimplifyConvexOutline;
using Outline = std::vector<glm::vec2>;

float DistanceToSegment(glm::vec2 point, glm::vec2 from, glm::vec2 to) {
    const glm::vec2 edge = to - from;
    const float length2 = glm::dot(edge, edge);
    const float along =
        length2 > 0.0f ? std::clamp(glm::dot(point - from, edge) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::distance(point, from + along * edge);
}

float DistanceToOutline(glm::vec2 point, const Outline& outline) {
    float nearest = 1e30f;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        nearest = std::min(nearest,
                           DistanceToSegment(point, outline[i], outline[(i + 1) % outline.size()]));
    }
    return nearest;
}

// The kept corners are corners of the original, in its order, from its first corner on.
bool KeepsOrderedCorners(const Outline& original, const Outline& kept) {
    if (kept.empty() || kept.front() != original.front()) {
        return false;
    }
    auto from = original.begin();
    for (glm::vec2 corner : kept) {
        from = std::find(from, original.end(), corner);
        if (from == original.end()) {
            return false;
        }
    }
    return true;
}

// A box made like an icon's: its rounded corners laid out large, then brought down to the
// few pixels it covers on screen.
Outline IconBox(glm::vec2 sizePixels, float roundingShare) {
    constexpr float kLayoutScale = 1000.0f;
    Outline points = RoundedRectPoints({0.0f, 0.0f}, sizePixels * kLayoutScale,
                                       roundingShare * sizePixels.y * kLayoutScale);
    for (glm::vec2& point : points) {
        point /= kLayoutScale;
    }
    return points;
}

TEST(ConvexOutline, DropsOnlyCornersTheShapeDoesNotNeedOnScreen) {
    struct Case {
        const char* name;
        Outline outline;
        std::size_t atMost;  // corners the simplified outline may keep
        std::size_t atLeast;
    };
    const Case cases[] = {
        {"an icon's box a few pixels big", IconBox({4.0f, 8.0f}, 0.3f), 12, 4},
        {"an icon's box forty pixels big", IconBox({40.0f, 30.0f}, 0.3f), 40, 16},
        {"a label's panel with large round corners",
         RoundedRectPoints({10.0f, 10.0f}, {230.0f, 90.0f}, 36.0f), 52, 40},
        {"a plain rectangle", RoundedRectPoints({0.0f, 0.0f}, {50.0f, 20.0f}, 0.0f), 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outline kept = SimplifyConvexOutline(c.outline);
        EXPECT_LE(kept.size(), c.atMost);
        EXPECT_GE(kept.size(), c.atLeast);
        EXPECT_TRUE(KeepsOrderedCorners(c.outline, kept));
        // Nothing of the original shape stands further off the new outline than allowed.
        for (glm::vec2 corner : c.outline) {
            EXPECT_LE(DistanceToOutline(corner, kept), kOutlineTolerancePixels + 1e-4f);
        }
    }
}

TEST(ConvexOutline, RepeatedAndDegenerateOutlinesStaySound) {
    const Outline triangle = {{0.0f, 0.0f}, {10.0f, 0.0f}, {0.0f, 10.0f}};
    EXPECT_EQ(SimplifyConvexOutline(triangle), triangle);

    const Outline square = {{0.0f, 0.0f},  {0.0f, 0.0f},  {10.0f, 0.0f}, {10.0f, 10.0f},
                            {0.0f, 10.0f}, {0.0f, 10.0f}, {0.0f, 0.0f}};
    const Outline squareCorners = {{0.0f, 0.0f}, {10.0f, 0.0f}, {10.0f, 10.0f}, {0.0f, 10.0f}};
    EXPECT_EQ(SimplifyConvexOutline(square), squareCorners);

    // Corners on one line (a box squashed flat) or all in one place have no area to keep:
    // they come back as they came, for the draw list to treat as it always has.
    const Outline flat = {{0.0f, 0.0f}, {5.0f, 0.0f}, {10.0f, 0.0f}, {5.0f, 0.0f}};
    EXPECT_EQ(SimplifyConvexOutline(flat), flat);
    const Outline point = {{3.0f, 3.0f}, {3.0f, 3.0f}, {3.0f, 3.0f}, {3.0f, 3.0f}};
    EXPECT_EQ(SimplifyConvexOutline(point), point);
}

TEST(ConvexOutline, TheDrawListStoresTheSimplifiedFill) {
    frontend::CanvasDrawList list;
    const Outline box = IconBox({4.0f, 8.0f}, 0.3f);
    list.AddConvex(box, {1.0f, 1.0f, 1.0f, 1.0f});
    list.AddRoundedRect({0.0f, 0.0f}, {3.0f, 3.0f}, 1.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    ASSERT_EQ(list.Primitives().size(), 2u);
    EXPECT_EQ(list.Primitives()[0].points, SimplifyConvexOutline(box));
    EXPECT_LT(list.Primitives()[0].points.size(), box.size());
    EXPECT_LT(list.Primitives()[1].points.size(),
              RoundedRectPoints({0.0f, 0.0f}, {3.0f, 3.0f}, 1.0f).size());
}

}  // namespace
