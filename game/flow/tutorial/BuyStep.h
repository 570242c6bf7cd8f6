#pragma once

#include "engine/object/Cloneable.h"
#include "game/flow/tutorial/BaseTutorialStep.h"

namespace engine {
class CloneMap;
}  // namespace engine

class BuyArea;

// Ends once its purchase area is paid for. An area paid before the step began ends it one
// frame after it begins.
class BuyStep final : public engine::Cloneable<BuyStep, BaseTutorialStep> {
public:
    void RemapReferences(const engine::CloneMap& map) override;

    // The area to buy (non-owning, must be set). Without one the step has nothing to wait
    // for: it ends one frame after it begins, with an error in the log, so a faulty scene
    // does not hold the tutorial for good.
    BuyArea* buyZone = nullptr;

protected:
    void OnInit() override {}
    engine::Routine OnProccessRoutine() override;
    void OnComplete() override {}
};
