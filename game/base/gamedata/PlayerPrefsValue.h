#pragma once

#include <charconv>
#include <cmath>
#include <concepts>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <typeinfo>

// How stored value handlers treat each value type: its type code, its name in log notes,
// its comparison and its text form in "save value" lines.
namespace Korvan::GameData::PPSave {

// A record a PPGenericStorage keeps: compared with CompareTo (zero for equal) and stored
// through its to_json/from_json.
template <class T>
concept StoredRecord = requires(const T& a, const T& b) {
    { a.CompareTo(b) } -> std::convertible_to<int>;
};

// The store's own kinds get a code; anything else, bool included, is -1.
template <class T>
constexpr int PlayerPrefsTypeCode() {
    if constexpr (std::is_same_v<T, std::string>) {
        return 2;
    } else if constexpr (std::is_same_v<T, float>) {
        return 1;
    } else if constexpr (std::is_same_v<T, int>) {
        return 0;
    } else {
        return -1;
    }
}

// The type's name without its namespaces ("AnalitycData"), from the compiler's type info.
std::string ReadableTypeName(const std::type_info& type);

template <class T>
std::string PlayerPrefsTypeName() {
    if constexpr (std::is_same_v<T, bool>) {
        return "bool";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "string";
    } else {
        return ReadableTypeName(typeid(T));
    }
}

// Negative, zero (equal) or positive. Text compares by its bytes, so two texts are equal
// only when they are the same. Reals order a NaN below every number and equal to another
// NaN, so a NaN set twice is not written twice.
template <class T>
int ComparePlayerPrefsValues(const T& a, const T& b) {
    if constexpr (StoredRecord<T>) {
        return a.CompareTo(b);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(a) || std::isnan(b)) {
            return std::isnan(a) == std::isnan(b) ? 0 : (std::isnan(a) ? -1 : 1);
        }
        return a < b ? -1 : (b < a ? 1 : 0);
    } else {
        return a < b ? -1 : (b < a ? 1 : 0);
    }
}

// The value as a "save value" line shows it: integers in decimal, bools as "True" and
// "False", text as it is, reals in the shortest form that reads back to the same value,
// records as their JSON, members in their declared order.
template <class T>
std::string PlayerPrefsValueText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_floating_point_v<T>) {
        char buffer[64];
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
        return error == std::errc() ? std::string(buffer, end) : std::string();
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else {
        return nlohmann::ordered_json(value).dump();
    }
}

}  // namespace Korvan::GameData::PPSave
