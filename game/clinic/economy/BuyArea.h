#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/object/Cloneable.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "game/clinic/economy/MoneyZoneCounter.h"
#include "game/clinic/zones/BaseActionZone.h"

namespace engine {
class CloneMap;
class Transform;
}  // namespace engine

namespace Korvan::GameData::PPSave {
class IntPlayerPrefsHandler;
}  // namespace Korvan::GameData::PPSave

class BasePeople;

// A patch of floor with a price on it: the player buys what it stands for by standing still
// on it. Money drains from the wallet in portions, the price label counts down and the fill
// bar shrinks; at zero the area raises OnBuy once and hides. What is still to pay is kept in
// the settings store under costID, so a partial payment survives a relaunch.
//
// Owners call Init(-1) at start, read IsBuyed right after, and if it is false subscribe to
// OnBuy to unlock their feature.
class BuyArea final : public engine::Cloneable<BuyArea, BaseActionZone> {
public:
    using IntPlayerPrefsHandler = Korvan::GameData::PPSave::IntPlayerPrefsHandler;

    BuyArea();
    BuyArea(const BuyArea& other);
    ~BuyArea() override;

    // With -1: brings the area up with its stored remaining price (cost on a new game).
    // With a price >= 0: starts a new purchase at that price (any other negative price is
    // taken as 0, a free purchase, never a refund). Stops a payment in progress;
    // shows the area while something is left to pay, hides it otherwise.
    void Init(int newCost);
    // As Init(-1), for an owner that re-priced the area in an earlier run: the purchase in
    // progress is priced purchasePrice (>= 0), not cost, and the fill bar measures the
    // stored remaining price against it. The owner knows the price from what it stores
    // itself (an assistant zone's level picks the price), so no key of its own is needed.
    void Resume(int purchasePrice);

    // The remaining price is 0. False before Init.
    bool IsBuyed() const { return *_isBuyed; }
    // Money still to pay, >= 0; 0 before Init.
    int RemainingCost() const;

    // Only the player, and only while the wallet holds more than 0.
    bool CanInteract(const BasePeople& people) const override;
    void RemapReferences(const engine::CloneMap& map) override;

    // The configured price in money units, >= 0.
    int cost = 100;
    // The settings key of this area's remaining price; one per area.
    std::string costID;
    // The remaining price on the area, shown with "$" (its text element set in the scene).
    Game::UI::MoneyZoneCounter tbRemainingCost;
    // The fill bar (non-owning, optional): its local x scale is the share of the purchase in
    // progress still to pay, 0..1 (never wider than full).
    engine::Transform* baseFill = nullptr;

    // Raised once, 0.2 s after the last portion is paid (with a Heavy vibration); then every
    // subscriber is dropped and the area hidden, so an area re-priced from inside OnBuy
    // stays hidden until its owner's next Init(-1) at start.
    engine::Event<> OnBuy;

protected:
    glm::vec3 OnBeginAction(BasePeople& people) override;
    void OnCompleteAction(BasePeople& people, bool isComplete) override;

private:
    engine::Routine SpendMoneyRoutine(BasePeople& people);
    engine::Routine BuyCompleteRoutine();
    void GetGold(int amount);
    // The bar at the stored remaining price's share of the purchase in progress.
    void ShowFill();
    void StopSpendMoney();
    void Show(bool show);

    // Run-time state, made by Init: a copy needs its own Init.
    engine::NotCloned<std::unique_ptr<IntPlayerPrefsHandler>> _remainingCostHandler;
    engine::NotCloned<engine::RoutineHandle> _spendMoneyRoutine;
    engine::NotCloned<engine::RoutineHandle> _buyCompleteRoutine;
    engine::NotCloned<bool> _isBuyed;
    engine::NotCloned<int> _minSpendMoney;
    // The price of the purchase in progress: the last price Init was given, else cost.
    engine::NotCloned<int> _purchasePrice;
};
