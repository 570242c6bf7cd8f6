#pragma once

#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraState.h"
#include "engine/core/Event.h"
#include "engine/object/Cloneable.h"
#include "engine/object/Handle.h"

namespace engine {

class VirtualCamera;

// Sits on the real camera's object and moves it to the live virtual camera: in every
// LateUpdate (after the behaviours have moved what the cameras follow) it picks the enabled
// virtual camera of highest priority (between equals, the one enabled last) and writes that
// camera's pose to its own transform and its field of view to a Camera on the same object.
//
// When the live camera changes, the real camera blends from wherever it is at that moment
// (mid-blend included) to the new camera with the default blend as it is then: the frame
// that notices the change still shows the old pose, and each later frame moves it on by
// that frame's game time, so a blend of d seconds arrives d seconds after it began. A blend
// of 0 seconds, or a Cut, lands on the new camera in the frame that notices the change, as
// does the very first camera the brain ever shows (the camera's pose in the scene is no
// shot to blend from). While no virtual camera is enabled the real camera stays put.
class CameraBrain final : public Cloneable<CameraBrain> {
public:
    CameraBlend defaultBlend;  // used by every change of live camera (see CameraBlend)

    void SetDefaultBlend(CameraBlendStyle style, float duration);

    // The camera the brain shows or blends to; null before the first or while none is
    // enabled.
    VirtualCamera* LiveCamera() const { return _live->Get(); }
    bool IsBlending() const { return _blend->active; }
    // How far the running blend has come, 0..1; 1 when no blend runs.
    float BlendProgress() const;

    // A camera went live: the new one, and the one it takes over from (null when none).
    Event<VirtualCamera&, VirtualCamera*> OnCameraActivated;

    void LateUpdate() override;

private:
    struct Blend {
        bool active = false;
        CameraState from;
        double duration = 0.0;  // game seconds
        double elapsed = 0.0;   // game seconds
    };

    CameraState CurrentState() const;
    void Apply(const CameraState& state);

    NotCloned<Handle<VirtualCamera>> _live;
    NotCloned<bool> _hasShownCamera;
    NotCloned<Blend> _blend;
};

}  // namespace engine
