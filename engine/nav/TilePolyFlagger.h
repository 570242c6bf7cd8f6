#pragma once

#include <DetourTileCache.h>

namespace engine {

// Marks the polygons of every (re)built tile as walkable. Detour's query filter passes only
// polygons with a flag it includes, and the tile cache leaves the flags at zero.
class TilePolyFlagger final : public dtTileCacheMeshProcess {
public:
    static constexpr unsigned short kWalkableFlag = 0x01;
    static constexpr unsigned char kGroundArea = 0;

    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override;
};

}  // namespace engine
