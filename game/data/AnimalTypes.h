#pragma once

#include <span>

#include "game/actors/animals/AnimalType.h"
#include "game/actors/animals/BaseAnimal.h"
#include "game/actors/animals/CareId.h"
#include "game/data/Fields.h"
#include "game/data/SceneTraits.h"

namespace Game::SceneData {

class ComponentRegistry;

// The pets (one component per kind, all BaseAnimal) and their animation driver.
void RegisterAnimalTypes(ComponentRegistry& registry);

// The settings every pet kind shares.
Fields<BaseAnimal> BaseAnimalFields();

template <>
struct EnumNames<AnimalType> {
    static std::span<const EnumName<AnimalType>> Values();
};
template <>
struct EnumNames<CareId> {
    static std::span<const EnumName<CareId>> Values();
};

}  // namespace Game::SceneData
