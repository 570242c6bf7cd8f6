#pragma once

#include <optional>
#include <span>

#include "game/actors/animals/AnimalType.h"
#include "game/actors/visitors/QueueSpawn.h"
#include "game/data/SceneTraits.h"

namespace Game::SceneData {

class ComponentRegistry;

// The visitors and the lines they stand in.
void RegisterVisitorTypes(ComponentRegistry& registry);

// The pet kind a spawn setting names, matched by name (pigs and rabbits are numbered the
// other way round); none for a value outside the kinds.
std::optional<AnimalType> PetKindOf(QueueSpawn spawn);

template <>
struct EnumNames<QueueSpawn> {
    static std::span<const EnumName<QueueSpawn>> Values();
};

}  // namespace Game::SceneData
