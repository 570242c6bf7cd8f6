/*
 * Filters the scene's objects through the test and keeps the result while the scene's address and
 * structure serial stay the same. The returned reference is to the member list, so a later rescan
 * changes what it holds.
 */
#include "view/clinic/ObjectShortlist.h"

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"

namespace frontend {

const std::vector<const engine::GameObject*>& ObjectShortlist::Of(const engine::Scene& scene) {
    if (_scene == &scene && _serial == scene.StructureSerial()) {
        return _objects;
    }
    _scene = &scene;
    _serial = scene.StructureSerial();
    _objects.clear();
    for (const auto& object : scene.Objects()) {
        if (_test(*object)) {
            _objects.push_back(object.get());
        }
    }
    return _objects;
}

}  // namespace frontend
