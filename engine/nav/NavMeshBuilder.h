#pragma once

#include <Recast.h>

#include <memory>
#include <vector>

#include "engine/core/Result.h"
#include "engine/nav/DetourPtr.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/RecastContext.h"

namespace engine {

// Turns geometry into a tiled navigation mesh: Recast voxelises each tile, the walkable
// layers go into a DetourTileCache, and the cache builds the Detour mesh from them, so
// that a cut later rebuilds only the tiles it touches.
//
// Solids (boxes standing upright, cylinders) are written into the voxel grid as filled
// columns, so the inside of a tall box is solid all the way down instead of being an empty
// shell with a floor inside. Tilted boxes and loose triangles are rasterised as surfaces.
class NavMeshBuilder {
public:
    // The most tiles the grid over the geometry may have: 64 x 64 at most, a square of about
    // 460 m at the default settings, where a clinic needs a few dozen. Building it takes a few
    // seconds; a level file with a stray coordinate far away fails at once instead of
    // building for hours.
    static constexpr int kMaxTiles = 4096;

    NavMeshBuilder(const NavMeshBuildSettings& settings, const NavGeometry& geometry);

    Result<std::unique_ptr<NavMeshData>> Build();

    // The first problem with the settings, if any (a designer's value out of range).
    static Status CheckSettings(const NavMeshBuildSettings& settings);
    // Whether the geometry's bounds are finite and its tile grid within kMaxTiles.
    static Status CheckExtent(const NavMeshBuildSettings& settings, const NavGeometry& geometry);

private:
    struct TileLayer {
        DetourBytesPtr data;
        int size = 0;
    };
    struct UprightBox {
        glm::vec2 center;       // metres, world x and z
        glm::vec2 axisU;        // unit, the box's first horizontal axis on the ground
        glm::vec2 axisV;        // unit, its second horizontal axis
        glm::vec2 halfExtents;  // metres along axisU and axisV
        float bottom;           // metres, world y
        float top;              // metres, world y
    };

    void PrepareGeometry();
    rcConfig TileConfig(int tileX, int tileZ) const;
    Status BuildTileLayers(int tileX, int tileZ, std::vector<TileLayer>& layers);
    void RasterizeSolids(const rcConfig& config, rcHeightfield& field) const;
    void AddColumn(rcHeightfield& field, int x, int z, float bottom, float top,
                   int mergeThreshold) const;
    Status Fail(const char* what) const;
    // Gives data the cut-free copy of its freshly built mesh.
    static Status CopyOpenMesh(NavMeshData& data, const dtNavMeshParams& meshParams);

    const NavMeshBuildSettings& _settings;
    const NavGeometry& _geometry;
    mutable RecastContext _context;

    glm::vec3 _boundsMin{0.0f};
    glm::vec3 _boundsMax{0.0f};
    int _tilesX = 0;
    int _tilesZ = 0;
    std::vector<UprightBox> _uprightBoxes;
    // Tilted boxes and loose triangles: nine floats per triangle, one area per triangle.
    std::vector<float> _triangleVertices;
    std::vector<unsigned char> _triangleAreas;
};

}  // namespace engine
