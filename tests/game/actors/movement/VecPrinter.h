#pragma once

#include <glm/vec3.hpp>
#include <ostream>

// Lets failing expectations show points as (x, y, z) instead of raw bytes.
namespace glm {
inline void PrintTo(const vec3& v, std::ostream* out) {
    *out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace glm
