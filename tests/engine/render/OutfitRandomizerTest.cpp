/*
 * Checks how an OutfitRandomizer picks a body colour and a clothes colour from its two palettes.
 * The tests that predict a draw copy the scene's random generator beforehand, so the copy replays
 * the same numbers and gives the expected index. This ties them to the order and number of draws:
 * one more, one fewer or a swap would shift the results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/render/OutfitRandomizer.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::OutfitRandomizer;

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

class OutfitRandomizerTest : public testing_support::SceneFixture {
protected:
    // No two entries are equal and none is white, so a colour points to one index and can't be
    // mistaken for the look before Prepare.
    const std::vector<glm::vec4> skins = {
        {0.9f, 0.8f, 0.7f, 1.0f}, {0.6f, 0.4f, 0.3f, 1.0f}, {0.3f, 0.2f, 0.1f, 1.0f}};
    const std::vector<glm::vec4> clothes = {{1.0f, 0.0f, 0.0f, 1.0f},
                                            {0.0f, 1.0f, 0.0f, 1.0f},
                                            {0.0f, 0.0f, 1.0f, 1.0f},
                                            {0.5f, 0.5f, 0.5f, 1.0f}};

    OutfitRandomizer& Dressed() {
        auto& outfit = Object("Model").AddComponent<OutfitRandomizer>();
        outfit.bodyPalette = skins;
        outfit.clothesPalette = clothes;
        return outfit;
    }
};

TEST_F(OutfitRandomizerTest, PrepareGivesTheBaseLook) {
    OutfitRandomizer& outfit = Dressed();
    EXPECT_FALSE(outfit.IsPrepared());
    EXPECT_EQ(outfit.BodyColor(), kWhite);
    outfit.Prepare();
    EXPECT_TRUE(outfit.IsPrepared());
    EXPECT_EQ(outfit.BodyColor(), skins[0]);
    EXPECT_EQ(outfit.ClothesColor(), clothes[0]);
}

TEST_F(OutfitRandomizerTest, RandomizeDrawsTheBodyThenTheClothesFromTheScenesRandom) {
    OutfitRandomizer& outfit = Dressed();
    // Copied before Randomize, so the twin's first Range matches the body draw and its second the
    // clothes draw.
    engine::Random twin = scene.GetRandom();
    outfit.Randomize();
    EXPECT_TRUE(outfit.IsPrepared()) << "prepares first when not prepared";
    // The index fits only because the upper bound is exclusive: Range(0, 3) gives 0 to 2 for three
    // skins.
    EXPECT_EQ(outfit.BodyColor(), skins[static_cast<std::size_t>(twin.Range(0, 3))]);
    EXPECT_EQ(outfit.ClothesColor(), clothes[static_cast<std::size_t>(twin.Range(0, 4))]);

    // Over many draws every entry comes up and nothing outside the palettes does.
    std::set<std::size_t> bodies;
    std::set<std::size_t> tops;
    // With even draws, the chance that a given one of the four clothes never comes up in 200
    // rounds is 0.75^200, about 1e-25.
    for (int i = 0; i < 200; ++i) {
        outfit.Randomize();
        const auto body = std::find(skins.begin(), skins.end(), outfit.BodyColor());
        const auto top = std::find(clothes.begin(), clothes.end(), outfit.ClothesColor());
        // Stops the test here, since an unknown colour would otherwise be stored as index 3, one
        // past the last skin.
        ASSERT_NE(body, skins.end());
        ASSERT_NE(top, clothes.end());
        bodies.insert(static_cast<std::size_t>(body - skins.begin()));
        tops.insert(static_cast<std::size_t>(top - clothes.begin()));
    }
    EXPECT_EQ(bodies.size(), skins.size());
    EXPECT_EQ(tops.size(), clothes.size());
}

TEST_F(OutfitRandomizerTest, AnEmptyPaletteKeepsWhiteAndDrawsNothing) {
    auto& outfit = Object("Model").AddComponent<OutfitRandomizer>();
    outfit.clothesPalette = clothes;
    engine::Random twin = scene.GetRandom();
    // The twin's first number has to pick the clothes. Had the empty body palette used up a draw,
    // the clothes would come from the second.
    outfit.Randomize();
    EXPECT_EQ(outfit.BodyColor(), kWhite);
    EXPECT_EQ(outfit.ClothesColor(), clothes[static_cast<std::size_t>(twin.Range(0, 4))]);
}

TEST_F(OutfitRandomizerTest, ACopyTakesThePalettesButNotTheOutfit) {
    OutfitRandomizer& outfit = Dressed();
    outfit.Randomize();
    // Randomize has already prepared the source, so an unprepared white copy shows that this state
    // is left behind.
    engine::GameObject& copy = scene.Instantiate(outfit.GetGameObject());
    const OutfitRandomizer& cloned = *copy.GetComponent<OutfitRandomizer>();
    EXPECT_FALSE(cloned.IsPrepared());
    EXPECT_EQ(cloned.BodyColor(), kWhite);
    EXPECT_EQ(cloned.bodyPalette, skins);
    EXPECT_EQ(cloned.clothesPalette, clothes);
}

}  // namespace
