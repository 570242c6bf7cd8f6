/*
 * Describes the pets to the scene loader: the names of their enum values, the settings they share
 * and the component types themselves. The four pet kinds take the same field table, built from
 * members of BaseAnimal, so a setting added there reaches all of them.
 */
#include "game/data/AnimalTypes.h"

#include <array>

#include "engine/anim/Animator.h"
#include "game/actors/animals/AnimalAnimationController.h"
#include "game/actors/animals/CatController.h"
#include "game/actors/animals/DogController.h"
#include "game/actors/animals/PigController.h"
#include "game/actors/animals/RabbitController.h"
#include "game/data/ComponentRegistry.h"
#include "game/data/ValueReader.h"

namespace Game::SceneData {

std::span<const EnumName<AnimalType>> EnumNames<AnimalType>::Values() {
    // Static storage keeps the returned span valid after the call. The array size is written out,
    // so a new kind needs both a row and a larger count.
    static constexpr std::array<EnumName<AnimalType>, 4> kNames{{
        {"Cat", AnimalType::Cat},
        {"Dog", AnimalType::Dog},
        {"Pig", AnimalType::Pig},
        {"Rabbit", AnimalType::Rabbit},
    }};
    return kNames;
}

std::span<const EnumName<CareId>> EnumNames<CareId>::Values() {
    static constexpr std::array<EnumName<CareId>, 4> kNames{{
        {"All", CareId::All},
        {"Nothing", CareId::Nothing},
        {"Washing", CareId::Washing},
        {"Healing", CareId::Healing},
    }};
    return kNames;
}

// The animation driver and the particle place are required; the three particle settings may be
// left out.
Fields<BaseAnimal> BaseAnimalFields() {
    return {
        Field("animalType", &BaseAnimal::animalType),
        Field("animations", &BaseAnimal::animations).Required(),
        Field("particlePlace", &BaseAnimal::particlePlace).Required(),
        Field("washingParticle", &BaseAnimal::washingParticle),
        Field("healingParticle", &BaseAnimal::healingParticle),
        Field("sleepingParticle", &BaseAnimal::sleepingParticle),
    };
}

void RegisterAnimalTypes(ComponentRegistry& registry) {
    // Each call builds a fresh table, so no registration shares its table with another.
    registry.Add<CatController>("CatController").Settings(BaseAnimalFields());
    registry.Add<DogController>("DogController").Settings(BaseAnimalFields());
    registry.Add<PigController>("PigController").Settings(BaseAnimalFields());
    registry.Add<RabbitController>("RabbitController").Settings(BaseAnimalFields());
    registry.Add<AnimalAnimationController>("AnimalAnimationController")
        .Settings({Field("animator", &AnimalAnimationController::animator).Required()});
}

}  // namespace Game::SceneData
