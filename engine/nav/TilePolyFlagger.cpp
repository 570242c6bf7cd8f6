/*
 * Translates the tile cache's area ids, polygon by polygon, into the areas and flags that navmesh
 * queries filter on.
 */
#include "engine/nav/TilePolyFlagger.h"

#include <DetourNavMeshBuilder.h>
#include <DetourTileCacheBuilder.h>

namespace engine {

void TilePolyFlagger::process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                              unsigned short* polyFlags) {
    for (int i = 0; i < params->polyCount; ++i) {
        if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) {
            polyAreas[i] = kGroundArea;
            polyFlags[i] = kWalkableFlag;
        } else {
            // Other polygons keep their area id.
            polyFlags[i] = 0;
        }
    }
}

}  // namespace engine
