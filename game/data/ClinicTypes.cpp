/*
 * Fills a registry with the clinic's component types by calling each subsystem's registration
 * function in turn. They all write into the one registry passed in, where adding a name or a C++
 * type a second time trips an assertion, so this runs once per registry. The registry appends
 * whole-scene checks as they are added, so the order of these calls is also the order in which the
 * checks are listed.
 */
#include "game/data/ClinicTypes.h"

#include "game/data/AnalyticsTypes.h"
#include "game/data/AnimalTypes.h"
#include "game/data/AssistantTypes.h"
#include "game/data/CashDeskTypes.h"
#include "game/data/ComponentRegistry.h"
#include "game/data/CoreTypes.h"
#include "game/data/EngineTypes.h"
#include "game/data/MetagameTypes.h"
#include "game/data/MovementTypes.h"
#include "game/data/PeopleTypes.h"
#include "game/data/PlayerTypes.h"
#include "game/data/RegistryTypes.h"
#include "game/data/ScreenTypes.h"
#include "game/data/SoundTypes.h"
#include "game/data/SpawningTypes.h"
#include "game/data/StartupTypes.h"
#include "game/data/StationTypes.h"
#include "game/data/TutorialTypes.h"
#include "game/data/VisitorTypes.h"
#include "game/data/ZoneTypes.h"

namespace Game::SceneData {

void RegisterClinicTypes(ComponentRegistry& registry) {
    RegisterEngineTypes(registry);
    RegisterCoreTypes(registry);
    RegisterAnalyticsTypes(registry);
    RegisterMovementTypes(registry);
    RegisterPeopleTypes(registry);
    RegisterAnimalTypes(registry);
    RegisterZoneTypes(registry);
    RegisterStationTypes(registry);
    RegisterMetagameTypes(registry);
    RegisterCashDeskTypes(registry);
    RegisterVisitorTypes(registry);
    RegisterSpawningTypes(registry);
    RegisterRegistryTypes(registry);
    RegisterPlayerTypes(registry);
    RegisterAssistantTypes(registry);
    RegisterTutorialTypes(registry);
    RegisterScreenTypes(registry);
    RegisterStartupTypes(registry);
    RegisterSoundTypes(registry);
}

}  // namespace Game::SceneData
