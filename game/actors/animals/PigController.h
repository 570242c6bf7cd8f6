#pragma once

#include "engine/object/Cloneable.h"
#include "game/actors/animals/BaseAnimal.h"

// The component on every pig template. It adds nothing to BaseAnimal: the kind the game
// sees is the template's animalType.
class PigController final : public engine::Cloneable<PigController, BaseAnimal> {
protected:
    void OnInit() override;
    void OnCompleteCare(CareId completedCare) override;
    void OnSleep() override;
    void OnCompleteAllProcedures() override;
};
