/*
 * Works out a virtual camera's shot on demand from its transform and optional targets, and keeps
 * the camera listed in the scene's CameraRegistry while it is enabled. State changes nothing, so
 * it can be called at any time.
 */
#include "engine/camera/VirtualCamera.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/camera/CameraRegistry.h"
#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"

namespace engine {
namespace {

constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};

}  // namespace

CameraState VirtualCamera::State() const {
    const Transform& transform = GetTransform();
    CameraState state;
    state.position = follow ? follow->GetPosition() + followOffset : transform.GetPosition();
    state.rotation = transform.GetRotation();
    state.fieldOfView = fieldOfView;
    if (lookAt) {
        // Measured from the position after follow has replaced it; using the transform's would aim
        // from the wrong place.
        const glm::vec3 direction = lookAt->GetPosition() + lookAtOffset - state.position;
        // A target on the camera itself gives no direction: keep the transform's rotation.
        if (glm::dot(direction, direction) > 1e-12f) {
            const glm::vec3 forward = glm::normalize(direction);
            // Straight up or down the roll is free; any up across the view serves.
            const glm::vec3 up = std::abs(glm::dot(forward, kWorldUp)) > 0.9999f
                                     ? glm::vec3(0.0f, 0.0f, 1.0f)
                                     : kWorldUp;
            // The left-handed variant turns +Z onto forward, matching the engine's view axis; the
            // right-handed one would face the camera backwards.
            state.rotation = glm::quatLookAtLH(forward, up);
        }
    }
    return state;
}

void VirtualCamera::OnEnable() {
    GetScene().GetModule<CameraRegistry>().Add(*this);
}

void VirtualCamera::OnDisable() {
    if (CameraRegistry* registry = GetScene().FindModule<CameraRegistry>()) {
        registry->Remove(*this);
    }
}

// Both pointers to other objects go through the map; a new field of that kind needs a line here
// too.
void VirtualCamera::RemapReferences(const CloneMap& map) {
    map.Remap(follow);
    map.Remap(lookAt);
}

}  // namespace engine
