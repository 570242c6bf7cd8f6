/*
 * Records original-to-copy pairs while a tree is cloned, then answers lookups when the copies'
 * references are remapped.
 */
#include "engine/object/CloneMap.h"

#include "engine/object/GameObject.h"

namespace engine {

void CloneMap::Add(const GameObject& original, GameObject& copy) {
    _objects[&original] = &copy;
}

void CloneMap::Add(const Behaviour& original, Behaviour& copy) {
    _behaviours[&original] = &copy;
    _copies.push_back(&copy);
}

GameObject* CloneMap::Map(GameObject* original) const {
    // Null is never a key, so it comes back as null.
    const auto it = _objects.find(original);
    return it == _objects.end() ? original : it->second;
}

Transform* CloneMap::Map(Transform* original) const {
    if (original == nullptr) {
        return nullptr;
    }
    // Transforms have no table of their own; they are found through their owning object.
    const auto it = _objects.find(&original->GetGameObject());
    return it == _objects.end() ? original : &it->second->GetTransform();
}

Behaviour* CloneMap::Map(Behaviour* original) const {
    const auto it = _behaviours.find(original);
    return it == _behaviours.end() ? original : it->second;
}

}  // namespace engine
