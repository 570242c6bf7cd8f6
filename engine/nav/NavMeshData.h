#pragma once

#include <DetourTileCacheBuilder.h>

#include "engine/nav/DetourPtr.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/TileLayerCompressor.h"
#include "engine/nav/TilePolyFlagger.h"

namespace engine {

// A built navigation mesh: Detour's tiled mesh and the tile cache that rebuilds its tiles
// when cuts come and go, with the helpers the cache calls back into. NavMeshBuilder makes
// it; NavMeshWorld owns it.
class NavMeshData {
public:
    NavMeshData() = default;
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    dtNavMesh& Mesh() const { return *_mesh; }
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
    NavMeshBuildSettings _settings;
    int _tilesX = 0;
    int _tilesZ = 0;
};

}  // namespace engine
