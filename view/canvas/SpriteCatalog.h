#pragma once

#include <string_view>

namespace frontend {

// What a sprite name looks like on screen. The scene names sprites the way an artist would
// (coin, icon_settings, toggle_on, ...); the canvas draws each as vector shapes, tinted by the
// image's colour.
enum class SpriteKind {
    // Surfaces that stretch over the whole element.
    Plain,    // no sprite: a flat rectangle
    Rounded,  // a panel with rounded corners
    Button,   // a raised, pressable pill
    ToggleOn,
    ToggleOff,
    // Icons, drawn in the centred square of the element (Circle up to Unknown).
    Circle,  // a filled disc
    Ring,    // a thick circle (a progress ring when radially filled)
    Coin,
    Money,
    Paw,
    Gear,
    Helper,
    Helpers,
    Arrow,   // points along +x of the element; turned by its transform
    Marker,  // points down at its pivot, over an on-screen target
    Check,
    Warning,
    Bell,
    Drop,
    Cross,
    Sleep,
    HealSupply,
    WashSupply,
    Food,
    Heart,
    Star,
    AvatarMale,
    AvatarFemale,
    // A name nothing above matches: a soft rounded tile in the image's colour, so a new
    // sprite in the scene shows up as a clear placeholder rather than vanishing.
    Unknown,
};

// The look for a sprite name: the scene's names exactly, then common words inside a name
// ("gear", "heal", "coin", ...), so icon_heal_v2 or ui_coin_small still draw sensibly,
// then Unknown. Case does not matter; an empty name is Plain.
SpriteKind SpriteKindFor(std::string_view spriteName);

// Icons keep their proportions (drawn in the element's centred square); surfaces stretch.
bool IsIcon(SpriteKind kind);

}  // namespace frontend
