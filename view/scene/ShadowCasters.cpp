#include "view/scene/ShadowCasters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>

namespace frontend {

namespace {

// Opacity at floor level of a shape's blob and of a character's blob.
constexpr float kSingleOpacity = 0.34f;
constexpr float kGroupOpacity = 0.42f;
// A blob covered this much by a bigger one is left out.
constexpr float kCoveredShare = 0.7f;
// Footprints smaller than this on either side (metres) cast nothing worth drawing.
constexpr float kMinSide = 0.04f;
// A shape thinner than this (metres, vertically) lies on the floor and casts nothing.
constexpr float kMinHeight = 0.02f;
// An axis this close to world up counts as upright.
constexpr float kUpright = 0.985f;

float Fade(float bottom) {
    return std::clamp(1.0f - std::max(bottom, 0.0f) / ShadowCasters::kFadeHeight, 0.0f, 1.0f);
}

bool IsRound(MeshKind mesh) {
    return mesh != MeshKind::Box && mesh != MeshKind::Plane;
}

}  // namespace

void ShadowCasters::Clear() {
    _single.clear();
    _groups.clear();
}

int ShadowCasters::NewGroup() {
    _groups.emplace_back();
    return static_cast<int>(_groups.size()) - 1;
}

void ShadowCasters::Add(MeshKind mesh, const glm::mat4& model, glm::vec3 size, int group) {
    if (mesh == MeshKind::Plane) {
        return;
    }
    Footprint bounds;
    float top = -1e9f;
    bounds.bottom = 1e9f;
    bounds.min = glm::vec2(1e9f);
    bounds.max = glm::vec2(-1e9f);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local{(corner & 1 ? 0.5f : -0.5f) * size.x,
                              (corner & 2 ? 0.5f : -0.5f) * size.y,
                              (corner & 4 ? 0.5f : -0.5f) * size.z};
        const glm::vec3 world = glm::vec3(model * glm::vec4(local, 1.0f));
        bounds.min = glm::min(bounds.min, glm::vec2(world.x, world.z));
        bounds.max = glm::max(bounds.max, glm::vec2(world.x, world.z));
        bounds.bottom = std::min(bounds.bottom, world.y);
        top = std::max(top, world.y);
    }
    bounds.empty = false;
    if (top - bounds.bottom < kMinHeight || Fade(bounds.bottom) <= 0.0f) {
        return;
    }
    if (group >= 0 && group < static_cast<int>(_groups.size())) {
        Grow(_groups[static_cast<std::size_t>(group)], bounds);
        return;
    }
    const glm::vec2 extent = bounds.max - bounds.min;
    if (extent.x < kMinSide || extent.y < kMinSide) {
        return;
    }
    Caster caster;
    caster.bounds = bounds;
    ShadowBlob& blob = caster.blob;
    const glm::vec3 up = glm::normalize(glm::vec3(model[1]));
    if (std::abs(up.y) >= kUpright) {
        // Standing upright: the blob follows the shape's own footprint and turn.
        const glm::vec2 axisX{model[0].x, model[0].z};
        const glm::vec2 axisZ{model[2].x, model[2].z};
        blob.halfSize = {glm::length(axisX) * size.x * 0.5f, glm::length(axisZ) * size.z * 0.5f};
        blob.yaw = std::atan2(axisX.y, axisX.x);
        blob.centre = {model[3].x, model[3].z};
    } else {
        blob.halfSize = extent * 0.5f;
        blob.centre = (bounds.min + bounds.max) * 0.5f;
    }
    const float smaller = std::min(blob.halfSize.x, blob.halfSize.y);
    blob.cornerRadius = IsRound(mesh) ? smaller : std::min(0.08f, smaller);
    const float height = std::max(bounds.bottom, 0.0f);
    blob.softness = std::clamp(0.1f + 0.35f * smaller, 0.1f, 0.35f) + 0.25f * height;
    blob.opacity = kSingleOpacity * Fade(bounds.bottom);
    _single.push_back(caster);
}

void ShadowCasters::Build(std::vector<ShadowBlob>& blobs) const {
    for (const Footprint& group : _groups) {
        if (group.empty) {
            continue;
        }
        ShadowBlob blob;
        const glm::vec2 half = (group.max - group.min) * 0.5f;
        const float radius = std::max(0.12f, 0.8f * std::max(half.x, half.y));
        blob.centre = (group.min + group.max) * 0.5f;
        blob.halfSize = glm::vec2(radius);
        blob.cornerRadius = radius;
        blob.softness = 0.45f * radius + 0.2f * std::max(group.bottom, 0.0f);
        blob.opacity = kGroupOpacity * Fade(group.bottom);
        blobs.push_back(blob);
    }
    // Biggest first, so a small blob is tested against every bigger one kept before it.
    std::vector<const Caster*> order;
    order.reserve(_single.size());
    for (const Caster& caster : _single) {
        order.push_back(&caster);
    }
    const auto area = [](const Footprint& f) { return (f.max.x - f.min.x) * (f.max.y - f.min.y); };
    std::stable_sort(order.begin(), order.end(), [&](const Caster* a, const Caster* b) {
        return area(a->bounds) > area(b->bounds);
    });
    std::vector<const Caster*> kept;
    for (const Caster* caster : order) {
        const bool covered = std::any_of(kept.begin(), kept.end(), [&](const Caster* big) {
            return Inside(caster->bounds, big->bounds) >= kCoveredShare;
        });
        if (!covered) {
            kept.push_back(caster);
            blobs.push_back(caster->blob);
        }
    }
}

void ShadowCasters::Build(std::vector<ShadowBlob>& blobs, const ViewFrustum& view,
                          float floorHeight) const {
    const std::size_t first = blobs.size();
    Build(blobs);
    // Culled after the covered ones were left out, so a blob in view that a bigger one out
    // of view covered is not lost: it stays covered, as it was before.
    const auto outOfView = [&](const ShadowBlob& blob) {
        const float reach = glm::length(blob.halfSize) + blob.softness;
        return !view.Touches({blob.centre.x, floorHeight, blob.centre.y}, reach);
    };
    blobs.erase(
        std::remove_if(blobs.begin() + static_cast<std::ptrdiff_t>(first), blobs.end(), outOfView),
        blobs.end());
}

void ShadowCasters::Grow(Footprint& footprint, const Footprint& other) {
    if (footprint.empty) {
        footprint = other;
        return;
    }
    footprint.min = glm::min(footprint.min, other.min);
    footprint.max = glm::max(footprint.max, other.max);
    footprint.bottom = std::min(footprint.bottom, other.bottom);
}

float ShadowCasters::Inside(const Footprint& a, const Footprint& b) {
    const glm::vec2 low = glm::max(a.min, b.min);
    const glm::vec2 high = glm::min(a.max, b.max);
    const glm::vec2 overlap = glm::max(high - low, glm::vec2(0.0f));
    const glm::vec2 extent = a.max - a.min;
    const float own = extent.x * extent.y;
    return own > 0.0f ? overlap.x * overlap.y / own : 0.0f;
}

}  // namespace frontend
