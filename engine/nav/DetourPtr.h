#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>
#include <DetourTileCache.h>
#include <Recast.h>

#include <memory>

namespace engine {

// Owns an object that Recast or Detour allocated, freeing it with the library's own free
// function (their objects come from their allocators and must go back to them).
template <auto FreeFunction>
struct DetourDeleter {
    template <class T>
    void operator()(T* object) const {
        FreeFunction(object);
    }
};

using NavMeshPtr = std::unique_ptr<dtNavMesh, DetourDeleter<&dtFreeNavMesh>>;
using NavMeshQueryPtr = std::unique_ptr<dtNavMeshQuery, DetourDeleter<&dtFreeNavMeshQuery>>;
using TileCachePtr = std::unique_ptr<dtTileCache, DetourDeleter<&dtFreeTileCache>>;
using ObstacleAvoidanceQueryPtr =
    std::unique_ptr<dtObstacleAvoidanceQuery, DetourDeleter<&dtFreeObstacleAvoidanceQuery>>;
using HeightfieldPtr = std::unique_ptr<rcHeightfield, DetourDeleter<&rcFreeHeightField>>;
using CompactHeightfieldPtr =
    std::unique_ptr<rcCompactHeightfield, DetourDeleter<&rcFreeCompactHeightfield>>;
using HeightfieldLayerSetPtr =
    std::unique_ptr<rcHeightfieldLayerSet, DetourDeleter<&rcFreeHeightfieldLayerSet>>;
// Raw tile data from dtAlloc (a compressed tile layer before the tile cache takes it).
using DetourBytesPtr = std::unique_ptr<unsigned char, DetourDeleter<&dtFree>>;

}  // namespace engine
