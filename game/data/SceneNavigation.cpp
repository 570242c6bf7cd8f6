/*
 * Turns a scene file's "navigation" section into a navigation mesh and declares which keys that
 * section may hold. The field lists in the lower half tie JSON keys to members of the section and
 * of its nested settings, boxes and cylinders. Once those members are filled, Geometry gathers the
 * shapes and Build hands them, with the settings, to the scene's NavMeshWorld. Geometry keeps
 * nothing between calls, so its answer depends on the state of the scene at that moment.
 */
#include "game/data/SceneNavigation.h"

#include "engine/nav/NavMeshWorld.h"
#include "engine/nav/StaticColliderGeometry.h"
#include "engine/object/Scene.h"
#include "game/data/ValueReader.h"

namespace Game::SceneData {

engine::NavGeometry SceneNavigation::Geometry(const engine::Scene& scene) const {
    engine::NavGeometry geometry;
    if (colliders) {
        // The assignment replaces the whole geometry, so it has to come before the listed shapes
        // are added, or they would be lost. With "colliders": false the geometry starts out empty.
        geometry = engine::CollectStaticColliders(scene);
    }
    for (const engine::NavGeometry::Box& box : boxes) {
        // Half extents reach from the centre to each face: a centre at y -0.5 with a half extent
        // of 0.5 puts the top at y 0.
        geometry.AddBox(box.center, box.halfExtents, box.rotation);
    }
    for (const engine::NavGeometry::Cylinder& cylinder : cylinders) {
        geometry.AddCylinder(cylinder.center, cylinder.radius, cylinder.halfHeight);
    }
    return geometry;
}

engine::Status SceneNavigation::Build(engine::Scene& scene) const {
    return scene.GetModule<engine::NavMeshWorld>().Build(settings, Geometry(scene));
}

const Fields<engine::NavMeshBuildSettings>& RecordFields<engine::NavMeshBuildSettings>::Get() {
    using S = engine::NavMeshBuildSettings;
    static const Fields<S> fields{
        Field("agentRadius", &S::agentRadius),
        Field("agentHeight", &S::agentHeight),
        Field("agentMaxClimb", &S::agentMaxClimb),
        Field("agentMaxSlope", &S::agentMaxSlope),
        Field("cellSize", &S::cellSize),
        Field("cellHeight", &S::cellHeight),
        Field("tileSize", &S::tileSize),
        Field("edgeMaxError", &S::edgeMaxError),
        Field("maxCuts", &S::maxCuts),
        Field("queryExtents", &S::queryExtents),
        Field("maxSearchNodes", &S::maxSearchNodes),
        Field("maxPathPolygons", &S::maxPathPolygons),
        Field("maxPathCorners", &S::maxPathCorners),
    };
    return fields;
}

const Fields<engine::NavGeometry::Box>& RecordFields<engine::NavGeometry::Box>::Get() {
    using B = engine::NavGeometry::Box;
    // A box needs its place and size; rotation may be left out and then keeps the member's own
    // default.
    static const Fields<B> fields{
        Field("center", &B::center).Required(),
        Field("halfExtents", &B::halfExtents).Required(),
        Field("rotation", &B::rotation),
    };
    return fields;
}

const Fields<engine::NavGeometry::Cylinder>& RecordFields<engine::NavGeometry::Cylinder>::Get() {
    using C = engine::NavGeometry::Cylinder;
    static const Fields<C> fields{
        Field("center", &C::center).Required(),
        Field("radius", &C::radius).Required(),
        Field("halfHeight", &C::halfHeight).Required(),
    };
    return fields;
}

const Fields<SceneNavigation>& RecordFields<SceneNavigation>::Get() {
    static const Fields<SceneNavigation> fields{
        Field("settings", &SceneNavigation::settings),
        Field("colliders", &SceneNavigation::colliders),
        Field("boxes", &SceneNavigation::boxes),
        Field("cylinders", &SceneNavigation::cylinders),
    };
    return fields;
}

}  // namespace Game::SceneData
