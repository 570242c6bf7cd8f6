/*
 * Answers a positive visitor or assistant count with one logged warning and leaves the scene as it
 * is.
 */
#include "app/StressSetup.h"

#include "app/AppOptions.h"
#include "engine/log/Log.h"

namespace app {

void ApplyStressOptions(engine::Scene&, const AppOptions& options, engine::Log& log) {
    if (options.visitors > 0 || options.assistants > 0) {
        log.Warning("--visitors and --assistants are not supported yet");
    }
}

}  // namespace app
