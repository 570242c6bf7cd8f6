#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/object/Cloneable.h"
#include "game/clinic/economy/PlayerMoneyCounter.h"

namespace engine {
class CloneMap;
class Transform;
}  // namespace engine

namespace Korvan::GameData::PPSave {
class IntPlayerPrefsHandler;
}  // namespace Korvan::GameData::PPSave

namespace Game::Metagame {

class PlayerMoneyInstruction;
class PlayerMoneyVisual;

// The player's money: one whole number kept in the settings store under "MoneyCount" and
// shown on the canvas by an animated counter. Everything that earns or spends goes
// through it. The canvas root initialises it and publishes it class-wide.
//
// The amount is not clamped: a spender checks PlayerMoneyCount first. The stored value is
// written at once after every change (its automatic saving is off and the wallet saves
// itself), so only the display lags behind.
class PlayerMoneyController final : public engine::Cloneable<PlayerMoneyController> {
public:
    using IntPlayerPrefsHandler = Korvan::GameData::PPSave::IntPlayerPrefsHandler;

    PlayerMoneyController();
    PlayerMoneyController(const PlayerMoneyController& other);
    ~PlayerMoneyController() override;

    // Reads the stored amount (startMoneyCount on a first launch) and shows it at once.
    // Nothing else may be called before it.
    void Init();

    // The current amount in money units (may be negative if a caller overspent).
    int PlayerMoneyCount() const;
    // Adds a signed amount, lets the counter count to the new total, raises
    // OnChangePlayerMoney unless the amount is 0, and saves.
    void AddMoney(int addMoney);
    // Spends: AddMoney(-value), then one more save.
    void RemoveMoney(int value);
    // The animated add: moneyCount (> 0) split over money icons that appear at
    // startLocation, first fly into the box of size startArea around its origin, and are
    // spawned over `time` seconds; each adds its share when it lands in the wallet. A
    // positive amount too small to split gives one icon carrying all of it; 0 or a
    // negative amount adds nothing. startLocation must outlive the icons' first flight.
    std::shared_ptr<PlayerMoneyInstruction> AddMoney(int moneyCount,
                                                     engine::Transform& startLocation,
                                                     glm::vec3 startArea, float time);
    // Stops every tween on the wallet's transform and scales it to 1 (show) or 0 over
    // time seconds, bouncing.
    void Show(bool show, float time);

    // Animated adds whose money has not all arrived yet.
    int PendingInstructions() const;
    // The display.
    const Game::UI::PlayerMoneyCounter& TextMoneyCounter() const { return textMoneyCounter; }

    void OnDisable() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // The counter that shows the wallet (its text element set in the scene).
    Game::UI::PlayerMoneyCounter textMoneyCounter;
    // Seconds the counter takes to count to a new value, >= 0.
    float changeTextTime = 0.3f;
    // The flying icon of the animated add (a component of a template object; non-owning).
    // Without one an animated add adds its amount at once.
    const PlayerMoneyVisual* moneySpritePrefab = nullptr;
    // The most icons one animated add is divided into, >= 1.
    int maxMoneyVisual = 50;
    // The smallest amount one icon should carry, >= 1.
    int minMoneyInVisual = 5;
    // Money units in the wallet on the very first launch.
    int startMoneyCount = 0;

    // Raised after every change by a non-zero amount.
    engine::Event<> OnChangePlayerMoney;

private:
    IntPlayerPrefsHandler& MoneyCount() const;
    void DropFinishedInstructions();

    // Run-time state, made by Init: a copy needs its own Init.
    engine::NotCloned<std::unique_ptr<IntPlayerPrefsHandler>> _moneyCount;
    engine::NotCloned<std::vector<std::shared_ptr<PlayerMoneyInstruction>>> _instructions;
};

}  // namespace Game::Metagame
