#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "view/scene/MeshKind.h"

namespace frontend {

// One corner of a flat-shaded triangle of a unit primitive.
struct MeshVertex {
    // On the unit shape: centred at the origin, within -0.5..0.5 on every axis (planes at
    // y 0). Capsules keep their two half spheres on one unit sphere; ShapedPosition pulls
    // them apart to the capsule's height.
    glm::vec3 position{0.0f};
    // The triangle's outward unit normal; the three corners of a triangle share it.
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    // Unit outward direction shared by every face meeting at this corner, so the outline
    // hull pushed along it stays closed at edges.
    glm::vec3 hull{0.0f, 1.0f, 0.0f};
    // Capsules: +1 for the upper half, -1 for the lower half; 0 on every other shape.
    float capEnd = 0.0f;
};

// A triangle list, three vertices per triangle, wound so that cross(b - a, c - a) points
// along the outward normal. Seen through our left-handed camera that is clockwise on
// screen, which is the front face the renderer culls by.
struct MeshData {
    std::vector<MeshVertex> vertices;
};

// Builds the low-poly unit primitives the renderer draws every shape with. A shape's size
// stretches its primitive at draw time (ShapedPosition), so one mesh serves every size.
class MeshBuilder {
public:
    // The mesh the renderer uses for the kind, at its fixed level of detail.
    static MeshData Build(MeshKind mesh);

    static MeshData Box();
    // segments around the vertical axis (>= 3), rings from pole to pole (>= 2).
    static MeshData Sphere(int segments, int rings);
    // segments around (>= 3), capRings per half sphere from the equator to the pole (>= 1).
    static MeshData Capsule(int segments, int capRings);
    static MeshData Cylinder(int segments);
    // Base at y -0.5, apex at y +0.5.
    static MeshData Cone(int segments);
    // Faces up (+Y).
    static MeshData Plane();
};

// Where a unit-mesh vertex lands on a shape of the given size (metres, the axes' full
// extents). Boxes, spheres, cylinders, cones and planes scale; a capsule keeps round ends:
// its half spheres have the x diameter as height (at most the capsule's height) and slide
// apart to the full height. The vertex shader does the same sum.
glm::vec3 ShapedPosition(const MeshVertex& vertex, glm::vec3 size);

// The scale the normal of a vertex is divided by on a shape of that size: what the vertex
// shader needs to keep normals perpendicular to stretched faces.
glm::vec3 ShapedNormalScale(const MeshVertex& vertex, glm::vec3 size);

}  // namespace frontend
