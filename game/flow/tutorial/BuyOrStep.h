#pragma once

#include <vector>

#include "engine/object/Cloneable.h"
#include "game/flow/tutorial/BaseTutorialStep.h"

namespace engine {
class CloneMap;
}  // namespace engine

class BuyArea;

// Ends once any one of its purchase areas is paid for; the others stay for sale.
class BuyOrStep final : public engine::Cloneable<BuyOrStep, BaseTutorialStep> {
public:
    void RemapReferences(const engine::CloneMap& map) override;

    // The areas, any of which ends the step (non-owning; null entries are passed over). A
    // list without a single area has nothing to wait for: the step ends one frame after
    // it begins, with an error in the log.
    std::vector<BuyArea*> buyZones;

protected:
    void OnInit() override {}
    engine::Routine OnProccessRoutine() override;
    void OnComplete() override {}

private:
    bool AnyBuyed() const;
};
