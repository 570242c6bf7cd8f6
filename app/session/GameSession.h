#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/session/AppOptions.h"
#include "engine/core/Result.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/object/Scene.h"
#include "engine/store/SaveDirectory.h"
#include "engine/store/SqliteSettingsStore.h"
#include "game/data/CheckedScene.h"
#include "game/data/LoadProblem.h"
#include "game/data/LoadedScene.h"
#include "view/canvas/PlayerNotice.h"

class AutoPlayer;

namespace app {

// One run of the game: the locked save directory, the store in it, the log and the scene
// loaded from its file. Members are declared in the order they must be torn down in
// reverse: the scene goes first (its behaviours may still write their last values), the
// store and the lock last.
class GameSession {
public:
    // Every problem of the scene file the options name, found without touching any save.
    static std::vector<Game::SceneData::LoadProblem> CheckScene(const AppOptions& options);
    // The same check, keeping what it read, parsed and built for Open, so that a launch reads
    // and builds the scene once.
    static Game::SceneData::CheckedScene PrepareScene(const AppOptions& options);
    // Opens the save, loads the scene onto it and, as the options ask, sets up the
    // scripted player and the avatar answer. The scene starts on the first frame.
    static engine::Result<std::unique_ptr<GameSession>> Open(const AppOptions& options);
    // The same, loading the scene from its check (one that loads) instead of its file.
    static engine::Result<std::unique_ptr<GameSession>> Open(const AppOptions& options,
                                                             Game::SceneData::CheckedScene checked);

    // Runs the loop with the headless frame time for the given game seconds (paced to the
    // wall clock when the options asked for --realtime). `progress` hears the game
    // seconds done after each game second.
    void RunHeadless(double gameSeconds, const std::function<void(double)>& progress = {});

    // One frame of the loop: realSeconds of real time (the headless frame time by default).
    // Every kCheckpointSeconds of wall-clock time the save's journal is folded into its
    // database.
    void RunFrame(float realSeconds);

    // Folds the save's journal into its database now (the window calls it on pause).
    void Checkpoint();
    // Fails, saying how many, when any write of this run did not reach the save file; a
    // headless run then ends with a non-zero exit.
    engine::Status SaveHealth() const;

    static constexpr double kCheckpointSeconds = 5.0;

    engine::Scene& GetScene() { return _loaded->GetScene(); }
    engine::Log& GetLog() { return _log; }
    const engine::SaveDirectory& GetSaveDirectory() const { return _saveDirectory; }
    // The scripted player, when --autoplay asked for one.
    AutoPlayer* GetAutoPlayer() const { return _autoPlayer; }
    const AppOptions& GetOptions() const { return _options; }
    // What the player is to be told on screen (a save that stopped reaching the disk); a
    // window draws it over the canvas, and a platform may post its own notices to it.
    frontend::PlayerNotice& GetNotice() { return _notice; }

    GameSession(engine::SaveDirectory saveDirectory,
                std::unique_ptr<engine::SqliteSettingsStore> store, AppOptions options);

private:
    static engine::Result<std::unique_ptr<GameSession>> Open(
        const AppOptions& options, std::optional<Game::SceneData::CheckedScene> checked);
    // Moves a damaged save aside (with the analytics journal); refuses a sound or an
    // unreachable one, saying why.
    static engine::Status ResetSave(engine::SaveDirectory& saveDirectory);
    // Failed writes go to the game's log, and the player is told once on screen (through
    // the notice; the game's message log hears it too).
    void WatchWrites();
    void StartAutoplay();
    // Presses the choice screen's button for the avatar asked for, once the screen is up.
    void AnswerAvatar();

    engine::SaveDirectory _saveDirectory;
    std::unique_ptr<engine::SqliteSettingsStore> _store;
    AppOptions _options;
    engine::Log _log;
    frontend::PlayerNotice _notice;  // outlives the scene, whose last writes may fail
    std::unique_ptr<Game::SceneData::LoadedScene> _loaded;
    std::unique_ptr<engine::FrameLoop> _loop;
    AutoPlayer* _autoPlayer = nullptr;
    bool _avatarAnswered = false;
    bool _toldPlayer = false;
    std::chrono::steady_clock::time_point _lastCheckpoint = std::chrono::steady_clock::now();
};

}  // namespace app
