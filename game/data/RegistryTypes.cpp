/*
 * Binds the setting names a scene file may give a ZoneController to the members they are read
 * into. The reception and the wash, healing and money zones are marked required, while the other
 * settings may be left out.
 */
#include "game/data/RegistryTypes.h"

#include "game/base/gamedata/IntPlayerPrefsHandler.h"
#include "game/clinic/cashdesk/MoneyZone.h"
#include "game/clinic/economy/OpenRoomZone.h"
#include "game/clinic/registry/ZoneController.h"
#include "game/clinic/stations/AnimalActionZone.h"
#include "game/clinic/stations/GetAnimalZone.h"
#include "game/clinic/stations/HealingZone.h"
#include "game/clinic/stations/SleepZone.h"
#include "game/clinic/stations/WashZone.h"
#include "game/clinic/zones/GetFillObjectZone.h"
#include "game/data/ComponentRegistry.h"
#include "game/data/ValueReader.h"

namespace Game::SceneData {

void RegisterRegistryTypes(ComponentRegistry& registry) {
    using Z = ZoneController;
    // The quoted names are part of the scene file format. Renaming a member leaves existing files
    // working, but renaming a string breaks every file that uses it.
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
