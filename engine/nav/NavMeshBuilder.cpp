/*
 * Boxes, cylinders and triangles go in here, and a tile cache, a mesh built from it and a second
 * copy of that mesh come out. Build checks the settings and the extent, sorts the shapes into
 * upright solids and loose triangles, then voxelises tile by tile and gathers compressed layers.
 * The cache and mesh are set up after that, since their sizes depend on how many layers there are.
 * The steps hand data on through the builder's members: the bounds, the tile counts and the two
 * shape lists. Failures travel back as a Status or Result with a message, and owning pointers free
 * whatever was half built.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourCommon.h>
#include <DetourTileCacheBuilder.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/trigonometric.hpp>

namespace engine {
namespace {

// World z lands in the y of the 2D vector, so a `.y` on a ground vector in this code means z, not
// height.
glm::vec2 Horizontal(glm::vec3 v) {
    return {v.x, v.z};
}

// Whether the square cell (centre, half side) overlaps the turned rectangle, by the
// separating axis test on the cell's two axes and the rectangle's two.
bool CellOverlapsRectangle(glm::vec2 cell, float half, glm::vec2 center, glm::vec2 u, glm::vec2 v,
                           glm::vec2 halfExtents) {
    // reachX and reachZ are half the rectangle's shadow on the world axes. A rectangle with half
    // extents (1, 0.1) turned by 45 degrees reaches 0.707 * 1 + 0.707 * 0.1 = 0.78 m along x. The
    // last two tests do the reverse and project the cell onto u and v, which must be unit vectors
    // for this to hold.
    const glm::vec2 d = cell - center;
    const float reachX = halfExtents.x * std::abs(u.x) + halfExtents.y * std::abs(v.x);
    const float reachZ = halfExtents.x * std::abs(u.y) + halfExtents.y * std::abs(v.y);
    // The shapes are apart as soon as one of the four axes shows a gap. Using <= makes a bare
    // touch count as overlap, so a solid claims a cell it merely borders on.
    return std::abs(d.x) <= half + reachX && std::abs(d.y) <= half + reachZ &&
           std::abs(glm::dot(d, u)) <= halfExtents.x + half * (std::abs(u.x) + std::abs(u.y)) &&
           std::abs(glm::dot(d, v)) <= halfExtents.y + half * (std::abs(v.x) + std::abs(v.y));
}

bool CellOverlapsCircle(glm::vec2 cell, float half, glm::vec2 center, float radius) {
    // Clamping the centre into the cell gives the cell's point nearest to it. A centre inside the
    // cell is its own nearest point, so the distance is 0 and even a cylinder of radius 0 marks
    // the cell it stands in.
    const glm::vec2 nearest = glm::clamp(center, cell - glm::vec2(half), cell + glm::vec2(half));
    const glm::vec2 d = nearest - center;
    return glm::dot(d, d) <= radius * radius;
}

}  // namespace

// Settings and geometry are held by reference, so both must outlive the builder and stay unchanged
// while Build runs. PrepareGeometry appends to the member lists without clearing them, so use a
// new builder for each Build.
NavMeshBuilder::NavMeshBuilder(const NavMeshBuildSettings& settings, const NavGeometry& geometry)
    : _settings(settings), _geometry(geometry) {}

// The float checks are mostly written as !(x > 0) instead of x <= 0 because a comparison with NaN
// is false, and so NaN is refused too. Their order matters: the later checks divide by cellSize
// and cellHeight, which must already be known to be positive and finite.
Status NavMeshBuilder::CheckSettings(const NavMeshBuildSettings& s) {
    const auto bad = [](const char* what) {
        return Failure(fmt::format("navigation mesh settings: {}", what));
    };
    if (!(s.agentRadius > 0.0f) || !(s.agentHeight > 0.0f) || !(s.agentMaxClimb >= 0.0f)) {
        return bad("agentRadius and agentHeight must be above 0 and agentMaxClimb at least 0");
    }
    if (!(s.agentMaxSlope >= 0.0f && s.agentMaxSlope <= 90.0f)) {
        return bad("agentMaxSlope must lie in 0..90 degrees");
    }
    if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f) || !(s.edgeMaxError > 0.0f) ||
        !std::isfinite(s.cellSize) || !std::isfinite(s.cellHeight)) {
        return bad("cellSize, cellHeight and edgeMaxError must be above 0 (and the cells finite)");
    }
    // Compact spans keep heights in a byte; the ratios are checked as floats first, since an
    // int conversion of one out of range is undefined.
    if (!(s.agentHeight / s.cellHeight <= 255.0f) || !(s.agentMaxClimb / s.cellHeight <= 255.0f)) {
        // With the defaults the height is 1.8 / 0.1 = 18 cells and the climb 0.4 / 0.1 = 4 cells.
        // An infinite height or climb also ends up here.
        return bad("agentHeight and agentMaxClimb must each be at most 255 cells (cellHeight)");
    }
    // Layers store their width in a byte, and each tile carries a border of the agent's
    // radius plus three cells on every side.
    const float radiusCells = std::ceil(s.agentRadius / s.cellSize);
    // The defaults give ceil(0.3 / 0.15) + 3 = 5 border cells, so a tile spans 48 + 2 * 5 = 58
    // cells. For a huge radius the 255 stands in, which avoids an undefined int conversion and is
    // bound to fail the next check. The sum here must match borderSize in TileConfig.
    const int border = radiusCells <= 255.0f ? static_cast<int>(radiusCells) + 3 : 255;
    if (s.tileSize < 16 || s.tileSize + 2 * border > 255) {
        return bad(
            "tileSize must be at least 16 cells and at most 255 cells with its border "
            "(the agent radius in cells plus 3, on each side)");
    }
    // The tile cache packs an obstacle's index into 16 bits of its reference, hence the upper
    // limit.
    if (s.maxCuts < 1 || s.maxCuts > 65535) {
        return bad("maxCuts must lie in 1..65535");
    }
    if (!(s.queryExtents.x > 0.0f && s.queryExtents.y > 0.0f && s.queryExtents.z > 0.0f)) {
        return bad("queryExtents must be above 0 on every axis");
    }
    if (s.maxSearchNodes < 1 || s.maxSearchNodes > 65535 || s.maxPathPolygons < 1 ||
        s.maxPathCorners < 2) {
        return bad(
            "maxSearchNodes must lie in 1..65535, maxPathPolygons be at least 1 and "
            "maxPathCorners at least 2");
    }
    return Success();
}

Result<std::unique_ptr<NavMeshData>> NavMeshBuilder::Build() {
    using BuildResult = Result<std::unique_ptr<NavMeshData>>;
    // The settings come first because CheckExtent divides by the tile's size in metres, and the
    // extent comes before PrepareGeometry because that converts the grid's size to int.
    if (Status valid = CheckSettings(_settings); !valid) {
        return BuildResult::Fail(valid.Error());
    }
    if (_geometry.IsEmpty()) {
        return BuildResult::Fail("navigation mesh: there is no geometry to build it from");
    }
    if (Status spanned = CheckExtent(_settings, _geometry); !spanned) {
        return BuildResult::Fail(spanned.Error());
    }
    PrepareGeometry();

    // Layers from the whole grid are collected before the cache exists, because their number sets
    // the cache's capacity and the split of bits in polygon references. A tile may add none, or
    // several where walkable floors lie above each other.
    std::vector<TileLayer> layers;
    for (int tileZ = 0; tileZ < _tilesZ; ++tileZ) {
        for (int tileX = 0; tileX < _tilesX; ++tileX) {
            if (Status built = BuildTileLayers(tileX, tileZ, layers); !built) {
                return BuildResult::Fail(built.Error());
            }
        }
    }
    if (layers.empty()) {
        return BuildResult::Fail(
            fmt::format("navigation mesh: nothing in the geometry is walkable for an agent of "
                        "radius {} m and height {} m",
                        _settings.agentRadius, _settings.agentHeight));
    }

    auto data = std::make_unique<NavMeshData>();
    data->_settings = _settings;
    data->_tilesX = _tilesX;
    data->_tilesZ = _tilesZ;
    const float tileWorldSize = static_cast<float>(_settings.tileSize) * _settings.cellSize;
    const int layerCount = static_cast<int>(layers.size());

    // The agent's sizes are given in metres here, while rcConfig takes them in cells. Origin, cell
    // sizes and tile size must equal those used for voxelising, or the layers would land in the
    // wrong place.
    dtTileCacheParams cacheParams{};
    dtVcopy(cacheParams.orig, &_boundsMin.x);
    cacheParams.cs = _settings.cellSize;
    cacheParams.ch = _settings.cellHeight;
    cacheParams.width = _settings.tileSize;
    cacheParams.height = _settings.tileSize;
    cacheParams.walkableHeight = _settings.agentHeight;
    cacheParams.walkableRadius = _settings.agentRadius;
    cacheParams.walkableClimb = _settings.agentMaxClimb;
    cacheParams.maxSimplificationError = _settings.edgeMaxError;
    cacheParams.maxTiles = layerCount;
    cacheParams.maxObstacles = _settings.maxCuts;
    data->_tileCache.reset(dtAllocTileCache());
    // The cache keeps pointers to the allocator, the compressor and the flagger. They are members
    // of the same NavMeshData, so they are still there when a later cut makes the cache rebuild a
    // tile.
    if (!data->_tileCache ||
        dtStatusFailed(data->_tileCache->init(&cacheParams, &data->_allocator, &data->_compressor,
                                              &data->_flagger))) {
        return BuildResult::Fail("navigation mesh: the tile cache could not be set up");
    }

    // Polygon references are 32 bits: the tile index, the polygon index and a salt of at
    // least 10 bits share them.
    const int tileBits = static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(layerCount))));
    // The salt's 10 bits leave 22 for the tile and polygon indices. 300 layers round up to 512,
    // which takes 9 bits and leaves 13, or 8192 polygons per tile. At the limit of 14 bits there
    // are 16384 tile slots with 256 polygons each.
    if (tileBits > 14) {
        return BuildResult::Fail(
            fmt::format("navigation mesh: {} tile layers are too many for 32-bit polygon "
                        "references; raise cellSize or tileSize",
                        layerCount));
    }
    dtNavMeshParams meshParams{};
    dtVcopy(meshParams.orig, &_boundsMin.x);
    meshParams.tileWidth = tileWorldSize;
    meshParams.tileHeight = tileWorldSize;
    meshParams.maxTiles = 1 << tileBits;
    meshParams.maxPolys = 1 << (22 - tileBits);
    data->_mesh.reset(dtAllocNavMesh());
    if (!data->_mesh || dtStatusFailed(data->_mesh->init(&meshParams))) {
        return BuildResult::Fail("navigation mesh: the Detour mesh could not be set up");
    }

    // The cache must hold the layers before the loop below asks it for tiles. If it refuses one,
    // the bytes still belong to the layer's pointer, which is why release() comes after the status
    // check.
    for (TileLayer& layer : layers) {
        const dtStatus added = data->_tileCache->addTile(layer.data.get(), layer.size,
                                                         DT_COMPRESSEDTILE_FREE_DATA, nullptr);
        if (dtStatusFailed(added)) {
            return BuildResult::Fail("navigation mesh: a tile layer was refused by the cache");
        }
        // The cache frees the layer from now on.
        static_cast<void>(layer.data.release());
    }
    // One call builds all layers stored at that grid position. A position without layers counts as
    // success and leaves a gap in the mesh.
    for (int tileZ = 0; tileZ < _tilesZ; ++tileZ) {
        for (int tileX = 0; tileX < _tilesX; ++tileX) {
            if (dtStatusFailed(
                    data->_tileCache->buildNavMeshTilesAt(tileX, tileZ, data->_mesh.get()))) {
                return BuildResult::Fail(
                    fmt::format("navigation mesh: tile ({}, {}) could not be built", tileX, tileZ));
            }
        }
    }
    // The copy is taken after the last tile is built and before the data is handed out, so no cut
    // can have reached the mesh yet.
    if (Status copied = CopyOpenMesh(*data, meshParams); !copied) {
        return BuildResult::Fail(copied.Error());
    }
    return BuildResult::Ok(std::move(data));
}

// The copy is set up with the same parameters as the original, so it has the same origin, tile
// size and room for tiles and polygons.
Status NavMeshBuilder::CopyOpenMesh(NavMeshData& data, const dtNavMeshParams& meshParams) {
    // Copying the finished tiles costs a fraction of building them again from the cache.
    data._openMesh.reset(dtAllocNavMesh());
    if (!data._openMesh || dtStatusFailed(data._openMesh->init(&meshParams))) {
        return Failure("navigation mesh: the Detour mesh without cuts could not be set up");
    }
    // The const reference picks the public getTile overload; the non-const one is private in
    // dtNavMesh.
    const dtNavMesh& mesh = *data._mesh;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // The slot count was rounded up to a power of two, so slots can be unused: 300 layers
        // leave 212 of 512 empty. An unused slot has no header.
        if (tile == nullptr || tile->header == nullptr || tile->dataSize <= 0) {
            continue;
        }
        // The buffer must come from dtAlloc because DT_TILE_FREE_DATA makes the mesh release it
        // with dtFree.
        DetourBytesPtr bytes(static_cast<unsigned char*>(dtAlloc(tile->dataSize, DT_ALLOC_PERM)));
        if (!bytes) {
            return Failure("navigation mesh: no memory for the mesh without cuts");
        }
        // A plain byte copy is enough, since addTile works out the pointers into the block and
        // links the polygons anew.
        std::memcpy(bytes.get(), tile->data, static_cast<std::size_t>(tile->dataSize));
        // With 0 as the last reference the mesh picks the slot itself, so a polygon reference from
        // one mesh should not be used in the other.
        if (dtStatusFailed(data._openMesh->addTile(bytes.get(), tile->dataSize, DT_TILE_FREE_DATA,
                                                   0, nullptr))) {
            return Failure("navigation mesh: a tile of the mesh without cuts was refused");
        }
        // The mesh frees the copy from now on.
        static_cast<void>(bytes.release());
    }
    return Success();
}

// Needs settings that passed CheckSettings, since it divides by the tile size.
Status NavMeshBuilder::CheckExtent(const NavMeshBuildSettings& settings,
                                   const NavGeometry& geometry) {
    // Worked out in double: a float difference of far-apart bounds can overflow to infinity.
    const glm::dvec3 min(geometry.BoundsMin());
    const glm::dvec3 max(geometry.BoundsMax());
    const auto finite = [](const glm::dvec3& v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    };
    if (!finite(min) || !finite(max)) {
        return Failure("navigation mesh: the geometry reaches an infinite or undefined coordinate");
    }
    // Every tile of the grid is voxelised, empty or not, so the grid's size is what a build
    // costs; and a grid too large for int cell counts would be undefined besides.
    const double tileWorldSize = static_cast<double>(settings.tileSize) * settings.cellSize;
    // A tile of 48 cells at 0.15 m is 7.2 m wide, so a level of 100 x 50 m needs 14 x 7 = 98
    // tiles. The minimum of 1 covers geometry with no width along an axis, such as a single
    // vertical wall. The product stays in double, where it cannot overflow as an int could.
    const double tilesX = std::max(1.0, std::ceil((max.x - min.x) / tileWorldSize));
    const double tilesZ = std::max(1.0, std::ceil((max.z - min.z) / tileWorldSize));
    if (tilesX * tilesZ > kMaxTiles) {
        return Failure(fmt::format(
            "navigation mesh: the geometry spans {:.0f} x {:.0f} tiles of {} m, more than the {} "
            "a mesh may have; raise cellSize or tileSize, or keep the level closer together",
            tilesX, tilesZ, tileWorldSize, kMaxTiles));
    }
    return Success();
}

// Must run before TileConfig and BuildTileLayers, which read the bounds, tile counts and shape
// lists set here.
void NavMeshBuilder::PrepareGeometry() {
    _boundsMin = _geometry.BoundsMin();
    _boundsMax = _geometry.BoundsMax();
    int cellsX = 0;
    int cellsZ = 0;
    rcCalcGridSize(&_boundsMin.x, &_boundsMax.x, _settings.cellSize, &cellsX, &cellsZ);
    // Integer division rounded up: 100 m is 667 cells of 0.15 m, and (667 + 47) / 48 gives 14
    // tiles.
    _tilesX = std::max(1, (cellsX + _settings.tileSize - 1) / _settings.tileSize);
    _tilesZ = std::max(1, (cellsZ + _settings.tileSize - 1) / _settings.tileSize);

    const float walkableCosine = std::cos(glm::radians(_settings.agentMaxSlope));
    const auto addTriangle = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
        const glm::vec3 normal = glm::cross(b - a, c - a);
        const float length = glm::length(normal);
        // The y part of the unit normal is the cosine of the slope, so the default of 45 degrees
        // asks for more than 0.707. A triangle without area has length 0, and testing that first
        // avoids dividing by zero. Downward faces have a negative y and fail as well.
        const bool walkable = length > 0.0f && normal.y / length > walkableCosine;
        _triangleVertices.insert(_triangleVertices.end(),
                                 {a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z});
        // Faces that are too steep are kept with the null area instead of being dropped, because
        // they must still block the space they pass through.
        _triangleAreas.push_back(walkable ? RC_WALKABLE_AREA : RC_NULL_AREA);
    };

    for (const NavGeometry::Box& box : _geometry.Boxes()) {
        // The matrix columns are the box's own axes in world space, so axes[i].y tells how
        // vertical axis i is.
        const glm::mat3 axes = glm::mat3_cast(box.rotation);
        // Upright means one of its own axes stands vertical, whichever it is.
        int up = -1;
        for (int axis = 0; axis < 3; ++axis) {
            if (std::abs(axes[axis].y) >= kUprightCosine) {
                up = axis;
            }
        }
        // A box turned by 90 degrees about x has its z axis vertical: up is 2, first is 0 and
        // second is 1, so halfExtents.z gives bottom and top. The other two axes may tilt by up to
        // about 0.8 degrees, so dropping their y shortens them slightly and they are normalised
        // again for the overlap test.
        if (up >= 0) {
            const int first = (up + 1) % 3;
            const int second = (up + 2) % 3;
            _uprightBoxes.push_back({Horizontal(box.center),
                                     glm::normalize(Horizontal(axes[first])),
                                     glm::normalize(Horizontal(axes[second])),
                                     {box.halfExtents[first], box.halfExtents[second]},
                                     box.center.y - box.halfExtents[up],
                                     box.center.y + box.halfExtents[up]});
            continue;
        }
        // Six faces, each wound so that its normal points out of the box.
        for (int axis = 0; axis < 3; ++axis) {
            // side flips both n and v. Flipping n alone would leave u x v pointing into the box on
            // the negative faces, and their winding would be reversed. This way both triangles of
            // a face have normals along n, which decides whether the face can be walked on.
            for (const float side : {1.0f, -1.0f}) {
                const glm::vec3 n = axes[axis] * side * box.halfExtents[axis];
                const glm::vec3 u = axes[(axis + 1) % 3] * box.halfExtents[(axis + 1) % 3];
                const glm::vec3 v = axes[(axis + 2) % 3] * side * box.halfExtents[(axis + 2) % 3];
                const glm::vec3 face = box.center + n;
                const glm::vec3 corners[4] = {face - u - v, face + u - v, face + u + v,
                                              face - u + v};
                addTriangle(corners[0], corners[1], corners[2]);
                addTriangle(corners[0], corners[2], corners[3]);
            }
        }
    }
    const std::vector<glm::vec3>& loose = _geometry.TriangleVertices();
    for (std::size_t i = 0; i + 2 < loose.size(); i += 3) {
        addTriangle(loose[i], loose[i + 1], loose[i + 2]);
    }
}

rcConfig NavMeshBuilder::TileConfig(int tileX, int tileZ) const {
    rcConfig config{};
    config.cs = _settings.cellSize;
    config.ch = _settings.cellHeight;
    config.walkableSlopeAngle = _settings.agentMaxSlope;
    // Rounding goes against the agent each time: a height of 1.85 m at 0.1 m cells needs 19 cells,
    // a climb of 0.45 m allows 4, and a radius of 0.35 m at 0.15 m cells keeps 3.
    config.walkableHeight = static_cast<int>(std::ceil(_settings.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(_settings.agentMaxClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(_settings.agentRadius / config.cs));
    config.maxSimplificationError = _settings.edgeMaxError;
    config.tileSize = _settings.tileSize;
    // The border lets each tile see the obstacles just outside it, so that erosion and
    // ledges match across tile seams.
    config.borderSize = config.walkableRadius + 3;
    config.width = config.tileSize + 2 * config.borderSize;
    config.height = config.width;
    const float tileWorldSize = static_cast<float>(config.tileSize) * config.cs;
    const float borderWorldSize = static_cast<float>(config.borderSize) * config.cs;
    // The grid starts one border before the tile itself. With the defaults tile 1 begins at 7.2 -
    // 0.75 = 6.45 m from the bounds and is 58 * 0.15 = 8.7 m wide, so neighbouring grids overlap
    // by two borders.
    config.bmin[0] = _boundsMin.x + static_cast<float>(tileX) * tileWorldSize - borderWorldSize;
    // Tiles share the same vertical range, so a height in cells means the same in each of them.
    config.bmin[1] = _boundsMin.y;
    config.bmin[2] = _boundsMin.z + static_cast<float>(tileZ) * tileWorldSize - borderWorldSize;
    config.bmax[0] = config.bmin[0] + tileWorldSize + 2.0f * borderWorldSize;
    config.bmax[1] = _boundsMax.y;
    config.bmax[2] = config.bmin[2] + tileWorldSize + 2.0f * borderWorldSize;
    return config;
}

// Appends what it finds to layers. A tile with nothing walkable appends nothing and still
// succeeds; Build decides whether the whole mesh came out empty.
Status NavMeshBuilder::BuildTileLayers(int tileX, int tileZ, std::vector<TileLayer>& layers) {
    const rcConfig config = TileConfig(tileX, tileZ);

    HeightfieldPtr field(rcAllocHeightfield());
    if (!field || !rcCreateHeightfield(&_context, *field, config.width, config.height, config.bmin,
                                       config.bmax, config.cs, config.ch)) {
        return Fail("the voxel grid could not be allocated");
    }
    RasterizeSolids(config, *field);
    if (!_triangleAreas.empty() &&
        !rcRasterizeTriangles(&_context, _triangleVertices.data(), _triangleAreas.data(),
                              static_cast<int>(_triangleAreas.size()), *field,
                              config.walkableClimb)) {
        return Fail("triangles could not be rasterised");
    }
    // The order matters: the first filter makes low obstacles within climbing reach walkable and
    // would undo the ledge filter's work if it ran after it. The last one removes places without
    // enough headroom.
    rcFilterLowHangingWalkableObstacles(&_context, config.walkableClimb, *field);
    rcFilterLedgeSpans(&_context, config.walkableHeight, config.walkableClimb, *field);
    rcFilterWalkableLowHeightSpans(&_context, config.walkableHeight, *field);

    CompactHeightfieldPtr compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&_context, config.walkableHeight,
                                               config.walkableClimb, *field, *compact)) {
        return Fail("the compact voxel grid could not be built");
    }
    // The compact grid has its own copy of the data, so the larger voxel grid can go before the
    // next allocations.
    field.reset();
    // Clearance from walls is settled here, before layers are stored. The cache does not erode
    // again when it rebuilds a tile, so a cut gets no agent radius added to it.
    if (!rcErodeWalkableArea(&_context, config.walkableRadius, *compact)) {
        return Fail("the walkable area could not be eroded by the agent radius");
    }
    // Passing the border size strips the border again, so a layer covers just the tile's own
    // cells: 48 of the 58 with the defaults.
    HeightfieldLayerSetPtr layerSet(rcAllocHeightfieldLayerSet());
    if (!layerSet || !rcBuildHeightfieldLayers(&_context, *compact, config.borderSize,
                                               config.walkableHeight, *layerSet)) {
        return Fail("the walkable layers could not be built");
    }

    // The cache later unpacks these bytes with the compressor in NavMeshData, so both must use the
    // same format.
    TileLayerCompressor compressor;
    for (int i = 0; i < layerSet->nlayers; ++i) {
        const rcHeightfieldLayer& layer = layerSet->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tileX;
        header.ty = tileZ;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        // These fit in a byte because CheckSettings limits a tile to 255 cells, border included.
        // Detour's tile y and layer height run along world z.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* bytes = nullptr;
        int size = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas,
                                                 layer.cons, &bytes, &size))) {
            return Fail("a walkable layer could not be stored");
        }
        layers.push_back({DetourBytesPtr(bytes), size});
    }
    return Success();
}

// Writes solids as columns straight into the voxel grid, for one tile with its border. A solid
// crossing several tiles is handled again in each of them.
void NavMeshBuilder::RasterizeSolids(const rcConfig& config, rcHeightfield& field) const {
    const float cell = config.cs;
    const float half = 0.5f * cell;
    const glm::vec2 origin(config.bmin[0], config.bmin[2]);
    // The cells of a footprint given by its world bounds on the ground.
    const auto forCells = [&](glm::vec2 min, glm::vec2 max, auto&& visit) {
        // Clamping to the grid cuts off what lies outside the tile. With an origin of -0.75 and
        // cells of 0.15 m, a footprint from 0.1 to 1.0 m covers cells 5 to 11. A solid wholly
        // outside leaves the first index above the last, so nothing is visited.
        const int x0 = std::max(0, static_cast<int>(std::floor((min.x - origin.x) / cell)));
        const int z0 = std::max(0, static_cast<int>(std::floor((min.y - origin.y) / cell)));
        const int x1 =
            std::min(config.width - 1, static_cast<int>(std::floor((max.x - origin.x) / cell)));
        const int z1 =
            std::min(config.height - 1, static_cast<int>(std::floor((max.y - origin.y) / cell)));
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                visit(x, z,
                      origin + glm::vec2(static_cast<float>(x), static_cast<float>(z)) * cell +
                          glm::vec2(half));
            }
        }
    };

    for (const UprightBox& box : _uprightBoxes) {
        // These bounds are loose for a turned box, since their corners hold cells the box does not
        // touch. The overlap test sorts those out.
        const glm::vec2 reach =
            glm::abs(box.axisU) * box.halfExtents.x + glm::abs(box.axisV) * box.halfExtents.y;
        forCells(box.center - reach, box.center + reach, [&](int x, int z, glm::vec2 centre) {
            if (CellOverlapsRectangle(centre, half, box.center, box.axisU, box.axisV,
                                      box.halfExtents)) {
                AddColumn(field, x, z, box.bottom, box.top, config.walkableClimb);
            }
        });
    }
    // Cylinders are upright by definition, so they need no sorting beforehand and are read
    // straight from the geometry.
    for (const NavGeometry::Cylinder& cylinder : _geometry.Cylinders()) {
        const glm::vec2 center = Horizontal(cylinder.center);
        const glm::vec2 reach(cylinder.radius);
        forCells(center - reach, center + reach, [&](int x, int z, glm::vec2 centre) {
            if (CellOverlapsCircle(centre, half, center, cylinder.radius)) {
                AddColumn(field, x, z, cylinder.center.y - cylinder.halfHeight,
                          cylinder.center.y + cylinder.halfHeight, config.walkableClimb);
            }
        });
    }
}

void NavMeshBuilder::AddColumn(rcHeightfield& field, int x, int z, float bottom, float top,
                               int mergeThreshold) const {
    // Span heights count cells up from the grid's floor, rounded outwards as Recast rounds
    // rasterised triangles.
    const float low = (bottom - field.bmin[1]) / field.ch;
    const float high = (top - field.bmin[1]) / field.ch;
    const float ceiling = (field.bmax[1] - field.bmin[1]) / field.ch;
    if (high < 0.0f || low > ceiling) {
        return;
    }
    // From 0.25 to 0.75 m above the floor with 0.1 m cells, the span runs from 2 to 8. The lower
    // bound of spanMin + 1 gives a flat solid, such as a floor without thickness, one cell of
    // height so that it still has a top to walk on.
    const int spanMin = std::clamp(static_cast<int>(std::floor(low)), 0, RC_SPAN_MAX_HEIGHT);
    const int spanMax =
        std::clamp(static_cast<int>(std::ceil(high)), spanMin + 1, RC_SPAN_MAX_HEIGHT);
    // The top of an upright solid is level, so it is marked walkable without a slope test; the
    // filters may still take that away. Recast merges the span with those it overlaps, and
    // mergeThreshold is how close two tops must be for the walkable mark to carry over.
    rcAddSpan(&_context, field, x, z, static_cast<unsigned short>(spanMin),
              static_cast<unsigned short>(spanMax), RC_WALKABLE_AREA, mergeThreshold);
}

// Adds the first error Recast logged, if there is one, to the step that failed. The context is
// shared by the tiles of a build, which is sound because Build stops at the first failure.
Status NavMeshBuilder::Fail(const char* what) const {
    if (_context.HasError()) {
        return Failure(fmt::format("navigation mesh: {} ({})", what, _context.FirstError()));
    }
    return Failure(fmt::format("navigation mesh: {}", what));
}

}  // namespace engine
