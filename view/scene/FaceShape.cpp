#include "view/scene/FaceShape.h"

#include <algorithm>

namespace frontend {

namespace {

// The weight of a shape as a share 0..1.
float Share(std::span<const float> weights, FaceBlendShape shape) {
    const auto index = static_cast<std::size_t>(shape);
    if (index >= weights.size()) {
        return 0.0f;
    }
    return std::clamp(weights[index] / 100.0f, 0.0f, 1.0f);
}

// Lids close to this opening at full squint; the eye never vanishes, it turns into an arc.
constexpr float kSquintOpen = 0.45f;
// Squint (both eyes on average) and smile at or above these read as laughing eyes.
constexpr float kArcSquint = 0.6f;
constexpr float kArcSmile = 0.6f;
constexpr float kMaxTilt = 30.0f;

}  // namespace

FaceShape FaceShapeFor(std::span<const float> weights) {
    FaceShape face;
    const float smile = Share(weights, FaceBlendShape::Smile);
    const float frown = Share(weights, FaceBlendShape::Frown);
    const FaceBlendShape squints[2] = {FaceBlendShape::SquintLeft, FaceBlendShape::SquintRight};
    const FaceBlendShape wides[2] = {FaceBlendShape::EyeWideLeft, FaceBlendShape::EyeWideRight};
    const FaceBlendShape ups[2] = {FaceBlendShape::BrowUpLeft, FaceBlendShape::BrowUpRight};
    const FaceBlendShape downs[2] = {FaceBlendShape::BrowDownLeft, FaceBlendShape::BrowDownRight};
    const FaceBlendShape blushes[2] = {FaceBlendShape::BlushLeft, FaceBlendShape::BlushRight};
    // Laughing eyes close together: a face with one arc and one open eye reads as a wink.
    const float meanSquint = 0.5f * (Share(weights, squints[0]) + Share(weights, squints[1]));
    const bool laughing = meanSquint >= kArcSquint && smile >= kArcSmile;
    for (std::size_t side = 0; side < 2; ++side) {
        const float squint = Share(weights, squints[side]);
        const float wide = Share(weights, wides[side]);
        face.eyeOpen[side] =
            std::clamp(1.0f - (1.0f - kSquintOpen) * squint + 0.25f * wide, kSquintOpen, 1.25f);
        face.eyeArc[side] = laughing;
        face.browRaise[side] = Share(weights, ups[side]);
        face.browTilt[side] =
            std::clamp(kMaxTilt * (frown - Share(weights, downs[side])), -kMaxTilt, kMaxTilt);
        face.blush[side] = Share(weights, blushes[side]);
    }
    face.mouthCurve = std::clamp(smile - frown, -1.0f, 1.0f);
    face.mouthWidth = 0.6f + 0.4f * Share(weights, FaceBlendShape::MouthWide);
    // A broad smile parts the lips a little on its own: the grin of a delighted face.
    const float grin = std::max(smile - 0.7f, 0.0f) / 0.3f * 0.45f;
    face.mouthOpen = std::clamp(Share(weights, FaceBlendShape::MouthOpen) + grin, 0.0f, 1.0f);
    return face;
}

}  // namespace frontend
