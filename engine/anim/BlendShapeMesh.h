#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Cloneable.h"

namespace engine {

// A mesh with a fixed set of blend shapes (a face's brows, mouth, eyes) whose weights game
// code sets by index and the front end reads to draw. Weights are kept in 0..100.
class BlendShapeMesh final : public Cloneable<BlendShapeMesh> {
public:
    static constexpr float kMinWeight = 0.0f;
    static constexpr float kMaxWeight = 100.0f;

    // How many blend shapes the mesh has, >= 0.
    int shapeCount = 0;
    // Optional names by index, for the front end and for finding a shape; may be shorter
    // than shapeCount.
    std::vector<std::string> shapeNames;

    BlendShapeMesh() = default;
    explicit BlendShapeMesh(int count) : shapeCount(count) {}

    int BlendShapeCount() const { return shapeCount; }
    // The weight of shape index (0 <= index < BlendShapeCount()), 0..100; 0 until set.
    float GetBlendShapeWeight(int index) const;
    // Sets the weight, clamped to 0..100. An index out of range is a programmer error.
    void SetBlendShapeWeight(int index, float weight);
    // The index of the shape with the name, or -1.
    int GetBlendShapeIndex(std::string_view name) const;
    // The shape's name, or empty when it has none.
    const std::string& GetBlendShapeName(int index) const;

private:
    void CheckIndex(int index, const char* operation) const;

    // Sized on the first write; unwritten shapes read 0. Copied with the component, as a
    // copied mesh keeps its pose.
    std::vector<float> _weights;
};

}  // namespace engine
