#pragma once

#include "engine/object/Handle.h"
#include "game/base/utils/FacingMemo.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

// Keeps a world-space panel (a progress bar, a stock label) readable: its forward axis is
// turned onto the main camera's view direction, its up onto the camera's up. Aimed along
// the view rather than at the lens, so panels off-centre lie parallel to the screen
// instead of tilting toward the camera.
//
// The camera is kept through a handle and looked up again once it is gone; while the
// scene has none the panel is left as it is.
class CameraViewFacing {
public:
    // Looks the main camera up now (a panel's Init), if it is not known already.
    void FindCamera(engine::Scene& scene);
    void Face(engine::Transform& panel);

private:
    engine::Handle<engine::GameObject> _camera;
    FacingMemo _memo;
};
