/*
 * Blends a transform from the rotation read at capture to one that faces the point. Resolve()
 * computes that end rotation during Capture(), or in SetEnd() once captured, so Apply() works from
 * stored rotations alone.
 */
#include "engine/tween/LookAtTrack.h"

#include <cmath>

#include "engine/object/Transform.h"
#include "engine/tween/TweenMath.h"

namespace engine {

LookAtTrack::LookAtTrack(Transform& transform, glm::vec3 point, LookAxis axis, glm::vec3 up)
    : _transform(&transform), _point(point), _axis(axis), _up(up) {}

void LookAtTrack::Capture(bool relative) {
    _start = _transform->GetRotation();
    _captured = true;
    Resolve(relative);
}

void LookAtTrack::SetEnd(const TweenValue& end, bool relative) {
    ENGINE_ASSERT(std::holds_alternative<glm::vec3>(end),
                  "a look-at tween faces a point: give ChangeEndValue a glm::vec3");
    _point = std::get<glm::vec3>(end);
    if (_captured) {
        Resolve(relative);
    }
}

void LookAtTrack::Apply(float progress, int increments) {
    const glm::quat from =
        increments > 0 ? tween_math::Increment(_start, _end, increments) : _start;
    const glm::quat to =
        increments > 0 ? tween_math::Increment(_start, _end, increments + 1) : _end;
    _transform->SetRotation(tween_math::Mix(from, to, progress));
}

float LookAtTrack::Distance() const {
    return tween_math::AngleBetween(_start, _end);
}

void LookAtTrack::Resolve(bool relative) {
    const glm::vec3 position = _transform->GetPosition();
    // A relative point is an offset from where the transform stands: (0, 0, 5) faces along +z from
    // anywhere.
    const glm::vec3 point = relative ? position + _point : _point;
    glm::vec3 direction = point - position;
    // Dropping the height keeps the facing direction level. A point straight overhead, such as an
    // offset of (0, 3, 0), then has no direction left and becomes no turn.
    if (_axis == LookAxis::Vertical) {
        direction.y = 0.0f;
    }
    // Facing the point one stands on is no turn at all.
    if (glm::dot(direction, direction) < 1e-12f) {
        _end = _start;
        return;
    }
    const glm::vec3 forward = glm::normalize(direction);
    glm::vec3 up = _axis == LookAxis::Vertical ? glm::vec3(0.0f, 1.0f, 0.0f) : _up;
    // Looking along the up vector leaves the roll open; any perpendicular up will do.
    if (glm::length(glm::cross(forward, up)) < 1e-6f) {
        // The replacement must not be parallel to forward as well: forward (0, 1, 0) has z = 0 and
        // takes +z, while a forward mostly along z takes +x.
        up = std::abs(forward.z) < 0.9f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
    }
    _end = tween_math::Nearest(_start, glm::quatLookAtLH(forward, up));
}

}  // namespace engine
