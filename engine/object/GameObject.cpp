/*
 * Attaches components to an object and carries a change of its active flag down through its
 * subtree. Both paths end in Scene::RefreshEnableState, which sends OnEnable or OnDisable only
 * when a behaviour's state differs from the last one notified.
 */
#include "engine/object/GameObject.h"

#include "engine/core/Assert.h"
#include "engine/object/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : _scene(&scene),
      _serial(scene.NextObjectSerial()),
      _name(std::move(name)),
      _transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    RefreshActiveInHierarchy();
}

Behaviour& GameObject::Attach(std::unique_ptr<Behaviour> component) {
    ENGINE_ASSERT(component != nullptr, "AddComponent was given no component");
    ENGINE_ASSERT(component->_gameObject == nullptr, "a component can be attached only once");
    Behaviour& ref = *component;
    // Set before the scene sees the component, because RefreshEnableState reads the object's
    // activity through this pointer.
    ref._gameObject = this;
    _components.push_back(std::move(component));
    _scene->Register(ref);
    _scene->RefreshEnableState(ref);
    return ref;
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = _transform.GetParent();
    // With _activeSelf true under an inactive parent this gives false, so SetActive(true) there
    // sends no hooks until the parent wakes.
    const bool active =
        _activeSelf && (parent == nullptr || parent->GetGameObject()._activeInHierarchy);
    if (active == _activeInHierarchy) {
        return;
    }
    // Stored before the recursion, since each child computes its own state from this flag.
    _activeInHierarchy = active;
    // Hooks may add components or children; walk what was there when the change began.
    std::vector<Behaviour*> components;
    components.reserve(_components.size());
    for (const auto& component : _components) {
        components.push_back(component.get());
    }
    for (Behaviour* component : components) {
        _scene->RefreshEnableState(*component);
    }
    const std::vector<Transform*> children = _transform.Children();
    for (Transform* child : children) {
        child->GetGameObject().RefreshActiveInHierarchy();
    }
}

}  // namespace engine
