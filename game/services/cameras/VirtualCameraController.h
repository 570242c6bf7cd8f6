#pragma once

#include <vector>

#include "engine/camera/CameraBlend.h"
#include "engine/object/Cloneable.h"

namespace engine {
class CameraBrain;
class CloneMap;
class VirtualCamera;
}  // namespace engine

// Frames the scene with two fixed shots: the avatar-choice shot while a first-time player
// picks an avatar, and the idle shot over the play area for the rest of the game. Exactly
// one of the managed virtual cameras is enabled (the live one, priority 4); every other one
// is disabled, and the one taken over from is left at priority 0. The brain on the real
// camera blends to the live one with the blend set here.
//
// Start-up calls Init once and IdleCamera when the avatar has been chosen.
class VirtualCameraController final : public engine::Cloneable<VirtualCameraController> {
public:
    // The priority of the live camera; above 0, which the camera taken over from keeps.
    static constexpr int LivePriority = 4;
    // Seconds of the linear blend from the avatar-choice shot to the idle shot.
    static constexpr float IdleBlendSeconds = 1.0f;

    // showChooseCamera: true exactly when no avatar has been chosen yet. The first shot is in
    // place at once, without a blend.
    void Init(bool showChooseCamera);
    // Blends linearly, in IdleBlendSeconds, to the idle shot. Nothing when it is live.
    void IdleCamera();
    // Makes the camera live, the brain blending to it with the style over time seconds
    // (>= 0; 0 cuts). Nothing at all when it is live already, not even the blend setting.
    void ActivateCamera(engine::VirtualCamera& newCamera, engine::CameraBlendStyle ease,
                        float time);
    // Adds the camera to the managed ones unless it is there already.
    void AddCamera(engine::VirtualCamera& newCamera);
    // Disables every managed camera.
    void DeactivateAll();
    // Forgets every managed camera, leaving them as they are.
    void ClearCameras();

    // The live camera; null before Init.
    engine::VirtualCamera* CurrentCamera() const { return *_currentVC; }
    const std::vector<engine::VirtualCamera*>& AllCameras() const { return *_allCameras; }

    void RemapReferences(const engine::CloneMap& map) override;

    // Set in the scene. The brain on the real camera; without it cameras still switch, but
    // the blend is not set (an error is logged).
    engine::CameraBrain* brain = nullptr;
    // Set in the scene: the avatar-choice shot and the play-area shot. One left unset is
    // skipped with an error in the log.
    engine::VirtualCamera* chooseCamera = nullptr;
    engine::VirtualCamera* idleCamera = nullptr;

private:
    engine::NotCloned<std::vector<engine::VirtualCamera*>> _allCameras;
    engine::NotCloned<engine::VirtualCamera*> _currentVC;
};
