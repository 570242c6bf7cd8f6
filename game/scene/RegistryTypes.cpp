/*
 * Registers ZoneController with the settings that link it to the zones of a scene. Four of them
 * are marked Required: reception, washZone, healingZone and moneyZone; the other five are not.
 */
#include "game/scene/RegistryTypes.h"

#include "game/core/registry/ZoneController.h"
#include "game/gamedata/IntPlayerPrefsHandler.h"
#include "game/metagame/OpenRoomZone.h"
#include "game/metagame/cashdesk/MoneyZone.h"
#include "game/scene/ComponentRegistry.h"
#include "game/scene/ValueReader.h"
#include "game/zones/GetFillObjectZone.h"
#include "game/zones/stations/AnimalActionZone.h"
#include "game/zones/stations/GetAnimalZone.h"
#include "game/zones/stations/HealingZone.h"
#include "game/zones/stations/SleepZone.h"
#include "game/zones/stations/WashZone.h"

namespace Game::SceneData {

// ReadContext binds a component reference with dynamic_cast and tests the type with
// is_polymorphic. Both need the complete class, so a forward declaration is not enough for a zone
// type used in a reference setting.
void RegisterRegistryTypes(ComponentRegistry& registry) {
    using Z = ZoneController;
    registry.Add<Z>("ZoneController")
        .Settings({
            Field("reception", &Z::reception).Required(),
            Field("washZone", &Z::washZone).Required(),
            Field("healingZone", &Z::healingZone).Required(),
            Field("sleepZones", &Z::sleepZones),
            Field("animalActionZones", &Z::animalActionZones),
            Field("moneyZone", &Z::moneyZone).Required(),
            Field("getFillObjectZones", &Z::getFillObjectZones),
            Field("buyRoomZones", &Z::buyRoomZones),
            Field("buyAssistantZones", &Z::buyAssistantZones),
        });
}

}  // namespace Game::SceneData
