/*
 * Maps between world space and the screen using the transform's position and rotation and the
 * field of view. In view space the camera looks along positive z. WorldToScreenPoint and
 * ScreenPointToRay both scale by HalfExtent, which keeps them inverse to each other. OnEnable and
 * OnDisable keep the scene's CameraRegistry current, and Main asks that registry for its camera.
 */
#include "engine/camera/Camera.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/camera/CameraRegistry.h"
#include "engine/core/Assert.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"

namespace engine {
namespace {

// Depths closer to the camera plane than this are pushed out to it, so a point level with
// the camera projects far off screen instead of dividing by zero.
constexpr float kMinDepth = 1e-6f;

}  // namespace

Camera* Camera::Main(Scene& scene) {
    const CameraRegistry* registry = scene.FindModule<CameraRegistry>();
    return registry ? registry->MainCamera() : nullptr;
}

float Camera::Heading() const {
    return GetTransform().GetEulerAngles().y;
}

glm::vec3 Camera::Forward() const {
    return GetTransform().Forward();
}

glm::vec3 Camera::Up() const {
    return GetTransform().Up();
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& transform = GetTransform();
    // Moves the camera to the origin, then undoes its rotation. The conjugate equals the inverse
    // only for a unit quaternion, and the transform's scale plays no part.
    return glm::mat4_cast(glm::conjugate(transform.GetRotation())) *
           glm::translate(glm::mat4(1.0f), -transform.GetPosition());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    ENGINE_ASSERT(aspect > 0.0f, "a projection needs a positive aspect ratio (width / height)");
    // Left-handed with clip depth -1 to 1; fieldOfView is the vertical angle in degrees.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world, glm::vec2 screenSize) const {
    const Transform& transform = GetTransform();
    const glm::vec3 view =
        glm::conjugate(transform.GetRotation()) * (world - transform.GetPosition());
    const float depth = view.z;
    // Keeps the sign of the depth. The unadjusted depth is returned as z, so a negative z tells
    // callers the point is behind the camera, where x and y come out mirrored.
    const float divisor = std::abs(depth) < kMinDepth ? std::copysign(kMinDepth, depth) : depth;
    const glm::vec2 ndc = glm::vec2(view.x, view.y) / (divisor * HalfExtent(screenSize));
    // Maps -1..1 to pixels: on an 800 wide screen, 0 lands at 400 and 0.5 at 600.
    const glm::vec2 screen = (ndc * 0.5f + 0.5f) * screenSize;
    return {screen.x, screen.y, depth};
}

CameraRay Camera::ScreenPointToRay(glm::vec2 screenPoint, glm::vec2 screenSize) const {
    const Transform& transform = GetTransform();
    const glm::vec2 ndc = screenPoint / screenSize * 2.0f - 1.0f;
    // The point on the view plane one unit ahead; scaled by the near distance it lies on
    // the near plane.
    const glm::vec3 view{ndc * HalfExtent(screenSize), 1.0f};
    const glm::quat rotation = transform.GetRotation();
    CameraRay ray;
    // Scaled before normalizing, since the near distance is measured along the view axis and not
    // along the ray.
    ray.origin = transform.GetPosition() + rotation * (view * nearClipPlane);
    ray.direction = glm::normalize(rotation * view);
    return ray;
}

void Camera::OnEnable() {
    GetScene().GetModule<CameraRegistry>().Add(*this);
}

void Camera::OnDisable() {
    // Without a registry there is nothing to leave, so its absence is accepted here.
    if (CameraRegistry* registry = GetScene().FindModule<CameraRegistry>()) {
        registry->Remove(*this);
    }
}

glm::vec2 Camera::HalfExtent(glm::vec2 screenSize) const {
    ENGINE_ASSERT(screenSize.x > 0.0f && screenSize.y > 0.0f,
                  "screen points need a screen size of at least one pixel each way");
    // With a 90 degree field of view the half height is 1, and a 1600 by 800 screen gives {2, 1}.
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
    return {halfHeight * screenSize.x / screenSize.y, halfHeight};
}

}  // namespace engine
