#include "game/clinic/economy/PlayerMoneyInstruction.h"

#include <algorithm>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/routine/Wait.h"
#include "game/base/utils/Extansions.h"
#include "game/clinic/economy/PlayerMoneyController.h"
#include "game/clinic/economy/PlayerMoneyVisual.h"

namespace Game::Metagame {

PlayerMoneyInstruction::PlayerMoneyInstruction(const PlayerMoneyVisual* moneySpritePrefab,
                                               int maxMoneyVisual, int minMoneyInVisual,
                                               PlayerMoneyController& owner)
    : _moneySpritePrefab(moneySpritePrefab),
      _maxMoneyVisual(maxMoneyVisual),
      _minMoneyInVisual(minMoneyInVisual),
      _owner(engine::MakeHandle(owner)),
      transform(&owner.GetTransform()) {}

PlayerMoneyInstruction::Split PlayerMoneyInstruction::SplitOf(int moneyCount) const {
    Split split;
    // A share size of 0 or less cannot divide anything: take 1 as the smallest share.
    const int minShare = std::max(_minMoneyInVisual, 1);
    split.visualCount = std::min(_maxMoneyVisual, moneyCount / minShare);
    // An amount smaller than one share (or a cap of no icons) still needs a carrier: one
    // icon takes all of it, so a small add is never dropped.
    split.visualCount = std::max(split.visualCount, 1);
    split.moneyInVisual = std::max(moneyCount / split.visualCount, 1);
    return split;
}

void PlayerMoneyInstruction::AddMoney(int moneyCount, engine::Transform& startLocation,
                                      glm::vec3 startArea, float time) {
    if (moneyCount <= 0) {
        return;
    }
    PlayerMoneyController* owner = _owner.Get();
    if (_settled || owner == nullptr) {
        // The wallet has gone away: there is nothing to fly to.
        return;
    }
    _undelivered += moneyCount;
    _unspawned += moneyCount;
    if (_moneySpritePrefab == nullptr) {
        // No icon to carry it: the money goes in at once.
        Deliver(std::exchange(_unspawned, 0));
        return;
    }
    owner->StartRoutine(SpawnRoutine(shared_from_this(), startLocation.GetGameObject().GetHandle(),
                                     startArea, time));
}

engine::Routine PlayerMoneyInstruction::SpawnRoutine(
    std::shared_ptr<PlayerMoneyInstruction> self, engine::Handle<engine::GameObject> startLocation,
    glm::vec3 startArea, float time) {
    const Split split = SplitOf(_unspawned);
    const bool paced = !Korvan::Extansions::IsEqZero(time, Korvan::Extansions::ZeroEpsilon);
    const float interval = time / static_cast<float>(split.visualCount);
    while (_unspawned > 0) {
        if (!startLocation) {
            // Nowhere left to fly from: the rest goes in at once.
            Deliver(std::exchange(_unspawned, 0));
            break;
        }
        const int carry = std::min(_unspawned, split.moneyInVisual);
        // Taken off before the pause, so a settlement meanwhile does not count it twice.
        _unspawned -= carry;
        SpawnVisual(startLocation->GetTransform(), startArea, carry);
        if (paced) {
            co_await engine::WaitForSeconds(interval);
        }
    }
    (void)self;
}

void PlayerMoneyInstruction::SpawnVisual(engine::Transform& startLocation, glm::vec3 startArea,
                                         int moneyCount) {
    engine::Scene& scene = _owner->GetScene();
    engine::GameObject& copy = scene.Instantiate(_moneySpritePrefab->GetGameObject(), transform);
    PlayerMoneyVisual* visual = copy.GetComponent<PlayerMoneyVisual>();
    if (visual == nullptr) {
        Deliver(moneyCount);
        scene.Destroy(copy);
        return;
    }
    allVisuals.push_back(engine::MakeHandle(*visual));
    std::weak_ptr<PlayerMoneyInstruction> life = weak_from_this();
    visual->OnComplete.Subscribe([life](PlayerMoneyVisual& landed, int amount) {
        if (auto instruction = life.lock()) {
            instruction->OnVisualComplete(landed, amount);
        }
    });
    visual->Init(*transform, startLocation, startArea, moneyCount, glm::vec3(0.0f));
}

void PlayerMoneyInstruction::OnVisualComplete(PlayerMoneyVisual& visual, int amount) {
    Deliver(amount);
    std::erase_if(allVisuals, [&visual](const engine::Handle<PlayerMoneyVisual>& handle) {
        return handle.Get() == nullptr || handle.Get() == &visual;
    });
}

void PlayerMoneyInstruction::Deliver(int amount) {
    if (_settled || amount <= 0) {
        return;
    }
    _undelivered -= amount;
    OnOneVisualComplete.Invoke(amount);
}

void PlayerMoneyInstruction::Settle(bool everything) {
    if (_settled) {
        return;
    }
    if (everything) {
        const int rest = _undelivered;
        _unspawned = 0;
        Deliver(rest);
        _settled = true;
        allVisuals.clear();
    } else {
        Deliver(std::exchange(_unspawned, 0));
    }
}

}  // namespace Game::Metagame
