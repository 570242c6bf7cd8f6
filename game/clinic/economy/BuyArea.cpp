#include "game/clinic/economy/BuyArea.h"

#include <algorithm>
#include <glm/vec3.hpp>

#include "engine/log/Log.h"
#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/routine/Wait.h"
#include "game/actors/people/AnimationController.h"
#include "game/actors/people/BasePeople.h"
#include "game/base/gamedata/IntPlayerPrefsHandler.h"
#include "game/base/gamedata/PlayerPrefsRegistry.h"
#include "game/base/utils/Extansions.h"
#include "game/clinic/economy/CanvasWallet.h"
#include "game/clinic/economy/PlayerMoneyController.h"
#include "game/clinic/player/PlayerController.h"
#include "game/services/haptics/TapticController.h"

namespace {

using Game::TapticControl::TapticController;
using Game::TapticControl::TapticMode;

// Seconds between two portions, and from the last portion to OnBuy.
constexpr float kSpendPause = 0.2f;
// Seconds the price label takes to count to a new remaining price.
constexpr float kCountTime = 0.4f;
// The price is taken in about this many portions, each at least kMinPortion.
constexpr int kPortions = 12;
constexpr int kMinPortion = 2;

Game::Metagame::PlayerMoneyController* Wallet() {
    return Game::Metagame::CanvasWallet::Get();
}

}  // namespace

BuyArea::BuyArea() = default;

BuyArea::BuyArea(const BuyArea& other) = default;

BuyArea::~BuyArea() = default;

void BuyArea::Init(int newCost) {
    BaseActionZone::Init(::ActionID::Money);
    StopAllRoutines();
    if (_remainingCostHandler->get() == nullptr) {
        if (costID.empty()) {
            GetScene().GetLog().Warning(
                "BuyArea " + GetGameObject().GetName() +
                " has no costID: it shares its remaining price with every area without one");
        }
        auto& registry = GetScene().GetModule<Korvan::GameData::PPSave::PlayerPrefsRegistry>();
        *_remainingCostHandler =
            std::make_unique<IntPlayerPrefsHandler>(registry, costID, std::max(cost, 0));
    }
    IntPlayerPrefsHandler& remaining = **_remainingCostHandler;
    if (newCost != -1) {
        // A price below zero would be a purchase that pays the player: it is free instead.
        remaining.Value(std::max(newCost, 0));
    } else if (remaining.Value() < 0) {
        remaining.Value(0);
    }
    *_isBuyed = remaining.Value() == 0;
    if (*_isBuyed) {
        Show(false);
        return;
    }
    *_minSpendMoney = std::max(remaining.Value() / kPortions, kMinPortion);
    tbRemainingCost.Init(remaining.Value(), kCountTime, "$");
    // A re-priced area is measured against its new price, in this run and after a relaunch
    // (Resume); left alone, a price above cost would show the bar wider than full.
    *_purchasePrice = newCost != -1 ? std::max(newCost, 0) : std::max(cost, 0);
    ShowFill();
    Show(true);
}

void BuyArea::Resume(int purchasePrice) {
    Init(-1);
    *_purchasePrice = std::max(purchasePrice, 0);
    if (!*_isBuyed) {
        ShowFill();
    }
}

int BuyArea::RemainingCost() const {
    const auto& handler = *_remainingCostHandler;
    return handler ? handler->Value() : 0;
}

bool BuyArea::CanInteract(const BasePeople& people) const {
    const Game::Metagame::PlayerMoneyController* wallet = Wallet();
    return dynamic_cast<const PlayerController*>(&people) != nullptr && wallet != nullptr &&
           wallet->PlayerMoneyCount() > 0;
}

void BuyArea::RemapReferences(const engine::CloneMap& map) {
    BaseActionZone::RemapReferences(map);
    tbRemainingCost.RemapReferences(map);
    map.Remap(baseFill);
}

glm::vec3 BuyArea::OnBeginAction(BasePeople& people) {
    StopSpendMoney();
    *_spendMoneyRoutine = StartRoutine(SpendMoneyRoutine(people));
    return Korvan::Extansions::GetXZPosition(GetTransform());
}

void BuyArea::OnCompleteAction(BasePeople& /*people*/, bool /*isComplete*/) {
    // What was paid stays paid: the remaining price is stored at every portion.
    StopSpendMoney();
}

engine::Routine BuyArea::SpendMoneyRoutine(BasePeople& people) {
    const engine::Handle<BasePeople> payer = engine::MakeHandle(people);
    while (true) {
        if (*_isBuyed) {
            if (payer && payer->GetAnimationController() != nullptr) {
                payer->WorkingAnimation(WorkId::Nothing);
            }
            co_return;
        }
        Game::Metagame::PlayerMoneyController* wallet = Wallet();
        if (wallet == nullptr || wallet->PlayerMoneyCount() <= 0) {
            // The player may stay on the area: paying goes on when money comes in.
            co_await engine::WaitForSeconds(kSpendPause);
            continue;
        }
        // The pause between portions could shorten as a payment runs on; it is held at
        // kSpendPause, so every area drains at the same steady pace.
        const int portion =
            std::min({*_minSpendMoney, RemainingCost(), wallet->PlayerMoneyCount()});
        wallet->RemoveMoney(portion);
        GetGold(portion);
        if (!*_isBuyed) {
            co_await engine::WaitForSeconds(kSpendPause);
        }
    }
}

engine::Routine BuyArea::BuyCompleteRoutine() {
    co_await engine::WaitForSeconds(kSpendPause);
    TapticController::TriggerTaptic(TapticMode::Heavy);
    OnBuy.Invoke();
    OnBuy.Clear();
    Show(false);
}

void BuyArea::GetGold(int amount) {
    IntPlayerPrefsHandler& remaining = **_remainingCostHandler;
    remaining.Value(std::max(remaining.Value() - amount, 0));
    TapticController::TriggerTaptic(TapticMode::Light);
    *_isBuyed = remaining.Value() == 0;
    if (!*_isBuyed) {
        tbRemainingCost.ChangeTextValue(remaining.Value());
        ShowFill();
        return;
    }
    *_buyCompleteRoutine = StartRoutine(BuyCompleteRoutine());
}

void BuyArea::ShowFill() {
    if (baseFill == nullptr) {
        return;
    }
    // Without a price to compare with, or with more left than it (the level bought
    // elsewhere moved the price on), the bar shows full.
    const int price = *_purchasePrice;
    const float share =
        price > 0 ? std::min(static_cast<float>(RemainingCost()) / static_cast<float>(price), 1.0f)
                  : 1.0f;
    baseFill->SetLocalScale({share, 1.0f, 1.0f});
}

void BuyArea::StopSpendMoney() {
    StopRoutine(*_spendMoneyRoutine);
}

void BuyArea::Show(bool show) {
    GetGameObject().SetActive(show);
}
