#pragma once

#include <DetourTileCacheBuilder.h>

#include "engine/nav/DetourPtr.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/TileLayerCompressor.h"
#include "engine/nav/TilePolyFlagger.h"

namespace engine {

// A built navigation mesh: Detour's tiled mesh and the tile cache that rebuilds its tiles
// when cuts come and go, with the helpers the cache calls back into, and a copy of the mesh
// as it was built, which no cut ever changes. NavMeshBuilder makes it; NavMeshWorld owns it.
class NavMeshData {
public:
    NavMeshData() = default;
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    // The mesh with the cuts in it.
    dtNavMesh& Mesh() const { return *_mesh; }
    // The same floor without any cut: where the way is open when nobody stands in it.
    const dtNavMesh& OpenMesh() const { return *_openMesh; }
    dtTileCache& TileCache() const { return *_tileCache; }
    const NavMeshBuildSettings& Settings() const { return _settings; }
    // Tiles along x and z; cuts only ever touch tiles inside this grid.
    int TilesX() const { return _tilesX; }
    int TilesZ() const { return _tilesZ; }

private:
    friend class NavMeshBuilder;

    // The tile cache keeps pointers to the three helpers, so they are declared (and
    // therefore outlive it) before it.
    TileLayerCompressor _compressor;
    TilePolyFlagger _flagger;
    dtTileCacheAlloc _allocator;
    TileCachePtr _tileCache;
    NavMeshPtr _mesh;
    NavMeshPtr _openMesh;
    NavMeshBuildSettings _settings;
    int _tilesX = 0;
    int _tilesZ = 0;
};

}  // namespace engine
