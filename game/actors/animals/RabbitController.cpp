/*
 * Gives rabbits empty bodies for the hooks BaseAnimal leaves pure virtual.
 */
#include "game/actors/animals/RabbitController.h"

void RabbitController::OnInit() {}

void RabbitController::OnCompleteCare(CareId /*completedCare*/) {}

void RabbitController::OnSleep() {}

void RabbitController::OnCompleteAllProcedures() {}
