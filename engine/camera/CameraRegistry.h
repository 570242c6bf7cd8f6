#pragma once

#include <vector>

#include "engine/object/SceneModule.h"

namespace engine {

class Camera;
class VirtualCamera;

// The scene's enabled cameras and virtual cameras, each list in the order they were
// enabled. Cameras add and remove themselves as they are enabled and disabled, so finding
// the main camera or the live virtual camera never walks the scene.
class CameraRegistry final : public SceneModule {
public:
    explicit CameraRegistry(Scene& scene) : SceneModule(scene) {}

    // The first camera flagged main; null when none. Cameras being destroyed are passed
    // over in both lookups.
    Camera* MainCamera() const;
    // The enabled virtual camera of highest priority; between equals, the one enabled last.
    // Null when none is enabled.
    VirtualCamera* HighestPriority() const;

    const std::vector<Camera*>& Cameras() const { return _cameras; }
    const std::vector<VirtualCamera*>& VirtualCameras() const { return _virtualCameras; }

private:
    friend class Camera;
    friend class VirtualCamera;

    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);

    std::vector<Camera*> _cameras;
    std::vector<VirtualCamera*> _virtualCameras;
};

}  // namespace engine
