/*
 * Builds a pet's small face details from measured head parts and appends them to the caller's
 * list. Eyes come first, then the one muzzle style the silhouette names; a detail whose anchor
 * part is absent is left out. Sizes are mostly shares of the head's or snout's half extents, so
 * they scale with the template. Positions are in the model's rest frame, and no nod or drop is
 * applied here.
 */
#include "view/scene/PetFeatures.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace frontend {

namespace {

constexpr glm::vec4 kPetEyeColour{0.1f, 0.08f, 0.1f, 1.0f};
constexpr glm::vec4 kPetGlintColour{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kWhiskerColour{0.98f, 0.96f, 0.92f, 1.0f};
constexpr glm::vec4 kDarkNoseColour{0.12f, 0.09f, 0.09f, 1.0f};
constexpr glm::vec4 kNostrilColour{0.62f, 0.28f, 0.34f, 1.0f};
constexpr glm::vec4 kToothColour{1.0f, 1.0f, 0.97f, 1.0f};

// A point is rolled about Z first, then yawed about Y, then moved, so the yaw turns an already
// tilted piece.
glm::mat4 At(glm::vec3 position, float rollDegrees = 0.0f, float yawDegrees = 0.0f) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0.0f, 1.0f, 0.0f));
    return glm::rotate(m, glm::radians(rollDegrees), glm::vec3(0.0f, 0.0f, 1.0f));
}

// A point on the front of the head at (x, y) shares of its half extents.
glm::vec3 HeadFront(const PetAnatomy& a, float x, float y) {
    float z = a.headHalf.z;
    if (a.roundHead) {
        // Follows the ellipsoid's surface: for an eye at x 0.42 and y 0.2 the depth is
        // sqrt(0.7836), about 0.885 of the half depth. The floor of 0.05 keeps the root real for
        // points near or past the rim.
        z *= std::sqrt(std::max(1.0f - x * x - y * y, 0.05f));
    }
    // The extra 0.004 holds the detail just in front of the surface so the head does not swallow
    // it.
    return a.headCentre + glm::vec3(x * a.headHalf.x, y * a.headHalf.y, z + 0.004f);
}

void AddEyes(const PetAnatomy& a, bool closed, std::vector<FeaturePart>& parts) {
    const float width = 0.3f * a.headHalf.x;
    // Closed eyes keep their width and shrink to a sixth of the open height.
    const float height = closed ? 0.07f * a.headHalf.y : 0.42f * a.headHalf.y;
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 eye = HeadFront(a, side * 0.42f, 0.2f);
        parts.push_back(
            {MeshKind::Bead, At(eye), {width, height, 0.12f * a.headHalf.z}, kPetEyeColour});
        // The glint is shifted toward +X in both eyes, not mirrored, as if one light caught them.
        // A closed eye has none.
        if (!closed) {
            parts.push_back({MeshKind::Bead,
                             At(eye + glm::vec3(0.3f * width, 0.25f * height, 0.012f)),
                             glm::vec3(0.36f * width), kPetGlintColour});
        }
    }
}

glm::vec3 SnoutFront(const PetAnatomy& a) {
    return a.snoutCentre + glm::vec3(0.0f, 0.0f, a.snoutHalf.z + 0.003f);
}

// The template's own nose wins over a point a little below the head's middle. The zero fallback is
// not reached from the whiskers case, which leaves first when both parts are absent.
glm::vec3 NoseOrFront(const PetAnatomy& a) {
    if (a.hasNose) {
        return a.nose;
    }
    return a.hasHead ? HeadFront(a, 0.0f, -0.1f) : glm::vec3(0.0f);
}

}  // namespace

void AddPetFeatures(const PetSilhouette& silhouette, const PetAnatomy& a, bool eyesClosed,
                    std::vector<FeaturePart>& parts) {
    // Eyes are placed on the head's surface, so they need a head, and a template with its own eyes
    // must not get a second pair.
    if (a.hasHead && !a.hasEyes) {
        AddEyes(a, eyesClosed, parts);
    }
    switch (silhouette.muzzle) {
        case MuzzleStyle::Whiskers: {
            if (!a.hasHead && !a.hasNose) {
                break;
            }
            const glm::vec3 nose = NoseOrFront(a);
            const float length = a.hasHead ? 0.8f * a.headHalf.x : 0.09f;
            for (float side : {-1.0f, 1.0f}) {
                for (float tilt : {-9.0f, 9.0f}) {
                    // This is the middle of the whisker, so half its length is added to leave the
                    // inner end 0.02 from the nose. With a head half width of 0.1 the length is
                    // 0.08 and the middle lies 0.06 out.
                    const glm::vec3 root = nose + glm::vec3(side * (0.02f + 0.5f * length),
                                                            -0.008f + tilt * 0.001f, -0.012f);
                    // Multiplying both angles by the side mirrors them: the upper whiskers rise
                    // outward, the lower ones fall, and all outer ends come slightly forward.
                    parts.push_back({MeshKind::Box,
                                     At(root, side * tilt, side * -14.0f),
                                     {length, 0.007f, 0.007f},
                                     kWhiskerColour});
                }
            }
            break;
        }
        case MuzzleStyle::DarkNose: {
            if (!a.hasSnout) {
                break;
            }
            // Raised by 0.45 of the snout's half height, so the nose sits on the upper part of the
            // snout's front.
            const glm::vec3 tip = SnoutFront(a) + glm::vec3(0.0f, 0.45f * a.snoutHalf.y, 0.0f);
            parts.push_back({MeshKind::Bead,
                             At(tip),
                             {0.8f * a.snoutHalf.x, 0.55f * a.snoutHalf.y, 0.3f * a.snoutHalf.z},
                             kDarkNoseColour});
            break;
        }
        case MuzzleStyle::Nostrils: {
            if (!a.hasSnout) {
                break;
            }
            const glm::vec3 front = SnoutFront(a);
            for (float side : {-1.0f, 1.0f}) {
                parts.push_back({MeshKind::Bead,
                                 At(front + glm::vec3(side * 0.38f * a.snoutHalf.x, 0.0f, 0.0f)),
                                 {0.3f * a.snoutHalf.x, 0.45f * a.snoutHalf.y, 0.02f},
                                 kNostrilColour});
            }
            break;
        }
        case MuzzleStyle::BuckTeeth: {
            if (!a.hasHead) {
                break;
            }
            // One box stands for both teeth, placed below the middle of the face.
            const glm::vec3 teeth = HeadFront(a, 0.0f, -0.32f);
            parts.push_back({MeshKind::Box,
                             At(teeth),
                             {0.36f * a.headHalf.x, 0.28f * a.headHalf.y, 0.02f},
                             kToothColour});
            break;
        }
    }
}

}  // namespace frontend
