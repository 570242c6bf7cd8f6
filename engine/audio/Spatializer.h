#pragma once

#include <glm/vec3.hpp>

#include "engine/audio/VoiceParams.h"

namespace engine {

// Turns where a sound happens into loudness and balance for the one listener (the player
// in a top-down view): full loudness up close, fading with distance on the ground plane to
// a floor so nothing in the clinic goes quite silent, and panned by how far it lies to the
// listener's right or left.
class Spatializer {
public:
    struct Settings {
        float nearDistance = 4.0f;  // metres of full loudness, >= 0
        float farDistance = 22.0f;  // metres where the fade ends, > nearDistance
        float farGain = 0.25f;      // loudness from farDistance on, 0..1
        float panDistance = 12.0f;  // metres to the side for the widest balance, > 0
        float maxPan = 0.6f;        // the widest balance, 0..1
    };

    Spatializer() = default;
    explicit Spatializer(Settings settings) : _settings(settings) {}

    // The listener's place and its right-hand direction (on the ground plane).
    void SetListener(glm::vec3 position, glm::vec3 right);
    glm::vec3 ListenerPosition() const { return _position; }

    // The params of a sound at `where`: its gain scaled by distance, its pan by side.
    VoiceParams Place(VoiceParams params, glm::vec3 where) const;

private:
    Settings _settings;
    glm::vec3 _position{0.0f};
    glm::vec3 _right{1.0f, 0.0f, 0.0f};
};

}  // namespace engine
