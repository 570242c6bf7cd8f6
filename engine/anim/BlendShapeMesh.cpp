/*
 * Stores blend shape weights in a vector that gets its size on the first write. The methods that
 * take an index run CheckIndex before touching storage, while the name lookup scans shapeNames.
 * Either vector may be shorter than shapeCount, so a read past its end gives 0 or an empty name.
 */
#include "engine/anim/BlendShapeMesh.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"

namespace engine {

namespace {

// GetBlendShapeName returns a reference, so the empty name must outlive the call.
const std::string kNoName;

}  // namespace

float BlendShapeMesh::GetBlendShapeWeight(int index) const {
    CheckIndex(index, "GetBlendShapeWeight");
    const auto slot = static_cast<std::size_t>(index);
    return slot < _weights.size() ? _weights[slot] : 0.0f;
}

void BlendShapeMesh::SetBlendShapeWeight(int index, float weight) {
    CheckIndex(index, "SetBlendShapeWeight");
    // std::clamp would let NaN through, because its comparisons with NaN are all false.
    ENGINE_ASSERT(!std::isnan(weight), "SetBlendShapeWeight was given NaN as a weight");
    const auto slot = static_cast<std::size_t>(index);
    if (_weights.size() < static_cast<std::size_t>(shapeCount)) {
        _weights.resize(static_cast<std::size_t>(shapeCount), 0.0f);
    }
    _weights[slot] = std::clamp(weight, kMinWeight, kMaxWeight);
}

int BlendShapeMesh::GetBlendShapeIndex(std::string_view name) const {
    // Names past shapeCount are skipped, so an index found here passes CheckIndex. Among
    // duplicates the lowest index wins.
    const std::size_t named = std::min(shapeNames.size(), static_cast<std::size_t>(shapeCount));
    for (std::size_t i = 0; i < named; ++i) {
        if (shapeNames[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const std::string& BlendShapeMesh::GetBlendShapeName(int index) const {
    CheckIndex(index, "GetBlendShapeName");
    const auto slot = static_cast<std::size_t>(index);
    return slot < shapeNames.size() ? shapeNames[slot] : kNoName;
}

void BlendShapeMesh::CheckIndex(int index, const char* operation) const {
    const bool inRange = index >= 0 && index < shapeCount;
    if (!inRange) {
        const std::string message =
            fmt::format("{}: blend shape index {} is out of range; this mesh has {} shapes",
                        operation, index, shapeCount);
        ENGINE_ASSERT(inRange, message.c_str());
    }
}

}  // namespace engine
