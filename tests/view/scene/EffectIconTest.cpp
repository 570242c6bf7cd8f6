#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "view/scene/EffectIcon.h"

namespace {

using frontend::DrawItem;
using frontend::MeshKind;

// The clinic's camera: pitched 55 degrees down, looking along +Z.
const glm::quat kCamera = glm::angleAxis(glm::radians(55.0f), glm::vec3(1.0f, 0.0f, 0.0f));

TEST(EffectIcon, FacesTheCameraAndBobsAroundItsAnchor) {
    const glm::vec3 anchor{2.0f, 2.25f, -3.0f};
    float lowest = 1e9f;
    float highest = -1e9f;
    for (double t = 0.0; t < 4.0; t += 0.05) {
        const glm::mat4 frame = frontend::IconFrame(anchor, kCamera, t, 0.3f);
        // The icon's face (its -Z side) looks straight back at the camera.
        const glm::vec3 facing = glm::normalize(glm::vec3(frame[2]));
        EXPECT_NEAR(glm::dot(facing, kCamera * glm::vec3(0, 0, 1)), 1.0f, 1e-4f);
        EXPECT_NEAR(frame[3].x, anchor.x, 1e-5f);
        lowest = std::min(lowest, frame[3].y);
        highest = std::max(highest, frame[3].y);
    }
    EXPECT_GT(highest - lowest, 0.05f);
    EXPECT_LT(highest - lowest, 0.3f);
    EXPECT_NEAR(0.5f * (highest + lowest), anchor.y, 0.02f);
}

TEST(EffectIcon, NeighboursBobOutOfStep) {
    const glm::mat4 a = frontend::IconFrame({0, 2, 0}, kCamera, 1.0, 0.0f);
    const glm::mat4 b = frontend::IconFrame({0, 2, 0}, kCamera, 1.0, 2.0f);
    EXPECT_NE(a[3].y, b[3].y);
}

// The phase comes from the icon object's serial number: the same on every run, in range, and
// far apart for objects made one after another (a row of pets in a line).
TEST(EffectIcon, ThePhaseFollowsTheSerialAndSpreadsNeighbours) {
    for (std::uint64_t serial : {1u, 2u, 57u, 99999u, 100000u, 123456789u}) {
        const float phase = frontend::EffectIconPhase(serial);
        EXPECT_EQ(phase, frontend::EffectIconPhase(serial));
        EXPECT_GE(phase, 0.0f);
        EXPECT_LE(phase, 6.2832f);
    }
    for (std::uint64_t serial = 1; serial < 40; ++serial) {
        const float gap =
            std::abs(frontend::EffectIconPhase(serial + 1) - frontend::EffectIconPhase(serial));
        EXPECT_GT(std::min(gap, 6.2832f - gap), 0.5f) << "serials " << serial << " and next";
    }
}

TEST(EffectIcon, TheBadgeSitsBehindTheShapesAndCoversThem) {
    std::vector<DrawItem> items;
    const glm::mat4 frame(1.0f);  // the icon's own frame: the camera looks along +Z
    frontend::AddIconBadge(frame, {-0.15f, 0.0f, -0.05f}, {0.15f, 0.3f, 0.05f},
                           {0.9f, 0.2f, 0.2f, 1.0f}, items);
    ASSERT_EQ(items.size(), 2u);
    const DrawItem& disc = items[0];
    const DrawItem& rim = items[1];
    EXPECT_EQ(disc.colour, glm::vec4(1.0f));
    EXPECT_EQ(rim.colour, glm::vec4(0.9f, 0.2f, 0.2f, 1.0f));
    EXPECT_GT(disc.model[3].z, 0.05f);           // behind the shapes
    EXPECT_GT(rim.model[3].z, disc.model[3].z);  // and the rim behind the disc
    EXPECT_NEAR(disc.model[3].y, 0.15f, 1e-5f);  // centred on them
    EXPECT_GT(disc.size.x, 0.3f);
    EXPECT_GT(rim.size.x, disc.size.x);
    // The disc lies across the view: its axis (local Y) runs along it.
    EXPECT_NEAR(std::abs(glm::normalize(glm::vec3(disc.model[1])).z), 1.0f, 1e-5f);
}

TEST(EffectIcon, AZIsThreeStrokesWithinItsBox) {
    const DrawItem box{MeshKind::Box,
                       glm::translate(glm::mat4(1.0f), {1.0f, 2.0f, 0.0f}),
                       {0.16f, 0.16f, 0.02f},
                       {0.7f, 0.65f, 0.95f, 0.9f}};
    std::vector<DrawItem> strokes;
    frontend::AddZGlyph(box, strokes);
    ASSERT_EQ(strokes.size(), 3u);
    for (const DrawItem& stroke : strokes) {
        EXPECT_EQ(stroke.mesh, MeshKind::Box);
        EXPECT_EQ(stroke.colour, box.colour);
        EXPECT_LE(std::abs(stroke.model[3].y - 2.0f), 0.08f + 1e-5f);
    }
    EXPECT_GT(strokes[0].model[3].y, strokes[1].model[3].y);  // top bar over bottom bar
    // The diagonal rises to the right: from the bottom bar's left to the top bar's right.
    const glm::vec3 along = glm::normalize(glm::vec3(strokes[2].model[0]));
    EXPECT_GT(along.x, 0.3f);
    EXPECT_GT(along.y, 0.3f);
}

}  // namespace
