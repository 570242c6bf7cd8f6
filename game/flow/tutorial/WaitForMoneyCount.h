#pragma once

#include "engine/object/Cloneable.h"
#include "game/flow/tutorial/BaseTutorialStep.h"

// Ends once the wallet holds at least requireMoneyCount. A wallet that holds enough
// already ends it one frame after it begins.
class WaitForMoneyCount final : public engine::Cloneable<WaitForMoneyCount, BaseTutorialStep> {
public:
    // Money units the wallet must hold, >= 0.
    int requireMoneyCount = 0;

protected:
    void OnInit() override {}
    engine::Routine OnProccessRoutine() override;
    void OnComplete() override {}

private:
    bool HasEnough() const;
};
