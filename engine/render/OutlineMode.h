#pragma once

#include <cstdint>

namespace engine {

// Where an outlined mesh gets its outline drawn, relative to what stands in front of it.
enum class OutlineMode : std::uint8_t {
    OutlineAll,            // around the whole mesh, hidden parts included
    OutlineVisible,        // around the parts the camera sees
    OutlineHidden,         // around the parts something else hides
    OutlineAndSilhouette,  // around the whole mesh, hidden parts also filled in the colour
    SilhouetteOnly,        // hidden parts filled in the colour, no outline
};

}  // namespace engine
