#pragma once

#include <cstdint>
#include <vector>

#include "view/scene/MeshBuilder.h"

namespace frontend {

// A flat-shaded mesh as indexed triangles that share their corners: a vertex shader then
// runs once per shared corner instead of three times per triangle, which a software
// rasteriser pays for in full.
//
// Flat shading takes a triangle's lighting from its last vertex (the provoking vertex, the
// only choice in OpenGL ES 3 and WebGL2, the default in OpenGL). So the last index of every
// triangle names a vertex carrying that triangle's normal, shared only with triangles of
// that normal ending at that point. The two other corners may name any vertex at that point
// with the same hull direction and capsule end, whatever its normal.
struct IndexedMesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;  // three per triangle, wound as in MeshData
};

class MeshIndexer {
public:
    // The same triangles, their corners in the same order. The mesh must have fewer than
    // 65,536 corners.
    static IndexedMesh Index(const MeshData& mesh);
};

}  // namespace frontend
