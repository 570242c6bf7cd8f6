#pragma once

#include "engine/object/Cloneable.h"
#include "game/flow/tutorial/BaseTutorialStep.h"

// The step the runner runs once the tutorial's list is done, and at every launch after
// that: its goal is reached one frame after it begins. What it is for is the rest of a
// step: its object lists and the pets and care the spawner offers for good.
class FinalStep final : public engine::Cloneable<FinalStep, BaseTutorialStep> {
protected:
    void OnInit() override {}
    engine::Routine OnProccessRoutine() override;
    void OnComplete() override {}
};
