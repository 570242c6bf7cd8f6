#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/tween/TweenTrack.h"

namespace engine {

class Transform;

// A shake that kicks a transform's local position, scale or rotation away by the punch,
// swings back and forth `vibrato` times with a dying amplitude and settles exactly where it
// started. Elasticity (0..1) is how far each swing back goes past the start, as a share of
// the swing out: 0 never crosses the start, 1 swings as far back as out.
class PunchTrack final : public TweenTrack {
public:
    enum class Channel : std::uint8_t { Position, Scale, Rotation };

    PunchTrack(Transform& transform, Channel channel, glm::vec3 punch, int vibrato,
               float elasticity);

    // The offset from the start, as a share of the punch, at progress t in 0..1.
    static float Wave(float t, int vibrato, float elasticity);

    void Capture(bool relative) override;
    // Takes a new punch (a glm::vec3: units, scale units or Euler degrees).
    void SetEnd(const TweenValue& end, bool relative) override;
    void Apply(float progress, int increments) override;
    float Distance() const override;

private:
    Transform* _transform;
    Channel _channel;
    glm::vec3 _punch;
    int _vibrato;
    float _elasticity;
    glm::vec3 _startVector{0.0f};
    glm::quat _startRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
