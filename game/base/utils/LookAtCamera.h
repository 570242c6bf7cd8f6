#pragma once

#include "engine/object/Cloneable.h"
#include "engine/object/Handle.h"
#include "game/base/utils/FacingMemo.h"

namespace engine {
class GameObject;
}  // namespace engine

// Keeps a flat sign or bar square to the screen: after every frame's updates the object's
// forward axis is turned opposite to the main camera's and its up axis onto the camera's.
//
// The camera is looked up once and kept. It is kept through a handle, so a destroyed camera
// is noticed and the next main camera is looked up instead of reading a dangling pose.
// While there is no camera the object is left as it is.
class LookAtCamera final : public engine::Cloneable<LookAtCamera> {
public:
    // LateUpdate, so the camera and the object have both moved for the frame already.
    void LateUpdate() override;

private:
    // The camera's object (its transform is the pose followed). A copy looks up its own.
    engine::NotCloned<engine::Handle<engine::GameObject>> _cameraTransform;
    engine::NotCloned<FacingMemo> _memo;
};
