#pragma once

#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "game/data/DeclaredComponent.h"
#include "game/data/JsonPath.h"
#include "game/data/LoadProblem.h"

namespace engine {
class Behaviour;
class GameObject;
}  // namespace engine

namespace Game::SceneData {

class ComponentRegistry;

// Which files a whole-scene check looks through.
enum class CheckScope {
    Everywhere,  // the scene file, then the templates
    SceneFile,
    Templates,
};

// What a whole-scene check (ComponentRegistry::AddCheck) sees: every component the files
// declared, with where, once every reference is in place (a dangling one is null and
// reported already), and where it reports what it finds.
class SceneCheckContext {
public:
    template <class T>
    struct Found {
        T* component;
        const DeclaredComponent* where;
    };

    SceneCheckContext(const ComponentRegistry& registry,
                      const std::vector<DeclaredComponent>& components,
                      std::vector<LoadProblem>& problems);

    // The declared components that are a T (dynamic_cast: bases and interfaces count), in
    // file order.
    template <class T>
    std::vector<Found<T>> Components(CheckScope scope = CheckScope::Everywhere) const {
        std::vector<Found<T>> found;
        for (const DeclaredComponent* declared : InScope(scope)) {
            if (T* typed = dynamic_cast<T*>(declared->component)) {
                found.push_back(Found<T>{typed, declared});
            }
        }
        return found;
    }
    // Where the component was declared; null for one no file declared.
    const DeclaredComponent* Declaration(const engine::Behaviour* component) const;

    // A problem with one of the component's settings.
    void Report(const DeclaredComponent& where, const std::string& setting, std::string message);
    void Report(const std::string& file, const JsonPath& path, std::string message);

    std::string TypeName(std::type_index type) const;

private:
    std::vector<const DeclaredComponent*> InScope(CheckScope scope) const;

    const ComponentRegistry& _registry;
    const std::vector<DeclaredComponent>& _components;
    std::unordered_map<const engine::Behaviour*, const DeclaredComponent*> _byComponent;
    std::vector<LoadProblem>& _problems;
};

}  // namespace Game::SceneData
