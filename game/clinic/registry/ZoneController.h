#pragma once

#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/object/Cloneable.h"
#include "game/actors/animals/AnimalType.h"
#include "game/clinic/registry/IRegistryInitZone.h"
#include "game/clinic/registry/ZoneInitStage.h"

namespace engine {
class CloneMap;
}  // namespace engine

class AnimalActionZone;
class BaseActionZone;
class GetAnimalZone;
class GetFillObjectZone;
class HealingZone;
class MoneyZone;
class OpenRoomZone;
class SleepZone;
class WashZone;

// The one component that knows every service zone of the clinic. The start-up sequence
// calls Init once, which brings every zone up in a fixed order (ZoneInitStage); from then on
// the spawner and the assistants ask it for the desks and stations, and for the place a pet
// whose care is done should rest. It creates nothing: every zone is set in the scene.
//
// The assistant purchase zones live in a module above this one (their bots hold the
// registry); they take their place in the order through IRegistryInitZone.
class ZoneController final : public engine::Cloneable<ZoneController> {
public:
    // Brings every zone up, in this order: reception, healing, wash, cash desk, sleep zones,
    // supply shelves, purchasable rooms, assistant purchase zones (handed this registry),
    // animal action zones; the arrays in their own order. An entry the scene left empty is
    // skipped with an error in the log. Only the first call does anything (a second one would
    // wire the zones' events twice); later calls leave a warning.
    void Init();

    // The desks and stations; null only when the scene left the field empty.
    ::GetAnimalZone* GetAnimalZone() const { return reception; }
    ::MoneyZone* MoneyZone() const { return moneyZone; }
    ::WashZone* WashZone() const { return washZone; }
    ::HealingZone* HealingZone() const { return healingZone; }

    // Where a pet of this kind whose care is done should be taken, seen from sourcePosition
    // (callers pass their own position at height 0; the zones' heights count).
    //  - Pigs and rabbits (kinds above Dog): the first active pen of the kind in array order,
    //    however far or full.
    //  - Cats and dogs: of the active beds of the kind, the one with the least sleep left
    //    (an empty bed and one whose pet is awake but not collected both count 0); then the
    //    nearest by straight-line distance; then the earlier in the array.
    // Availability is not asked: the caller checks IsAwailable and asks again later when the
    // zone is taken. Null when no active zone of the kind exists (none built, none bought
    // yet): the caller keeps the pet in its arms, waits and asks again, so no pet is ever put
    // down where it could not rest.
    BaseActionZone* GetNearestSleepZone(::AnimalType animalType, glm::vec3 sourcePosition) const;

    // Raised as each stage of Init begins, before its zones are brought up; for tools and
    // tests that follow the start-up.
    engine::Event<ZoneInitStage> OnInitStage;

    void RemapReferences(const engine::CloneMap& map) override;

    // Settings, set per instance in the scene; every entry non-owning and expected to be set.
    // The reception desk.
    ::GetAnimalZone* reception = nullptr;
    // The wash station.
    ::WashZone* washZone = nullptr;
    // The healing station.
    ::HealingZone* healingZone = nullptr;
    // Resting places for cats and dogs; order breaks ties in the rest-zone choice.
    std::vector<SleepZone*> sleepZones;
    // Resting and feeding places for pigs and rabbits; the first match in this order wins.
    std::vector<AnimalActionZone*> animalActionZones;
    // The cash desk.
    ::MoneyZone* moneyZone = nullptr;
    // Supply shelves.
    std::vector<GetFillObjectZone*> getFillObjectZones;
    // Purchasable rooms.
    std::vector<OpenRoomZone*> buyRoomZones;
    // Assistant purchase zones (BuyAssistantZone, a module above this one), each a
    // component implementing IRegistryInitZone.
    std::vector<IRegistryInitZone*> buyAssistantZones;

private:
    BaseActionZone* GetNearestSleepZoneForBed(::AnimalType animalType,
                                              glm::vec3 sourcePosition) const;
    BaseActionZone* GetFirstActivePen(::AnimalType animalType) const;
    // Logs that the scene left this zone field (or its entry at index) empty.
    void ReportMissing(std::string_view field, int index = -1);

    // Whether Init has run; a copy needs its own Init.
    engine::NotCloned<bool> _isInited;
};
