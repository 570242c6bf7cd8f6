#pragma once

#include <fmt/format.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/data/JsonPath.h"
#include "game/data/LoadProblem.h"

namespace engine {
class Behaviour;
class Scene;
}  // namespace engine

namespace Game::SceneData {

class AssetLibrary;
class ComponentRegistry;

// What a reference in a file turned out to name, once every object of every file exists.
struct ReferenceTarget {
    std::string_view id;  // as the file wrote it ("desk-zone", "template:visitor")
    // The object named, or the object of the component named.
    engine::GameObject* object = nullptr;
    // The component named; null when the id is an object's.
    engine::Behaviour* component = nullptr;
    // The component's registered type name (empty for an object).
    std::string_view typeName;
    // The id is a template's own name ("template:visitor"): its root object, which also
    // stands for the root's component of the type a setting asks for.
    bool templateRoot = false;
};

// A reference read from a file, resolved after every object of every file exists.
struct PendingReference {
    std::string file;
    JsonPath path;
    std::string target;  // the id as written
    int scope = 0;       // which file's ids it is looked up in (the loader's numbering)
    // Writes the target into the setting; the problem when it is of the wrong kind.
    std::function<std::optional<std::string>(const ReferenceTarget&)> bind;
};

// One stored key a setting names, for the check that keys meant to be unique are.
struct StoredKeyUse {
    std::string group;  // keys are unique within their group
    std::string key;
    JsonPath path;  // the setting (whether the file gave it or the default stands)
};

// What the settings readers of one file work with: where problems go, where references
// wait for their targets, the assets and the scene being built.
class ReadContext {
public:
    ReadContext(const ComponentRegistry& registry, AssetLibrary& assets, engine::Scene& scene,
                std::string file, int scope, std::vector<LoadProblem>& problems,
                std::vector<PendingReference>& references);

    // Records a problem at path in this file.
    void Problem(const JsonPath& path, std::string message);
    // Problems recorded so far, in every file of the load.
    std::size_t ProblemCount() const { return _problems.size(); }

    // Clears slot now and points it at the target once every object exists; a target of
    // the wrong kind is a problem at path. GameObject and Transform settings take object
    // ids, component settings component ids (checked with dynamic_cast, so a base class
    // or an interface the component implements fits); "template:<name>" names a template's
    // root object, or for a component setting the root's first component that fits.
    template <class T>
    void DeferReference(const JsonPath& path, std::string target, T*& slot);

    AssetLibrary& Assets() const { return _assets; }
    // The scene the file is being built into (the template scene for templates).
    engine::Scene& GetScene() const { return _scene; }
    const std::string& File() const { return _file; }
    const ComponentRegistry& Registry() const { return _registry; }
    // The name a type goes by in messages: its registered component name, else its C++
    // name without namespaces.
    std::string TypeName(std::type_index type) const;

private:
    void AddReference(const JsonPath& path, std::string target,
                      std::function<std::optional<std::string>(const ReferenceTarget&)> bind);

    const ComponentRegistry& _registry;
    AssetLibrary& _assets;
    engine::Scene& _scene;
    std::string _file;
    int _scope;
    std::vector<LoadProblem>& _problems;
    std::vector<PendingReference>& _references;
};

// "a BuyArea", "an AnimalActionZone" (by the first letter; "a UiImage" as it is said).
std::string WithArticle(std::string_view name);

// Points *where at what the reference names when that is of the wanted kind; the problem
// otherwise.
template <class T>
std::optional<std::string> BindReference(T** where, const std::string& wanted,
                                         const ReferenceTarget& found) {
    using Plain = std::remove_const_t<T>;
    if constexpr (std::is_same_v<Plain, engine::GameObject> ||
                  std::is_same_v<Plain, engine::Transform>) {
        if (found.component != nullptr) {
            return fmt::format("\"{}\" is a component ({}); {} setting takes an object id",
                               found.id, found.typeName, WithArticle(wanted));
        }
        if constexpr (std::is_same_v<Plain, engine::GameObject>) {
            *where = found.object;
        } else {
            *where = &found.object->GetTransform();
        }
        return std::nullopt;
    } else {
        engine::Behaviour* component = found.component;
        if (component == nullptr && found.templateRoot) {
            for (const auto& candidate : found.object->Components()) {
                if (dynamic_cast<Plain*>(candidate.get()) != nullptr) {
                    component = candidate.get();
                    break;
                }
            }
            if (component == nullptr) {
                return fmt::format("the root object of \"{}\" has no {}", found.id, wanted);
            }
        }
        if (component == nullptr) {
            return fmt::format("\"{}\" is an object; {} setting takes the id of a component",
                               found.id, WithArticle(wanted));
        }
        Plain* typed = dynamic_cast<Plain*>(component);
        if (typed == nullptr) {
            return fmt::format("\"{}\" is {}, expected {}", found.id, WithArticle(found.typeName),
                               WithArticle(wanted));
        }
        *where = typed;
        return std::nullopt;
    }
}

template <class T>
void ReadContext::DeferReference(const JsonPath& path, std::string target, T*& slot) {
    using Plain = std::remove_const_t<T>;
    static_assert(std::is_polymorphic_v<Plain> || std::is_same_v<Plain, engine::Transform> ||
                      std::is_same_v<Plain, engine::GameObject>,
                  "a reference setting points at a GameObject, a Transform or a component type");
    slot = nullptr;
    AddReference(path, std::move(target),
                 [where = &slot, wanted = TypeName(typeid(Plain))](const ReferenceTarget& found) {
                     return BindReference(where, wanted, found);
                 });
}

}  // namespace Game::SceneData
