#pragma once

#include <span>

#include "game/actors/people/BasePeople.h"
#include "game/actors/people/WorkId.h"
#include "game/data/Fields.h"
#include "game/data/SceneTraits.h"

namespace Game::SceneData {

class ComponentRegistry;

// The look of every person: the model's animation driver, the face and the clip relays.
void RegisterPeopleTypes(ComponentRegistry& registry);

// The settings every person (player, visitor, assistant) shares.
Fields<BasePeople> BasePeopleFields();

template <>
struct EnumNames<WorkId> {
    static std::span<const EnumName<WorkId>> Values();
};

}  // namespace Game::SceneData
