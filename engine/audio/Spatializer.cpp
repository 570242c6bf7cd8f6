/*
 * Scales a sound's gain by its ground-plane distance from the listener and sets its pan from the
 * sideways offset. Place reads the pose last stored by SetListener, so that call comes first.
 */
#include "engine/audio/Spatializer.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace engine {

void Spatializer::SetListener(glm::vec3 position, glm::vec3 right) {
    _position = position;
    right.y = 0.0f;
    // A near-vertical direction flattens to almost nothing and cannot be normalised; the previous
    // one stays.
    if (glm::length(right) > 1e-4f) {
        _right = glm::normalize(right);
    }
}

VoiceParams Spatializer::Place(VoiceParams params, glm::vec3 where) const {
    glm::vec3 offset = where - _position;
    offset.y = 0.0f;
    const float distance = glm::length(offset);
    const float span = std::max(_settings.farDistance - _settings.nearDistance, 1e-3f);
    const float along = std::clamp((distance - _settings.nearDistance) / span, 0.0f, 1.0f);
    // With the default settings, 13 m gives along = 0.5 and a factor of 0.625.
    params.gain *= 1.0f + along * (_settings.farGain - 1.0f);
    const float side = glm::dot(offset, _right) / std::max(_settings.panDistance, 1e-3f);
    params.pan = std::clamp(side, -1.0f, 1.0f) * _settings.maxPan;
    return params;
}

}  // namespace engine
