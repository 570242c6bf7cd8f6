#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "engine/ui/UiButton.h"
#include "engine/ui/UiMask.h"
#include "engine/ui/UiPanel.h"
#include "game/flow/screens/CutOutMask.h"
#include "tests/engine/ui/UiFixture.h"

namespace Korvan::UI {
namespace {

// A tutorial overlay on a 1080 x 1920 canvas: a button to press and another beside it, a
// transparent mask panel over the first and, under the mask, a darkening cut-out that
// reaches far past it over the whole screen.
class CutOutMaskTest : public ui_test::UiFixture {
protected:
    engine::UiButton& target = Place<engine::UiButton>("Target", {400, 800}, {200, 100});
    engine::UiButton& beside = Place<engine::UiButton>("Beside", {700, 800}, {200, 100});
    engine::UiPanel& hole = Place<engine::UiPanel>("Hole", {400, 800}, {200, 100});
    CutOutMask& overlay = Place<CutOutMask>("Darken", {0, 0}, {0, 0}, &hole.GetGameObject());

    static constexpr glm::vec2 kInHole{500, 850};
    static constexpr glm::vec2 kBeside{800, 850};
    static constexpr glm::vec2 kCorner{10, 10};

    void SetUp() override {
        hole.colour = glm::vec4(0.0f);
        hole.raycastTarget = false;
        // From the mask's corner 4000 units out each way: the whole canvas wherever the
        // mask is.
        overlay.offset = {-4000, -4000};
        overlay.size = {8200, 8100};
        overlay.colour = {0, 0, 0, 0.6f};
    }
};

TEST_F(CutOutMaskTest, TheImageIsDrawnEverywhereButInsideTheMaskItIsPlacedUnder) {
    ASSERT_EQ(overlay.GetMask(), &hole);
    ASSERT_TRUE(overlay.GetHoleRect());
    EXPECT_EQ(overlay.GetHoleRect()->min, glm::vec2(400, 800));
    EXPECT_EQ(overlay.GetHoleRect()->max, glm::vec2(600, 900));
    EXPECT_FALSE(overlay.ShowsAt(kInHole));
    EXPECT_TRUE(overlay.ShowsAt(kBeside));
    EXPECT_TRUE(overlay.ShowsAt(kCorner));
    EXPECT_TRUE(overlay.ShowsAt({400, 799}));   // just below the hole
    EXPECT_FALSE(overlay.ShowsAt({400, 800}));  // its first row is cut
    EXPECT_FALSE(overlay.ShowsAt({-4001, 0}));  // past its own rect
}

TEST_F(CutOutMaskTest, OnlyTheButtonInTheHoleCanBePressed) {
    EXPECT_EQ(canvas.ButtonAt(kInHole), &target);
    EXPECT_EQ(canvas.ButtonAt(kBeside), nullptr);
    EXPECT_EQ(canvas.Raycast(kBeside), &overlay);

    overlay.raycastTarget = false;  // a darkening that lets every press through
    EXPECT_EQ(canvas.ButtonAt(kBeside), &beside);
}

TEST_F(CutOutMaskTest, MovingTheMaskMovesTheHole) {
    hole.offset = {700, 800};
    EXPECT_TRUE(overlay.ShowsAt(kInHole));
    EXPECT_FALSE(overlay.ShowsAt(kBeside));
    EXPECT_EQ(canvas.ButtonAt(kBeside), &beside);
    EXPECT_EQ(canvas.ButtonAt(kInHole), nullptr);
}

TEST_F(CutOutMaskTest, AnEngineMaskCutsItsShapeAndAHiddenMaskCutsNothing) {
    engine::UiMask& shaped = Place<engine::UiMask>("Shaped", {0, 0}, {1080, 1920});
    shaped.inverted = false;
    shaped.target = &beside;
    overlay.mask = &shaped;
    EXPECT_TRUE(overlay.ShowsAt(kInHole));
    EXPECT_FALSE(overlay.ShowsAt(kBeside));

    shaped.GetGameObject().SetActive(false);
    EXPECT_EQ(overlay.GetMask(), nullptr);
    EXPECT_TRUE(overlay.ShowsAt(kBeside));
    shaped.GetGameObject().SetActive(true);
    shaped.SetEnabled(false);
    EXPECT_TRUE(overlay.ShowsAt(kBeside));
}

TEST_F(CutOutMaskTest, WithNothingAboveItTheImageIsDrawnWhole) {
    CutOutMask& plain = Place<CutOutMask>("Plain", {0, 0}, {1080, 1920});
    EXPECT_EQ(plain.GetMask(), nullptr);
    EXPECT_FALSE(plain.GetHoleRect());
    EXPECT_TRUE(plain.ShowsAt(kInHole));
    EXPECT_EQ(canvas.ButtonAt(kInHole), nullptr);
}

TEST_F(CutOutMaskTest, ACopiedOverlayIsCutByItsOwnCopyOfTheMask) {
    overlay.mask = &hole;  // set explicitly, so the copy must be re-pointed
    engine::GameObject& copy =
        scene.Instantiate(hole.GetGameObject(), &canvasObject.GetTransform());
    auto* copiedOverlay = copy.GetComponentInChildren<CutOutMask>();
    ASSERT_NE(copiedOverlay, nullptr);
    ASSERT_NE(copiedOverlay, &overlay);
    EXPECT_EQ(copiedOverlay->mask, copy.GetComponent<engine::UiPanel>());

    copy.GetComponent<engine::UiPanel>()->offset = {700, 800};
    EXPECT_FALSE(copiedOverlay->ShowsAt(kBeside));
    EXPECT_TRUE(copiedOverlay->ShowsAt(kInHole));
    EXPECT_FALSE(overlay.ShowsAt(kInHole));
}

}  // namespace
}  // namespace Korvan::UI
