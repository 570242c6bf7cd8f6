/*
 * Feeds shapes with a kind, a transform, a size and a group number to a ShadowCasters and checks
 * the floor blobs its Build hands back. The tests place shapes with the At helper and read the
 * blobs through the Build helper. Group -1 makes a shape stand alone, while shapes sharing a
 * number from NewGroup end up in one blob.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "view/scene/ShadowCasters.h"

namespace {

using frontend::MeshKind;
using frontend::ShadowBlob;
using frontend::ShadowCasters;

// The turn is applied to the shape before the shift, so the yaw spins it about its own centre and
// the position is not swung around the origin.
glm::mat4 At(glm::vec3 position, float yawDegrees = 0.0f) {
    return glm::rotate(glm::translate(glm::mat4(1.0f), position), glm::radians(yawDegrees),
                       glm::vec3(0.0f, 1.0f, 0.0f));
}

std::vector<ShadowBlob> Build(const ShadowCasters& casters) {
    std::vector<ShadowBlob> blobs;
    casters.Build(blobs);
    return blobs;
}

TEST(ShadowCasters, ABoxOnTheFloorGetsABlobHuggingItsFootprint) {
    ShadowCasters casters;
    casters.Add(MeshKind::Box, At({3.0f, 0.5f, -2.0f}, 90.0f), {3.2f, 1.0f, 0.8f}, -1);
    const auto blobs = Build(casters);
    ASSERT_EQ(blobs.size(), 1u);
    // The blob lies on the floor plane, so its centre.y is the box's world z, not its height.
    EXPECT_NEAR(blobs[0].centre.x, 3.0f, 1e-4f);
    EXPECT_NEAR(blobs[0].centre.y, -2.0f, 1e-4f);
    // Half of 3.2 and 0.8 in the box's own axes: the quarter turn shows in yaw alone and does not
    // swap the sizes.
    EXPECT_NEAR(blobs[0].halfSize.x, 1.6f, 1e-4f);
    EXPECT_NEAR(blobs[0].halfSize.y, 0.4f, 1e-4f);
    // Turned with the box: its x axis now runs along world z (either way round).
    EXPECT_NEAR(std::abs(std::sin(blobs[0].yaw)), 1.0f, 1e-4f);
    EXPECT_LT(blobs[0].cornerRadius, 0.4f);  // a box keeps its corners nearly square
    EXPECT_GT(blobs[0].opacity, 0.2f);
}

TEST(ShadowCasters, RoundShapesGetDiscsAndFlatOnesNothing) {
    ShadowCasters casters;
    casters.Add(MeshKind::Cylinder, At({0.0f, 0.3f, 0.0f}), {1.2f, 0.6f, 1.2f}, -1);
    casters.Add(MeshKind::Plane, At({5.0f, 0.0f, 0.0f}), {20.0f, 0.0f, 20.0f}, -1);
    casters.Add(MeshKind::Cylinder, At({-5.0f, 0.01f, 0.0f}), {0.8f, 0.01f, 0.8f}, -1);  // a mat
    const auto blobs = Build(casters);
    ASSERT_EQ(blobs.size(), 1u);
    // Half of 1.2. The mat's radius would be 0.4, so this also tells which cylinder was kept.
    EXPECT_NEAR(blobs[0].cornerRadius, 0.6f, 1e-4f);
}

TEST(ShadowCasters, ShadowsFadeWithHeightAndStopHigh) {
    const auto opacityAt = [](float height) {
        ShadowCasters casters;
        // The cube is 0.2 high, so adding 0.1 puts its underside, not its centre, at the given
        // height.
        casters.Add(MeshKind::Box, At({0.0f, height + 0.1f, 0.0f}), glm::vec3(0.2f), -1);
        const auto blobs = Build(casters);
        return blobs.empty() ? 0.0f : blobs[0].opacity;
    };
    EXPECT_GT(opacityAt(0.0f), opacityAt(1.0f));
    EXPECT_GT(opacityAt(1.0f), opacityAt(2.0f));
    EXPECT_FLOAT_EQ(opacityAt(ShadowCasters::kFadeHeight + 0.5f), 0.0f);
}

TEST(ShadowCasters, ACoveredBlobIsLeftOut) {
    ShadowCasters casters;
    // A table and the tub standing on it; a bench beside it, touching at a corner.
    casters.Add(MeshKind::Box, At({0.0f, 0.45f, 0.0f}), {1.6f, 0.9f, 0.9f}, -1);
    casters.Add(MeshKind::Cylinder, At({0.0f, 1.0f, 0.0f}), {0.9f, 0.25f, 0.7f}, -1);
    // Spans x 0.8 to 2.2 and z 0.4 to 0.8 while the table ends at x 0.8 and z 0.45: contact
    // without cover, so the bench keeps its blob.
    casters.Add(MeshKind::Box, At({1.5f, 0.2f, 0.6f}), {1.4f, 0.4f, 0.4f}, -1);
    const auto blobs = Build(casters);
    ASSERT_EQ(blobs.size(), 2u);
    EXPECT_NEAR(blobs[0].halfSize.x, 0.8f, 1e-4f);  // the table's, biggest first
    EXPECT_NEAR(blobs[1].centre.x, 1.5f, 1e-4f);
}

TEST(ShadowCasters, AGroupCastsOneRoundBlob) {
    ShadowCasters casters;
    const int person = casters.NewGroup();
    const int other = casters.NewGroup();
    casters.Add(MeshKind::Box, At({2.0f, 0.28f, 0.0f}), {0.38f, 0.55f, 0.24f}, person);
    casters.Add(MeshKind::Capsule, At({2.0f, 0.98f, 0.0f}), {0.5f, 0.85f, 0.5f}, person);
    casters.Add(MeshKind::Capsule, At({1.7f, 1.0f, 0.05f}), {0.14f, 0.6f, 0.14f}, person);
    casters.Add(MeshKind::Sphere, At({2.0f, 1.6f, 0.0f}), glm::vec3(0.38f), person);
    (void)other;  // a group nothing was added to casts nothing
    const auto blobs = Build(casters);
    ASSERT_EQ(blobs.size(), 1u);
    EXPECT_FLOAT_EQ(blobs[0].halfSize.x, blobs[0].halfSize.y);
    EXPECT_FLOAT_EQ(blobs[0].cornerRadius, blobs[0].halfSize.x);
    EXPECT_NEAR(blobs[0].centre.y, 0.0f, 0.05f);
    EXPECT_GT(blobs[0].halfSize.x, 0.2f);
    EXPECT_LT(blobs[0].halfSize.x, 0.5f);
    // Groups are not merged into each other's or the singles' blobs.
    casters.Add(MeshKind::Box, At({2.0f, 0.5f, 0.0f}), glm::vec3(3.0f, 1.0f, 3.0f), -1);
    // The 3 by 3 box covers the person's whole blob, yet both count. The second Build also needs
    // the shapes added before the first one to be still there.
    EXPECT_EQ(Build(casters).size(), 2u);
}

TEST(ShadowCasters, ClearForgetsEverything) {
    ShadowCasters casters;
    casters.Add(MeshKind::Box, At({0.0f, 0.5f, 0.0f}), glm::vec3(1.0f), casters.NewGroup());
    casters.Add(MeshKind::Box, At({4.0f, 0.5f, 0.0f}), glm::vec3(1.0f), -1);
    casters.Clear();
    EXPECT_TRUE(Build(casters).empty());
    // A group number from before the clear is no group any more: the shape stands alone.
    casters.Add(MeshKind::Box, At({0.0f, 0.5f, 0.0f}), glm::vec3(1.0f), 0);
    EXPECT_EQ(Build(casters).size(), 1u);
}

}  // namespace
