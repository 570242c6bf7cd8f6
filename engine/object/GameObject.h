#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"
#include "engine/object/Transform.h"

namespace engine {

class Scene;

// A named, tagged object in a scene with a transform and components. The scene owns it;
// create objects with Scene::CreateObject or Scene::Instantiate and remove them with
// Scene::Destroy.
class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    Scene& GetScene() const { return *_scene; }
    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    // The object's place in the order its scene created objects, from 1. Unlike its address
    // it is the same on every run that creates the same objects in the same order, so it
    // may seed what must come out the same from run to run (an icon's bob, say).
    std::uint64_t GetSerial() const { return _serial; }

    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& GetTag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Deactivating runs OnDisable on the enabled behaviours of the subtree and stops all of
    // their routines; activating runs OnEnable on them.
    void SetActive(bool active);

    // True from the Destroy call until the end of the frame, when the object goes.
    bool IsDestroyPending() const { return _destroyPending; }
    Handle<GameObject> GetHandle() const {
        return Handle<GameObject>(const_cast<GameObject*>(this), _life.Watch());
    }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    Behaviour& AddComponent(std::unique_ptr<Behaviour> component) {
        return Attach(std::move(component));
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (auto* typed = dynamic_cast<T*>(component.get());
                typed && !component->_destroyPending) {
                return typed;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : _components) {
            if (auto* typed = dynamic_cast<T*>(component.get());
                typed && !component->_destroyPending) {
                found.push_back(typed);
            }
        }
        return found;
    }

    // This object first, then its descendants depth-first in child order. Inactive objects
    // are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](const GameObject& object) {
            found = object.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitSubtree(includeInactive, [&](const GameObject& object) {
            for (T* component : object.GetComponents<T>()) {
                found.push_back(component);
            }
            return true;
        });
        return found;
    }

    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &_transform; t != nullptr; t = t->GetParent()) {
            if (T* component = t->GetGameObject().GetComponent<T>()) {
                return component;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Behaviour>>& Components() const { return _components; }

private:
    friend class Scene;
    friend class Transform;

    Behaviour& Attach(std::unique_ptr<Behaviour> component);
    // Visits this object and its descendants until the visitor returns false.
    template <class Visitor>
    bool VisitSubtree(bool includeInactive, Visitor&& visit) const {
        if (!includeInactive && !_activeInHierarchy) {
            return true;
        }
        if (!visit(*this)) {
            return false;
        }
        for (const Transform* child : _transform.Children()) {
            if (!child->GetGameObject().VisitSubtree(includeInactive, visit)) {
                return false;
            }
        }
        return true;
    }
    // Recomputes activeInHierarchy below a change and sends enable/disable hooks.
    void RefreshActiveInHierarchy();

    Scene* _scene;
    std::uint64_t _serial;
    std::string _name;
    std::string _tag = "Untagged";
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyPending = false;
    bool _released = false;  // destruction hooks sent; freed at the end of the frame
    Transform _transform;
    std::vector<std::unique_ptr<Behaviour>> _components;
    LifeToken _life;
};

}  // namespace engine
