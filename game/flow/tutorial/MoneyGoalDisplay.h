#pragma once

#include <string>

#include "engine/object/Cloneable.h"

namespace engine {
class CloneMap;
class GameObject;
class UiImage;
class UiText;
}  // namespace engine

class TutorialController;

// The goal of a money-earning step, beside the wallet: while the tutorial waits for the
// wallet to hold an amount, a small panel reads "120/180$" and its bar fills as money comes
// in; at any other time it is hidden. Without it a player has nothing on screen that says
// how much is asked for. It only reads the tutorial and the wallet.
class MoneyGoalDisplay final : public engine::Cloneable<MoneyGoalDisplay> {
public:
    // "{money}/{goal}$": the wallet (never shown above the goal) and the goal.
    static std::string GoalText(int money, int goal);

    unsigned FrameHooks() const override { return engine::kLateUpdateHook; }
    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // Settings, set in the scene; every reference non-owning.
    // The tutorial whose step is read (must be set).
    TutorialController* tutorial = nullptr;
    // The panel shown while a money step runs (must be set; not this component's object,
    // which keeps running while the panel is hidden).
    engine::GameObject* panel = nullptr;
    // The goal's text (optional).
    engine::UiText* amountText = nullptr;
    // The bar, filled by the share of the goal the wallet holds (optional).
    engine::UiImage* fillBar = nullptr;
};
