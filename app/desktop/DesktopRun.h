#pragma once

#include "game/data/CheckedScene.h"

namespace app {

struct AppOptions;

// The game in its desktop window: played until the window is closed, or, with
// --screenshot, simulated at the headless frame time up to --at game seconds, drawn once
// and written to the PNG. Returns the process exit code; a machine without a display (or
// a build without the desktop platform) gets a clear message and a non-zero code before any save
// is opened. `checked`: the scene as RefuseBrokenScene passed it.
int RunDesktop(const AppOptions& options, Game::SceneData::CheckedScene checked);

}  // namespace app
