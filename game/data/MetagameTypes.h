#pragma once

#include <span>
#include <string_view>

#include "game/clinic/economy/MoneyZoneCounter.h"
#include "game/clinic/economy/PlayerMoneyCounter.h"
#include "game/data/Fields.h"
#include "game/data/SceneTraits.h"

namespace Game::SceneData {

class ComponentRegistry;

// The wallet and its flying icons, purchase areas and the rooms they open; also reserves
// the game's fixed stored keys, which no scene setting may name.
void RegisterMetagameTypes(ComponentRegistry& registry);

// The keys the game stores under fixed names.
std::span<const std::string_view> GameStoredKeys();

template <>
struct RecordFields<Game::UI::MoneyZoneCounter> {
    static const Fields<Game::UI::MoneyZoneCounter>& Get();
};
template <>
struct RecordFields<Game::UI::PlayerMoneyCounter> {
    static const Fields<Game::UI::PlayerMoneyCounter>& Get();
};

}  // namespace Game::SceneData
