#pragma once

#include <glm/vec4.hpp>
#include <vector>

#include "engine/object/Cloneable.h"

namespace engine {

// Dresses a character model: picks a body colour and a clothes colour from the model's
// palettes, which the renderer then tints the body and clothes meshes with. Nothing is
// picked until asked: Prepare puts the model in its base look (the first entry of each
// palette), Randomize then draws one entry of each palette with the scene's random source,
// body first. A palette left empty keeps its colour at white.
class OutfitRandomizer final : public Cloneable<OutfitRandomizer> {
public:
    // Back to the base look; marks the model ready to be randomised.
    void Prepare();
    // Draws a body colour, then a clothes colour, uniformly from their palettes. Prepares
    // first if Prepare has not run.
    void Randomize();

    bool IsPrepared() const { return _outfit->prepared; }
    // The colours the renderer tints with, RGBA 0..1; white until prepared.
    glm::vec4 BodyColor() const { return _outfit->bodyColor; }
    glm::vec4 ClothesColor() const { return _outfit->clothesColor; }

    // Skin tones to pick from, RGBA 0..1 each; the first is the base look.
    std::vector<glm::vec4> bodyPalette;
    // Clothes colours to pick from, RGBA 0..1 each; the first is the base look.
    std::vector<glm::vec4> clothesPalette;

private:
    struct Outfit {
        bool prepared = false;
        glm::vec4 bodyColor{1.0f, 1.0f, 1.0f, 1.0f};
        glm::vec4 clothesColor{1.0f, 1.0f, 1.0f, 1.0f};
    };

    // What this model is wearing is its own: a copy starts undressed.
    NotCloned<Outfit> _outfit;
};

}  // namespace engine
