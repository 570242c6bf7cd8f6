#pragma once

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Assert.h"
#include "engine/tween/TweenOptions.h"

// The arithmetic a tween needs on each kind of value, overloaded so that one track
// template serves numbers, vectors, colours and rotations alike.
namespace engine::tween_math {

// Euler degrees in the same order as Transform's Euler angles: z, then x, then y.
inline glm::quat EulerToQuat(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0.0f, 1.0f, 0.0f)) *
           glm::angleAxis(r.x, glm::vec3(1.0f, 0.0f, 0.0f)) *
           glm::angleAxis(r.z, glm::vec3(0.0f, 0.0f, 1.0f));
}

// Degrees between two rotations, the short way round.
inline float AngleBetween(glm::quat a, glm::quat b) {
    const float cosHalf = std::min(1.0f, std::abs(glm::dot(a, b)));
    return glm::degrees(2.0f * std::acos(cosHalf));
}

// Written as (1 - t) a + t b so that t = 0 and t = 1 give a and b exactly.
inline float Mix(float a, float b, float t) {
    return (1.0f - t) * a + t * b;
}
inline glm::vec3 Mix(glm::vec3 a, glm::vec3 b, float t) {
    return (1.0f - t) * a + t * b;
}
inline glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t) {
    return (1.0f - t) * a + t * b;
}
inline glm::quat Mix(glm::quat a, glm::quat b, float t) {
    if (t == 0.0f) {
        return a;
    }
    if (t == 1.0f) {
        return b;
    }
    return glm::normalize(glm::slerp(a, b, t));
}

// The end of a relative tween: the start moved by the given change. A rotation is turned
// about the object's own axes.
inline float Offset(float start, float change) {
    return start + change;
}
inline glm::vec3 Offset(glm::vec3 start, glm::vec3 change) {
    return start + change;
}
inline glm::vec4 Offset(glm::vec4 start, glm::vec4 change) {
    return start + change;
}
inline glm::quat Offset(glm::quat start, glm::quat change) {
    return glm::normalize(start * change);
}

// Where loop n of an incremental tween begins: the change from start to end added n times.
inline float Increment(float start, float end, int n) {
    return start + (end - start) * static_cast<float>(n);
}
inline glm::vec3 Increment(glm::vec3 start, glm::vec3 end, int n) {
    return start + (end - start) * static_cast<float>(n);
}
inline glm::vec4 Increment(glm::vec4 start, glm::vec4 end, int n) {
    return start + (end - start) * static_cast<float>(n);
}
inline glm::quat Increment(glm::quat start, glm::quat end, int n) {
    glm::quat change = glm::normalize(end * glm::inverse(start));
    if (change.w < 0.0f) {
        change = -change;
    }
    const float angle = glm::angle(change);
    if (angle < 1e-6f) {
        return start;
    }
    // Through angle and axis rather than n products, so that an endless spin costs the
    // same in its thousandth loop as in its first.
    return glm::normalize(glm::angleAxis(angle * static_cast<float>(n), glm::axis(change)) * start);
}

// How far one loop goes, in the units a speed-based tween's speed is given in.
inline float Distance(float a, float b) {
    return std::abs(b - a);
}
inline float Distance(glm::vec3 a, glm::vec3 b) {
    return glm::length(b - a);
}
inline float Distance(glm::vec4 a, glm::vec4 b) {
    return glm::length(b - a);
}
inline float Distance(glm::quat a, glm::quat b) {
    return AngleBetween(a, b);
}

// Flips b to the same hemisphere as a, so that turning from a to b takes the short way.
inline glm::quat Nearest(glm::quat a, glm::quat b) {
    return glm::dot(a, b) < 0.0f ? -b : b;
}

// The end value a track of type T takes from a re-targeting call.
template <class T>
T FromValue(const TweenValue& value);

template <>
inline float FromValue<float>(const TweenValue& value) {
    ENGINE_ASSERT(std::holds_alternative<float>(value),
                  "this tween animates a number: give ChangeEndValue a float");
    return std::get<float>(value);
}

template <>
inline glm::vec3 FromValue<glm::vec3>(const TweenValue& value) {
    // A float is a uniform vector, which is what a uniform scale re-targeted means.
    if (const float* uniform = std::get_if<float>(&value)) {
        return glm::vec3(*uniform);
    }
    ENGINE_ASSERT(std::holds_alternative<glm::vec3>(value),
                  "this tween animates a vec3: give ChangeEndValue a glm::vec3");
    return std::get<glm::vec3>(value);
}

template <>
inline glm::vec4 FromValue<glm::vec4>(const TweenValue& value) {
    ENGINE_ASSERT(std::holds_alternative<glm::vec4>(value),
                  "this tween animates a colour: give ChangeEndValue a glm::vec4");
    return std::get<glm::vec4>(value);
}

template <>
inline glm::quat FromValue<glm::quat>(const TweenValue& value) {
    if (const glm::vec3* euler = std::get_if<glm::vec3>(&value)) {
        return EulerToQuat(*euler);
    }
    ENGINE_ASSERT(
        std::holds_alternative<glm::quat>(value),
        "this tween animates a rotation: give ChangeEndValue a glm::quat or Euler degrees");
    return std::get<glm::quat>(value);
}

}  // namespace engine::tween_math
