#pragma once

namespace engine {

// The points in a frame where the scene resumes waiting routines, in frame order: once at
// the end of every physics step, once after the behaviours' Update, once at the very end.
enum class RoutinePhase { PhysicsStep, Frame, EndOfFrame };

}  // namespace engine
