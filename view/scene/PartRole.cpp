/*
 * Maps object names to part roles by matching the end of the name, case-sensitively. PersonPartOf
 * and PetPartOf walk a table through NamesPart and return the first match. Pet legs carry a
 * number, so they go through NumberedPart instead.
 */
#include "view/scene/PartRole.h"

#include <cctype>

namespace frontend {

namespace {

// The name is the part itself, or ends in "-" and the part.
bool NamesPart(std::string_view name, std::string_view part) {
    if (name == part) {
        return true;
    }
    // The size test comes first so that the index of the hyphen cannot wrap below zero. The hyphen
    // keeps "ponytail" from counting as "tail".
    return name.size() > part.size() && name.ends_with(part) &&
           name[name.size() - part.size() - 1] == '-';
}

// The name ends in "-<part>-<digits>" or is "<part>-<digits>"; the digits' value, or -1.
int NumberedPart(std::string_view name, std::string_view part) {
    std::size_t digits = name.size();
    // The cast matters because isdigit is undefined for negative char values.
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) {
        --digits;
    }
    // Rejects names without trailing digits, names made only of digits, and digits not set off by
    // a hyphen.
    if (digits == name.size() || digits == 0 || name[digits - 1] != '-') {
        return -1;
    }
    // For "cat-leg-2" this tests "cat-leg", and the value is 2.
    if (!NamesPart(name.substr(0, digits - 1), part)) {
        return -1;
    }
    int value = 0;
    // Stopping once the value reaches 1000 keeps a long run of digits from overflowing: "12345"
    // gives 1234.
    for (std::size_t i = digits; i < name.size() && value < 1000; ++i) {
        value = value * 10 + (name[i] - '0');
    }
    return value;
}

}  // namespace

PersonPart PersonPartOf(std::string_view name) {
    struct Entry {
        std::string_view part;
        PersonPart role;
    };
    static constexpr Entry kParts[] = {
        {"legs", PersonPart::Legs},         {"body", PersonPart::Body},
        {"skirt", PersonPart::Skirt},       {"arm-l", PersonPart::ArmLeft},
        {"arm-r", PersonPart::ArmRight},    {"head", PersonPart::Head},
        {"eyes", PersonPart::Eyes},         {"hair", PersonPart::Headwear},
        {"ponytail", PersonPart::Headwear}, {"cap", PersonPart::Headwear},
    };
    for (const Entry& entry : kParts) {
        if (NamesPart(name, entry.part)) {
            return entry.role;
        }
    }
    return PersonPart::Other;
}

PetPart PetPartOf(std::string_view name) {
    struct Entry {
        std::string_view part;
        PetPart role;
    };
    static constexpr Entry kParts[] = {
        {"body", PetPart::Body},      {"head", PetPart::Head},
        {"ear-l", PetPart::EarLeft},  {"ear-inner-l", PetPart::EarLeft},
        {"ear-r", PetPart::EarRight}, {"ear-inner-r", PetPart::EarRight},
        {"eye-l", PetPart::Eye},      {"eye-r", PetPart::Eye},
        {"eye", PetPart::Eye},        {"nose", PetPart::Nose},
        {"snout", PetPart::Snout},    {"tail", PetPart::Tail},
    };
    for (const Entry& entry : kParts) {
        if (NamesPart(name, entry.part)) {
            return entry.role;
        }
    }
    // A leg without a number, such as "cat-leg", ends up as Other.
    return PetLegIndex(name) >= 0 ? PetPart::Leg : PetPart::Other;
}

int PetLegIndex(std::string_view name) {
    return NumberedPart(name, "leg");
}

}  // namespace frontend
