#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/camera/Camera.h"
#include "engine/loop/FrameLoop.h"
#include "engine/object/Cloneable.h"
#include "engine/object/Scene.h"
#include "engine/routine/Wait.h"
#include "engine/services/MemoryAnalyticsJournal.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/clinic/assistants/AssistantScreen.h"
#include "game/clinic/economy/PlayerMoneyController.h"
#include "game/clinic/spawning/VisitorQueueController.h"
#include "game/flow/screens/ChooseScreenUI.h"
#include "game/flow/screens/GlobalCanvasController.h"
#include "game/flow/screens/LeaderboardScreen.h"
#include "game/flow/tutorial/BaseTutorialStep.h"
#include "game/flow/tutorial/DirectionPointer.h"
#include "game/flow/tutorial/FinalStep.h"
#include "game/flow/tutorial/ScreenTargetPointer.h"
#include "game/flow/tutorial/TutorialController.h"
#include "tests/game/actors/animals/PetFixture.h"
#include "tests/support/Recorder.h"

namespace tutorial_test {

// A step whose goal the test reaches by hand; its hooks go into a journal shared by every
// step of the launch, with the step's name, so a test sees the order steps ran in.
class ScriptedStep final : public engine::Cloneable<ScriptedStep, BaseTutorialStep> {
public:
    bool reached = false;
    testing_support::Recorder* journal = nullptr;

protected:
    void OnInit() override { Write("OnInit"); }
    engine::Routine OnProccessRoutine() override {
        Write("goal");
        const engine::RoutineWait goal = engine::Until([this] { return reached; });
        co_await goal;
    }
    void OnComplete() override { Write("OnComplete"); }

private:
    void Write(const std::string& hook) {
        if (journal != nullptr) {
            journal->Add(stepName + " " + hook);
        }
    }
};

// What a step of a test tutorial is made of.
struct StepSettings {
    std::string name;
    std::vector<QueueSpawn> pets;
    CareId care = CareId::All;
    float delay = 0.0f;
};

// One launch of the game on a given store with what the tutorial runner talks to: the
// analytics fan-out writing into a journal in memory, the canvas root with its wallet and
// leaderboard, the visitor spawner (never started: the runner only sets what it may
// spawn), the guide arrow and the final step. Steps are added by the test; Start is
// start-up's part (Init, then Begin). Two launches made one after the other on the same
// store are a relaunch.
class TutorialLaunch {
public:
    explicit TutorialLaunch(engine::SettingsStore& store)
        : scene(engine::SceneSettings{.store = &store}) {
        journal = &pet_test::RegisterAnalytics(scene);
        BuildCanvas();
        spawner = &scene.CreateObject("Spawner").AddComponent<VisitorQueueController>();

        engine::GameObject& arrowObject = scene.CreateObject("Arrow");
        arrow = &arrowObject.AddComponent<DirectionPointer>();
        arrow->visual =
            &scene.CreateObject("ArrowModel", &arrowObject.GetTransform()).GetTransform();

        finalStep = &scene.CreateObject("Final").AddComponent<FinalStep>();
        finalStep->stepName = "Final";
        finalStep->queueSpawn = {QueueSpawn::Cat, QueueSpawn::Dog, QueueSpawn::Rabbit,
                                 QueueSpawn::Pig};
        finalStep->awailableCare = CareId::All;

        tutorial = &scene.CreateObject("Tutorial").AddComponent<TutorialController>();
        tutorial->finalStep = finalStep;
        tutorial->pointer = arrow;
    }
    TutorialLaunch(const TutorialLaunch&) = delete;
    TutorialLaunch& operator=(const TutorialLaunch&) = delete;

    engine::Scene scene;
    engine::FrameLoop loop{scene, scene.GetTime()};
    engine::MemoryAnalyticsJournal* journal = nullptr;
    engine::ClipPlayer* leaderboardClips = nullptr;
    VisitorQueueController* spawner = nullptr;
    DirectionPointer* arrow = nullptr;
    FinalStep* finalStep = nullptr;
    TutorialController* tutorial = nullptr;
    testing_support::Recorder hooks;

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            loop.RunFrame();
        }
    }
    void Seconds(double seconds) { loop.RunFor(seconds); }

    // A scripted step with a target marker (hidden, as the scene starts it), appended to
    // the tutorial's list.
    ScriptedStep& AddStep(const StepSettings& settings) {
        engine::GameObject& object = scene.CreateObject(settings.name);
        ScriptedStep& step = object.AddComponent<ScriptedStep>();
        step.stepName = settings.name;
        step.queueSpawn = settings.pets;
        step.awailableCare = settings.care;
        step.activateDelay = settings.delay;
        step.journal = &hooks;
        engine::GameObject& marker = scene.CreateObject(settings.name + "Marker");
        marker.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
        marker.SetActive(false);
        step.pointer = &marker.GetTransform();
        tutorial->tutorialSteps.push_back(&step);
        return step;
    }
    // The three steps of the tests' tutorial, each letting other pets in.
    std::vector<ScriptedStep*> AddThreeSteps() {
        return {&AddStep({"Reception", {QueueSpawn::Cat}, CareId::Washing}),
                &AddStep({"Wash", {QueueSpawn::Dog}, CareId::Healing, 0.5f}),
                &AddStep({"Pen", {QueueSpawn::Pig, QueueSpawn::Rabbit}, CareId::Nothing, 1.0f})};
    }

    // The screen overlay on its canvas, seen through a camera behind the clinic, brought up
    // as start-up does and handed to the tutorial.
    ScreenTargetPointer& AddScreenPointer() {
        engine::GameObject& eye = scene.CreateObject("Camera");
        eye.GetTransform().SetPosition({0.0f, 0.0f, -20.0f});
        eye.AddComponent<engine::Camera>();
        engine::GameObject& overlay = scene.CreateObject("Overlay");
        auto& canvas = overlay.AddComponent<engine::UiCanvas>();
        auto& screenPointer = overlay.AddComponent<ScreenTargetPointer>();
        screenPointer.scaler = &canvas;
        screenPointer.pointer = &scene.CreateObject("ScreenMarker", &overlay.GetTransform())
                                     .AddComponent<engine::UiImage>();
        screenPointer.direction = &scene.CreateObject("ScreenArrow", &overlay.GetTransform())
                                       .AddComponent<engine::UiImage>();
        screenPointer.Init();
        tutorial->screenPointer = &screenPointer;
        return screenPointer;
    }

    void Start() {
        tutorial->Init(*spawner);
        tutorial->Begin();
    }

    // Steps frame by frame until the condition holds, at most `limit` frames; false if
    // it never did.
    template <class Condition>
    bool FramesUntil(Condition condition, int limit = 600) {
        for (int i = 0; i < limit && !condition(); ++i) {
            Frames(1);
        }
        return condition();
    }

    // The "tutorial" reports as "name step", in the order written.
    std::vector<std::string> TutorialReports() const {
        std::vector<std::string> reports;
        for (const std::string& line : journal->Lines()) {
            const nlohmann::json record = nlohmann::json::parse(line);
            if (record.at("event") != "tutorial") {
                continue;
            }
            std::string name;
            int step = 0;
            for (const auto& pair : record.at("params")) {
                if (pair.at(0) == "tutorial_name") {
                    name = pair.at(1).get<std::string>();
                } else if (pair.at(0) == "tutorial_step") {
                    step = pair.at(1).get<int>();
                }
            }
            reports.push_back(name + " " + std::to_string(step));
        }
        return reports;
    }

    bool LeaderboardOpening() const { return leaderboardClips->IsPlaying("ShowLeaderboard"); }

private:
    void BuildCanvas() {
        engine::GameObject& canvasObject = scene.CreateObject("Canvas");
        auto& canvas = canvasObject.AddComponent<Game::UI::GlobalCanvasController>();
        engine::GameObject& walletObject =
            scene.CreateObject("Money", &canvasObject.GetTransform());
        auto& wallet = walletObject.AddComponent<Game::Metagame::PlayerMoneyController>();
        wallet.textMoneyCounter.moneyCountText =
            &scene.CreateObject("MoneyText", &walletObject.GetTransform())
                 .AddComponent<engine::UiText>();
        canvas.playerMoneyController = &wallet;
        canvas.chooseScreenUI = &scene.CreateObject("ChooseScreen", &canvasObject.GetTransform())
                                     .AddComponent<Game::UI::ChooseScreenUI>();
        // The assistant screen without its buttons: nothing here buys bots.
        canvas.assistantScreen = &scene.CreateObject("Assistants", &canvasObject.GetTransform())
                                      .AddComponent<AssistantScreen>();
        engine::GameObject& leaderboardObject =
            scene.CreateObject("Leaderboard", &canvasObject.GetTransform());
        auto& leaderboard = leaderboardObject.AddComponent<Game::UI::LeaderboardScreen>();
        leaderboardClips = &leaderboardObject.AddComponent<engine::ClipPlayer>(
            std::vector<engine::ClipPlayer::Clip>{{"ShowLeaderboard", 0.5f, false},
                                                  {"HideLeaderboard", 0.5f, false}});
        leaderboard.showAnimation = leaderboardClips;
        canvas.leaderboardScreen = &leaderboard;
        canvas.Init(false);
    }
};

// A store that outlives the launches made on it.
class TutorialTest : public ::testing::Test {
protected:
    engine::MemorySettingsStore store;
    std::unique_ptr<TutorialLaunch> launch = std::make_unique<TutorialLaunch>(store);

    // Closes the game and starts it again on the same store.
    TutorialLaunch& Relaunch() {
        launch.reset();
        launch = std::make_unique<TutorialLaunch>(store);
        return *launch;
    }
    // A stored int as the next launch would read it; -100 when the key is absent.
    int Stored(const std::string& key) { return store.HasKey(key) ? store.GetInt(key) : -100; }
};

}  // namespace tutorial_test
