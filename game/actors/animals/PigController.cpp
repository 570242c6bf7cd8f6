/*
 * Gives pigs empty bodies for the hooks BaseAnimal leaves pure virtual.
 */
#include "game/actors/animals/PigController.h"

void PigController::OnInit() {}

void PigController::OnCompleteCare(CareId /*completedCare*/) {}

void PigController::OnSleep() {}

void PigController::OnCompleteAllProcedures() {}
