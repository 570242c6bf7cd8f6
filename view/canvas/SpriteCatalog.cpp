/*
 * Maps a sprite name to the kind of drawing it gets. The name is lowered once, then tried in three
 * passes: whole names, words found inside it, and last the words for stretching surfaces. The
 * first hit ends the search, so the order of the passes and of the entries in the word table
 * decides what an ambiguous name becomes. The tables are constants, so the same name gives the
 * same kind on each call.
 */
#include "view/canvas/SpriteCatalog.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace frontend {

namespace {

// One row of either table. The name must be lower case, since it is compared with a lowered sprite
// name. The array sizes must match the number of rows: a spare row would have an empty name, which
// is found inside every string and would end the word search with Plain.
struct NamedKind {
    std::string_view name;
    SpriteKind kind;
};

// The names the clinic's scene and its icon tables use.
constexpr std::array<NamedKind, 25> kExact{{
    {"rounded", SpriteKind::Rounded},
    {"button", SpriteKind::Button},
    {"circle", SpriteKind::Circle},
    {"ring", SpriteKind::Ring},
    {"toggle_on", SpriteKind::ToggleOn},
    {"toggle_off", SpriteKind::ToggleOff},
    {"coin", SpriteKind::Coin},
    {"icon_money", SpriteKind::Money},
    {"icon_reception", SpriteKind::Bell},
    {"icon_wash", SpriteKind::Drop},
    {"icon_heal", SpriteKind::Cross},
    {"icon_sleep", SpriteKind::Sleep},
    {"icon_heal_supply", SpriteKind::HealSupply},
    {"icon_wash_supply", SpriteKind::WashSupply},
    {"icon_food", SpriteKind::Food},
    {"icon_empty", SpriteKind::Warning},
    {"icon_helper", SpriteKind::Helper},
    {"icon_helpers", SpriteKind::Helpers},
    {"icon_settings", SpriteKind::Gear},
    {"pointer_arrow", SpriteKind::Arrow},
    {"pointer_hand", SpriteKind::Marker},
    {"paw", SpriteKind::Paw},
    {"check", SpriteKind::Check},
    {"avatar_male", SpriteKind::AvatarMale},
    {"avatar_female", SpriteKind::AvatarFemale},
}};

// Words looked for inside other names, most specific first: "heal_supply" must not read
// as a plain heal cross, "helpers" not as one helper.
constexpr std::array<NamedKind, 34> kWords{{
    {"toggle_off", SpriteKind::ToggleOff},
    {"switch_off", SpriteKind::ToggleOff},
    {"toggle", SpriteKind::ToggleOn},
    {"switch", SpriteKind::ToggleOn},
    {"heal_supply", SpriteKind::HealSupply},
    {"medkit", SpriteKind::HealSupply},
    {"wash_supply", SpriteKind::WashSupply},
    {"shampoo", SpriteKind::WashSupply},
    {"coin", SpriteKind::Coin},
    {"money", SpriteKind::Money},
    {"cash", SpriteKind::Money},
    {"paw", SpriteKind::Paw},
    {"gear", SpriteKind::Gear},
    {"setting", SpriteKind::Gear},
    {"helpers", SpriteKind::Helpers},
    {"helper", SpriteKind::Helper},
    {"robot", SpriteKind::Helper},
    {"arrow", SpriteKind::Arrow},
    {"hand", SpriteKind::Marker},
    {"marker", SpriteKind::Marker},
    {"check", SpriteKind::Check},
    {"empty", SpriteKind::Warning},
    {"warn", SpriteKind::Warning},
    {"bell", SpriteKind::Bell},
    {"reception", SpriteKind::Bell},
    {"food", SpriteKind::Food},
    {"eat", SpriteKind::Food},
    {"wash", SpriteKind::Drop},
    {"water", SpriteKind::Drop},
    {"heal", SpriteKind::Cross},
    {"sleep", SpriteKind::Sleep},
    {"heart", SpriteKind::Heart},
    {"star", SpriteKind::Star},
    {"circle", SpriteKind::Circle},
}};

std::string Lowered(std::string_view name) {
    std::string lowered(name);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which bytes outside ASCII can be where char is signed.
    for (char& c : lowered) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lowered;
}

}  // namespace

SpriteKind SpriteKindFor(std::string_view spriteName) {
    // Without this return an empty name would match no row and end as Unknown, drawing a
    // placeholder tile instead of a flat rectangle.
    if (spriteName.empty()) {
        return SpriteKind::Plain;
    }
    const std::string name = Lowered(spriteName);
    for (const NamedKind& entry : kExact) {
        if (name == entry.name) {
            return entry.kind;
        }
    }
    // Table order decides, not the position in the name: "icon_heal_v2" passes "heal_supply" and
    // stops at "heal", giving Cross. Icon words also win over surfaces, so "check_button" is a
    // Check. The avatars have no row here, so "avatar_male_2" ends as Unknown.
    for (const NamedKind& entry : kWords) {
        if (name.find(entry.name) != std::string::npos) {
            return entry.kind;
        }
    }
    // Surfaces last: "round_button" is a button, "rounded_panel" a panel.
    if (name.find("button") != std::string::npos) {
        return SpriteKind::Button;
    }
    if (name.find("ring") != std::string::npos) {
        return SpriteKind::Ring;
    }
    if (name.find("round") != std::string::npos || name.find("panel") != std::string::npos) {
        return SpriteKind::Rounded;
    }
    return SpriteKind::Unknown;
}

bool IsIcon(SpriteKind kind) {
    switch (kind) {
        case SpriteKind::Plain:
        case SpriteKind::Rounded:
        case SpriteKind::Button:
        case SpriteKind::ToggleOn:
        case SpriteKind::ToggleOff:
            return false;
        // A kind added to the enum counts as an icon until it is listed above, so a new stretching
        // surface needs its own case here.
        default:
            return true;
    }
}

}  // namespace frontend
