/*
 * Checks how the names of model parts are sorted into roles for people and pets, using tables of
 * names and expected results. The role comes from the end of the name, and for a pet's leg the
 * number after the last dash is read as well.
 */
#include <gtest/gtest.h>

#include "view/scene/PartRole.h"

namespace {

using frontend::PersonPart;
using frontend::PetPart;

// A suffix must match whole words between dashes: "forehead" is no head and "armchair-l" no arm,
// yet "arm-r" counts without any prefix. Several suffixes share the Headwear role, and an empty
// name falls to Other.
TEST(PartRole, PersonPartsByNameSuffix) {
    const struct {
        const char* name;
        PersonPart part;
    } cases[] = {
        {"visitor-male-legs", PersonPart::Legs},
        {"player-female-body", PersonPart::Body},
        {"cashier-skirt", PersonPart::Skirt},
        {"assistant-male-arm-l", PersonPart::ArmLeft},
        {"arm-r", PersonPart::ArmRight},
        {"visitor-female-head", PersonPart::Head},
        {"player-male-eyes", PersonPart::Eyes},
        {"visitor-female-ponytail", PersonPart::Headwear},
        {"assistant-male-cap", PersonPart::Headwear},
        {"player-male-hair", PersonPart::Headwear},
        {"visitor-male-item", PersonPart::Other},
        {"forehead", PersonPart::Other},
        {"armchair-l", PersonPart::Other},
        {"", PersonPart::Other},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(frontend::PersonPartOf(c.name), c.part) << c.name;
    }
}

// The leg column is -1 for whatever is not a leg. Numbers may have several digits, as in "leg-12",
// but "cat-leg-" has none and so is Other. The side is read from the end even with a word between,
// as in "rabbit-ear-inner-l".
TEST(PartRole, PetPartsAndLegNumbers) {
    const struct {
        const char* name;
        PetPart part;
        int leg;
    } cases[] = {
        {"cat-body", PetPart::Body, -1},
        {"dog-head", PetPart::Head, -1},
        {"rabbit-ear-inner-l", PetPart::EarLeft, -1},
        {"pig-ear-r", PetPart::EarRight, -1},
        {"pig-eye-l", PetPart::Eye, -1},
        {"cat-nose", PetPart::Nose, -1},
        {"dog-snout", PetPart::Snout, -1},
        {"pig-tail", PetPart::Tail, -1},
        {"cat-leg-0", PetPart::Leg, 0},
        {"dog-leg-3", PetPart::Leg, 3},
        {"leg-12", PetPart::Leg, 12},
        {"cat-stripe", PetPart::Other, -1},
        {"cat-leg-", PetPart::Other, -1},
        {"cat-peg-1", PetPart::Other, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(frontend::PetPartOf(c.name), c.part) << c.name;
        EXPECT_EQ(frontend::PetLegIndex(c.name), c.leg) << c.name;
    }
}

}  // namespace
