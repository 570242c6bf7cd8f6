/*
 * Tells the component registry how scene files spell the settings of the assistant bots, hiring
 * zones, assistant screen and buy buttons, and adds three whole-scene checks on them.
 * RegisterAssistantTypes only stores descriptions and check functions; the checks run later, once
 * a scene's objects and references are in place. They share no state: each asks the context for
 * components of the types it cares about and reports problems against the file and path that
 * declared them, changing nothing. Registering twice in one registry trips its duplicate-name
 * assertion.
 */
#include "game/data/AssistantTypes.h"

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/nav/NavCut.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/actors/movement/PathfindingMoveModule.h"
#include "game/actors/people/AnimationController.h"
#include "game/actors/people/InventoryController.h"
#include "game/clinic/assistants/AssistantController.h"
#include "game/clinic/assistants/AssistantScreen.h"
#include "game/clinic/assistants/BuyAssistantZone.h"
#include "game/clinic/assistants/BuyButton.h"
#include "game/clinic/economy/BuyArea.h"
#include "game/clinic/registry/ZoneController.h"
#include "game/data/AnimalTypes.h"
#include "game/data/ComponentRegistry.h"
#include "game/data/MetagameTypes.h"
#include "game/data/PeopleTypes.h"
#include "game/data/SceneCheckContext.h"
#include "game/data/ValueReader.h"
#include "game/data/ZoneTypes.h"

namespace Game::SceneData {
namespace {

// The bot's per-level arrays are indexed by level with the last entry for every level
// beyond: an empty one has no entry to fall back on (the bot would patch it and log an
// error), and a negative speed or factor has no meaning.
void CheckLevelArrays(SceneCheckContext& context) {
    for (const auto& bot : context.Components<AssistantController>()) {
        // Both arrays get the same tests. Each pair keeps the setting's name beside its array, so
        // a report points at the setting as the file spells it.
        for (const auto& [setting, values] :
             {std::pair<const char*, const std::vector<float>*>{"botSpeed",
                                                                &bot.component->botSpeed},
              std::pair<const char*, const std::vector<float>*>{"botActionSpeed",
                                                                &bot.component->botActionSpeed}}) {
            if (values->empty()) {
                context.Report(*bot.where, setting, "needs an entry for at least one level");
            }
            // An empty array skips this loop and yields only the report above, while each negative
            // entry yields its own. With botSpeed {2, -1, -3}, entries 1 and 2 are reported at
            // "settings/botSpeed/1" and "settings/botSpeed/2". Zero passes.
            for (std::size_t i = 0; i < values->size(); ++i) {
                if ((*values)[i] < 0.0f) {
                    context.Report(bot.where->file, bot.where->SettingPath(setting) / i,
                                   "cannot be negative");
                }
            }
        }
    }
}

// A hiring zone's level key may be shared on purpose (with another zone, or with a level
// the assistant screen sells), so it is not among the keys that must be unique; but a key
// that holds any other stored value would mix the bot's level with it.
void CheckLevelKeys(SceneCheckContext& context) {
    // Keys of the scene's other stored values, each with the place that uses it. This relies on
    // assistantName not being collected in the same group: if it were, a zone would find its own
    // key here and be reported as clashing with itself.
    std::map<std::string, JsonPath> otherKeys;
    // Behaviour is the base of every type the registry accepts, so the search is not tied to one
    // component type; each component's registered type then lists the keys its settings hold.
    for (const auto& found : context.Components<engine::Behaviour>(CheckScope::SceneFile)) {
        std::vector<StoredKeyUse> uses;
        found.where->type->CollectStoredKeys(*found.component, uses,
                                             found.where->path / "settings");
        for (const StoredKeyUse& use : uses) {
            // Keys of other groups are not compared with level keys. Empty ones are dropped too,
            // since an empty assistantName has its own report below.
            if (use.group == kSettingsStoreKeys && !use.key.empty()) {
                // emplace leaves an existing entry alone, so a key used in several places is
                // reported with the first place found.
                otherKeys.emplace(use.key, use.path);
            }
        }
    }
    const std::span<const std::string_view> gameKeys = GameStoredKeys();
    for (const auto& zone : context.Components<BuyAssistantZone>(CheckScope::SceneFile)) {
        const std::string& key = zone.component->assistantName;
        const std::string shown = "stored key \"" + key + "\"";
        // The order of these tests matters. The two keys of the assistant screen count among the
        // game's own keys, so they must be let through before gameKeys is searched, or a zone
        // sharing its level with the screen would be reported. As the tests form one chain, a zone
        // gets at most one report here.
        if (key.empty()) {
            context.Report(*zone.where, "assistantName",
                           "the bot's level needs a key to be stored under");
        } else if (key == AssistantScreen::kAssistantLevelKey ||
                   key == AssistantScreen::kPaymentBotLevelKey) {
            continue;  // the zone's bot takes the levels bought on the screen
        } else if (std::find(gameKeys.begin(), gameKeys.end(), key) != gameKeys.end()) {
            context.Report(*zone.where, "assistantName",
                           shown + " is one of the game's own stored keys; of those only \"" +
                               AssistantScreen::kAssistantLevelKey + "\" and \"" +
                               AssistantScreen::kPaymentBotLevelKey + "\" hold a bot level");
        } else if (const auto used = otherKeys.find(key); used != otherKeys.end()) {
            context.Report(
                *zone.where, "assistantName",
                shown + " is already used at " + used->second.Text() + " for another stored value");
        }
    }
}

// What a hiring zone needs to sell anything, and to be brought up at all.
void CheckHiringZones(SceneCheckContext& context) {
    // Fetched once, ahead of the loop, because each zone is looked up in all the registries.
    const auto registries = context.Components<ZoneController>(CheckScope::SceneFile);
    for (const auto& zone : context.Components<BuyAssistantZone>(CheckScope::SceneFile)) {
        if (zone.component->costs.empty()) {
            context.Report(*zone.where, "costs",
                           "needs an entry per purchase (the first is the purchase area's own "
                           "price); with none the zone sells nothing");
        }
        if (zone.component->servedTypes.empty()) {
            context.Report(*zone.where, "servedTypes",
                           "the hired bot would take no pet at the desk");
        }
        // Only the zone registry brings a hiring zone up.
        const bool listed =
            std::any_of(registries.begin(), registries.end(), [&zone](const auto& registry) {
                // The search compares addresses, so a registry has to refer to this very
                // component; another zone with equal settings does not count as listed.
                const std::vector<IRegistryInitZone*>& zones =
                    registry.component->buyAssistantZones;
                return std::find(zones.begin(), zones.end(), zone.component) != zones.end();
            });
        // Being listed by any one registry is enough. When the scene file has no ZoneController at
        // all, nothing is reported here, so this test speaks only about zones left out of the
        // registries that exist.
        if (!registries.empty() && !listed) {
            context.Report(zone.where->file, zone.where->path,
                           "no ZoneController lists this zone in buyAssistantZones; it is never "
                           "brought up and sells nothing");
        }
    }
    for (const auto& button : context.Components<BuyButton>()) {
        if (button.component->costs.empty()) {
            context.Report(*button.where, "costs",
                           "needs a price per level; with none the "
                           "button sells nothing");
        }
    }
}

}  // namespace

// The strings below are what scene files must contain, including spellings such as
// "assistentButton" and "notEnoughtMoneyImage". Changing one breaks the files that use it, even
// when the member is renamed with it.
void RegisterAssistantTypes(ComponentRegistry& registry) {
    using A = AssistantController;
    // The two level arrays are not marked required. Whatever the bot holds after reading,
    // CheckLevelArrays judges it, so an array left empty is still reported.
    registry.Add<A>("AssistantController")
        .Settings({
            BasePeopleFields(),
            Field("moveModule", &A::moveModule).Required(),
            Field("botSpeed", &A::botSpeed),
            Field("botActionSpeed", &A::botActionSpeed),
            Field("navMeshCut", &A::navMeshCut),
        });
    using Z = BuyAssistantZone;
    // servedTypes and costs are not marked required either; CheckHiringZones reports them when
    // they end up empty. An empty assistantName is reported by CheckLevelKeys.
    registry.Add<Z>("BuyAssistantZone")
        .Settings({
            Field("servedTypes", &Z::servedTypes),
            Field("buyArea", &Z::buyArea).Required(),
            Field("costs", &Z::costs),
            Field("isMale", &Z::isMale),
            Field("startLevel", &Z::startLevel),
            Field("assistantName", &Z::assistantName).Required(),
            Field("assistantPrefab", &Z::assistantPrefab).Required(),
            Field("baseAssistant", &Z::baseAssistant),
        });
    registry.Add<AssistantScreen>("AssistantScreen")
        .Settings({
            Field("paymentButton", &AssistantScreen::paymentButton).Required(),
            Field("assistentButton", &AssistantScreen::assistentButton).Required(),
            Field("showAnimation", &AssistantScreen::showAnimation),
            Field("openButton", &AssistantScreen::openButton),
            Field("closeButton", &AssistantScreen::closeButton),
        });
    registry.Add<BuyButton>("BuyButton")
        .Settings({
            Field("notEnoughtMoneyImage", &BuyButton::notEnoughtMoneyImage),
            Field("actionText", &BuyButton::actionText),
            Field("costText", &BuyButton::costText),
            Field("actionTb", &BuyButton::actionTb),
            Field("costTb", &BuyButton::costTb),
            Field("costs", &BuyButton::costs),
            Field("button", &BuyButton::button),
            Field("maxLevel", &BuyButton::maxLevel),
            Field("levelLines", &BuyButton::levelLines),
            Field("levelText", &BuyButton::levelText),
        });

    registry.AddCheck("assistant levels", CheckLevelArrays);
    registry.AddCheck("assistant level keys", CheckLevelKeys);
    registry.AddCheck("hiring zones", CheckHiringZones);
}

}  // namespace Game::SceneData
