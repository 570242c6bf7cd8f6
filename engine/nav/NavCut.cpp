/*
 * Adds the cut to the scene's NavMeshWorld on enabling and forgets that world once the cut is
 * removed.
 */
#include "engine/nav/NavCut.h"

#include "engine/nav/NavMeshWorld.h"
#include "engine/object/Scene.h"

namespace engine {

void NavCut::OnEnable() {
    _world = &GetScene().GetModule<NavMeshWorld>();
    (*_world)->AddCut(*this);
}

void NavCut::OnDisable() {
    if (*_world != nullptr) {
        (*_world)->RemoveCut(*this);
        _world = nullptr;
    }
}

}  // namespace engine
