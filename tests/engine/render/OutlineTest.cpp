/*
 * Checks that an Outline reports itself as drawn only while both the component is enabled and its
 * object is active, and that its mode, width and colour survive instantiation.
 */
#include <gtest/gtest.h>

#include "engine/render/Outline.h"
#include "tests/support/SceneFixture.h"

namespace {

class OutlineTest : public testing_support::SceneFixture {};

TEST_F(OutlineTest, IsDrawnWhileEnabledOnAnActiveObject) {
    engine::GameObject& model = Object("Model");
    auto& outline = model.AddComponent<engine::Outline>(engine::OutlineMode::OutlineHidden, 4.0f,
                                                        glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_TRUE(outline.IsDrawn());
    outline.SetEnabled(false);
    EXPECT_FALSE(outline.IsDrawn());
    // Enabled again first, so that the inactive object is the only thing left that can stop the
    // drawing.
    outline.SetEnabled(true);
    model.SetActive(false);
    EXPECT_FALSE(outline.IsDrawn());
}

TEST_F(OutlineTest, AnInstantiatedModelKeepsItsOutlineSettings) {
    // The template sits in a dormant scene of its own, so Instantiate has to carry the settings
    // across scenes, and the copy must still count as drawn in the fixture's scene.
    engine::Scene templates{engine::SceneSettings{.dormant = true}};
    engine::GameObject& original = templates.CreateObject("Visitor");
    original.AddComponent<engine::Outline>(engine::OutlineMode::SilhouetteOnly, 1.5f,
                                           glm::vec4(1.0f, 0.0f, 0.0f, 0.5f));

    engine::GameObject& copy = scene.Instantiate(original);
    const engine::Outline* outline = copy.GetComponent<engine::Outline>();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->outlineMode, engine::OutlineMode::SilhouetteOnly);
    EXPECT_FLOAT_EQ(outline->outlineWidth, 1.5f);
    EXPECT_EQ(outline->outlineColor, glm::vec4(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_TRUE(outline->IsDrawn());
}

}  // namespace
