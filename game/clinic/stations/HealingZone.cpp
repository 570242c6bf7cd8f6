/*
 * Adds the healing effect template to the references a copied station remaps.
 */
#include "game/clinic/stations/HealingZone.h"

#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"

void HealingZone::RemapReferences(const engine::CloneMap& map) {
    BaseCareStation::RemapReferences(map);
    map.Remap(healParticle);
}
