#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/object/Transform.h"

// Remembers what an object last turned to face the camera by: the view's axes and the
// object's own pose just after the turn. While neither has changed the same turn would
// give the same rotation to the bit, so it is skipped: most signs and bars stand still
// under a camera that only slides, and turning each of them every frame was a sizeable
// part of a frame.
class FacingMemo {
public:
    bool StillFaces(const engine::Transform& object, glm::vec3 viewForward,
                    glm::vec3 viewUp) const {
        return _known && viewForward == _viewForward && viewUp == _viewUp &&
               object.WorldPoseStamp() == _poseStamp;
    }

    void Remember(const engine::Transform& object, glm::vec3 viewForward, glm::vec3 viewUp) {
        _known = true;
        _viewForward = viewForward;
        _viewUp = viewUp;
        _poseStamp = object.WorldPoseStamp();
    }

private:
    bool _known = false;
    glm::vec3 _viewForward{0.0f};
    glm::vec3 _viewUp{0.0f};
    std::uint64_t _poseStamp = 0;
};
