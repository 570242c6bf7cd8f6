/*
 * Builds a session from the options and drives it frame by frame. Open works in dependency order:
 * save directory, optional reset, settings store, log, scene, analytics journal, audio, frame loop
 * and last the scripted player; a step that reports an error ends it without a session.
 * RunHeadless repeats RunFrame with a fixed frame time, and RunFrame advances the scene before it
 * tries the avatar choice.
 */
#include "app/GameSession.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/AssetPaths.h"
#include "app/SessionAudio.h"
#include "app/StressSetup.h"
#include "engine/input/Joystick.h"
#include "engine/input/JoystickScriptDriver.h"
#include "engine/log/ConsoleLogSink.h"
#include "engine/log/FileLogSink.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UiButton.h"
#include "game/analytics/AnalyticsServices.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/AutoPlayerSetup.h"
#include "game/core/startup/GameManager.h"
#include "game/scene/ClinicTypes.h"
#include "game/scene/ComponentRegistry.h"
#include "game/scene/SceneLoader.h"
#include "game/ui/screens/ChooseScreenUI.h"
#include "game/ui/screens/GlobalCanvasController.h"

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

SceneLoader MakeLoader() {
    return SceneLoader(ClinicRegistry(), {.assetRoot = AssetRoot()});
}

std::filesystem::path SceneFileOf(const AppOptions& options) {
    return options.sceneFile.empty() ? DefaultSceneFile() : options.sceneFile;
}

}  // namespace

// Picks the loader and the file the same way Open does, so the check covers the scene a run with
// these options would load.
std::vector<Game::SceneData::LoadProblem> GameSession::CheckScene(const AppOptions& options) {
    return MakeLoader().CheckFile(SceneFileOf(options));
}

engine::Result<std::unique_ptr<GameSession>> GameSession::Open(const AppOptions& options) {
    using Outcome = engine::Result<std::unique_ptr<GameSession>>;
    const std::filesystem::path dir =
        options.saveDir.empty() ? engine::SaveDirectory::DefaultPath() : options.saveDir;
    auto saveDirectory = engine::SaveDirectory::Open(dir);
    if (!saveDirectory) {
        return Outcome::Fail(saveDirectory.Error());
    }
    // The old save has to be moved before the store opens PrefsFile(), or a damaged file would
    // make that open fail again.
    if (options.resetSave) {
        auto moved = saveDirectory.Value().MoveSaveAside();
        if (!moved) {
            return Outcome::Fail(moved.Error());
        }
        if (!moved.Value().empty()) {
            std::fprintf(stderr, "pawclinic: the old save was moved to %s\n",
                         moved.Value().c_str());
        }
    }
    auto store = engine::SqliteSettingsStore::Open(saveDirectory.Value().PrefsFile());
    if (!store) {
        return Outcome::Fail(
            fmt::format("{}\nThe save was left as it is. Run with --reset-save to move it aside "
                        "and start fresh.",
                        store.Error()));
    }
    // From here the session owns the directory and the store, so a later early return releases
    // both along with it.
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
    // The scene gets plain pointers to the log and the store. Both stay put when the session is
    // returned, because it lives on the heap and only its unique_ptr moves.
    engine::SceneSettings settings;
    settings.log = &session->_log;
    settings.store = session->_store.get();
    settings.seed = options.seed;
    auto loaded = MakeLoader().LoadFile(SceneFileOf(options), settings);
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
    ApplyStressOptions(scene, options, session->_log);
    if (options.autoplay) {
        session->StartAutoplay();
    }
    return Outcome::Ok(std::move(session));
}

GameSession::GameSession(engine::SaveDirectory saveDirectory,
                         std::unique_ptr<engine::SqliteSettingsStore> store, AppOptions options)
    : _saveDirectory(std::move(saveDirectory)),
      _store(std::move(store)),
      _options(std::move(options)) {}

// Needs the loaded scene, since the player is set up from its GameManager. Without one the run
// goes on with a warning and no scripted player.
void GameSession::StartAutoplay() {
    engine::Scene& scene = GetScene();
    const auto* gameManager = scene.FindObjectOfType<GameManager>();
    if (gameManager == nullptr) {
        _log.Warning("--autoplay: the scene has no GameManager; nobody plays");
        return;
    }
    auto& stick = scene.GetModule<engine::Joystick>().AddDriver<engine::JoystickScriptDriver>();
    _autoPlayer = &scene.CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
    _autoPlayer->Init(AutoPlayerSetup::FromGameManager(*gameManager, stick));
}

// Called after each frame until _avatarAnswered is set. Returns that leave the flag false mean
// "try again next frame".
void GameSession::AnswerAvatar() {
    if (_avatarAnswered || _options.avatar == AvatarChoice::Unset) {
        return;
    }
    const auto* gameManager = GetScene().FindObjectOfType<GameManager>();
    if (gameManager == nullptr || gameManager->GetState() == GameManager::State::Running) {
        // A missing GameManager keeps the question open, while a running game closes it for good.
        _avatarAnswered = gameManager != nullptr;  // a returning player has nothing to answer
        return;
    }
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
    if (button == nullptr) {
        _log.Error("--avatar: the choice screen has no button for that avatar");
        _avatarAnswered = true;
        return;
    }
    _avatarAnswered = button->Press();
}

void GameSession::RunFrame(float seconds) {
    _loop->RunFrame(seconds);
    AnswerAvatar();
}

// Reads the clock through a reference, so time.time moves with each RunFrame. The half frame in
// the loop condition rounds to the nearest whole frame: a run of 2.4 frames stops after 2, because
// 2 + 0.5 is not below 2.4, and a run of 2.6 frames takes 3.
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
        // The wake-up time is counted from the start of the run, not from the last frame, so a
        // slow frame is caught up by shorter sleeps and delays do not add up.
        if (_options.realtime) {
            std::this_thread::sleep_until(wallStart +
                                          std::chrono::duration<double>(time.time - start));
        }
        if (progress && time.time >= nextReport) {
            progress(time.time - start);
            nextReport += 1.0;
        }
    }
    // The closing report comes even when no frame ran, so the caller learns the time actually
    // reached, which can differ from gameSeconds by up to half a frame.
    if (progress) {
        progress(time.time - start);
    }
}

}  // namespace app
