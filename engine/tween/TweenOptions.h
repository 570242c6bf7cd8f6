#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <variant>

namespace engine {

// How a tween with several loops plays each loop after the first.
enum class LoopType : std::uint8_t {
    Restart,      // every loop from the start value to the end value again
    Yoyo,         // forth, back, forth...: an even loop count ends on the start value
    Incremental,  // each loop goes on from where the last ended by the same change
};

// Which clock drives a tween: the frame (Time::deltaTime, after the behaviours' Update)
// or the fixed physics step (Time::fixedDeltaTime, after the behaviours' FixedUpdate).
enum class TweenUpdate : std::uint8_t {
    Frame,
    PhysicsStep,
};

// Which way a look-at tween may turn.
enum class LookAxis : std::uint8_t {
    Free,      // face the point in full, pitching up or down as needed
    Vertical,  // turn about the world vertical only; the point's height is ignored
};

// A loop count that never ends.
inline constexpr int kEndlessLoops = -1;

// An end value handed to a running tween. Each kind of tween takes the types that make
// sense for it (a move a vec3, a rotation a quat or Euler degrees as a vec3, a uniform
// scale a float, a colour a vec4) and asserts on the others.
using TweenValue = std::variant<float, glm::vec3, glm::vec4, glm::quat>;

}  // namespace engine
