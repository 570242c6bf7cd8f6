/*
 * Holds the shared helpers that need no template: tolerance comparisons, a random point in a box
 * and an animation call that accepts a null player.
 */
#include "game/base/utils/Extansions.h"

#include <cmath>

#include "engine/anim/ClipPlayer.h"

namespace Korvan {

bool Extansions::IsEqFloat(float a, float b, float eps) {
    // A NaN operand gives false, and so do two equal infinities, since their difference is NaN.
    return std::abs(a - b) <= eps;
}

bool Extansions::IsEqZero(float a, float eps) {
    return std::abs(a) <= eps;
}

glm::vec3 Extansions::GetRandomPositionInside(engine::Random& random, glm::vec3 centre,
                                              glm::vec3 size) {
    // One statement per axis: the order of draws inside a single expression is unspecified.
    const glm::vec3 half = size * 0.5f;
    // With centre.x 2 and size.x 4, half.x is 2 and the draw runs from 0 to 4.
    const float x = random.Range(centre.x - half.x, centre.x + half.x);
    const float y = random.Range(centre.y - half.y, centre.y + half.y);
    const float z = random.Range(centre.z - half.z, centre.z + half.z);
    return {x, y, z};
}

void Extansions::SafeAnimationPlay(engine::ClipPlayer* clips, std::string_view name) {
    if (clips != nullptr) {
        clips->Play(name);
    }
}

}  // namespace Korvan
