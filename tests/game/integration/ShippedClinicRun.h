/*
 * Loads the shipped clinic scene from the repository's assets and steps it with a frame loop, so
 * that tests can play the real game without the app. The constructor wires everything: scene, log,
 * the caller's store, a recording audio output and, on request, the scripted player. A test checks
 * Loaded() first, then usually calls ChooseAvatar() to get past the first-launch choice, and
 * advances time with RunFor().
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/input/Joystick.h"
#include "engine/input/JoystickScriptDriver.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/object/Scene.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiButton.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/AutoPlayerSetup.h"
#include "game/data/ClinicTypes.h"
#include "game/data/ComponentRegistry.h"
#include "game/data/LoadedScene.h"
#include "game/data/SceneLoader.h"
#include "game/flow/screens/ChooseScreenUI.h"
#include "game/flow/startup/GameManager.h"
#include "tests/support/ShippedAssets.h"

namespace sound_test {

namespace sd = Game::SceneData;

// The clinic the game ships, running on a store the test owns (so a second run on the
// same store is a relaunch), its sound going to a recording. With autoplay a scripted
// player drives the joystick, as the app's --autoplay does.
class ShippedClinicRun {
public:
    // Keeps using `store` through the scene, so the caller's store must outlive this object.
    ShippedClinicRun(engine::SettingsStore& store, bool autoplay) {
        sd::RegisterClinicTypes(_registry);
        sd::LoadOptions options;
        options.assetRoot = testing_support::RepositoryRoot() / "assets";
        const sd::SceneLoader loader(_registry, options);
        engine::SceneSettings settings;
        settings.log = &_log;
        settings.store = &store;
        auto loaded = loader.LoadFile(options.assetRoot / "scenes" / "clinic.json", settings);
        if (!loaded.IsOk()) {
            // A constructor cannot return a result, so a failed load is recorded as a test failure
            // and `_loaded` stays null, which is what Loaded() reports. The loop and the recording
            // are not created either.
            ADD_FAILURE() << loaded.Message();
            return;
        }
        _loaded = std::make_unique<sd::LoadedScene>(std::move(loaded).Value());
        auto output = std::make_unique<engine::RecordingAudioOutput>();
        // The raw pointer is taken before the move, which empties `output`; from then on the audio
        // system owns the recording.
        _recording = output.get();
        Audio().SetOutput(std::move(output));
        _loop = std::make_unique<engine::FrameLoop>(Scene(), Scene().GetTime());
        if (autoplay) {
            auto& stick =
                Scene().GetModule<engine::Joystick>().AddDriver<engine::JoystickScriptDriver>();
            auto& player = Scene().CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
            player.Init(
                AutoPlayerSetup::FromGameManager(*Scene().FindObjectOfType<GameManager>(), stick));
        }
    }

    // Must be true before any other member is used, since they dereference pointers that are set
    // only after a successful load.
    bool Loaded() const { return _loaded != nullptr; }
    engine::Scene& Scene() const { return _loaded->GetScene(); }
    engine::AudioSystem& Audio() const { return Scene().GetModule<engine::AudioSystem>(); }
    engine::RecordingAudioOutput& Recording() const { return *_recording; }

    void RunFor(double seconds) { _loop->RunFor(seconds); }

    // Runs until the first-launch choice can be answered and presses the male avatar (a
    // returning player has nothing to answer).
    void ChooseAvatar() {
        // The limit of 600 frames makes a startup that gets stuck fail the test instead of hanging
        // it.
        for (int frame = 0; frame < 600; ++frame) {
            _loop->RunFrame();
            const auto* manager = Scene().FindObjectOfType<GameManager>();
            if (manager->GetState() == GameManager::State::Running) {
                return;
            }
            auto* choice = Scene().FindObjectOfType<Game::UI::ChooseScreenUI>();
            // A press that is refused returns false, and the loop simply tries again on the next
            // frame.
            if (manager->GetState() == GameManager::State::WaitingForAvatar && choice &&
                choice->maleButton->Press()) {
                // One more frame lets the game act on the press before the test goes on.
                _loop->RunFrame();
                return;
            }
        }
        ADD_FAILURE() << "the avatar choice never came up";
    }

private:
    sd::ComponentRegistry _registry;
    engine::Log _log;
    // Members are destroyed in reverse order, so the loop goes before the scene it steps, and the
    // scene before the log and registry it was loaded with.
    std::unique_ptr<sd::LoadedScene> _loaded;
    std::unique_ptr<engine::FrameLoop> _loop;
    // Not owned; valid as long as the scene's audio system keeps this output.
    engine::RecordingAudioOutput* _recording = nullptr;
};

}  // namespace sound_test
