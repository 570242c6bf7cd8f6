/*
 * Holds the player's money as a stored integer, updates the on-screen counter and runs animated
 * adds. Init must come first, because MoneyCount asserts that the store handler exists. Each
 * animated add is an instruction whose shares come back through its event into the plain AddMoney.
 * Disabling the wallet takes in shares not yet spawned; destroying it takes in those in flight
 * too.
 */
#include "game/clinic/economy/PlayerMoneyController.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/object/CloneMap.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/tween/TweenManager.h"
#include "game/base/gamedata/IntPlayerPrefsHandler.h"
#include "game/base/gamedata/PlayerPrefsRegistry.h"
#include "game/base/gamedata/StoredKeys.h"
#include "game/base/utils/Extansions.h"
#include "game/clinic/economy/CanvasWallet.h"
#include "game/clinic/economy/PlayerMoneyInstruction.h"
#include "game/clinic/economy/PlayerMoneyVisual.h"

namespace Game::Metagame {

namespace {
constexpr const char* kMoneyCountKey = Korvan::GameData::PPSave::StoredKeys::kMoneyCount;
}  // namespace

// Defined here because destroying the owned handler needs its complete type, which the header only
// forward-declares.
PlayerMoneyController::PlayerMoneyController() = default;
PlayerMoneyController::PlayerMoneyController(const PlayerMoneyController& other) = default;
PlayerMoneyController::~PlayerMoneyController() = default;

void PlayerMoneyController::Init() {
    auto& registry = GetScene().GetModule<Korvan::GameData::PPSave::PlayerPrefsRegistry>();
    *_moneyCount =
        std::make_unique<IntPlayerPrefsHandler>(registry, kMoneyCountKey, startMoneyCount);
    MoneyCount().AutoSave = false;
    textMoneyCounter.Init(PlayerMoneyCount(), changeTextTime, "");
}

int PlayerMoneyController::PlayerMoneyCount() const {
    return MoneyCount().Value();
}

void PlayerMoneyController::AddMoney(int addMoney) {
    IntPlayerPrefsHandler& money = MoneyCount();
    money.Value(Korvan::Extansions::SaturatingAdd(money.Value(), addMoney));
    textMoneyCounter.ChangeTextValue(money.Value());
    // The value is set before listeners run, so PlayerMoneyCount already gives them the new total;
    // the save follows.
    if (addMoney != 0) {
        OnChangePlayerMoney.Invoke();
    }
    money.Save();
}

void PlayerMoneyController::RemoveMoney(int value) {
    // Spending takes the same path as earning: removing 30 from 100 adds -30 and leaves 70.
    AddMoney(-value);
    MoneyCount().Save();
}

std::shared_ptr<PlayerMoneyInstruction> PlayerMoneyController::AddMoney(
    int moneyCount, engine::Transform& startLocation, glm::vec3 startArea, float time) {
    DropFinishedInstructions();
    // With the default limits, 1000 gives min(50, 1000 / 5) = 50 icons carrying 20 each.
    auto instruction = std::make_shared<PlayerMoneyInstruction>(moneySpritePrefab, maxMoneyVisual,
                                                                minMoneyInVisual, *this);
    engine::Handle<PlayerMoneyController> self = engine::MakeHandle(*this);
    instruction->OnOneVisualComplete.Subscribe([self](int amount) {
        if (PlayerMoneyController* wallet = self.Get()) {
            wallet->AddMoney(amount);
        }
    });
    // Subscribed and stored before it starts: without an icon prefab the instruction delivers the
    // whole amount inside the next call.
    _instructions->push_back(instruction);
    instruction->AddMoney(moneyCount, startLocation, startArea, time);
    return instruction;
}

void PlayerMoneyController::Show(bool show, float time) {
    auto& tweens = GetScene().GetModule<engine::TweenManager>();
    // Older tweens go first, so a hide still running does not compete with a new show over the
    // scale.
    tweens.KillAll(GetTransform());
    tweens.Scale(GetTransform(), show ? 1.0f : 0.0f, time).SetEase(engine::Ease::OutBounce);
}

int PlayerMoneyController::PendingInstructions() const {
    // Finished instructions stay listed until the next animated add, so the list's size would
    // count too many.
    return static_cast<int>(
        std::count_if(_instructions->begin(), _instructions->end(),
                      [](const auto& instruction) { return instruction->Undelivered() > 0; }));
}

void PlayerMoneyController::OnDisable() {
    // Spawning runs on this component and stops with it: the money not yet handed to an
    // icon comes in now rather than never. Icons already in flight land as usual.
    if (_moneyCount->get() == nullptr) {
        // Before Init there is no handler, and a delivery would trip the assert in MoneyCount.
        return;
    }
    for (const auto& instruction : *_instructions) {
        instruction->Settle(false);
    }
}

void PlayerMoneyController::OnDestroy() {
    // Done ahead of the early return, so a published wallet is withdrawn even if its Init never
    // ran.
    CanvasWallet::Forget(this);
    // The wallet going (the game closing) takes in every share still on its way, so the
    // stored amount has it on the next launch.
    if (_moneyCount->get() == nullptr) {
        return;
    }
    for (const auto& instruction : *_instructions) {
        instruction->Settle(true);
    }
    _instructions->clear();
}

void PlayerMoneyController::RemapReferences(const engine::CloneMap& map) {
    textMoneyCounter.RemapReferences(map);
}

PlayerMoneyController::IntPlayerPrefsHandler& PlayerMoneyController::MoneyCount() const {
    ENGINE_ASSERT(_moneyCount->get() != nullptr,
                  "PlayerMoneyController was used before Init read the wallet from the store");
    return **_moneyCount;
}

void PlayerMoneyController::DropFinishedInstructions() {
    std::erase_if(*_instructions,
                  [](const auto& instruction) { return instruction->Undelivered() <= 0; });
}

}  // namespace Game::Metagame
