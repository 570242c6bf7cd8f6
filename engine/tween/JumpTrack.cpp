/*
 * Moves a transform in a straight line from the position read at capture to its end point, adding
 * hops to y. Capture() has to run before Apply(), because both ends of the line are zero until
 * then. SetEnd() before capture just stores the point, and after it resolves the new end at once.
 */
#include "engine/tween/JumpTrack.h"

#include <algorithm>
#include <cmath>

#include "engine/object/Transform.h"
#include "engine/tween/TweenMath.h"

namespace engine {

JumpTrack::JumpTrack(Transform& transform, bool local, glm::vec3 end, float power, int jumps)
    : _transform(&transform),
      _local(local),
      _given(end),
      _power(power),
      _jumps(std::max(1, jumps)) {}

float JumpTrack::Arc(float t, int jumps) {
    // Written as a negation so that NaN also gives zero height.
    if (!(t > 0.0f) || t >= 1.0f) {
        return 0.0f;
    }
    const float phase = t * static_cast<float>(jumps);
    // With 2 jumps, t = 0.25 gives phase 0.5 and full height, while t = 0.5 gives phase 1, within
    // 0 and the ground between the hops.
    const float within = phase - std::floor(phase);
    // A parabola through 0 at take-off and landing, 1 at the top.
    return 4.0f * within * (1.0f - within);
}

void JumpTrack::Capture(bool relative) {
    _start = Read();
    _captured = true;
    Resolve(relative);
}

void JumpTrack::SetEnd(const TweenValue& end, bool relative) {
    ENGINE_ASSERT(std::holds_alternative<glm::vec3>(end),
                  "a jump lands on a point: give ChangeEndValue a glm::vec3");
    _given = std::get<glm::vec3>(end);
    if (_captured) {
        Resolve(relative);
    }
}

void JumpTrack::Apply(float progress, int increments) {
    const glm::vec3 from = tween_math::Increment(_start, _end, increments);
    const glm::vec3 to =
        increments > 0 ? tween_math::Increment(_start, _end, increments + 1) : _end;
    glm::vec3 position = tween_math::Mix(from, to, progress);
    // The progress arrives already eased, and a curve that leaves 0..1 gets no hop there, because
    // Arc() is 0 outside that range.
    position.y += _power * Arc(progress, _jumps);
    Write(position);
}

float JumpTrack::Distance() const {
    return glm::length(_end - _start);
}

void JumpTrack::Resolve(bool relative) {
    _end = relative ? _start + _given : _given;
}

glm::vec3 JumpTrack::Read() const {
    return _local ? _transform->GetLocalPosition() : _transform->GetPosition();
}

void JumpTrack::Write(glm::vec3 position) {
    if (_local) {
        _transform->SetLocalPosition(position);
    } else {
        _transform->SetPosition(position);
    }
}

}  // namespace engine
