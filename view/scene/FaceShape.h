#pragma once

#include <array>
#include <span>

namespace frontend {

// What each blend shape of a person's face mesh moves. The face meshes in the clinic have
// 14 shapes; the expressions (FaceController) use 0 to 11 and leave the rest at 0.
// Left and right are the person's own.
enum class FaceBlendShape : int {
    SquintLeft = 0,   // the lids close, down to a smiling arc when the mouth smiles too
    EyeWideLeft = 1,  // the eye opens wide
    SquintRight = 2,
    EyeWideRight = 3,
    BrowUpLeft = 4,  // the brow rises
    BrowUpRight = 5,
    BrowDownLeft = 6,  // the brow's inner end drops (a frown)
    BrowDownRight = 7,
    Smile = 8,  // the mouth's corners rise
    Frown = 9,  // the corners drop and the brows' inner ends rise (worry)
    MouthOpen = 10,
    MouthWide = 11,  // the mouth stretches
    BlushLeft = 12,
    BlushRight = 13,
};

inline constexpr int kFaceBlendShapeCount = 14;

// The face drawn on a head, each value a plain share (0..1) or degrees.
struct FaceShape {
    // Per eye, index 0 left and 1 right.
    std::array<float, 2> eyeOpen{1.0f, 1.0f};    // lid opening, 0.3..1.25 (wide > 1)
    std::array<bool, 2> eyeArc{false, false};    // drawn as a closed, smiling arc
    std::array<float, 2> browRaise{0.0f, 0.0f};  // 0..1 of the brow's travel up
    // Degrees the brow's inner end is raised (negative: lowered), -30..30.
    std::array<float, 2> browTilt{0.0f, 0.0f};
    float mouthCurve = 0.0f;                 // -1 (corners down) .. 1 (corners up)
    float mouthWidth = 0.6f;                 // 0.6..1 of the widest mouth
    float mouthOpen = 0.0f;                  // 0..1
    std::array<float, 2> blush{0.0f, 0.0f};  // 0..1
};

// The face for the weights by blend shape index (each 0..100; out-of-range values are
// clamped, missing indices read as 0).
FaceShape FaceShapeFor(std::span<const float> weights);

}  // namespace frontend
