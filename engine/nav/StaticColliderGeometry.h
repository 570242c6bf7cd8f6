#pragma once

#include "engine/nav/NavGeometry.h"

namespace engine {

class Scene;

// The scene's static obstacles as navigation geometry: every active and enabled collider
// that is not a trigger, not kinematic and not on an object with a CharacterMover (those
// are persons and things that move, which the mesh must not bake in).
// - Boxes keep their orientation and scale.
// - Spheres become the upright cylinder around them (their top flat at the sphere's top).
// - Capsules standing upright become a cylinder as tall as the capsule; tilted ones the
//   box around them along their own axes.
NavGeometry CollectStaticColliders(const Scene& scene);

}  // namespace engine
