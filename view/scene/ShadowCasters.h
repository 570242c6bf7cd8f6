#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "view/scene/DrawItem.h"
#include "view/scene/MeshKind.h"
#include "view/scene/ViewFrustum.h"

namespace frontend {

// Gathers the shapes that cast blob shadows in a frame and turns them into blobs on the
// floor. A shape alone gets a blob that hugs its footprint; the shapes of one character
// (a group) share one round blob, so a person made of eight parts does not stack eight
// shadows. A blob whose footprint lies mostly inside a bigger one (the tub on its table)
// is left out for the same reason. Shadows fade out with the height of the shape above
// the floor.
class ShadowCasters {
public:
    // Metres above the floor at which a shape no longer casts.
    static constexpr float kFadeHeight = 2.4f;

    void Clear();
    // Starts a group (a character) and returns its number.
    int NewGroup();
    // A shape that casts: mesh, local-to-world matrix and size as in DrawItem. group: a
    // number from NewGroup, or -1 for a shape on its own. Planes and flat shapes cast
    // nothing.
    void Add(MeshKind mesh, const glm::mat4& model, glm::vec3 size, int group);
    // The blobs of everything added since Clear, appended to `blobs`; with a frustum, only
    // those of them that may reach into it, laid on the floor at floorHeight (world y).
    void Build(std::vector<ShadowBlob>& blobs) const;
    void Build(std::vector<ShadowBlob>& blobs, const ViewFrustum& view, float floorHeight) const;

private:
    struct Footprint {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        float bottom = 0.0f;  // lowest world y
        bool empty = true;
    };
    struct Caster {
        ShadowBlob blob;
        Footprint bounds;
    };

    static void Grow(Footprint& footprint, const Footprint& other);
    // Share of a's area inside b, 0..1.
    static float Inside(const Footprint& a, const Footprint& b);

    std::vector<Caster> _single;
    std::vector<Footprint> _groups;
};

}  // namespace frontend
