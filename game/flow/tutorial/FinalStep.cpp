/*
 * Supplies the closing step's goal, which is a one-frame wait.
 */
#include "game/flow/tutorial/FinalStep.h"

#include "engine/routine/Wait.h"

engine::Routine FinalStep::OnProccessRoutine() {
    co_await engine::NextFrame();
}
