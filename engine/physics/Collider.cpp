/*
 * Remembers the physics world joined on enabling, so that disabling leaves that same one.
 */
#include "engine/physics/Collider.h"

#include "engine/object/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Collider::OnEnable() {
    _world = &GetScene().GetModule<PhysicsWorld>();
    (*_world)->Register(*this);
}

void Collider::OnDisable() {
    // A world being destroyed nulls this in its remaining members, which then skip Unregister.
    if (*_world != nullptr) {
        (*_world)->Unregister(*this);
        _world = nullptr;
    }
}

}  // namespace engine
