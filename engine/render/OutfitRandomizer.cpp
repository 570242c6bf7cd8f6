/*
 * Colours an outfit from two palettes: Prepare takes their first entries, Randomize draws entries
 * with the scene's random generator, and an empty palette gives white in both.
 */
#include "engine/render/OutfitRandomizer.h"

#include "engine/object/Scene.h"

namespace engine {

namespace {

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

glm::vec4 First(const std::vector<glm::vec4>& palette, glm::vec4 fallback) {
    return palette.empty() ? fallback : palette.front();
}

glm::vec4 Pick(Random& random, const std::vector<glm::vec4>& palette, glm::vec4 fallback) {
    if (palette.empty()) {
        return fallback;
    }
    return palette[static_cast<std::size_t>(random.Range(0, static_cast<int>(palette.size())))];
}

}  // namespace

void OutfitRandomizer::Prepare() {
    _outfit->bodyColor = First(bodyPalette, kWhite);
    _outfit->clothesColor = First(clothesPalette, kWhite);
    _outfit->prepared = true;
}

void OutfitRandomizer::Randomize() {
    if (!_outfit->prepared) {
        Prepare();
    }
    Random& random = GetScene().GetRandom();
    // Body is drawn before clothes; swapping the two would change the colours that a given random
    // state yields.
    _outfit->bodyColor = Pick(random, bodyPalette, kWhite);
    _outfit->clothesColor = Pick(random, clothesPalette, kWhite);
}

}  // namespace engine
