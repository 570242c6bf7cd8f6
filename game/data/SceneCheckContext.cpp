/*
 * Gives whole-scene checks a view of the declared components and a place to report problems. It
 * owns neither: components and problems are references to the caller's vectors, and the map built
 * in the constructor points into the first of them. That vector must therefore not grow or move
 * while the context is in use.
 */
#include "game/data/SceneCheckContext.h"

#include <utility>

#include "game/data/ComponentRegistry.h"

namespace Game::SceneData {

SceneCheckContext::SceneCheckContext(const ComponentRegistry& registry,
                                     const std::vector<DeclaredComponent>& components,
                                     std::vector<LoadProblem>& problems)
    : _registry(registry), _components(components), _problems(problems) {
    // If a component were listed twice, emplace would keep the first declaration.
    for (const DeclaredComponent& declared : _components) {
        _byComponent.emplace(declared.component, &declared);
    }
}

const DeclaredComponent* SceneCheckContext::Declaration(const engine::Behaviour* component) const {
    const auto found = _byComponent.find(component);
    return found == _byComponent.end() ? nullptr : found->second;
}

void SceneCheckContext::Report(const DeclaredComponent& where, const std::string& setting,
                               std::string message) {
    Report(where.file, where.SettingPath(setting), std::move(message));
}

void SceneCheckContext::Report(const std::string& file, const JsonPath& path, std::string message) {
    _problems.push_back(LoadProblem{file, path.Text(), std::move(message)});
}

std::string SceneCheckContext::TypeName(std::type_index type) const {
    return _registry.TypeName(type);
}

// Makes one pass over the components per group, so file order holds within each group. SceneFile
// skips the second pass and Templates skips the first.
std::vector<const DeclaredComponent*> SceneCheckContext::InScope(CheckScope scope) const {
    std::vector<const DeclaredComponent*> inScope;
    // Scene file first, then templates, whatever order the loader declared them in.
    for (const bool templates : {false, true}) {
        if ((templates && scope == CheckScope::SceneFile) ||
            (!templates && scope == CheckScope::Templates)) {
            continue;
        }
        for (const DeclaredComponent& declared : _components) {
            if (declared.InTemplate() == templates) {
                inScope.push_back(&declared);
            }
        }
    }
    return inScope;
}

}  // namespace Game::SceneData
