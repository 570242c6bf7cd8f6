/*
 * Gives cats empty bodies for the hooks BaseAnimal leaves pure virtual.
 */
#include "game/actors/animals/CatController.h"

void CatController::OnInit() {}

void CatController::OnCompleteCare(CareId /*completedCare*/) {}

void CatController::OnSleep() {}

void CatController::OnCompleteAllProcedures() {}
