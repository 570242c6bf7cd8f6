#include "view/scene/EffectIcon.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace frontend {

namespace {

constexpr float kBobHeight = 0.07f;
constexpr float kBobRate = 2.2f;  // radians per second
constexpr float kPulse = 0.04f;
constexpr glm::vec4 kBadgeColour{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kTurn = 6.28318530718f;
// The golden angle: successive serials land as far from each other as they can.
constexpr double kGoldenAngle = 2.39996322972865332;

}  // namespace

glm::mat4 IconFrame(glm::vec3 anchor, const glm::quat& cameraRotation, double seconds,
                    float phase) {
    const float t = static_cast<float>(std::fmod(seconds, 1000.0)) * kBobRate + phase;
    const glm::vec3 position = anchor + glm::vec3(0.0f, kBobHeight * std::sin(t), 0.0f);
    const float scale = 1.0f + kPulse * std::sin(2.0f * t + 0.7f);
    return glm::scale(glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(cameraRotation),
                      glm::vec3(scale));
}

float EffectIconPhase(std::uint64_t serial) {
    // Serials are whole numbers far below 2^53, so the product is exact enough in double.
    const double turns = static_cast<double>(serial % 100000u) * kGoldenAngle;
    return std::clamp(static_cast<float>(std::fmod(turns, static_cast<double>(kTurn))), 0.0f,
                      kTurn);
}

void AddIconBadge(const glm::mat4& frame, glm::vec3 localMin, glm::vec3 localMax, glm::vec4 accent,
                  std::vector<DrawItem>& items) {
    const glm::vec3 centre = (localMin + localMax) * 0.5f;
    const glm::vec3 extent = localMax - localMin;
    const float diameter = std::max(extent.x, extent.y) * 1.3f + 0.16f;
    // A cylinder's axis is its local Y: turned onto the view axis it becomes a disc.
    const glm::mat4 disc =
        glm::rotate(glm::translate(frame, {centre.x, centre.y, localMax.z + 0.04f}),
                    glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    items.push_back({MeshKind::Cylinder, disc, {diameter, 0.02f, diameter}, kBadgeColour});
    // The disc's local +Y runs along the view, away from the camera: the rim sits behind.
    const glm::mat4 rim = glm::translate(disc, {0.0f, 0.02f, 0.0f});
    items.push_back({MeshKind::Cylinder,
                     rim,
                     {diameter + 0.07f, 0.02f, diameter + 0.07f},
                     glm::vec4(glm::vec3(accent), 1.0f)});
}

void AddZGlyph(const DrawItem& box, std::vector<DrawItem>& items) {
    const float w = box.size.x;
    const float h = box.size.y;
    const float stroke = std::max(0.2f * std::min(w, h), 0.012f);
    const float depth = std::max(box.size.z, 0.01f);
    const auto bar = [&](glm::vec3 offset) {
        items.push_back(
            {MeshKind::Box, glm::translate(box.model, offset), {w, stroke, depth}, box.colour});
    };
    bar({0.0f, 0.5f * (h - stroke), 0.0f});
    bar({0.0f, -0.5f * (h - stroke), 0.0f});
    // The diagonal joins the top bar's right end to the bottom bar's left end.
    const float run = w - stroke;
    const float rise = h - 2.0f * stroke;
    const float length = std::sqrt(run * run + rise * rise) + stroke * 0.5f;
    const glm::mat4 diagonal =
        glm::rotate(box.model, std::atan2(rise, run), glm::vec3(0.0f, 0.0f, 1.0f));
    items.push_back({MeshKind::Box, diagonal, {length, stroke, depth}, box.colour});
}

}  // namespace frontend
