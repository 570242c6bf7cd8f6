#pragma once

#include "game/data/CheckedScene.h"

namespace app {

struct AppOptions;

// Refuses a run whose outputs cannot be written (an unwritable --report) before it starts, so
// a long run never ends in an error about where to put its result: prints why to stderr and
// returns 2; returns 0 otherwise.
int RefuseUnwritableOutputs(const AppOptions& options);

// Refuses a scene file with problems before any save is opened or anything runs: prints
// each problem to stderr and returns 2; returns 0 when the scene loads, with the check in
// `checked` for the session to load from. Every main runs it before it opens a session.
int RefuseBrokenScene(const AppOptions& options, Game::SceneData::CheckedScene& checked);

// The game without a window: --game-seconds of it as fast as it goes, a progress bar on
// stderr, then the one-line summary on stdout and, with --report, the JSON report. Returns
// the process exit code: 3 when the run played but some of its progress did not reach the
// save.
// `checked`: the scene as RefuseBrokenScene passed it.
int RunHeadless(const AppOptions& options, Game::SceneData::CheckedScene checked);

}  // namespace app
