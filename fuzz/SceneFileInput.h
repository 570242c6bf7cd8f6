#pragma once

#include <cstdint>
#include <span>

namespace fuzzing {

// Feeds bytes to the scene loader the way a level designer's file reaches it: once as the
// scene file beside the shipped template library, once as one more template file. Loading
// must end in a scene or in problems that name the file; never in a crash, a leak or
// undefined behaviour.
void LoadSceneFileInput(std::span<const std::uint8_t> input);

}  // namespace fuzzing
