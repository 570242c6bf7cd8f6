/*
 * Ties the settings a scene file may give each care station to the members they fill, and adds a
 * check on how those stations are unlocked. RegisterStationTypes hands the registry one field list
 * per type, and the zones build theirs on BaseActionZoneFields, directly or through
 * BaseCareStationFields. A Field can judge one setting at a time, so the rule that joins two of
 * them sits in CheckLock, which looks at the finished components. References are deferred while
 * the file is read, so that check relies on running after they are resolved.
 */
#include "game/data/StationTypes.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/actors/movement/RandomPositionGetterObject.h"
#include "game/actors/people/BasePeople.h"
#include "game/actors/visitors/VisitorQueueModule.h"
#include "game/clinic/economy/BuyArea.h"
#include "game/clinic/player/PlayerTriggers.h"
#include "game/clinic/stations/AnimalActionZone.h"
#include "game/clinic/stations/GetAnimalZone.h"
#include "game/clinic/stations/HealingZone.h"
#include "game/clinic/stations/SleepZone.h"
#include "game/clinic/stations/WashZone.h"
#include "game/clinic/stations/WrongMoveCue.h"
#include "game/clinic/zones/FillModule.h"
#include "game/data/AnimalTypes.h"
#include "game/data/ComponentRegistry.h"
#include "game/data/SceneCheckContext.h"
#include "game/data/ValueReader.h"
#include "game/data/ZoneTypes.h"

namespace Game::SceneData {
namespace {

// A bought zone names the purchase area that unlocks it, unless it is open from the start.
template <class Zone>
void CheckLock(SceneCheckContext& context) {
    for (const auto& found : context.Components<Zone>()) {
        // The two settings are judged together: awailableOnStart false without a buyManager is
        // reported, while true without one passes, as does a zone that names one. This is why the
        // field lists do not mark buyManager Required().
        if (!found.component->awailableOnStart && found.component->buyManager == nullptr) {
            context.Report(*found.where, "buyManager",
                           "a zone that is not awailableOnStart needs the purchase area that "
                           "unlocks it");
        }
    }
}

}  // namespace

// RegisterStationTypes puts this list in front of each station's own particle field, so a setting
// added here reaches both WashZone and HealingZone. SleepZone and AnimalActionZone spell out their
// fields and need the same edit by hand.
Fields<BaseCareStation> BaseCareStationFields() {
    return {
        BaseActionZoneFields(),
        Field("animalPosition", &BaseCareStation::animalPosition).Required(),
        Field("particlePlace", &BaseCareStation::particlePlace),
        Field("fillModule", &BaseCareStation::fillModule).Required(),
        Field("activeVisual", &BaseCareStation::activeVisual),
        Field("selfCollider", &BaseCareStation::selfCollider),
        Field("buyManager", &BaseCareStation::buyManager),
        Field("awailableOnStart", &BaseCareStation::awailableOnStart),
    };
}

void RegisterStationTypes(ComponentRegistry& registry) {
    registry.Add<WashZone>("WashZone")
        .Settings({BaseCareStationFields(), Field("washParticle", &WashZone::washParticle)});
    registry.Add<HealingZone>("HealingZone")
        .Settings({BaseCareStationFields(), Field("healParticle", &HealingZone::healParticle)});
    registry.Add<WrongMoveCue>("WrongMoveCue")
        .Settings({
            Field("people", &WrongMoveCue::people).Required(),
            Field("triggers", &WrongMoveCue::triggers).Required(),
        });
    registry.Add<SleepZone>("SleepZone")
        .Settings({
            BaseActionZoneFields(),
            Field("targetAnimal", &SleepZone::targetAnimal),
            Field("pickUpRange", &SleepZone::pickUpRange),
            Field("animalPositions", &SleepZone::animalPositions).Required(),
            Field("sleepTime", &SleepZone::sleepTime),
            Field("activeVisual", &SleepZone::activeVisual),
            Field("buyManager", &SleepZone::buyManager),
            Field("awailableOnStart", &SleepZone::awailableOnStart),
            Field("selfCollider", &SleepZone::selfCollider),
        });
    using Pen = AnimalActionZone;
    // The references marked Required() must be given and not null; a time or radius left out keeps
    // the member's default.
    registry.Add<Pen>("AnimalActionZone")
        .Settings({
            BaseActionZoneFields(),
            Field("targetAnimal", &Pen::targetAnimal),
            Field("pickUpRange", &Pen::pickUpRange),
            Field("animalPositions", &Pen::animalPositions).Required(),
            Field("sleepTime", &Pen::sleepTime),
            Field("runInAreaTime", &Pen::runInAreaTime),
            Field("eatPosition", &Pen::eatPosition).Required(),
            Field("centerRunArea", &Pen::centerRunArea).Required(),
            Field("runAreaRadius", &Pen::runAreaRadius),
            Field("activeVisual", &Pen::activeVisual),
            Field("buyManager", &Pen::buyManager),
            Field("awailableOnStart", &Pen::awailableOnStart),
            Field("selfCollider", &Pen::selfCollider),
            Field("fillModule", &Pen::fillModule).Required(),
            Field("eatObjects", &Pen::eatObjects),
        });
    // This type binds neither buyManager nor awailableOnStart, so the lock check below leaves it
    // out.
    registry.Add<GetAnimalZone>("GetAnimalZone")
        .Settings({
            BaseActionZoneFields(),
            Field("visitorQueue", &GetAnimalZone::visitorQueue).Required(),
            Field("longAssistantPosition", &GetAnimalZone::longAssistantPosition),
        });

    registry.AddCheck("zone locks", [](SceneCheckContext& context) {
        // The query goes by the base type, so the wash and healing stations need no call of their
        // own. A new zone type with its own lock members needs a line here, or its missing
        // buyManager goes unreported.
        CheckLock<BaseCareStation>(context);
        CheckLock<SleepZone>(context);
        CheckLock<AnimalActionZone>(context);
    });
}

}  // namespace Game::SceneData
