#include "engine/camera/CameraState.h"

#include <algorithm>
#include <glm/common.hpp>

namespace engine {

CameraState CameraState::Lerp(const CameraState& from, const CameraState& to, float t) {
    const float k = std::clamp(t, 0.0f, 1.0f);
    CameraState state;
    state.position = glm::mix(from.position, to.position, k);
    // glm::slerp flips one end when the two are more than half a turn apart, so the camera
    // never swings the long way round.
    state.rotation = glm::normalize(glm::slerp(from.rotation, to.rotation, k));
    state.fieldOfView = glm::mix(from.fieldOfView, to.fieldOfView, k);
    return state;
}

}  // namespace engine
