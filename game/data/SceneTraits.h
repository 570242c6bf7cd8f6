#pragma once

#include <span>
#include <string_view>

// How value types that are not built in get into scene files. Each is a class template to
// specialise in namespace Game::SceneData, next to the registrations that use the type
// (ZoneTypes.h, EngineTypes.h, ...); a setting of a type with none of them does not compile.
//
//   template <> struct EnumNames<::ActionID> {
//       static std::span<const EnumName<::ActionID>> Values();   // defined in the .cpp
//   };
//   template <> struct RecordFields<::ActionIcons> {
//       static const Fields<::ActionIcons>& Get();
//   };
//   template <> struct CustomCodec<std::shared_ptr<const engine::AnimatorController>> {
//       static void Read(std::shared_ptr<const engine::AnimatorController>& out,
//                        const nlohmann::json& value, ReadContext& context,
//                        const JsonPath& path);
//       static std::string Describe();   // "the name of an animator controller"
//   };
namespace Game::SceneData {

template <class C>
class Fields;

// One value of an enum as files spell it. Files may give the name or the number.
template <class E>
struct EnumName {
    std::string_view name;
    E value;
};

// The names of an enum's values, in the order messages list them.
template <class E>
struct EnumNames;

// The settings of a small record held by value in a component (ActionIcons, a random
// position getter, a camera blend), read from a JSON object like a component's settings.
// Records in lists must be default-constructible.
template <class R>
struct RecordFields;

// Any other value type: its own reader.
template <class V>
struct CustomCodec;

template <class E>
concept NamedEnum = requires {
    { EnumNames<E>::Values() } -> std::convertible_to<std::span<const EnumName<E>>>;
};

template <class R>
concept Record = requires {
    { RecordFields<R>::Get() } -> std::convertible_to<const Fields<R>&>;
};

template <class V>
concept CustomValue = requires {
    CustomCodec<V>::Describe();
};

}  // namespace Game::SceneData
