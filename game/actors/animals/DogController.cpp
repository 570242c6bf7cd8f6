/*
 * Gives dogs empty bodies for the hooks BaseAnimal leaves pure virtual.
 */
#include "game/actors/animals/DogController.h"

void DogController::OnInit() {}

void DogController::OnCompleteCare(CareId /*completedCare*/) {}

void DogController::OnSleep() {}

void DogController::OnCompleteAllProcedures() {}
