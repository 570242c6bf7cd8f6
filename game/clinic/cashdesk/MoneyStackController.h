#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/object/Cloneable.h"
#include "engine/object/Handle.h"

class Money3DVisual;

// One pile of banknotes on the cash desk: notes stand one above the other, moneyHeight
// apart, the newest on top, and leave from the top.
//
// The notes are held through handles, so a note destroyed by something else drops out of
// the pile instead of dangling.
class MoneyStackController final : public engine::Cloneable<MoneyStackController> {
public:
    // Starts an empty pile whose notes stand moneyHeight units apart (>= 0).
    void Init(float moneyHeight);

    // Notes in the pile, those still hopping onto it included.
    int MoneyCount() const;
    // The next free slot in the pile's own space: moneyHeight up per note already there.
    glm::vec3 NextPosition() const;
    // A paid note hops into the next slot (Money3DVisual::kJumpSeconds) and is on the pile at
    // once.
    void AddMoney(Money3DVisual& money);
    // A note laid out again from the save goes straight into the next slot, without a hop:
    // the table is as it was the moment the desk is set up.
    void PlaceMoney(Money3DVisual& money);
    // The top note leaves the pile and flies to the wallet (Money3DVisual::SpendToUI); returns
    // it, or null when the pile is empty.
    Money3DVisual* SpendMoney();

    // The notes, bottom first; for tests and tools.
    std::vector<Money3DVisual*> Moneys() const;

private:
    // Forgets notes destroyed meanwhile.
    void DropGone();

    // Run-time state, made by Init: a copy starts empty.
    engine::NotCloned<float> _moneyHeight;
    engine::NotCloned<std::vector<engine::Handle<Money3DVisual>>> moneys;
};
