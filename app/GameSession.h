#pragma once

#include <memory>

#include "app/AppOptions.h"
#include "engine/core/Result.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/object/Scene.h"
#include "engine/store/SaveDirectory.h"
#include "engine/store/SqliteSettingsStore.h"

namespace app {

// One run of the game: the locked save directory, the store in it, the log and the scene.
// Members are declared in the order they must be torn down in reverse: the scene goes first
// (its behaviours may still write their last values), the store and the lock last.
class GameSession {
public:
    static engine::Result<std::unique_ptr<GameSession>> Open(const AppOptions& options);

    // Runs the loop with the headless frame time for the given game seconds.
    void RunHeadless(double gameSeconds);

    engine::Scene& GetScene() { return *_scene; }
    engine::Log& GetLog() { return _log; }
    const engine::SaveDirectory& GetSaveDirectory() const { return _saveDirectory; }

    GameSession(engine::SaveDirectory saveDirectory,
                std::unique_ptr<engine::SqliteSettingsStore> store);

private:
    engine::SaveDirectory _saveDirectory;
    std::unique_ptr<engine::SqliteSettingsStore> _store;
    engine::Log _log;
    std::unique_ptr<engine::Scene> _scene;
    std::unique_ptr<engine::FrameLoop> _loop;
};

}  // namespace app
