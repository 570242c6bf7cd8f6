/*
 * Fills one component registry with the types of the whole clinic by handing it to each group's
 * register function in turn. The same object goes by reference through all the calls, so their
 * additions gather in it. Engine and core types go in first, sounds last.
 */
#include "game/scene/ClinicTypes.h"

#include "game/scene/AnalyticsTypes.h"
#include "game/scene/AnimalTypes.h"
#include "game/scene/AssistantTypes.h"
#include "game/scene/CashDeskTypes.h"
#include "game/scene/ComponentRegistry.h"
#include "game/scene/CoreTypes.h"
#include "game/scene/EngineTypes.h"
#include "game/scene/MetagameTypes.h"
#include "game/scene/MovementTypes.h"
#include "game/scene/PeopleTypes.h"
#include "game/scene/PlayerTypes.h"
#include "game/scene/RegistryTypes.h"
#include "game/scene/ScreenTypes.h"
#include "game/scene/SoundTypes.h"
#include "game/scene/SpawningTypes.h"
#include "game/scene/StartupTypes.h"
#include "game/scene/StationTypes.h"
#include "game/scene/TutorialTypes.h"
#include "game/scene/VisitorTypes.h"
#include "game/scene/ZoneTypes.h"

namespace Game::SceneData {

// A new group of types gets into the registry through this function only when its own Register
// call is added below; including its header is not enough.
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
