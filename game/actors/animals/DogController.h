#pragma once

#include "engine/object/Cloneable.h"
#include "game/actors/animals/BaseAnimal.h"

// The component on every dog template. It adds nothing to BaseAnimal: the kind the game
// sees is the template's animalType.
class DogController final : public engine::Cloneable<DogController, BaseAnimal> {
protected:
    void OnInit() override;
    void OnCompleteCare(CareId completedCare) override;
    void OnSleep() override;
    void OnCompleteAllProcedures() override;
};
