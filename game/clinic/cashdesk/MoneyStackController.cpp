/*
 * Keeps a pile as a list of handles, bottom first, and derives the next slot from how many live
 * notes it holds. Adding and taking first drop dead handles, so the list's end is the top note.
 */
#include "game/clinic/cashdesk/MoneyStackController.h"

#include <algorithm>

#include "engine/object/Transform.h"
#include "game/clinic/cashdesk/Money3DVisual.h"

void MoneyStackController::Init(float moneyHeight) {
    _moneyHeight = moneyHeight;
    moneys->clear();
}

int MoneyStackController::MoneyCount() const {
    return static_cast<int>(std::count_if(moneys->begin(), moneys->end(), [](const auto& money) {
        return static_cast<bool>(money);
    }));
}

glm::vec3 MoneyStackController::NextPosition() const {
    // With notes 0.1 apart and three in the pile, the next stands at (0, 0.3, 0).
    return glm::vec3(0.0f, 1.0f, 0.0f) * *_moneyHeight * static_cast<float>(MoneyCount());
}

void MoneyStackController::AddMoney(Money3DVisual& money) {
    DropGone();
    // The slot is worked out before the note joins the list; once counted, it would land one step
    // too high.
    money.JumpTo(GetTransform(), NextPosition(), Money3DVisual::kJumpSeconds);
    moneys->push_back(engine::MakeHandle(money));
}

void MoneyStackController::PlaceMoney(Money3DVisual& money) {
    DropGone();
    money.Init(GetTransform(), NextPosition());
    moneys->push_back(engine::MakeHandle(money));
}

Money3DVisual* MoneyStackController::SpendMoney() {
    DropGone();
    if (moneys->empty()) {
        return nullptr;
    }
    // Not null: DropGone has just removed the dead handles.
    Money3DVisual* money = moneys->back().Get();
    moneys->pop_back();
    money->SpendToUI();
    return money;
}

std::vector<Money3DVisual*> MoneyStackController::Moneys() const {
    std::vector<Money3DVisual*> notes;
    for (const auto& money : *moneys) {
        if (Money3DVisual* note = money.Get()) {
            notes.push_back(note);
        }
    }
    return notes;
}

void MoneyStackController::DropGone() {
    std::erase_if(*moneys, [](const auto& money) { return !money; });
}
