#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class Behaviour;
class GameObject;
class Scene;
}  // namespace engine

namespace Game::SceneData {

// A scene file loaded: the scene with every object and component in place, references
// resolved and nothing initialised (the start-up sequence does that), and the dormant
// template scene the game instantiates visitors, pets and notes from. The objects of the
// scene file are found by their ids.
//
// The template scene outlives the scene, since the scene's settings point into it.
class LoadedScene {
public:
    LoadedScene(std::unique_ptr<engine::Scene> templates, std::unique_ptr<engine::Scene> scene,
                std::string file);
    LoadedScene(LoadedScene&&) noexcept;
    LoadedScene& operator=(LoadedScene&&) noexcept;
    ~LoadedScene();

    engine::Scene& GetScene() const { return *_scene; }
    engine::Scene& GetTemplates() const { return *_templates; }
    const std::string& File() const { return _file; }

    // The scene file's object or component with the id, or null.
    engine::GameObject* Object(std::string_view id) const;
    engine::Behaviour* Component(std::string_view id) const;
    template <class T>
    T* Component(std::string_view id) const {
        return dynamic_cast<T*>(Component(id));
    }
    // The root object of the template of that name (its file's name without ".json"), or
    // null.
    engine::GameObject* Template(std::string_view name) const;
    // The names of every template, sorted.
    std::vector<std::string> TemplateNames() const;

    // For the loader.
    void AddObject(std::string id, engine::GameObject& object);
    void AddComponent(std::string id, engine::Behaviour& component);
    void AddTemplate(std::string name, engine::GameObject& root);

private:
    // Declared first, destroyed last.
    std::unique_ptr<engine::Scene> _templates;
    std::unique_ptr<engine::Scene> _scene;
    std::string _file;
    std::unordered_map<std::string, engine::GameObject*> _objects;
    std::unordered_map<std::string, engine::Behaviour*> _components;
    std::map<std::string, engine::GameObject*, std::less<>> _templateRoots;
};

}  // namespace Game::SceneData
