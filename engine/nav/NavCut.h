#pragma once

#include "engine/object/Cloneable.h"

namespace engine {

class NavMeshWorld;

// Cuts an upright cylinder around its object out of the scene's navigation mesh while the
// component is enabled and its object active, so that paths computed meanwhile go around
// the spot (a standing person's footprint). The hole is where the centres of walking
// persons cannot go: to keep bodies apart as well, make the radius the standing person's
// radius plus the walking person's.
//
// The cut goes in, follows its object and comes out as NavMeshWorld describes: before the
// next path is computed and by the end of the frame at the latest.
class NavCut final : public Cloneable<NavCut> {
public:
    float radius = 0.4f;          // metres, >= 0
    float height = 2.0f;          // metres, > 0, centred on the object's position
    float updateDistance = 0.1f;  // metres, >= 0: how far the object moves before the cut follows

    void OnEnable() override;
    void OnDisable() override;

private:
    NotCloned<NavMeshWorld*> _world;
};

}  // namespace engine
