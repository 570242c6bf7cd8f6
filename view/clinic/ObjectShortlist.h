#pragma once

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace frontend {

// The few objects of a scene that pass a test, in creation order, picked again only when the
// scene's structure moves (Scene::StructureSerial). The test must depend on an object's
// components alone, since those are all the serial follows; whatever else may change in a
// frame (activity, destroy marks, fields) the keeper checks on the shortlisted objects.
// It keeps the last scene it was asked about: a scene freed and another built at its
// address with the same serial would be mistaken for it, so a shortlist lives no longer
// than the scene it serves.
class ObjectShortlist {
public:
    using Test = bool (*)(const engine::GameObject& object);

    explicit ObjectShortlist(Test test) : _test(test) {}

    const std::vector<const engine::GameObject*>& Of(const engine::Scene& scene);

private:
    Test _test;
    const engine::Scene* _scene = nullptr;
    std::uint64_t _serial = 0;
    std::vector<const engine::GameObject*> _objects;
};

}  // namespace frontend
