/*
 * Loads the shipped clinic scene through the game's own loader, without running it, and copies out
 * the store keys and starting values that its components are set up with. One pass over the
 * scene's objects fills the result.
 */
#include "tests/reliability/ClinicSaveKeys.h"

#include <memory>

#include "app/session/AssetPaths.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/store/MemorySettingsStore.h"
#include "game/clinic/assistants/BuyAssistantZone.h"
#include "game/clinic/cashdesk/MoneyZone.h"
#include "game/clinic/economy/BuyArea.h"
#include "game/clinic/economy/PlayerMoneyController.h"
#include "game/clinic/zones/FillModule.h"
#include "game/data/ClinicTypes.h"
#include "game/data/ComponentRegistry.h"
#include "game/data/SceneLoader.h"

namespace reliability {

// Fails with the loader's message when the scene does not load, and with its own when a stock, the
// wallet or the cash desk is not found. Empty area or assistant lists are accepted.
engine::Result<ClinicSaveKeys> ClinicSaveKeys::Read() {
    using R = engine::Result<ClinicSaveKeys>;
    Game::SceneData::ComponentRegistry registry;
    Game::SceneData::RegisterClinicTypes(registry);
    const Game::SceneData::SceneLoader loader(
        registry, {.assetRoot = app::AssetRoot(), .buildNavigation = false});
    // The scene gets pointers to the log and the store, so both are declared before it and
    // destroyed after it.
    engine::Log log;
    engine::MemorySettingsStore store;
    auto loaded = loader.LoadFile(app::DefaultSceneFile(),
                                  {.log = &log, .store = &store, .seed = 1, .dormant = true});
    if (!loaded) {
        return R::Fail(loaded.Message());
    }
    ClinicSaveKeys keys;
    // Separate flags, because a starting amount of 0 could not be told from a component that was
    // not found.
    bool wallet = false;
    bool table = false;
    for (const auto& object : loaded.Value().GetScene().Objects()) {
        for (const FillModule* stock : object->GetComponents<FillModule>()) {
            keys.stocks.push_back({stock->prefsID, stock->startFill, stock->maxFill});
        }
        if (const auto* desk = object->GetComponent<MoneyZone>()) {
            keys.tableStart = desk->startMoney;
            table = true;
        }
        if (const auto* money = object->GetComponent<Game::Metagame::PlayerMoneyController>()) {
            keys.walletStart = money->startMoneyCount;
            wallet = true;
        }
        for (const BuyArea* area : object->GetComponents<BuyArea>()) {
            keys.areaKeys.push_back(area->costID);
        }
        for (const BuyAssistantZone* zone : object->GetComponents<BuyAssistantZone>()) {
            keys.assistantKeys.push_back(zone->assistantName);
        }
    }
    if (keys.stocks.empty() || !wallet || !table) {
        return R::Fail("the clinic has no stocks, wallet or cash desk to check");
    }
    return R::Ok(std::move(keys));
}

}  // namespace reliability
