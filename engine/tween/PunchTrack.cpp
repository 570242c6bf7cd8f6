/*
 * Adds a fading sine wave, scaled by the punch, to the local position, scale or rotation that
 * Capture() read. Each Apply() computes from that stored start rather than from the current value,
 * so offsets do not pile up from frame to frame.
 */
#include "engine/tween/PunchTrack.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/object/Transform.h"
#include "engine/tween/TweenMath.h"

namespace engine {

PunchTrack::PunchTrack(Transform& transform, Channel channel, glm::vec3 punch, int vibrato,
                       float elasticity)
    : _transform(&transform),
      _channel(channel),
      _punch(punch),
      // Bad numbers from a level file still give a punch rather than nothing.
      _vibrato(std::max(1, vibrato)),
      _elasticity(std::clamp(elasticity, 0.0f, 1.0f)) {}

float PunchTrack::Wave(float t, int vibrato, float elasticity) {
    if (!(t > 0.0f) || t >= 1.0f) {
        return 0.0f;
    }
    // With vibrato 2, t = 0.125 is the first peak: sine 1 times 0.875 gives 0.875. At t = 0.375
    // the sine is -1, which elasticity 0.5 and the fade of 0.625 turn into -0.3125.
    const float wave = std::sin(2.0f * std::numbers::pi_v<float> * static_cast<float>(vibrato) * t);
    const float swing = wave >= 0.0f ? wave : wave * elasticity;
    // The amplitude dies away linearly, so the last swings are small and the end is calm.
    return swing * (1.0f - t);
}

void PunchTrack::Capture(bool /*relative*/) {
    switch (_channel) {
        case Channel::Position:
            _startVector = _transform->GetLocalPosition();
            break;
        case Channel::Scale:
            _startVector = _transform->GetLocalScale();
            break;
        case Channel::Rotation:
            _startRotation = _transform->GetLocalRotation();
            break;
    }
}

// A punch is already an offset, so relative changes nothing here, and the next Apply() uses the
// new value without capturing again.
void PunchTrack::SetEnd(const TweenValue& end, bool /*relative*/) {
    ENGINE_ASSERT(std::holds_alternative<glm::vec3>(end),
                  "a punch is a glm::vec3: give ChangeEndValue a glm::vec3");
    _punch = std::get<glm::vec3>(end);
}

void PunchTrack::Apply(float progress, int /*increments*/) {
    // A share of 0 writes the stored start with no arithmetic, so both ends show exactly what was
    // captured.
    const float share = Wave(progress, _vibrato, _elasticity);
    switch (_channel) {
        case Channel::Position:
            _transform->SetLocalPosition(share == 0.0f ? _startVector
                                                       : _startVector + _punch * share);
            break;
        case Channel::Scale:
            _transform->SetLocalScale(share == 0.0f ? _startVector : _startVector + _punch * share);
            break;
        case Channel::Rotation:
            // Multiplying on the right turns about the axes of the start rotation, not those of
            // the parent.
            _transform->SetLocalRotation(
                share == 0.0f ? _startRotation
                              : _startRotation * tween_math::EulerToQuat(_punch * share));
            break;
    }
}

float PunchTrack::Distance() const {
    return glm::length(_punch);
}

}  // namespace engine
