#pragma once

#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

class Behaviour;
class GameObject;
class Transform;

// Originals to copies for one cloned tree. A reference to something outside the tree maps
// to itself, so a copy keeps pointing at shared scene objects.
class CloneMap {
public:
    void Add(const GameObject& original, GameObject& copy);
    void Add(const Behaviour& original, Behaviour& copy);

    GameObject* Map(GameObject* original) const;
    Transform* Map(Transform* original) const;
    Behaviour* Map(Behaviour* original) const;

    // Typed form for component pointers: Remap(_target) rewrites the field in place.
    template <class T>
    void Remap(T*& field) const {
        if constexpr (std::is_base_of_v<Behaviour, T>) {
            field = static_cast<T*>(Map(static_cast<Behaviour*>(field)));
        } else {
            field = Map(field);
        }
    }

    // The copied behaviours in the order they were made.
    const std::vector<Behaviour*>& Copies() const { return _copies; }

private:
    std::unordered_map<const GameObject*, GameObject*> _objects;
    std::unordered_map<const Behaviour*, Behaviour*> _behaviours;
    std::vector<Behaviour*> _copies;
};

}  // namespace engine
