#include "game/base/utils/LookAtCamera.h"

#include "engine/camera/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

void LookAtCamera::LateUpdate() {
    if (!*_cameraTransform) {
        if (engine::Camera* camera = engine::Camera::Main(GetScene())) {
            _cameraTransform = camera->GetGameObject().GetHandle();
        }
    }
    const engine::GameObject* camera = _cameraTransform->Get();
    if (camera == nullptr || !GetGameObject().ActiveInHierarchy()) {
        return;
    }
    const engine::Transform& view = camera->GetTransform();
    engine::Transform& self = GetTransform();
    // Looking at a point behind itself along the view direction, rather than at the camera,
    // makes every sign parallel to the screen instead of each one tilted toward the lens.
    const glm::vec3 forward = view.Forward();
    const glm::vec3 up = view.Up();
    if (_memo->StillFaces(self, forward, up)) {
        return;
    }
    self.LookAt(self.GetPosition() - forward, up);
    _memo->Remember(self, forward, up);
}
