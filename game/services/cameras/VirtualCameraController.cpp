/*
 * Switches the view by enabling one virtual camera and disabling the one before it, while the
 * brain blends between the two. Init rebuilds the managed list, disables everything in it and puts
 * up the first shot; IdleCamera later goes through the same ActivateCamera. ActivateCamera does
 * not read the list: it finds the camera to switch off through _currentVC alone.
 */
#include "game/services/cameras/VirtualCameraController.h"

#include <algorithm>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/log/Log.h"
#include "engine/object/CloneMap.h"
#include "engine/object/Scene.h"

void VirtualCameraController::Init(bool showChooseCamera) {
    *_allCameras = {};
    // Everything is disabled below, so nothing stays live; forgetting the live camera keeps
    // a repeated Init from taking its first shot for one that is live already.
    *_currentVC = nullptr;
    if (chooseCamera != nullptr) {
        AddCamera(*chooseCamera);
    }
    if (idleCamera != nullptr) {
        AddCamera(*idleCamera);
    }
    DeactivateAll();
    engine::VirtualCamera* const first = showChooseCamera ? chooseCamera : idleCamera;
    // Without the wanted shot every managed camera stays disabled and CurrentCamera() stays null;
    // a later IdleCamera can still bring up its shot if that one is set.
    if (first == nullptr) {
        GetScene().GetLog().Error(showChooseCamera
                                      ? "VirtualCameraController: chooseCamera is not set"
                                      : "VirtualCameraController: idleCamera is not set");
        return;
    }
    ActivateCamera(*first, engine::CameraBlendStyle::Linear, 0.0f);
}

void VirtualCameraController::IdleCamera() {
    if (idleCamera == nullptr) {
        GetScene().GetLog().Error("VirtualCameraController: idleCamera is not set");
        return;
    }
    ActivateCamera(*idleCamera, engine::CameraBlendStyle::Linear, IdleBlendSeconds);
}

void VirtualCameraController::ActivateCamera(engine::VirtualCamera& newCamera,
                                             engine::CameraBlendStyle ease, float time) {
    if (&newCamera == *_currentVC) {
        return;
    }
    // The new camera is enabled and the blend set before the previous camera is switched off, so
    // there is no point at which neither is enabled.
    newCamera.SetEnabled(true);
    newCamera.priority = LivePriority;
    if (brain != nullptr) {
        brain->SetDefaultBlend(ease, time);
    } else {
        GetScene().GetLog().Error(
            "VirtualCameraController: brain is not set; the camera change is not blended");
    }
    if (engine::VirtualCamera* const previous = *_currentVC) {
        previous->priority = 0;
        previous->SetEnabled(false);
    }
    *_currentVC = &newCamera;
}

void VirtualCameraController::AddCamera(engine::VirtualCamera& newCamera) {
    std::vector<engine::VirtualCamera*>& cameras = *_allCameras;
    if (std::find(cameras.begin(), cameras.end(), &newCamera) == cameras.end()) {
        cameras.push_back(&newCamera);
    }
}

void VirtualCameraController::DeactivateAll() {
    for (engine::VirtualCamera* camera : *_allCameras) {
        camera->SetEnabled(false);
    }
}

// Leaves _currentVC alone, so the next ActivateCamera still switches off the camera that was live.
void VirtualCameraController::ClearCameras() {
    _allCameras->clear();
}

void VirtualCameraController::RemapReferences(const engine::CloneMap& map) {
    map.Remap(brain);
    map.Remap(chooseCamera);
    map.Remap(idleCamera);
}
