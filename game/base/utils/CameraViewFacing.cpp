/*
 * Turns a panel parallel to the screen: each Face call makes sure a camera is known, compares its
 * axes and the panel's pose with those of the last turn, and rotates only when something differs.
 */
#include "game/base/utils/CameraViewFacing.h"

#include "engine/camera/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

void CameraViewFacing::FindCamera(engine::Scene& scene) {
    if (_camera) {
        return;
    }
    if (engine::Camera* camera = engine::Camera::Main(scene)) {
        _camera = camera->GetGameObject().GetHandle();
    }
}

void CameraViewFacing::Face(engine::Transform& panel) {
    FindCamera(panel.GetGameObject().GetScene());
    const engine::GameObject* camera = _camera.Get();
    if (camera == nullptr) {
        return;
    }
    const engine::Transform& view = camera->GetTransform();
    const glm::vec3 forward = view.Forward();
    const glm::vec3 up = view.Up();
    if (_memo.StillFaces(panel, forward, up)) {
        return;
    }
    panel.LookAt(panel.GetPosition() + forward, up);
    // Has to follow LookAt, because the memo must hold the pose stamp as the turn left it.
    _memo.Remember(panel, forward, up);
}
