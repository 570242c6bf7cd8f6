/*
 * Collects what reading one file leaves for later. Problems and references go into vectors the
 * caller owns, so those vectors, like the registry, assets and scene, must outlive this object.
 */
#include "game/data/ReadContext.h"

#include "game/data/ComponentRegistry.h"

namespace Game::SceneData {

// The empty test comes first because front() on an empty view is undefined.
std::string WithArticle(std::string_view name) {
    const bool vowel =
        !name.empty() && std::string_view("AEIOaeio").find(name.front()) != std::string_view::npos;
    return (vowel ? "an " : "a ") + std::string(name);
}

ReadContext::ReadContext(const ComponentRegistry& registry, AssetLibrary& assets,
                         engine::Scene& scene, std::string file, int scope,
                         std::vector<LoadProblem>& problems,
                         std::vector<PendingReference>& references)
    : _registry(registry),
      _assets(assets),
      _scene(scene),
      _file(std::move(file)),
      _scope(scope),
      _problems(problems),
      _references(references) {}

void ReadContext::Problem(const JsonPath& path, std::string message) {
    _problems.push_back(LoadProblem{_file, path.Text(), std::move(message)});
}

std::string ReadContext::TypeName(std::type_index type) const {
    return _registry.TypeName(type);
}

// File and scope are stored with the reference because it is resolved later. bind holds the
// setting's address, so the object being filled must not move before then.
void ReadContext::AddReference(
    const JsonPath& path, std::string target,
    std::function<std::optional<std::string>(const ReferenceTarget&)> bind) {
    _references.push_back(
        PendingReference{_file, path, std::move(target), _scope, std::move(bind)});
}

}  // namespace Game::SceneData
