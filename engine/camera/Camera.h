#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/camera/CameraRay.h"
#include "engine/object/Cloneable.h"

namespace engine {

class Scene;

// The camera the scene is seen through. Its pose is its object's transform (scale is
// ignored): it looks along the transform's forward axis (+Z) with the transform's up (+Y)
// as up. A CameraBrain on the same object moves it between virtual cameras.
//
// Screen points are in pixels with the origin at the bottom-left corner of the screen,
// x to the right and y up; a front end whose window counts y down flips it before calling.
class Camera final : public Cloneable<Camera> {
public:
    float fieldOfView = 60.0f;     // vertical field of view, degrees, (0, 180)
    float nearClipPlane = 0.3f;    // distance to the near plane, world units, > 0
    float farClipPlane = 1000.0f;  // distance to the far plane, world units, > nearClipPlane
    bool isMain = true;            // whether Main may return this camera

    // Of the enabled cameras flagged main, the one enabled longest ago; null when there is
    // none. A scene normally has exactly one.
    static Camera* Main(Scene& scene);

    // Rotation about the vertical axis, degrees in [0, 360): 0 looking along +Z, 90 looking
    // along +X. Pitch and roll do not change it.
    float Heading() const;
    glm::vec3 Forward() const;  // world, unit length
    glm::vec3 Up() const;       // world, unit length

    // World to view space (view space: +X right, +Y up, +Z along the view direction).
    glm::mat4 ViewMatrix() const;
    // View space to clip space for a screen of the given width / height, with depth mapped
    // to -1..1 between the near and far planes.
    glm::mat4 ProjectionMatrix(float aspect) const;

    // The screen point a world point is drawn at: x and y in pixels (see above), z the
    // point's depth along the view direction in world units. A point behind the camera has
    // a negative z; its x and y are where the line through it and the camera meets the
    // screen, mirrored through the centre as by a pinhole, so callers that care about such
    // points check z. A point in the camera's own plane lands far outside the screen.
    // screenSize: pixels, both > 0.
    glm::vec3 WorldToScreenPoint(glm::vec3 world, glm::vec2 screenSize) const;
    // The ray from the near plane through a screen point (pixels, see above).
    CameraRay ScreenPointToRay(glm::vec2 screenPoint, glm::vec2 screenSize) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Half the view's extent at one unit of depth, horizontally and vertically.
    glm::vec2 HalfExtent(glm::vec2 screenSize) const;
};

}  // namespace engine
