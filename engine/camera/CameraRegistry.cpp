#include "engine/camera/CameraRegistry.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"

namespace engine {

Camera* CameraRegistry::MainCamera() const {
    const auto it = std::find_if(_cameras.begin(), _cameras.end(), [](const Camera* camera) {
        return camera->isMain && !camera->IsDestroyPending();
    });
    return it == _cameras.end() ? nullptr : *it;
}

VirtualCamera* CameraRegistry::HighestPriority() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : _virtualCameras) {
        // One on its way out is passed over already in the frame it was destroyed in.
        if (camera->IsDestroyPending()) {
            continue;
        }
        // >= so that of equal priorities the later-enabled camera wins.
        if (best == nullptr || camera->priority >= best->priority) {
            best = camera;
        }
    }
    return best;
}

void CameraRegistry::Add(Camera& camera) {
    _cameras.push_back(&camera);
}

void CameraRegistry::Remove(Camera& camera) {
    std::erase(_cameras, &camera);
}

void CameraRegistry::Add(VirtualCamera& camera) {
    _virtualCameras.push_back(&camera);
}

void CameraRegistry::Remove(VirtualCamera& camera) {
    std::erase(_virtualCameras, &camera);
}

}  // namespace engine
