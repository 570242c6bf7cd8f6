#pragma once

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/object/Scene.h"
#include "game/data/Fields.h"
#include "game/data/JsonPath.h"
#include "game/data/ReadContext.h"
#include "game/data/SceneTraits.h"

// Reading setting values from JSON, one function template for every kind of value a
// setting may hold: bool, int, float, double, std::string, named enums, glm::vec2/3/4,
// glm::quat (as Euler degrees), pointers to GameObject / Transform / components
// (references by id), std::vector and std::optional of any of these, records and custom
// values (SceneTraits.h). A wrong value is a problem at its path and leaves the member as
// it was, so the component's own default stands.
namespace Game::SceneData {

// The JSON value as a message shows it: compact, cut after about 60 characters.
std::string ShownValue(const nlohmann::json& value);
// The candidate closest to a misspelt name, or empty when none is close (for "did you
// mean" hints).
std::string ClosestName(std::string_view name, std::span<const std::string_view> candidates);
// ", did you mean "x"?" when a candidate is close, else empty.
std::string DidYouMean(std::string_view name, std::span<const std::string_view> candidates);

// Euler angles in degrees as Transform applies them: z, then x, then y.
inline glm::quat QuatFromEulerDegrees(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0.0f, 1.0f, 0.0f)) *
           glm::angleAxis(r.x, glm::vec3(1.0f, 0.0f, 0.0f)) *
           glm::angleAxis(r.z, glm::vec3(0.0f, 0.0f, 1.0f));
}

template <class V>
struct IsVector : std::false_type {};
template <class V>
struct IsVector<std::vector<V>> : std::true_type {};
template <class V>
struct IsOptional : std::false_type {};
template <class V>
struct IsOptional<std::optional<V>> : std::true_type {};
template <class V>
struct IsGlmVector : std::false_type {};
template <glm::length_t N, glm::qualifier Q>
struct IsGlmVector<glm::vec<N, float, Q>> : std::true_type {};

template <class V>
inline constexpr bool kAlwaysFalse = false;

template <class V>
void ReadValue(V& out, const nlohmann::json& value, ReadContext& context, const JsonPath& path);
template <class V>
std::string DescribeValue();
template <class V>
void CollectValueKeys(const V& value, std::vector<StoredKeyUse>& keys, const JsonPath& path);

// Reads a JSON object of settings into the owner: every key must be a setting of the owner
// ("about" is a note for people and ignored), every required setting must be there, and
// the keys in `skip` have been read already (a factory's arguments). A null value or an
// absent object reads as an empty one.
template <class R>
void ReadRecord(R& record, const Fields<R>& fields, const nlohmann::json& value,
                ReadContext& context, const JsonPath& path, std::string_view ownerName,
                std::span<const std::string> skip = {}) {
    static const nlohmann::json kEmpty = nlohmann::json::object();
    const nlohmann::json& settings = value.is_null() ? kEmpty : value;
    if (!settings.is_object()) {
        context.Problem(path, "expected an object of " + std::string(ownerName) +
                                  " settings, got " + ShownValue(settings));
        return;
    }
    for (const auto& [key, item] : settings.items()) {
        if (key == "about" || std::find(skip.begin(), skip.end(), key) != skip.end()) {
            continue;
        }
        const FieldBinder<R>* binder = fields.Find(key);
        if (binder == nullptr) {
            std::vector<std::string_view> names;
            for (const auto& candidate : fields.All()) {
                if (candidate->Info().isSetting) {
                    names.push_back(candidate->Info().name);
                }
            }
            context.Problem(path / key, "unknown setting of " + std::string(ownerName) +
                                            DidYouMean(key, names));
            continue;
        }
        if (!binder->Info().isSetting) {
            context.Problem(path / key, "\"" + key + "\" of " + std::string(ownerName) +
                                            " is not set from files: the loader fills it");
            continue;
        }
        binder->Read(record, item, context, path / key);
    }
    for (const auto& binder : fields.All()) {
        const FieldInfo& info = binder->Info();
        if (info.isSetting && info.required && !settings.contains(info.name)) {
            context.Problem(path, "missing required setting \"" + info.name + "\" of " +
                                      std::string(ownerName));
        }
        if (!info.isSetting) {
            binder->Fill(record, context);
        }
    }
}

template <class R>
void CollectRecordKeys(const R& record, const Fields<R>& fields, std::vector<StoredKeyUse>& keys,
                       const JsonPath& path) {
    for (const auto& binder : fields.All()) {
        if (binder->Info().isSetting) {
            binder->CollectKeys(record, keys, path / binder->Info().name);
        }
    }
}

template <class E>
void ReadEnum(E& out, const nlohmann::json& value, ReadContext& context, const JsonPath& path) {
    const std::span<const EnumName<E>> names = EnumNames<E>::Values();
    if (value.is_string()) {
        const std::string& text = value.template get_ref<const std::string&>();
        for (const EnumName<E>& entry : names) {
            if (entry.name == text) {
                out = entry.value;
                return;
            }
        }
        std::vector<std::string_view> candidates;
        for (const EnumName<E>& entry : names) {
            candidates.push_back(entry.name);
        }
        context.Problem(path, "expected " + DescribeValue<E>() + ", got " + ShownValue(value) +
                                  DidYouMean(text, candidates));
        return;
    }
    if (value.is_number_integer()) {
        const auto number = value.template get<long long>();
        for (const EnumName<E>& entry : names) {
            if (static_cast<long long>(entry.value) == number) {
                out = entry.value;
                return;
            }
        }
    }
    context.Problem(path, "expected " + DescribeValue<E>() + ", got " + ShownValue(value));
}

template <class V>
std::string DescribeValue() {
    if constexpr (std::is_same_v<V, bool>) {
        return "true or false";
    } else if constexpr (std::is_same_v<V, int>) {
        return "a whole number";
    } else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>) {
        return "a number";
    } else if constexpr (std::is_same_v<V, std::string>) {
        return "a string";
    } else if constexpr (std::is_enum_v<V>) {
        static_assert(NamedEnum<V>, "an enum setting needs EnumNames<E> (see SceneTraits.h)");
        std::string text = "one of ";
        bool first = true;
        for (const EnumName<V>& entry : EnumNames<V>::Values()) {
            text += first ? "" : ", ";
            text += entry.name;
            first = false;
        }
        return text + " (or its number)";
    } else if constexpr (IsGlmVector<V>::value) {
        return "an array of " + std::to_string(V::length()) + " numbers";
    } else if constexpr (std::is_same_v<V, glm::quat>) {
        return "an array of 3 numbers (Euler angles in degrees)";
    } else if constexpr (std::is_pointer_v<V>) {
        return "an id (a string) or null";
    } else if constexpr (IsVector<V>::value) {
        return "an array";
    } else if constexpr (IsOptional<V>::value) {
        return DescribeValue<typename V::value_type>() + " or null";
    } else if constexpr (CustomValue<V>) {
        return CustomCodec<V>::Describe();
    } else if constexpr (Record<V>) {
        return "an object";
    } else {
        static_assert(kAlwaysFalse<V>,
                      "no way to read this type from a scene file: give it RecordFields, "
                      "EnumNames or a CustomCodec (SceneTraits.h)");
        return {};
    }
}

// A JSON number that the real type V holds as a finite value. A text like 1e39 is a number,
// but no float: converting it would be undefined, and an infinite position or time would
// spread through the scene as NaN.
template <class V>
bool IsFiniteAs(const nlohmann::json& value) {
    return value.is_number() &&
           std::abs(value.template get<double>()) <= std::numeric_limits<V>::max();
}

// "1e+39 is out of range for a number (at most 3.40282e+38 in size)": a number the file
// gives but no value of the setting's type holds.
void OutOfRange(ReadContext& context, const JsonPath& path, const nlohmann::json& value,
                std::string_view what);

template <class V>
void ReadValue(V& out, const nlohmann::json& value, ReadContext& context, const JsonPath& path) {
    const auto wrong = [&] {
        context.Problem(path, "expected " + DescribeValue<V>() + ", got " + ShownValue(value));
    };
    if constexpr (std::is_same_v<V, bool>) {
        if (!value.is_boolean()) {
            return wrong();
        }
        out = value.template get<bool>();
    } else if constexpr (std::is_same_v<V, int>) {
        double number = 0.0;
        if (value.is_number_integer()) {
            const bool negative = value.is_number_integer() && !value.is_number_unsigned();
            const auto whole = negative ? value.template get<long long>() : 0;
            if (!negative && value.template get<unsigned long long>() >
                                 static_cast<unsigned long long>(std::numeric_limits<int>::max())) {
                return OutOfRange(context, path, value, "a whole number");
            }
            if (negative && (whole < std::numeric_limits<int>::min() ||
                             whole > std::numeric_limits<int>::max())) {
                return OutOfRange(context, path, value, "a whole number");
            }
            if (!negative) {
                out = static_cast<int>(value.template get<unsigned long long>());
                return;
            }
            out = static_cast<int>(whole);
            return;
        }
        if (!value.is_number_float()) {
            return wrong();
        }
        number = value.template get<double>();
        // 2.0 is a whole number as a designer writes it; 2.5 is not.
        if (std::floor(number) != number) {
            return wrong();
        }
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            return OutOfRange(context, path, value, "a whole number");
        }
        out = static_cast<int>(number);
    } else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>) {
        if (value.is_number() && !IsFiniteAs<V>(value)) {
            return OutOfRange(context, path, value, "a number");
        }
        if (!IsFiniteAs<V>(value)) {
            return wrong();
        }
        out = value.template get<V>();
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (!value.is_string()) {
            return wrong();
        }
        out = value.template get<std::string>();
    } else if constexpr (std::is_enum_v<V>) {
        ReadEnum(out, value, context, path);
    } else if constexpr (IsGlmVector<V>::value || std::is_same_v<V, glm::quat>) {
        constexpr glm::length_t kCount = std::is_same_v<V, glm::quat> ? 3 : V::length();
        if (!value.is_array() || value.size() != static_cast<std::size_t>(kCount)) {
            return wrong();
        }
        glm::vec<kCount, float> read{0.0f};
        for (glm::length_t i = 0; i < kCount; ++i) {
            const nlohmann::json& item = value[static_cast<std::size_t>(i)];
            if (item.is_number() && !IsFiniteAs<float>(item)) {
                return OutOfRange(context, path / static_cast<std::size_t>(i), item, "a number");
            }
            if (!IsFiniteAs<float>(item)) {
                return wrong();
            }
            read[i] = item.template get<float>();
        }
        if constexpr (std::is_same_v<V, glm::quat>) {
            out = QuatFromEulerDegrees(read);
        } else {
            out = read;
        }
    } else if constexpr (std::is_pointer_v<V>) {
        if (value.is_null()) {
            out = nullptr;
            return;
        }
        if (!value.is_string() || value.template get_ref<const std::string&>().empty()) {
            return wrong();
        }
        context.DeferReference(path, value.template get<std::string>(), out);
    } else if constexpr (IsVector<V>::value) {
        using Element = typename V::value_type;
        if (!value.is_array()) {
            return wrong();
        }
        out.clear();
        if constexpr (std::is_same_v<Element, bool>) {
            for (std::size_t i = 0; i < value.size(); ++i) {
                bool element = false;
                ReadValue(element, value[i], context, path / i);
                out.push_back(element);
            }
        } else {
            // Sized first, so references into elements stay where they were deferred to.
            out.resize(value.size());
            for (std::size_t i = 0; i < value.size(); ++i) {
                ReadValue(out[i], value[i], context, path / i);
            }
        }
    } else if constexpr (IsOptional<V>::value) {
        if (value.is_null()) {
            out.reset();
            return;
        }
        ReadValue(out.emplace(), value, context, path);
    } else if constexpr (CustomValue<V>) {
        CustomCodec<V>::Read(out, value, context, path);
    } else if constexpr (Record<V>) {
        ReadRecord(out, RecordFields<V>::Get(), value, context, path, context.TypeName(typeid(V)));
    } else {
        static_assert(kAlwaysFalse<V>,
                      "no way to read this type from a scene file: give it RecordFields, "
                      "EnumNames or a CustomCodec (SceneTraits.h)");
    }
}

template <class V>
void CollectValueKeys(const V& value, std::vector<StoredKeyUse>& keys, const JsonPath& path) {
    if constexpr (IsVector<V>::value) {
        if constexpr (!std::is_same_v<typename V::value_type, bool>) {
            for (std::size_t i = 0; i < value.size(); ++i) {
                CollectValueKeys(value[i], keys, path / i);
            }
        }
    } else if constexpr (IsOptional<V>::value) {
        if (value.has_value()) {
            CollectValueKeys(*value, keys, path);
        }
    } else if constexpr (Record<V> && !CustomValue<V>) {
        CollectRecordKeys(value, RecordFields<V>::Get(), keys, path);
    }
}

// Whether a number is within the setting's range (always, for a setting without one).
inline bool InRange(const FieldInfo& info, double number) {
    if (info.minimum &&
        (number < *info.minimum || (info.minimumExcluded && number == *info.minimum))) {
        return false;
    }
    return !info.maximum || number <= *info.maximum;
}

// A number as a message shows it: whole numbers without a fraction ("2000000000", not
// "2000000000.0" or "2e+09").
std::string ShownNumber(double value);
// "at least 1, at most 1000", "above 0, at most 3600".
std::string DescribeRange(const FieldInfo& info);

// A setting bound to a data member.
template <class C, class V>
class MemberField final : public FieldBinder<C> {
public:
    MemberField(std::string name, V C::*member)
        : FieldBinder<C>(FieldInfo{std::move(name), false, {}, true, {}, false, {}}),
          _member(member) {}

    void Read(C& owner, const nlohmann::json& value, ReadContext& context,
              const JsonPath& path) const override {
        if (this->Info().required && value.is_null()) {
            context.Problem(path, "a required setting cannot be null");
            return;
        }
        if constexpr (std::is_arithmetic_v<V> && !std::is_same_v<V, bool>) {
            if (value.is_number() && !InRange(this->Info(), value.template get<double>())) {
                context.Problem(path, ShownNumber(value.template get<double>()) +
                                          " is out of range for " + this->Info().name + " (" +
                                          DescribeRange(this->Info()) + ")");
                return;
            }
        }
        ReadValue(owner.*_member, value, context, path);
        if constexpr (std::is_same_v<V, std::string>) {
            // An empty key is every unset key at once; the uniqueness check skips it, so it
            // is refused here.
            if (!this->Info().storedKeyGroup.empty() && value.is_string() &&
                (owner.*_member).empty()) {
                context.Problem(path, "a stored key cannot be empty");
            }
        }
    }

    void CollectKeys(const C& owner, std::vector<StoredKeyUse>& keys,
                     const JsonPath& path) const override {
        const V& value = owner.*_member;
        const std::string& group = this->Info().storedKeyGroup;
        if (!group.empty()) {
            if constexpr (std::is_same_v<V, std::string>) {
                keys.push_back(StoredKeyUse{group, value, path});
            } else if constexpr (std::is_same_v<V, int>) {
                keys.push_back(StoredKeyUse{group, std::to_string(value), path});
            } else {
                ENGINE_ASSERT(false, "only string and int settings can be stored keys");
            }
        }
        CollectValueKeys(value, keys, path);
    }

private:
    V C::*_member;
};

// A member the loader points at the scene's module of type M (the joystick): the file
// does not set it.
template <class C, class M>
class SceneModuleField final : public FieldBinder<C> {
public:
    SceneModuleField(std::string name, M* C::*member)
        : FieldBinder<C>(FieldInfo{std::move(name), false, {}, false, {}, false, {}}),
          _member(member) {}

    void Read(C&, const nlohmann::json&, ReadContext&, const JsonPath&) const override {}
    void Fill(C& owner, ReadContext& context) const override {
        owner.*_member = &context.GetScene().template GetModule<M>();
    }
    void CollectKeys(const C&, std::vector<StoredKeyUse>&, const JsonPath&) const override {}

private:
    M* C::*_member;
};

// Field("actionTime", &BaseActionZone::actionTime): the setting named as the member.
template <class C, class V>
FieldSpec<C> Field(std::string name, V C::*member) {
    return FieldSpec<C>(std::make_shared<MemberField<C, V>>(std::move(name), member));
}

// ModuleField("joystick", &PlayerController::joystick): filled with the scene's module.
template <class C, class M>
FieldSpec<C> ModuleField(std::string name, M* C::*member) {
    return FieldSpec<C>(std::make_shared<SceneModuleField<C, M>>(std::move(name), member));
}

}  // namespace Game::SceneData
