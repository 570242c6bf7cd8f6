#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/tween/TweenTrack.h"

namespace engine {

class Transform;

// Turns a transform's world rotation until its forward axis faces a point. The turn's end
// is worked out when the tween starts (or is re-targeted), from where the object stands
// then; moving the object during the turn does not re-aim it.
class LookAtTrack final : public TweenTrack {
public:
    LookAtTrack(Transform& transform, glm::vec3 point, LookAxis axis, glm::vec3 up);

    void Capture(bool relative) override;
    // Takes a new point to face (a glm::vec3).
    void SetEnd(const TweenValue& end, bool relative) override;
    void Apply(float progress, int increments) override;
    float Distance() const override;  // degrees

private:
    void Resolve(bool relative);

    Transform* _transform;
    glm::vec3 _point;
    LookAxis _axis;
    glm::vec3 _up;
    glm::quat _start{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat _end{1.0f, 0.0f, 0.0f, 0.0f};
    bool _captured = false;
};

}  // namespace engine
