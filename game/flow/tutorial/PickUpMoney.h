#pragma once

#include "engine/object/Cloneable.h"
#include "game/flow/tutorial/BaseTutorialStep.h"

namespace engine {
class CloneMap;
}  // namespace engine

class MoneyZone;

// Ends once the cash desk's table is empty: every stack has been collected. Notes that a
// paying visitor lays down during the step hold it open.
class PickUpMoney final : public engine::Cloneable<PickUpMoney, BaseTutorialStep> {
public:
    void RemapReferences(const engine::CloneMap& map) override;

    // The cash desk (non-owning, must be set). Without one the step ends one frame after
    // it begins, with an error in the log.
    MoneyZone* moneyZone = nullptr;

protected:
    void OnInit() override {}
    engine::Routine OnProccessRoutine() override;
    void OnComplete() override {}
};
