#pragma once

#include <glm/vec3.hpp>

#include "engine/camera/CameraState.h"
#include "engine/object/Cloneable.h"

namespace engine {

class CloneMap;
class Transform;

// A shot the real camera can be moved to: a pose, a field of view and a priority. Among the
// enabled virtual cameras the one of highest priority is live (see CameraBrain); enabling
// and disabling is the behaviour's own flag.
//
// The pose is the object's transform, unless a follow or look-at target replaces part of
// it: the virtual camera's own transform is not moved by them, State() works the pose out
// each time it is asked.
class VirtualCamera final : public Cloneable<VirtualCamera> {
public:
    int priority = 10;             // any value; the highest enabled one is live
    float fieldOfView = 60.0f;     // vertical field of view, degrees, (0, 180)
    Transform* follow = nullptr;   // when set, the camera stands at its position + followOffset
    glm::vec3 followOffset{0.0f};  // world units, along the world axes
    Transform* lookAt = nullptr;   // when set, the camera faces its position + lookAtOffset
    glm::vec3 lookAtOffset{0.0f};  // world units, along the world axes

    // The pose and lens this camera asks for now.
    CameraState State() const;

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;
};

}  // namespace engine
