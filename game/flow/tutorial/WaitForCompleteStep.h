#pragma once

#include "engine/object/Cloneable.h"
#include "game/flow/tutorial/BaseTutorialStep.h"

namespace engine {
class CloneMap;
}  // namespace engine

class BaseActionZone;

// Ends once its zone has completed an action successfully (the zone's
// WaitForSuccessComplete): a wash, a reception, a bed... For the cash desk that is a
// payment. The wait consumes the zone's success flag, so a success that came before the
// step and was not consumed yet ends it at once: two frames after it begins, the step's
// own frame and the one the zone's wait adds after the success it saw.
class WaitForCompleteStep final : public engine::Cloneable<WaitForCompleteStep, BaseTutorialStep> {
public:
    void RemapReferences(const engine::CloneMap& map) override;

    // The zone (non-owning, must be set; it must outlive the step). Without one the step
    // ends one frame after it begins, with an error in the log.
    BaseActionZone* actionZone = nullptr;

protected:
    void OnInit() override {}
    engine::Routine OnProccessRoutine() override;
    void OnComplete() override {}
};
