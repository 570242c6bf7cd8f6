/*
 * Describes the visitor components to the component registry and ties the spawn names used in
 * settings to enum values. The name table lists each QueueSpawn under its name; PetKindOf goes
 * through it from value to name, then looks that name up among the animal kinds. Registration
 * pairs each settings key with the member it fills.
 */
#include "game/data/VisitorTypes.h"

#include <array>

#include "engine/nav/NavCut.h"
#include "engine/object/GameObject.h"
#include "game/actors/animals/BaseAnimal.h"
#include "game/actors/movement/PathfindingMoveModule.h"
#include "game/actors/people/AnimationController.h"
#include "game/actors/people/InventoryController.h"
#include "game/actors/visitors/VisitorController.h"
#include "game/actors/visitors/VisitorQueueModule.h"
#include "game/base/gamedata/IntPlayerPrefsHandler.h"
#include "game/data/AnimalTypes.h"
#include "game/data/ComponentRegistry.h"
#include "game/data/PeopleTypes.h"
#include "game/data/ValueReader.h"

namespace Game::SceneData {

std::span<const EnumName<QueueSpawn>> EnumNames<QueueSpawn>::Values() {
    // Static, because the returned span only points at the entries and they must outlive the call.
    static constexpr std::array<EnumName<QueueSpawn>, 4> kNames{{
        {"Cat", QueueSpawn::Cat},
        {"Dog", QueueSpawn::Dog},
        {"Rabbit", QueueSpawn::Rabbit},
        {"Pig", QueueSpawn::Pig},
    }};
    return kNames;
}

std::optional<AnimalType> PetKindOf(QueueSpawn spawn) {
    for (const EnumName<QueueSpawn>& named : EnumNames<QueueSpawn>::Values()) {
        if (named.value != spawn) {
            continue;
        }
        for (const EnumName<AnimalType>& kind : EnumNames<AnimalType>::Values()) {
            // Spelling is the link between the two enums: QueueSpawn::Pig gives "Pig", and the
            // animal kind listed as "Pig" is returned. A spawn whose name has no match there ends
            // in nullopt, so a rename has to be made in both tables.
            if (kind.name == named.name) {
                return kind.value;
            }
        }
    }
    return std::nullopt;
}

void RegisterVisitorTypes(ComponentRegistry& registry) {
    registry.Add<VisitorController>("VisitorController")
        .Settings({
            BasePeopleFields(),
            Field("moveModule", &VisitorController::moveModule).Required(),
            Field("animalsPrefabs", &VisitorController::animalsPrefabs),
            Field("moneyPrefab", &VisitorController::moneyPrefab).Required(),
            Field("navMeshCut", &VisitorController::navMeshCut),
        });
    registry.Add<VisitorQueueModule>("VisitorQueueModule")
        .Settings({
            Field("visitorPosition", &VisitorQueueModule::visitorPosition).Required(),
            Field("queuePositions", &VisitorQueueModule::queuePositions),
            Field("dequeueTimeDelta", &VisitorQueueModule::dequeueTimeDelta),
        });
}

}  // namespace Game::SceneData
