/*
 * Reads the tutorial and the wallet at each late update and writes straight to the panel, its text
 * and its bar, keeping no state between frames.
 */
#include "game/flow/tutorial/MoneyGoalDisplay.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/clinic/economy/PlayerMoneyController.h"
#include "game/flow/screens/GlobalCanvasController.h"
#include "game/flow/tutorial/TutorialController.h"
#include "game/flow/tutorial/WaitForMoneyCount.h"

std::string MoneyGoalDisplay::GoalText(int money, int goal) {
    // The inner max keeps the clamp's bounds in order when the goal is negative; std::clamp is
    // undefined if low exceeds high. Money 250 with goal 180 reads "180/180$".
    return fmt::format("{0}/{1}$", std::clamp(money, 0, std::max(goal, 0)), goal);
}

void MoneyGoalDisplay::LateUpdate() {
    if (panel == nullptr) {
        return;
    }
    // The cast doubles as the test for a money step: it gives null both for no step and for a step
    // of another kind.
    const auto* step = tutorial != nullptr
                           ? dynamic_cast<const WaitForMoneyCount*>(tutorial->CurrentStep())
                           : nullptr;
    const Game::Metagame::PlayerMoneyController* wallet =
        Game::UI::GlobalCanvasController::PlayerMoneyController();
    const bool show = step != nullptr && wallet != nullptr;
    if (panel->ActiveSelf() != show) {
        panel->SetActive(show);
    }
    if (!show) {
        return;
    }
    const int goal = step->requireMoneyCount;
    const int money = wallet->PlayerMoneyCount();
    if (amountText != nullptr) {
        amountText->text = GoalText(money, goal);
    }
    if (fillBar != nullptr) {
        // A goal of zero or less counts as reached, which also avoids dividing by zero.
        fillBar->SetFillAmount(goal > 0 ? static_cast<float>(money) / static_cast<float>(goal)
                                        : 1.0f);
    }
}

void MoneyGoalDisplay::RemapReferences(const engine::CloneMap& map) {
    map.Remap(tutorial);
    map.Remap(panel);
    map.Remap(amountText);
    map.Remap(fillBar);
}
