/*
 * Keeps one entry per key from frame to frame and derives a smoothed floor speed from how far its
 * position moved. BeginFrame advances the frame number that Touch stamps on entries and EndFrame
 * compares, so a frame runs BeginFrame, then its touches, then EndFrame.
 */
#include "view/scene/MotionCache.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace frontend {

namespace {

// Pose blend rate, 1 / seconds.
constexpr float kBlendRate = 12.0f;
// Ground speed smoothing rate, 1 / seconds.
constexpr float kSpeedRate = 8.0f;
// A jump farther than this in one frame is a teleport (re-parenting, a respawn), not speed.
constexpr float kTeleport = 1.5f;

}  // namespace

void MotionCache::BeginFrame(float deltaSeconds) {
    ++_frame;
    _delta = std::max(deltaSeconds, 0.0f);
}

MotionCache::Entry& MotionCache::Touch(const void* key, glm::vec3 worldPosition) {
    auto [it, inserted] = _entries.try_emplace(key);
    Entry& entry = it->second;
    if (inserted) {
        entry.lastPosition = worldPosition;
        entry.seenFrame = _frame;
        return entry;
    }
    if (entry.seenFrame == _frame) {
        return entry;
    }
    entry.seenFrame = _frame;
    entry.fresh = false;
    glm::vec3 moved = worldPosition - entry.lastPosition;
    moved.y = 0.0f;
    entry.lastPosition = worldPosition;
    if (_delta > 0.0f) {
        const float distance = glm::length(moved);
        // A teleport feeds the old speed back in, so the smoothing below leaves it unchanged.
        const float speed = distance > kTeleport ? entry.groundSpeed : distance / _delta;
        // The exponential makes two half-length frames ease as far as one whole one; at 0.1 s k is
        // about 0.55.
        const float k = 1.0f - std::exp(-kSpeedRate * _delta);
        entry.groundSpeed += (speed - entry.groundSpeed) * k;
    }
    return entry;
}

void MotionCache::EndFrame() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        it = it->second.seenFrame == _frame ? std::next(it) : _entries.erase(it);
    }
}

float MotionCache::BlendFactor() const {
    return 1.0f - std::exp(-kBlendRate * _delta);
}

}  // namespace frontend
