/*
 * Tells the component registry which file settings fill the purchase and wallet components,
 * pairing each setting name with a member. The two money counters are described through
 * RecordFields instead, as records rather than components. Registration ends by reserving the
 * game's fixed stored keys in the same group that costID joins, so that a clash between the two
 * can be found.
 */
#include "game/data/MetagameTypes.h"

#include <string>
#include <vector>

#include "engine/ui/UiText.h"
#include "game/base/gamedata/IntPlayerPrefsHandler.h"
#include "game/base/gamedata/StoredKeys.h"
#include "game/clinic/economy/BuyArea.h"
#include "game/clinic/economy/OpenRoomZone.h"
#include "game/clinic/economy/PlayerMoneyController.h"
#include "game/clinic/economy/PlayerMoneyInstruction.h"
#include "game/clinic/economy/PlayerMoneyVisual.h"
#include "game/data/ComponentRegistry.h"
#include "game/data/ValueReader.h"
#include "game/data/ZoneTypes.h"

namespace Game::SceneData {

using Game::Metagame::PlayerMoneyController;
using Game::Metagame::PlayerMoneyVisual;

const Fields<Game::UI::MoneyZoneCounter>& RecordFields<Game::UI::MoneyZoneCounter>::Get() {
    // Built on the first call and shared by later ones. Naming the record class in Field matters
    // if the member is inherited: deduction from the member pointer would then give the base
    // class.
    static const Fields<Game::UI::MoneyZoneCounter> fields{
        Field<Game::UI::MoneyZoneCounter, engine::UiText*>(
            "moneyCountText", &Game::UI::MoneyZoneCounter::moneyCountText),
    };
    return fields;
}

const Fields<Game::UI::PlayerMoneyCounter>& RecordFields<Game::UI::PlayerMoneyCounter>::Get() {
    static const Fields<Game::UI::PlayerMoneyCounter> fields{
        Field<Game::UI::PlayerMoneyCounter, engine::UiText*>(
            "moneyCountText", &Game::UI::PlayerMoneyCounter::moneyCountText),
    };
    return fields;
}

std::span<const std::string_view> GameStoredKeys() {
    return Korvan::GameData::PPSave::StoredKeys::kAll;
}

void RegisterMetagameTypes(ComponentRegistry& registry) {
    // The shared zone settings come first, then those of BuyArea itself. costID joins the
    // kSettingsStoreKeys group, where keys must be unique: two areas with the same costID would
    // clash, as would one equal to a fixed game key.
    registry.Add<BuyArea>("BuyArea").Settings({
        BaseActionZoneFields(),
        Field("cost", &BuyArea::cost).Range(1.0, 1'000'000'000.0),
        Field("costID", &BuyArea::costID).Required().StoredKey(kSettingsStoreKeys),
        Field("tbRemainingCost", &BuyArea::tbRemainingCost),
        Field("baseFill", &BuyArea::baseFill),
    });
    registry.Add<OpenRoomZone>("OpenRoomZone")
        .Settings({
            Field("downSlideBaseObject", &OpenRoomZone::downSlideBaseObject).Required(),
            Field("downMove", &OpenRoomZone::downMove),
            Field("buyArea", &OpenRoomZone::buyArea).Required(),
        });
    using Wallet = PlayerMoneyController;
    // None of the wallet's settings is required, so a file may leave out any of them.
    registry.Add<Wallet>("PlayerMoneyController")
        .Settings({
            Field("textMoneyCounter", &Wallet::textMoneyCounter),
            Field("changeTextTime", &Wallet::changeTextTime),
            Field("moneySpritePrefab", &Wallet::moneySpritePrefab),
            Field("maxMoneyVisual", &Wallet::maxMoneyVisual),
            Field("minMoneyInVisual", &Wallet::minMoneyInVisual),
            Field("startMoneyCount", &Wallet::startMoneyCount),
        });
    registry.Add<PlayerMoneyVisual>("PlayerMoneyVisual")
        .Settings({
            Field("minFlyTime", &PlayerMoneyVisual::minFlyTime),
            Field("maxFlyTime", &PlayerMoneyVisual::maxFlyTime),
            Field("minScale", &PlayerMoneyVisual::minScale),
            Field("maxScale", &PlayerMoneyVisual::maxScale),
            Field("endFlyTime", &PlayerMoneyVisual::endFlyTime),
        });

    // The keys the game stores under fixed names; a per-instance key equal to one of them
    // would overwrite it.
    const std::span<const std::string_view> fixed = GameStoredKeys();
    // The group must be the one costID uses, or the two sets of keys would not be compared.
    registry.ReserveStoredKeys(kSettingsStoreKeys,
                               std::vector<std::string>(fixed.begin(), fixed.end()));
}

}  // namespace Game::SceneData
