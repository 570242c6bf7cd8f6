#include "view/scene/FaceFeatures.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace frontend {

namespace {

constexpr glm::vec4 kEyeColour{0.13f, 0.1f, 0.14f, 1.0f};
constexpr glm::vec4 kGlintColour{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kMouthColour{0.42f, 0.15f, 0.16f, 1.0f};
constexpr glm::vec4 kInsideColour{0.62f, 0.2f, 0.26f, 1.0f};
constexpr glm::vec4 kBlushColour{1.0f, 0.56f, 0.6f, 1.0f};
// Features sit this far out on the head's radius, clear of the low-poly facets.
constexpr float kSurface = 1.01f;

// A point on the head's surface in the direction, with its facing turn.
glm::mat4 OnHead(glm::vec3 direction, float radius) {
    const glm::vec3 normal = glm::normalize(direction);
    return glm::translate(glm::mat4(1.0f), normal * radius * kSurface) * FacingTurn(normal);
}

glm::mat4 Within(const glm::mat4& frame, glm::vec3 offset, float rollDegrees = 0.0f) {
    return glm::rotate(glm::translate(frame, offset), glm::radians(rollDegrees),
                       glm::vec3(0.0f, 0.0f, 1.0f));
}

void Add(std::vector<FeaturePart>& parts, MeshKind mesh, const glm::mat4& local, glm::vec3 size,
         glm::vec4 colour) {
    parts.push_back(FeaturePart{mesh, local, size, colour});
}

}  // namespace

void AddFaceFeatures(const FaceShape& face, float r, glm::vec4 browColour,
                     std::vector<FeaturePart>& parts) {
    for (int side = 0; side < 2; ++side) {
        // The person's left is at -X: the model faces +Z with +X to its right.
        const float s = side == 0 ? -1.0f : 1.0f;
        const auto i = static_cast<std::size_t>(side);
        const glm::mat4 eye = OnHead({s * 0.36f, 0.12f, 0.92f}, r);
        if (face.eyeArc[i]) {
            // A laughing eye: an upturned arc of two strokes.
            Add(parts, MeshKind::Box, Within(eye, {-0.055f * r, -0.01f * r, 0.0f}, 32.0f),
                {0.15f * r, 0.045f * r, 0.06f * r}, kEyeColour);
            Add(parts, MeshKind::Box, Within(eye, {0.055f * r, -0.01f * r, 0.0f}, -32.0f),
                {0.15f * r, 0.045f * r, 0.06f * r}, kEyeColour);
        } else {
            const float open = face.eyeOpen[i];
            Add(parts, MeshKind::Bead, eye, {0.25f * r, 0.33f * r * open, 0.1f * r}, kEyeColour);
            if (open > 0.45f) {
                Add(parts, MeshKind::Bead, Within(eye, {0.045f * r, 0.06f * r * open, 0.04f * r}),
                    glm::vec3(0.075f * r), kGlintColour);
            }
        }
        // The brow: up with its raise, its inner end (toward the nose) turned up by the tilt.
        const glm::mat4 brow = OnHead({s * 0.37f, 0.42f + 0.12f * face.browRaise[i], 0.82f}, r);
        Add(parts, MeshKind::Box, Within(brow, glm::vec3(0.0f), -s * face.browTilt[i]),
            {0.25f * r, 0.065f * r, 0.05f * r}, browColour);
        if (face.blush[i] > 0.05f) {
            const float b = face.blush[i];
            Add(parts, MeshKind::Bead, OnHead({s * 0.6f, -0.14f, 0.78f}, r),
                {0.24f * r * b, 0.13f * r * b, 0.04f * r}, kBlushColour);
        }
    }
    // The mouth: a middle stroke and two corners that turn up for a smile, down for a frown,
    // built in the tangent frame of the mouth's centre.
    const glm::mat4 mouth = OnHead({0.0f, -0.4f, 0.92f}, r);
    const float width = 0.56f * r * face.mouthWidth;
    const float middle = width * 0.42f;
    const float corner = width * 0.34f;
    const float angle = 45.0f * face.mouthCurve;
    const float lift = 0.5f * corner * std::sin(glm::radians(std::abs(angle))) *
                       (face.mouthCurve >= 0.0f ? 1.0f : -1.0f);
    const float reach = 0.5f * middle + 0.5f * corner * std::cos(glm::radians(angle));
    const float thick = 0.065f * r;
    Add(parts, MeshKind::Box, mouth, {middle, thick, 0.05f * r}, kMouthColour);
    Add(parts, MeshKind::Box, Within(mouth, {reach, lift, 0.0f}, angle), {corner, thick, 0.05f * r},
        kMouthColour);
    Add(parts, MeshKind::Box, Within(mouth, {-reach, lift, 0.0f}, -angle),
        {corner, thick, 0.05f * r}, kMouthColour);
    if (face.mouthOpen > 0.05f) {
        const float height = 0.3f * r * face.mouthOpen;
        Add(parts, MeshKind::Bead, Within(mouth, {0.0f, -0.5f * height, -0.01f * r}),
            {width * 0.62f, height, 0.06f * r}, kInsideColour);
    }
}

}  // namespace frontend
