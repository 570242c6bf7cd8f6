#pragma once

#include <span>

#include "game/clinic/zones/ActionID.h"
#include "game/clinic/zones/ActionIcons.h"
#include "game/clinic/zones/BaseActionZone.h"
#include "game/clinic/zones/FilledType.h"
#include "game/data/Fields.h"
#include "game/data/SceneTraits.h"

namespace Game::SceneData {

class ComponentRegistry;

// The group of every key of the settings store that scene settings name: the fixed keys of
// the game and the per-instance ones (a purchase area's costID, a stock's prefsID, ...)
// share one key space.
inline constexpr const char* kSettingsStoreKeys = "settings store";

// The action zone framework: supply stocks and shelves, the progress timer, the carried
// supply objects and the trigger marker.
void RegisterZoneTypes(ComponentRegistry& registry);

// Every zone kind's common settings.
Fields<BaseActionZone> BaseActionZoneFields();

template <>
struct EnumNames<::ActionID> {
    static std::span<const EnumName<::ActionID>> Values();
};
template <>
struct EnumNames<::FilledType> {
    static std::span<const EnumName<::FilledType>> Values();
};
template <>
struct RecordFields<::ActionIcons> {
    static const Fields<::ActionIcons>& Get();
};

}  // namespace Game::SceneData
