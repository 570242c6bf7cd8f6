/*
 * Owns the two scenes of a load and looks their contents up by id or name. The loader fills maps
 * of raw pointers through the Add methods; the lookups read them and give null for an unknown key.
 * The pointers last only as long as the scenes.
 */
#include "game/data/LoadedScene.h"

#include <utility>

#include "engine/object/Scene.h"

namespace Game::SceneData {

LoadedScene::LoadedScene(std::unique_ptr<engine::Scene> templates,
                         std::unique_ptr<engine::Scene> scene, std::string file)
    : _templates(std::move(templates)), _scene(std::move(scene)), _file(std::move(file)) {}

// Defaulted here because unique_ptr needs the complete engine::Scene, which the header only
// forward-declares.
LoadedScene::LoadedScene(LoadedScene&&) noexcept = default;
LoadedScene& LoadedScene::operator=(LoadedScene&&) noexcept = default;

LoadedScene::~LoadedScene() {
    // The scene first: its components point into the templates until they are gone.
    _scene.reset();
    _templates.reset();
}

engine::GameObject* LoadedScene::Object(std::string_view id) const {
    const auto found = _objects.find(std::string(id));
    return found == _objects.end() ? nullptr : found->second;
}

engine::Behaviour* LoadedScene::Component(std::string_view id) const {
    const auto found = _components.find(std::string(id));
    return found == _components.end() ? nullptr : found->second;
}

// std::less<> lets this map search by string_view without building a string, unlike the two maps
// above.
engine::GameObject* LoadedScene::Template(std::string_view name) const {
    const auto found = _templateRoots.find(name);
    return found == _templateRoots.end() ? nullptr : found->second;
}

std::vector<std::string> LoadedScene::TemplateNames() const {
    std::vector<std::string> names;
    for (const auto& [name, root] : _templateRoots) {
        names.push_back(name);
    }
    return names;
}

// emplace keeps an existing entry, so the first object added under an id stays.
void LoadedScene::AddObject(std::string id, engine::GameObject& object) {
    _objects.emplace(std::move(id), &object);
}

void LoadedScene::AddComponent(std::string id, engine::Behaviour& component) {
    _components.emplace(std::move(id), &component);
}

void LoadedScene::AddTemplate(std::string name, engine::GameObject& root) {
    _templateRoots.emplace(std::move(name), &root);
}

}  // namespace Game::SceneData
