#pragma once

// A kind of supply a station spends and the player carries. The numbers are scene data.
enum class FilledType : int {
    None = 0,  // no supply: empty-handed
    Heal = 1,
    Wash = 2,
    Eat = 3,
};
