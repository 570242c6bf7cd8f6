#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Game::Metagame {

class PlayerMoneyController;
class PlayerMoneyVisual;

// One animated add to the wallet: the amount is split over money icons that fly into the
// wallet and each add their share as they land. The wallet makes it and keeps it until
// every share is in; a caller may keep the shared pointer too, to follow OnOneVisualComplete.
//
// The amount is never lost on the way: an icon destroyed in flight still delivers its
// share, and when the wallet is disabled or destroyed it takes at once what has not
// arrived yet (Settle).
class PlayerMoneyInstruction final : public std::enable_shared_from_this<PlayerMoneyInstruction> {
public:
    PlayerMoneyInstruction(const PlayerMoneyVisual* moneySpritePrefab, int maxMoneyVisual,
                           int minMoneyInVisual, PlayerMoneyController& owner);

    // Starts spawning icons for moneyCount (> 0) on the wallet: they appear at startLocation
    // (which must outlive their first flight), first fly into the box of size startArea
    // around its origin, and are spawned over `time` seconds (0: all at once). Zero or a
    // negative amount spawns and adds nothing.
    void AddMoney(int moneyCount, engine::Transform& startLocation, glm::vec3 startArea,
                  float time);

    // Icons in flight, in spawn order.
    const std::vector<engine::Handle<PlayerMoneyVisual>>& AllVisuals() const { return allVisuals; }
    // Money of this add that has not reached the wallet yet, >= 0.
    int Undelivered() const { return _undelivered; }
    // Money of this add not yet given to an icon, >= 0.
    int Unspawned() const { return _unspawned; }

    // How an amount is split: icons of moneyInVisual each, the last carrying the rest.
    // visualCount is the number of spawn intervals `time` is divided into.
    struct Split {
        int visualCount = 0;
        int moneyInVisual = 0;
    };
    Split SplitOf(int moneyCount) const;

    // Raised with the amount each time an icon lands (the wallet adds it from here).
    engine::Event<int> OnOneVisualComplete;

private:
    friend class PlayerMoneyController;

    engine::Routine SpawnRoutine(std::shared_ptr<PlayerMoneyInstruction> self,
                                 engine::Handle<engine::GameObject> startLocation,
                                 glm::vec3 startArea, float time);
    void SpawnVisual(engine::Transform& startLocation, glm::vec3 startArea, int moneyCount);
    void OnVisualComplete(PlayerMoneyVisual& visual, int amount);
    // Delivers an amount to the wallet through OnOneVisualComplete, unless settled.
    void Deliver(int amount);
    // For the wallet going away or off: what is not spawned yet is delivered now; with
    // everything, what is in flight too, and later landings then add nothing.
    void Settle(bool everything);

    const PlayerMoneyVisual* _moneySpritePrefab;
    int _maxMoneyVisual;
    int _minMoneyInVisual;
    // The wallet, which runs the spawning and takes the money; the caller may keep this
    // object longer than the wallet lives.
    engine::Handle<PlayerMoneyController> _owner;
    // The wallet's transform: icons are made under it and fly to its origin.
    engine::Transform* transform;
    std::vector<engine::Handle<PlayerMoneyVisual>> allVisuals;
    int _undelivered = 0;
    int _unspawned = 0;
    bool _settled = false;
};

}  // namespace Game::Metagame
