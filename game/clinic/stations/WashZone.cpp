/*
 * Carries the wash effect's reference over to the copy when a station is cloned.
 */
#include "game/clinic/stations/WashZone.h"

#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"

void WashZone::RemapReferences(const engine::CloneMap& map) {
    BaseCareStation::RemapReferences(map);
    map.Remap(washParticle);
}
