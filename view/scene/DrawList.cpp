#include "view/scene/DrawList.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace frontend {

void DrawList::Clear() {
    opaque.clear();
    transparent.clear();
    outlines.clear();
    shadows.clear();
}

void DrawList::Add(const DrawItem& item) {
    if (item.colour.a <= 0.0f) {
        return;
    }
    if (item.size.x <= 0.0f && item.size.y <= 0.0f && item.size.z <= 0.0f) {
        return;
    }
    (item.colour.a >= kOpaqueAlpha ? opaque : transparent).push_back(item);
}

void DrawList::Sort(glm::vec3 eye, glm::vec3 forward) {
    const auto depth = [&](const DrawItem& item) {
        return glm::dot(glm::vec3(item.model[3]) - eye, forward);
    };
    // Within a mesh, near first, so the depth test spares the pixels behind. Floors lie in
    // layers a few millimetres apart (rugs on floors on the plaza): the top layer goes first,
    // and the big ones underneath are mostly not shaded at all.
    std::stable_sort(opaque.begin(), opaque.end(), [&](const DrawItem& a, const DrawItem& b) {
        if (a.mesh != b.mesh) {
            return MeshIndex(a.mesh) < MeshIndex(b.mesh);
        }
        if (a.mesh == MeshKind::Plane && a.model[3].y != b.model[3].y) {
            return a.model[3].y > b.model[3].y;
        }
        return depth(a) < depth(b);
    });
    std::stable_sort(outlines.begin(), outlines.end(),
                     [](const OutlineItem& a, const OutlineItem& b) {
                         return MeshIndex(a.item.mesh) < MeshIndex(b.item.mesh);
                     });
    std::stable_sort(transparent.begin(), transparent.end(),
                     [&](const DrawItem& a, const DrawItem& b) { return depth(a) > depth(b); });
}

}  // namespace frontend
