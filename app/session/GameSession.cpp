/*
 * Sets up one run of the game, drives its frames and looks after its save. Two short Open
 * overloads lead into a third, which takes the scene either already checked by PrepareScene or
 * straight from its file. While the session runs, write failures arrive through the store's error
 * handler, which logs them and tells the player once; SaveHealth sums them up afterwards. RunFrame
 * is the step shared by windowed and headless play: the loop, the avatar answer, then a checkpoint
 * if enough wall time has passed.
 */
#include "app/session/GameSession.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/session/AssetPaths.h"
#include "app/session/SessionAudio.h"
#include "app/session/StoredValueRules.h"
#include "app/session/StressSetup.h"
#include "engine/input/Joystick.h"
#include "engine/input/JoystickScriptDriver.h"
#include "engine/log/ConsoleLogSink.h"
#include "engine/log/FileLogSink.h"
#include "engine/object/GameObject.h"
#include "engine/services/UtcClock.h"
#include "engine/ui/UiButton.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/AutoPlayerSetup.h"
#include "game/data/ClinicTypes.h"
#include "game/data/ComponentRegistry.h"
#include "game/data/SceneLoader.h"
#include "game/flow/screens/ChooseScreenUI.h"
#include "game/flow/screens/GlobalCanvasController.h"
#include "game/flow/startup/GameManager.h"
#include "game/services/analytics/AnalyticsServices.h"
#include "game/services/messages/ScreenMessageController.h"

namespace app {

namespace {

using Game::SceneData::ComponentRegistry;
using Game::SceneData::SceneLoader;

const ComponentRegistry& ClinicRegistry() {
    // Built once: the registry is a read-only table of the game's component types.
    static const ComponentRegistry registry = [] {
        ComponentRegistry types;
        Game::SceneData::RegisterClinicTypes(types);
        return types;
    }();
    return registry;
}

// Checking and loading both get their loader here, so a scene is judged with the same asset root
// and the same requirePlayable setting in either case.
SceneLoader MakeLoader() {
    return SceneLoader(ClinicRegistry(), {.assetRoot = AssetRoot(), .requirePlayable = true});
}

std::filesystem::path SceneFileOf(const AppOptions& options) {
    return options.sceneFile.empty() ? DefaultSceneFile() : options.sceneFile;
}

}  // namespace

std::vector<Game::SceneData::LoadProblem> GameSession::CheckScene(const AppOptions& options) {
    return MakeLoader().CheckFile(SceneFileOf(options));
}

// The result is meant for the Open overload that takes a CheckedScene; that path does not look up
// the scene file from the options again.
Game::SceneData::CheckedScene GameSession::PrepareScene(const AppOptions& options) {
    return MakeLoader().Check(SceneFileOf(options));
}

engine::Result<std::unique_ptr<GameSession>> GameSession::Open(const AppOptions& options) {
    return Open(options, std::nullopt);
}

engine::Result<std::unique_ptr<GameSession>> GameSession::Open(
    const AppOptions& options, Game::SceneData::CheckedScene checked) {
    // The explicit optional selects the overload below. Passing the CheckedScene itself would
    // match this function again and recurse without end.
    return Open(options, std::optional<Game::SceneData::CheckedScene>(std::move(checked)));
}

// The order of the steps matters: each one uses what earlier ones made, and an error returns
// before anything later is touched. Whatever was opened so far is released by its owner on the way
// out.
engine::Result<std::unique_ptr<GameSession>> GameSession::Open(
    const AppOptions& options, std::optional<Game::SceneData::CheckedScene> checked) {
    using Outcome = engine::Result<std::unique_ptr<GameSession>>;
    const std::filesystem::path dir =
        options.saveDir.empty() ? engine::SaveDirectory::DefaultPath() : options.saveDir;
    auto saveDirectory = engine::SaveDirectory::Open(dir);
    if (!saveDirectory) {
        return Outcome::Fail(saveDirectory.Error());
    }
    const std::filesystem::path prefs = saveDirectory.Value().PrefsFile();
    // Has to run before the store is opened, since a damaged save would make that open fail. A
    // refused reset ends the run here, even if the save itself is sound.
    if (options.resetSave) {
        const engine::Status reset = ResetSave(saveDirectory.Value());
        if (!reset) {
            return Outcome::Fail(reset.Error());
        }
    }
    // Open and Examine get the same CheckStoredValue, so a value that Open refuses is judged by
    // the same rule when the verdict below is formed.
    auto store = engine::SqliteSettingsStore::Open(prefs, CheckStoredValue);
    if (!store) {
        // Moving the save aside is the way out only for a save whose content is broken.
        const bool damaged =
            engine::SqliteSettingsStore::Examine(prefs, CheckStoredValue).verdict ==
            engine::SqliteSettingsStore::Verdict::Damaged;
        return Outcome::Fail(
            damaged ? fmt::format("{}\nThe save was left as it is. Run with --reset-save to move "
                                  "it aside and start fresh.",
                                  store.Error())
                    : store.Error());
    }
    // The directory and the store move into the session, so from here on they live exactly as long
    // as it does.
    auto session = std::make_unique<GameSession>(std::move(saveDirectory).Value(),
                                                 std::move(store).Value(), options);
    session->_log.AddSink<engine::ConsoleLogSink>(stdout, engine::ColourMode::Auto);
    if (!options.logFile.empty()) {
        auto file = engine::FileLogSink::Open(options.logFile);
        if (!file) {
            return Outcome::Fail(file.Error());
        }
        session->_log.AddSink(std::move(file).Value());
    }
    // Installed after the sinks, so a message has somewhere to go, and before the scene is loaded,
    // so a write that fails during loading is already reported.
    session->WatchWrites();
    // The settings lend the scene the log and the store by plain pointer; the session keeps owning
    // them and must outlive the scene's use of them.
    engine::SceneSettings settings;
    settings.log = &session->_log;
    settings.store = session->_store.get();
    settings.seed = options.seed;
    auto loaded = checked ? MakeLoader().Load(std::move(*checked), settings)
                          : MakeLoader().LoadFile(SceneFileOf(options), settings);
    if (!loaded) {
        return Outcome::Fail(loaded.Message());
    }
    session->_loaded = std::make_unique<Game::SceneData::LoadedScene>(std::move(loaded).Value());
    engine::Scene& scene = session->GetScene();
    // Analytics events go to the journal in the save directory from the first one on.
    const engine::Status journal =
        scene.GetModule<::AnalyticsServices>().OpenJournal(session->_saveDirectory.JournalFile());
    if (!journal) {
        return Outcome::Fail(journal.Error());
    }
    const engine::Status audio = InstallAudio(scene, options, session->_log);
    if (!audio) {
        return Outcome::Fail(audio.Error());
    }
    session->_loop = std::make_unique<engine::FrameLoop>(scene, scene.GetTime());
    // The test does not look at --realtime, so a paced headless run follows the loop as well.
    // Ordinary window play keeps the clock as it is.
    if (options.headless || !options.screenshotFile.empty()) {
        // Simulated frames run far ahead of the wall clock: the game's dates move with the
        // run instead, so the timer, the level times and "time_spent" read as they would in
        // a session played at that pace.
        scene.GetModule<engine::UtcClock>().FollowLoop(std::chrono::system_clock::now());
    }
    ApplyStressOptions(scene, options, session->_log);
    if (options.autoplay) {
        session->StartAutoplay();
    }
    return Outcome::Ok(std::move(session));
}

// Moves the save aside only on the verdict Damaged. The other three verdicts return a failure with
// the reason, which Open passes on, so a sound save cannot be lost by a --reset-save left on the
// command line.
engine::Status GameSession::ResetSave(engine::SaveDirectory& saveDirectory) {
    const std::filesystem::path prefs = saveDirectory.PrefsFile();
    const engine::SqliteSettingsStore::Examination found =
        engine::SqliteSettingsStore::Examine(prefs, CheckStoredValue);
    using Verdict = engine::SqliteSettingsStore::Verdict;
    switch (found.verdict) {
        case Verdict::Absent:
            return engine::Failure(fmt::format(
                "--reset-save: there is no save in {}, so nothing was moved; run without it to "
                "start a first game there.",
                saveDirectory.Path().string()));
        case Verdict::Sound:
            return engine::Failure(fmt::format(
                "--reset-save: the save in {} is not damaged, so nothing was moved. It only "
                "moves aside a save that cannot be opened; to start afresh on purpose, pick "
                "another --save-dir.",
                saveDirectory.Path().string()));
        case Verdict::Unusable:
            return engine::Failure(fmt::format(
                "--reset-save: nothing was moved, since moving the save aside would not help: {}",
                found.message));
        case Verdict::Damaged:
            break;
    }
    auto moved = saveDirectory.MoveSaveAside();
    if (!moved) {
        return engine::Failure("--reset-save: " + moved.Error());
    }
    // Goes to stderr because the session, and with it the log, does not exist yet at this point.
    std::fprintf(stderr,
                 "pawclinic: --reset-save: the damaged save (%s) was moved to %s, with its journal "
                 "files and the analytics journal under the same mark; a fresh game starts\n",
                 found.message.c_str(), moved.Value().c_str());
    return engine::Success();
}

// Every message from the store is logged, but the player hears of the trouble only once per
// session, however many writes fail.
void GameSession::WatchWrites() {
    // The handler captures this, which holds because Open creates the session on the heap and its
    // address does not change when the unique_ptr is handed on.
    _store->SetErrorHandler([this](const std::string& message) {
        _log.Error(message);
        if (!_toldPlayer) {
            // Set before the text goes out, so another failure raised in the meantime is logged
            // without telling the player again.
            _toldPlayer = true;
            const char* told = _store->DiskFull()
                                   ? "progress is not being saved: the disk is full"
                                   : "progress is not being saved: the save file refuses writes";
            Korvan::Screen::ScreenMessageController::ScreenLog(told);
            _notice.Post(told);
        }
    });
}

// Succeeds only when no write has failed. The endings follow the counts: 1 failed write and 2
// unsaved keys read "1 write did not reach the save file ...; 2 values are not saved at the end".
engine::Status GameSession::SaveHealth() const {
    if (_store->FailedWrites() == 0) {
        return engine::Success();
    }
    return engine::Failure(
        fmt::format("{} write{} did not reach the save file {}{}; {} value{} not saved at the end",
                    _store->FailedWrites(), _store->FailedWrites() == 1 ? "" : "s",
                    _store->File().string(), _store->DiskFull() ? " (the disk is full)" : "",
                    _store->UnsavedKeys(), _store->UnsavedKeys() == 1 ? " is" : "s are"));
}

void GameSession::Checkpoint() {
    // The time is noted before the attempt and whatever its result, so a failing checkpoint is
    // retried after a full interval and not on every frame. A call from outside RunFrame, such as
    // the one on pause, restarts the interval too.
    _lastCheckpoint = std::chrono::steady_clock::now();
    (void)_store->Checkpoint();  // a failure is reported through the error handler
}

GameSession::GameSession(engine::SaveDirectory saveDirectory,
                         std::unique_ptr<engine::SqliteSettingsStore> store, AppOptions options)
    : _saveDirectory(std::move(saveDirectory)),
      _store(std::move(store)),
      _options(std::move(options)) {}

// Runs at the end of Open, when the scene is loaded and its GameManager can be found.
void GameSession::StartAutoplay() {
    engine::Scene& scene = GetScene();
    const auto* gameManager = scene.FindObjectOfType<GameManager>();
    if (gameManager == nullptr) {
        _log.Warning("--autoplay: the scene has no GameManager; nobody plays");
        return;
    }
    // The same driver is registered with the joystick module and handed to the AutoPlayer, which
    // ties the scripted player to the game's joystick input.
    auto& stick = scene.GetModule<engine::Joystick>().AddDriver<engine::JoystickScriptDriver>();
    _autoPlayer = &scene.CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
    _autoPlayer->Init(AutoPlayerSetup::FromGameManager(*gameManager, stick));
}

// Polled once per frame, since the choice screen may appear only after some frames. The flag ends
// the polling after an accepted press, for a game already running, or when the button is missing.
void GameSession::AnswerAvatar() {
    if (_avatarAnswered || _options.avatar == AvatarChoice::Unset) {
        return;
    }
    const auto* gameManager = GetScene().FindObjectOfType<GameManager>();
    if (gameManager == nullptr || gameManager->GetState() == GameManager::State::Running) {
        _avatarAnswered = gameManager != nullptr;  // a returning player has nothing to answer
        return;
    }
    // In any other state the question has not come up yet, so the flag stays false.
    if (gameManager->GetState() != GameManager::State::WaitingForAvatar) {
        return;
    }
    auto* canvas = Game::UI::GlobalCanvasController::InstObj();
    if (canvas == nullptr || canvas->chooseScreenUI == nullptr) {
        return;
    }
    // The same press a tap on the choice screen makes; the button only answers once it is
    // shown and interactable, so an unanswered press is tried again next frame.
    Game::UI::ChooseScreenUI& choice = *canvas->chooseScreenUI;
    engine::UiButton* button =
        _options.avatar == AvatarChoice::Male ? choice.maleButton : choice.femaleButton;
    // A missing button is treated as final; otherwise the same error would be logged on every
    // frame.
    if (button == nullptr) {
        _log.Error("--avatar: the choice screen has no button for that avatar");
        _avatarAnswered = true;
        return;
    }
    _avatarAnswered = button->Press();
}

// The avatar is answered after the loop, so the press is based on the state this frame left
// behind.
void GameSession::RunFrame(float seconds) {
    _loop->RunFrame(seconds);
    AnswerAvatar();
    // A checkpoint guards the save against a power cut, which comes in the player's time, not
    // the game's: a headless run plays five game seconds in a few milliseconds, and folding
    // the journal that often spent a fifth of its wall time waiting for the disk.
    const auto sinceCheckpoint = std::chrono::steady_clock::now() - _lastCheckpoint;
    if (sinceCheckpoint >= std::chrono::duration<double>(kCheckpointSeconds)) {
        Checkpoint();
    }
}

void GameSession::RunHeadless(double gameSeconds, const std::function<void(double)>& progress) {
    const engine::Time& time = GetScene().GetTime();
    const double start = time.time;
    const double end = start + gameSeconds;
    const float frame = engine::FrameLoop::kHeadlessFrameSeconds;
    const auto wallStart = std::chrono::steady_clock::now();
    double nextReport = start + 1.0;
    // Whole frames only, stopping at the frame nearest the end, as FrameLoop::RunFor does.
    while (time.time + 0.5 * frame < end) {
        RunFrame(frame);
        // Sleeps until the moment that matches the game time played so far. If the run is behind,
        // that moment has passed and the call returns at once.
        if (_options.realtime) {
            std::this_thread::sleep_until(wallStart +
                                          std::chrono::duration<double>(time.time - start));
        }
        // The first frame at or past each full second reports the time since the start. The
        // threshold moves by exactly 1.0, so small overshoots do not shift later reports.
        if (progress && time.time >= nextReport) {
            progress(time.time - start);
            nextReport += 1.0;
        }
    }
    if (progress) {
        progress(time.time - start);
    }
}

}  // namespace app
