#pragma once

#include <glm/vec3.hpp>

namespace engine {

// How the navigation mesh is built and queried. The agent values describe the person the
// mesh is for: the mesh keeps `agentRadius` away from walls, so a path's waypoints are
// where that person's centre can go.
struct NavMeshBuildSettings {
    float agentRadius = 0.3f;     // metres, > 0: clearance kept from walls and obstacles
    float agentHeight = 1.8f;     // metres, > 0: headroom needed to walk somewhere
    float agentMaxClimb = 0.4f;   // metres, >= 0: highest step walked up or down
    float agentMaxSlope = 45.0f;  // degrees, 0..90: steepest walkable surface

    float cellSize = 0.15f;     // metres, > 0: horizontal resolution of the voxel grid
    float cellHeight = 0.1f;    // metres, > 0: vertical resolution of the voxel grid
    int tileSize = 48;          // cells along a tile side, 16..255; a cut rebuilds its tiles
    float edgeMaxError = 1.3f;  // cells, > 0: how far simplified borders may stray

    // Cylinder cuts the mesh can hold at once (NavCut); more are refused with a warning.
    int maxCuts = 256;  // 1..65535

    // Half size of the box searched around a query point for the nearest place on the mesh.
    // Points farther from the mesh than this are off it. The default reaches past the
    // clearance of walls and cuts sideways but not up onto tables and shelves.
    glm::vec3 queryExtents{2.0f, 1.0f, 2.0f};  // metres, each > 0
    int maxSearchNodes = 2048;                 // path search node pool, 1..65535
    int maxPathPolygons = 512;                 // polygons a path may cross, >= 1
    int maxPathCorners = 128;  // waypoints a path may have (start and end included), >= 2
};

}  // namespace engine
