#include "game/actors/movement/StandingStillWatch.h"

#include "engine/math/GroundPlane.h"

namespace Game::People::Module {

bool StandingStillWatch::Update(glm::vec3 position, float deltaTime) {
    // On x and z only: sinking or snapping onto the floor is no way made.
    if (engine::GroundDistance(position, _spot) >= _reach) {
        _spot = position;
        _standing = 0.0f;
        return false;
    }
    _standing += deltaTime;
    return _standing >= _seconds;
}

}  // namespace Game::People::Module
