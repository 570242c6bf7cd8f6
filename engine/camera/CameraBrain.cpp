/*
 * Picks the live virtual camera from the registry each frame and carries its pose to this object.
 * Poses travel as CameraState: CurrentState reads one from the transform and the Camera beside it,
 * Apply writes one back. A blend keeps its start pose fixed but asks the target for its State
 * every frame, so it follows a moving target and arrives without a jump.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraRegistry.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"

namespace engine {

void CameraBrain::SetDefaultBlend(CameraBlendStyle style, float duration) {
    defaultBlend = CameraBlend{style, duration};
}

float CameraBrain::BlendProgress() const {
    if (!_blend->active) {
        return 1.0f;
    }
    // An active blend has a duration above 0, since LateUpdate cuts otherwise; 0.5 s into 2 s
    // gives 0.25.
    return static_cast<float>(_blend->elapsed / _blend->duration);
}

void CameraBrain::LateUpdate() {
    const CameraRegistry* registry = GetScene().FindModule<CameraRegistry>();
    VirtualCamera* const wanted = registry ? registry->HighestPriority() : nullptr;
    VirtualCamera* const outgoing = LiveCamera();
    Blend& blend = *_blend;

    if (wanted == outgoing) {
        if (wanted == nullptr) {
            return;
        }
        if (blend.active) {
            blend.elapsed += GetScene().GetTime().deltaTime;
            if (blend.elapsed >= blend.duration) {
                blend.active = false;
            }
        }
        Apply(blend.active ? CameraState::Lerp(blend.from, wanted->State(), BlendProgress())
                           : wanted->State());
        return;
    }

    _live = wanted ? MakeHandle(*wanted) : Handle<VirtualCamera>();
    if (wanted == nullptr) {
        blend.active = false;
        return;
    }
    const bool cut = !*_hasShownCamera || defaultBlend.style == CameraBlendStyle::Cut ||
                     defaultBlend.duration <= 0.0f;
    *_hasShownCamera = true;
    blend.active = !cut;
    // Must be read before Apply moves the transform. A change halfway through a blend therefore
    // starts from the in-between pose.
    blend.from = CurrentState();
    blend.duration = defaultBlend.duration;
    blend.elapsed = 0.0;
    Apply(cut ? wanted->State() : blend.from);
    // Raised last, so handlers find LiveCamera, IsBlending and the pose already up to date.
    OnCameraActivated(*wanted, outgoing);
}

CameraState CameraBrain::CurrentState() const {
    CameraState state;
    state.position = GetTransform().GetPosition();
    state.rotation = GetTransform().GetRotation();
    // Without a Camera the field of view stays at CameraState's default, and Apply writes it
    // nowhere.
    if (const Camera* camera = GetGameObject().GetComponent<Camera>()) {
        state.fieldOfView = camera->fieldOfView;
    }
    return state;
}

void CameraBrain::Apply(const CameraState& state) {
    GetTransform().SetPositionAndRotation(state.position, state.rotation);
    if (Camera* camera = GetGameObject().GetComponent<Camera>()) {
        camera->fieldOfView = state.fieldOfView;
    }
}

}  // namespace engine
