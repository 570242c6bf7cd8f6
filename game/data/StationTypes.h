#pragma once

#include "game/clinic/stations/BaseCareStation.h"
#include "game/data/Fields.h"

namespace Game::SceneData {

class ComponentRegistry;

// The care stations: reception desk, wash and healing tables, beds and pens.
void RegisterStationTypes(ComponentRegistry& registry);

// What the wash and the healing station share.
Fields<BaseCareStation> BaseCareStationFields();

}  // namespace Game::SceneData
