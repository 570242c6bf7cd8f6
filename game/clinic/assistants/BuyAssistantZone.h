#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/object/Cloneable.h"
#include "engine/object/Handle.h"
#include "game/actors/animals/AnimalType.h"
#include "game/clinic/registry/IRegistryInitZone.h"

namespace engine {
class CloneMap;
class Transform;
}  // namespace engine

namespace Korvan::GameData::PPSave {
class IntPlayerPrefsHandler;
}  // namespace Korvan::GameData::PPSave

class AssistantController;
class BuyArea;
class ZoneController;

// A place in the clinic where the player hires an assistant bot and then raises its level,
// one purchase area payment at a time. The bot's level is stored under assistantName
// (-1 not hired, 0 hired, 1 one upgrade, ...), so the bot is back at its level after a
// relaunch.
//
// The first purchase costs the purchase area's own price, purchase i after it costs
// costs[i]; there are as many purchases as costs has entries. At most one purchase happens
// per start: the purchase area hides itself once paid, and the next price is offered from
// the next start on.
//
//   not hired (area showing) -> hired (bot working; area back at the next start while
//   prices are left) -> fully upgraded (area hidden for good)
//
// The zone registry brings it up at its stage of the start-up, through IRegistryInitZone.
class BuyAssistantZone final : public engine::Cloneable<BuyAssistantZone>,
                               public IRegistryInitZone {
public:
    using IntPlayerPrefsHandler = Korvan::GameData::PPSave::IntPlayerPrefsHandler;

    BuyAssistantZone();
    BuyAssistantZone(const BuyAssistantZone& other);
    ~BuyAssistantZone() override;

    // Opens the stored level, creates the bot when it is hired, and brings the purchase area
    // up with its stored remaining price while purchases are left (hides it otherwise).
    // A payment completed in an earlier run whose purchase was never counted (the game
    // ended between the last portion and the purchase) is counted now. zoneController is
    // handed to the bot and must outlive it. Called once; a second call is ignored with a
    // warning.
    void Init(ZoneController& zoneController) override;

    // The stored level: -1 not hired, then purchases made minus one; -1 before Init.
    int StoredLevel() const;
    // Purchases are left: the next purchase's number is below the number of prices.
    bool CanBuyMore() const;
    // The hired bot, once created; null before.
    AssistantController* Bot() const { return _bot->Get(); }

    void RemapReferences(const engine::CloneMap& map) override;
    void OnDestroy() override;

    // Settings, set per instance in the scene.
    // The pet kinds the hired bot takes at the desk.
    std::vector<AnimalType> servedTypes;
    // The purchase area that takes the money (non-owning; without it nothing can be bought).
    BuyArea* buyArea = nullptr;
    // Entry i (i >= 1): the price of purchase i in money units (>= 0; a negative price is
    // free); entry 0 is not used (the first purchase costs buyArea's own price). The length
    // is the number of purchases.
    std::vector<int> costs;
    // The bot's look.
    bool isMale = true;
    // Added to the stored level to give the bot's level (>= 0 for a sound level).
    int startLevel = 0;
    // The settings key the bot's level is stored under; one per zone, unless two zones (or
    // a zone and the assistant screen) are meant to share a level.
    std::string assistantName;
    // The bot template (non-owning; an AssistantController on the template's root).
    AssistantController* assistantPrefab = nullptr;
    // Parent and place of the bot (non-owning; the zone's own transform when null).
    engine::Transform* baseAssistant = nullptr;

private:
    // The number of the next purchase: stored level + 1.
    int IndexBotLevel() const;
    // One purchase paid for: the level goes up, the bot is hired or upgraded, and the next
    // price (if any) is stored as the area's remaining price.
    void OnBuyArea();
    void CreateBot();
    void Unsubscribe();

    // Run-time state, made by Init: a copy needs its own Init.
    engine::NotCloned<std::unique_ptr<IntPlayerPrefsHandler>> _botLevel;
    engine::NotCloned<ZoneController*> _zoneController;
    engine::NotCloned<engine::Handle<AssistantController>> _bot;
    engine::NotCloned<engine::Handle<BuyArea>> _subscribedArea;
    engine::NotCloned<engine::SubscriptionId> _onBuySubscription;
};
