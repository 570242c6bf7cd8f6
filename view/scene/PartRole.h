#pragma once

#include <string_view>

namespace frontend {

// What a part of a character model is, read from its object's name: the scene and template
// files name every part "<model>-<part>" ("visitor-male-arm-l", "cat-ear-r"), and the
// renderer poses parts by what they are. A bare part name ("arm-l") counts as well.
enum class PersonPart {
    Other,  // follows the upper body (item and effect points, anything unknown)
    Legs,
    Body,
    Skirt,
    ArmLeft,
    ArmRight,
    Head,
    Eyes,      // the painted-on eyes the renderer replaces with a face
    Headwear,  // hair, ponytail, cap: children of the head, they follow it anyway
};

enum class PetPart {
    Other,  // follows the body
    Body,
    Head,
    EarLeft,   // inner ears included
    EarRight,  // inner ears included
    Eye,
    Nose,
    Snout,
    Tail,
    Leg,
};

PersonPart PersonPartOf(std::string_view objectName);
PetPart PetPartOf(std::string_view objectName);
// The number after "-leg-" (0 front left, 1 front right, 2 back left, 3 back right), or -1.
int PetLegIndex(std::string_view objectName);

}  // namespace frontend
