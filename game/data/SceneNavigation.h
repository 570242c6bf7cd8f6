#pragma once

#include <vector>

#include "engine/core/Result.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "game/data/Fields.h"
#include "game/data/SceneTraits.h"

namespace engine {
class Scene;
}  // namespace engine

namespace Game::SceneData {

// The scene file's "navigation" section: how the navigation mesh is built at load, and from
// what. The floor and the obstacles are normally the scene's own static colliders (a box
// collider whose top is the walkable floor; see engine::CollectStaticColliders); boxes and
// cylinders listed here are added to them, or stand alone with "colliders": false.
//
//   "navigation": {
//     "settings": {"agentRadius": 0.3, "cellSize": 0.15, "queryExtents": [2, 1, 2]},
//     "colliders": true,
//     "boxes": [{"center": [0, -0.5, 0], "halfExtents": [20, 0.5, 20], "rotation": [0, 0, 0]}],
//     "cylinders": [{"center": [3, 0.5, 2], "radius": 0.5, "halfHeight": 0.5}]
//   }
struct SceneNavigation {
    engine::NavMeshBuildSettings settings;
    // Whether the scene's static colliders (as they are once the scene is active) are built in.
    bool colliders = true;
    std::vector<engine::NavGeometry::Box> boxes;
    std::vector<engine::NavGeometry::Cylinder> cylinders;

    // What the mesh is built from in the scene as it is now.
    engine::NavGeometry Geometry(const engine::Scene& scene) const;
    // Builds the mesh into the scene's NavMeshWorld.
    engine::Status Build(engine::Scene& scene) const;
};

template <>
struct RecordFields<engine::NavMeshBuildSettings> {
    static const Fields<engine::NavMeshBuildSettings>& Get();
};
template <>
struct RecordFields<engine::NavGeometry::Box> {
    static const Fields<engine::NavGeometry::Box>& Get();
};
template <>
struct RecordFields<engine::NavGeometry::Cylinder> {
    static const Fields<engine::NavGeometry::Cylinder>& Get();
};
template <>
struct RecordFields<SceneNavigation> {
    static const Fields<SceneNavigation>& Get();
};

}  // namespace Game::SceneData
