#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/object/Behaviour.h"
#include "game/data/ComponentType.h"
#include "game/data/ReadContext.h"

namespace Game::SceneData {

class SceneCheckContext;

// A check over the whole loaded scene and its templates, run after every object and
// reference is in place (a spawner's pets covering what the tutorial spawns, a desk with
// somewhere to stack its notes). It reports through the context; it changes nothing.
using SceneCheck = std::function<void(SceneCheckContext& context)>;

// Every component type scene files may name, by name: how each is added and what its
// settings are, and the checks that look at a scene as a whole. Each subsystem registers
// its own (ZoneTypes.cpp, PeopleTypes.cpp, ...; RegisterClinicTypes registers them all):
//
//   registry.Add<WashZone>("WashZone").Settings({BaseCareStationFields(),
//                                                Field("washParticle", &WashZone::washParticle)});
class ComponentRegistry {
public:
    struct NamedCheck {
        std::string name;
        SceneCheck check;
    };

    ComponentRegistry() = default;
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;
    ComponentRegistry(ComponentRegistry&&) = default;
    ComponentRegistry& operator=(ComponentRegistry&&) = default;

    // Registers the type under the name files use (the class name without namespaces).
    // A name or a type registered twice is a programmer error.
    template <class T>
    ComponentType<T>& Add(std::string name) {
        static_assert(std::derived_from<T, engine::Behaviour>, "components derive from Behaviour");
        static_assert(!std::is_abstract_v<T>, "only concrete component types can be added");
        auto type = std::make_unique<ComponentType<T>>(std::move(name));
        ComponentType<T>& ref = *type;
        Insert(std::move(type));
        return ref;
    }

    // The type registered under the name, or null.
    const ComponentTypeBase* Find(std::string_view name) const;
    // The type registered for T, or null.
    template <class T>
    const ComponentType<T>* Find() const {
        const auto found = _byType.find(typeid(T));
        return found == _byType.end() ? nullptr
                                      : static_cast<const ComponentType<T>*>(found->second);
    }
    // Every registered name, sorted.
    std::vector<std::string_view> TypeNames() const;
    // The name a C++ type goes by in messages: its registered name, else its own name
    // without namespaces.
    std::string TypeName(std::type_index type) const;

    void AddCheck(std::string name, SceneCheck check);
    const std::vector<NamedCheck>& Checks() const { return _checks; }

    // Keys the game stores under fixed names: a scene setting of the group naming one of
    // them is a problem, as two settings naming the same key are.
    void ReserveStoredKeys(const std::string& group, const std::vector<std::string>& keys);
    // (group, key) pairs, with an empty path.
    const std::vector<StoredKeyUse>& ReservedKeys() const { return _reservedKeys; }

private:
    void Insert(std::unique_ptr<ComponentTypeBase> type);

    std::map<std::string, std::unique_ptr<ComponentTypeBase>, std::less<>> _types;
    std::unordered_map<std::type_index, const ComponentTypeBase*> _byType;
    std::vector<NamedCheck> _checks;
    std::vector<StoredKeyUse> _reservedKeys;
};

}  // namespace Game::SceneData
