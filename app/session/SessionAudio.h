#pragma once

#include "engine/core/Result.h"

namespace engine {
class Log;
class Scene;
}  // namespace engine

namespace app {

struct AppOptions;

// Gives the scene's audio system the output the run asks for: the sound device for a game
// in its window (the null output when none opens), the null output for headless runs and
// screenshots, and with --audio-wav everything played also goes to that WAV file. Logs one
// line saying where the sound goes. Fails only when the WAV file cannot be written.
engine::Status InstallAudio(engine::Scene& scene, const AppOptions& options, engine::Log& log);

}  // namespace app
