#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "view/scene/DrawItem.h"

namespace frontend {

// Everything one frame draws, collected from the scene and put in drawing order.
struct DrawList {
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    std::vector<OutlineItem> outlines;
    std::vector<ShadowBlob> shadows;

    void Clear();
    // Files the item under opaque or transparent by its alpha; a fully clear item (alpha 0
    // or less) or one with no size is dropped.
    void Add(const DrawItem& item);
    // Opaque items grouped by mesh (so each mesh is one instanced draw), nearest first
    // within a mesh, planes highest first; transparent ones from the farthest to the nearest
    // along the view (eye: world position, forward: unit view direction). Ties keep the
    // order they came in.
    void Sort(glm::vec3 eye, glm::vec3 forward);
};

// Alpha at or above this is drawn opaque.
inline constexpr float kOpaqueAlpha = 0.995f;

}  // namespace frontend
