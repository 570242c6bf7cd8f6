/*
 * Checks how sprite names map to a SpriteKind, and that the shapes and paints behind the icon
 * kinds can be drawn. Names are tried as exact entries, as looser variants and as found in the
 * shipped JSON files, which ties the catalog to the real assets: a sprite name there that resolves
 * to Unknown fails the test. The icon tests then walk the enum itself and resolve paints against
 * sample tints.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "view/canvas/IconShapes.h"
#include "view/canvas/SpriteCatalog.h"

namespace {

using frontend::SpriteKind;
using frontend::SpriteKindFor;

// The repository's assets/, found from this file: tests/view/canvas/ -> the root.
std::filesystem::path ShippedAssets() {
    // The first parent_path drops the file name and the next three climb out of canvas, view and
    // tests, so moving this file to another depth breaks the lookup. If the compiler was given a
    // relative path, the result is relative to the working directory.
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
           "assets";
}

// Walks the JSON depth first and gathers each string stored under a sprite key, at whatever depth.
// The set merges repeats, and scalars under other keys are passed over.
void CollectSprites(const nlohmann::json& node, std::set<std::string>& out) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            // Both spellings of the key count. A sprite key holding something other than a string
            // is descended into like other values.
            if ((key == "sprite" || key == "Sprite") && value.is_string()) {
                out.insert(value.get<std::string>());
            } else {
                CollectSprites(value, out);
            }
        }
    } else if (node.is_array()) {
        for (const auto& value : node) {
            CollectSprites(value, out);
        }
    }
}

TEST(SpriteCatalog, TheNamesTheSceneUsesHaveTheirOwnLook) {
    struct Case {
        const char* name;
        SpriteKind kind;
    };
    // The empty name is a valid case of its own, Plain, and must not end up as Unknown.
    const Case cases[] = {
        {"", SpriteKind::Plain},
        {"rounded", SpriteKind::Rounded},
        {"button", SpriteKind::Button},
        {"ring", SpriteKind::Ring},
        {"toggle_off", SpriteKind::ToggleOff},
        {"coin", SpriteKind::Coin},
        {"icon_settings", SpriteKind::Gear},
        {"icon_helpers", SpriteKind::Helpers},
        {"icon_heal", SpriteKind::Cross},
        {"icon_heal_supply", SpriteKind::HealSupply},
        {"icon_sleep", SpriteKind::Sleep},
        {"pointer_arrow", SpriteKind::Arrow},
        {"pointer_hand", SpriteKind::Marker},
        {"icon_empty", SpriteKind::Warning},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpriteKindFor(c.name), c.kind) << '"' << c.name << '"';
    }
}

// Names the scene may grow later still draw as what they say, and a name nothing matches
// is a placeholder tile, not an empty hole.
TEST(SpriteCatalog, OtherNamesFallBackByTheirWordsThenToAPlaceholder) {
    struct Case {
        const char* name;
        SpriteKind kind;
    };
    // Some names could match more than one word, so these cases also fix the precedence:
    // "round_button" is a Button rather than Rounded. "ICON_Settings" shows that letter case does
    // not matter.
    const Case cases[] = {
        {"ICON_Settings", SpriteKind::Gear},    {"ui_coin_small", SpriteKind::Coin},
        {"icon_heal_v2", SpriteKind::Cross},    {"medkit_big", SpriteKind::HealSupply},
        {"helpers_badge", SpriteKind::Helpers}, {"switch_off_grey", SpriteKind::ToggleOff},
        {"round_button", SpriteKind::Button},   {"panel_dark", SpriteKind::Rounded},
        {"paw_print", SpriteKind::Paw},         {"zzz_unheard_of", SpriteKind::Unknown},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpriteKindFor(c.name), c.kind) << '"' << c.name << '"';
    }
    // The placeholder needs shapes of its own, or an unmatched name would draw nothing.
    EXPECT_FALSE(frontend::IconShapesFor(SpriteKind::Unknown).empty());
}

TEST(SpriteCatalog, EverySpriteInTheShippedSceneAndTemplatesIsRecognised) {
    std::set<std::string> sprites;
    const std::filesystem::path assets = ShippedAssets();
    std::vector<std::filesystem::path> files{assets / "scenes" / "clinic.json"};
    // Looks at the JSON files directly in the templates directory, without entering
    // subdirectories; a missing directory throws and fails the test.
    for (const auto& entry : std::filesystem::directory_iterator(assets / "templates")) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file);
        // Stops before the parser is handed a stream that failed to open, and names the file.
        ASSERT_TRUE(in) << file;
        CollectSprites(nlohmann::json::parse(in), sprites);
    }
    // Guards against an empty pass: if the collector found nothing, the loop below would succeed
    // without checking a name.
    ASSERT_GT(sprites.size(), 10u);
    for (const std::string& sprite : sprites) {
        EXPECT_NE(SpriteKindFor(sprite), SpriteKind::Unknown) << '"' << sprite << '"';
    }
}

// Every icon is drawable where the drawer puts it: parts inside the unit square (strokes
// and circles may reach just past it), polygons with at least three corners.
TEST(IconShapes, EveryIconIsMadeOfDrawablePartsInsideTheUnitSquare) {
    // Relies on the icon kinds lying in one unbroken run from Circle to Unknown. A new icon placed
    // outside that run is not covered here, and a kind inside it that is no icon fails the IsIcon
    // check.
    for (int k = static_cast<int>(SpriteKind::Circle); k <= static_cast<int>(SpriteKind::Unknown);
         ++k) {
        const auto kind = static_cast<SpriteKind>(k);
        ASSERT_TRUE(frontend::IsIcon(kind)) << k;
        const std::vector<frontend::IconShape> shapes = frontend::IconShapesFor(kind);
        EXPECT_FALSE(shapes.empty()) << k;
        for (const frontend::IconShape& shape : shapes) {
            if (shape.kind == frontend::IconShape::Kind::Convex) {
                EXPECT_GE(shape.points.size(), 3u) << k;
            }
            for (glm::vec2 point : shape.points) {
                // The 0.05 margin leaves room for points slightly outside the square.
                EXPECT_TRUE(point.x >= -0.05f && point.x <= 1.05f && point.y >= -0.05f &&
                            point.y <= 1.05f)
                    << k << ": " << point.x << ", " << point.y;
            }
            if (shape.kind == frontend::IconShape::Kind::Circle) {
                EXPECT_GT(shape.radius, 0.0f) << k;
                // The outline counts, not just the centre: centre 0.5 with radius 0.5 reaches 1.0
                // and passes.
                EXPECT_LE(shape.centre.x + shape.radius, 1.01f) << k;
                EXPECT_GE(shape.centre.y - shape.radius, -0.01f) << k;
            }
        }
    }
}

// Icons are white sprites under a tint; contrast details stay readable on any tint.
TEST(IconShapes, PaintsFollowTheTint) {
    const glm::vec4 gold{1.0f, 0.8f, 0.2f, 0.5f};
    const glm::vec4 tinted =
        frontend::ResolvePaint({frontend::IconPaint::Mode::Tinted, {0.5f, 0.5f, 0.5f, 1.0f}}, gold);
    // Paint and tint multiply per channel: 0.5 * 1.0 for red, 0.5 * 0.8 = 0.4 for green and 1.0 *
    // 0.5 for alpha.
    EXPECT_FLOAT_EQ(tinted.r, 0.5f);
    EXPECT_FLOAT_EQ(tinted.g, 0.4f);
    EXPECT_FLOAT_EQ(tinted.a, 0.5f);
    const frontend::IconPaint contrast{frontend::IconPaint::Mode::Contrast, glm::vec4(1.0f)};
    // Contrast picks its brightness against the tint: dark on white, near white on a strong red.
    EXPECT_LT(frontend::Luminance(frontend::ResolvePaint(contrast, glm::vec4(1.0f))), 0.4f);
    EXPECT_GT(frontend::Luminance(frontend::ResolvePaint(contrast, {0.8f, 0.2f, 0.2f, 1.0f})),
              0.9f);
    const glm::vec4 fixed =
        frontend::ResolvePaint({frontend::IconPaint::Mode::Fixed, {0.1f, 0.2f, 0.3f, 1.0f}}, gold);
    // A fixed paint keeps its own colour but still takes the tint's alpha, so it fades along with
    // the rest of the icon.
    EXPECT_FLOAT_EQ(fixed.b, 0.3f);
    EXPECT_FLOAT_EQ(fixed.a, 0.5f);
}

}  // namespace
