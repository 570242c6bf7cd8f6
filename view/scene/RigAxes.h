#pragma once

#include <glm/vec3.hpp>

namespace frontend {

// The unit axes the rigs turn their parts about, in a part's local frame.
inline const glm::vec3 kAxisX{1.0f, 0.0f, 0.0f};
inline const glm::vec3 kAxisY{0.0f, 1.0f, 0.0f};
inline const glm::vec3 kAxisZ{0.0f, 0.0f, 1.0f};

}  // namespace frontend
