#pragma once

#include <span>

#include "game/animals/AnimalType.h"
#include "game/animals/BaseAnimal.h"
#include "game/animals/CareId.h"
#include "game/scene/Fields.h"
#include "game/scene/SceneTraits.h"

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
