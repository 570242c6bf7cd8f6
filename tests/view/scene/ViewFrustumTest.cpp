#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "view/scene/ViewFrustum.h"

namespace {

using frontend::ViewFrustum;

TEST(ViewFrustum, ByDefaultEverythingIsInView) {
    const ViewFrustum all;
    EXPECT_TRUE(all.Touches({1e6f, -1e6f, 3.0f}, 0.0f));
}

TEST(ViewFrustum, KeepsWhatTheCameraSees) {
    // Our cameras: left-handed view, looking along +Z from the origin, 60 degrees up and down.
    const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(60.0f), 0.5625f, 0.3f, 100.0f);
    const ViewFrustum frustum = ViewFrustum::FromViewProjection(projection);
    EXPECT_TRUE(frustum.Touches({0.0f, 0.0f, 10.0f}, 0.1f));
    EXPECT_FALSE(frustum.Touches({0.0f, 0.0f, -10.0f}, 0.1f));   // behind
    EXPECT_FALSE(frustum.Touches({0.0f, 0.0f, 150.0f}, 1.0f));   // past the far plane
    EXPECT_FALSE(frustum.Touches({20.0f, 0.0f, 10.0f}, 1.0f));   // off to the side
    EXPECT_FALSE(frustum.Touches({0.0f, -20.0f, 10.0f}, 1.0f));  // below
    // A big shape whose centre is outside but whose body reaches in.
    EXPECT_TRUE(frustum.Touches({6.0f, 0.0f, 10.0f}, 4.0f));
    EXPECT_TRUE(frustum.Touches({0.0f, 0.0f, -1.0f}, 1.5f));
}

}  // namespace
