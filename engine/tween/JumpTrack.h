#pragma once

#include <glm/vec3.hpp>

#include "engine/tween/TweenTrack.h"

namespace engine {

class Transform;

// Carries a transform along the straight line to its end while hopping: the height rises
// and falls `jumps` times in arcs `power` units above the line, and the jump lands exactly
// on the end. In world space, or in the parent's space for a local jump.
class JumpTrack final : public TweenTrack {
public:
    JumpTrack(Transform& transform, bool local, glm::vec3 end, float power, int jumps);

    // The height above the line, as a share of the jump power, at progress t in 0..1.
    static float Arc(float t, int jumps);

    void Capture(bool relative) override;
    // Takes a new landing point (a glm::vec3).
    void SetEnd(const TweenValue& end, bool relative) override;
    void Apply(float progress, int increments) override;
    float Distance() const override;

private:
    void Resolve(bool relative);
    glm::vec3 Read() const;
    void Write(glm::vec3 position);

    Transform* _transform;
    bool _local;
    glm::vec3 _given;
    float _power;
    int _jumps;
    glm::vec3 _start{0.0f};
    glm::vec3 _end{0.0f};
    bool _captured = false;
};

}  // namespace engine
