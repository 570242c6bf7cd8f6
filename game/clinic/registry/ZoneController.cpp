/*
 * Brings the scene's zones up in one fixed pass and later answers where a pet can rest. Init
 * announces each stage before touching its zones, and an empty field costs a log line, not the
 * rest of the pass. The rest lookup reads the zone arrays afresh on each call, so a zone activated
 * later is found without registering. When the object is cloned, RemapReferences redirects the
 * stored pointers.
 */
#include "game/clinic/registry/ZoneController.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>
#include <string>

#include "engine/log/Log.h"
#include "engine/object/CloneMap.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "game/clinic/cashdesk/MoneyZone.h"
#include "game/clinic/economy/OpenRoomZone.h"
#include "game/clinic/stations/AnimalActionZone.h"
#include "game/clinic/stations/GetAnimalZone.h"
#include "game/clinic/stations/HealingZone.h"
#include "game/clinic/stations/SleepZone.h"
#include "game/clinic/stations/WashZone.h"
#include "game/clinic/zones/GetFillObjectZone.h"

void ZoneController::Init() {
    if (*_isInited) {
        GetScene().GetLog().Warning(
            "ZoneController::Init called again: the zones are up already and are left as they "
            "are");
        return;
    }
    // Set before any zone is touched, so a zone or stage listener that calls Init during the pass
    // meets the guard above instead of starting a nested pass.
    _isInited = true;

    // Brings one zone field up, or reports it empty.
    const auto initOne = [this](ZoneInitStage stage, auto* zone, std::string_view field) {
        OnInitStage.Invoke(stage);
        if (zone != nullptr) {
            zone->Init();
        } else {
            ReportMissing(field);
        }
    };
    // Brings every entry of an array up in array order; init does one entry.
    const auto initEach = [this](ZoneInitStage stage, const auto& zones, std::string_view field,
                                 const auto& init) {
        // Raised once per array, even an empty one, so listeners see all nine stages whatever the
        // scene has set.
        OnInitStage.Invoke(stage);
        for (std::size_t i = 0; i < zones.size(); ++i) {
            if (zones[i] != nullptr) {
                init(*zones[i]);
            } else {
                ReportMissing(field, static_cast<int>(i));
            }
        }
    };
    const auto plainInit = [](auto& zone) { zone.Init(); };

    initOne(ZoneInitStage::Reception, reception, "reception");
    initOne(ZoneInitStage::Healing, healingZone, "healingZone");
    initOne(ZoneInitStage::Wash, washZone, "washZone");
    initOne(ZoneInitStage::CashDesk, moneyZone, "moneyZone");
    initEach(ZoneInitStage::SleepZones, sleepZones, "sleepZones", plainInit);
    initEach(ZoneInitStage::SupplyShelves, getFillObjectZones, "getFillObjectZones", plainInit);
    initEach(ZoneInitStage::PurchasableRooms, buyRoomZones, "buyRoomZones", plainInit);
    // The place of the zones built above the registry: they get the registry itself.
    initEach(ZoneInitStage::AssistantPurchaseZones, buyAssistantZones, "buyAssistantZones",
             [this](IRegistryInitZone& zone) { zone.Init(*this); });
    initEach(ZoneInitStage::AnimalActionZones, animalActionZones, "animalActionZones", plainInit);
}

// Only the numeric value of the kind decides: any kind valued above Dog goes to the pens, where
// sourcePosition plays no part.
BaseActionZone* ZoneController::GetNearestSleepZone(::AnimalType animalType,
                                                    glm::vec3 sourcePosition) const {
    // Pigs and rabbits rest in pens, cats and dogs in beds; the kinds' values order them so.
    if (static_cast<int>(animalType) > static_cast<int>(::AnimalType::Dog)) {
        return GetFirstActivePen(animalType);
    }
    return GetNearestSleepZoneForBed(animalType, sourcePosition);
}

void ZoneController::RemapReferences(const engine::CloneMap& map) {
    map.Remap(reception);
    map.Remap(washZone);
    map.Remap(healingZone);
    map.Remap(moneyZone);
    // Bound by reference so that the new pointer lands in the array slot itself; remapping a local
    // copy would change nothing.
    for (SleepZone*& zone : sleepZones) {
        map.Remap(zone);
    }
    for (AnimalActionZone*& zone : animalActionZones) {
        map.Remap(zone);
    }
    for (GetFillObjectZone*& zone : getFillObjectZones) {
        map.Remap(zone);
    }
    for (OpenRoomZone*& zone : buyRoomZones) {
        map.Remap(zone);
    }
    // The contract is not a component itself; its implementers are.
    for (IRegistryInitZone*& zone : buyAssistantZones) {
        // The interface pointer is cast across to Behaviour for the map, and the result cast back.
        // An empty entry fails the first cast and stays null.
        if (auto* behaviour = dynamic_cast<engine::Behaviour*>(zone)) {
            zone = dynamic_cast<IRegistryInitZone*>(map.Map(behaviour));
        }
    }
}

// For beds with 12 s left at 1 m, 0 s at 9 m and 0 s at 4 m, the second replaces the first on
// time, then the third replaces the second on distance.
BaseActionZone* ZoneController::GetNearestSleepZoneForBed(::AnimalType animalType,
                                                          glm::vec3 sourcePosition) const {
    SleepZone* best = nullptr;
    // Both values are read only once best is set, so the starting zeros never compete with a real
    // bed.
    float bestRemaining = 0.0f;
    float bestDistance = 0.0f;
    for (SleepZone* zone : sleepZones) {
        if (zone == nullptr || zone->AnimalType() != animalType || !zone->IsActive()) {
            continue;
        }
        const float remaining = zone->RemainingSleepTime();
        const float distance = glm::distance(zone->GetTransform().GetPosition(), sourcePosition);
        // Strict comparisons keep the earlier bed on a full tie.
        if (best == nullptr || remaining < bestRemaining ||
            (remaining == bestRemaining && distance < bestDistance)) {
            best = zone;
            bestRemaining = remaining;
            bestDistance = distance;
        }
    }
    return best;
}

// Inactive pens are passed over: of three matching pens where only the first is inactive, the one
// at index 1 is returned.
BaseActionZone* ZoneController::GetFirstActivePen(::AnimalType animalType) const {
    for (AnimalActionZone* zone : animalActionZones) {
        if (zone != nullptr && zone->AnimalType() == animalType && zone->IsActive()) {
            return zone;
        }
    }
    return nullptr;
}

// A negative index means a single field, logged by name alone; index 2 of sleepZones reads
// "sleepZones[2]".
void ZoneController::ReportMissing(std::string_view field, int index) {
    const std::string where = index < 0 ? std::string(field) : fmt::format("{}[{}]", field, index);
    GetScene().GetLog().Error(fmt::format(
        "ZoneController::Init: {} is not set in the scene; that zone stays down", where));
}
