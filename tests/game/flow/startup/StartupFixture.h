#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/log/MemoryLogSink.h"
#include "engine/object/Cloneable.h"
#include "engine/routine/Wait.h"
#include "engine/services/MemoryAnalyticsJournal.h"
#include "engine/services/UtcClock.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPanelAnimator.h"
#include "game/actors/people/AnimationController.h"
#include "game/actors/people/FaceController.h"
#include "game/clinic/assistants/AssistantScreen.h"
#include "game/flow/screens/ChooseScreenUI.h"
#include "game/flow/screens/GlobalCanvasController.h"
#include "game/flow/screens/LeaderboardScreen.h"
#include "game/flow/startup/GameManager.h"
#include "game/flow/tutorial/BaseTutorialStep.h"
#include "game/flow/tutorial/FinalStep.h"
#include "game/flow/tutorial/ScreenTargetPointer.h"
#include "game/flow/tutorial/TutorialController.h"
#include "game/services/analytics/AdjustEventSender.h"
#include "game/services/analytics/AnalyticsServices.h"
#include "game/services/analytics/AnalyticsTimerService.h"
#include "game/services/analytics/AppMetricaAnalytic.h"
#include "game/services/analytics/GameAnalyticsEventSender.h"
#include "game/services/analytics/MultyAnalyticController.h"
#include "game/services/cameras/VirtualCameraController.h"
#include "game/services/messages/ScreenMessageController.h"
#include "tests/game/integration/ClinicFixture.h"

namespace startup_test {

using Clock = std::chrono::system_clock;

// A tutorial step whose goal the test reaches by hand.
class HandStep final : public engine::Cloneable<HandStep, BaseTutorialStep> {
public:
    bool reached = false;

protected:
    void OnInit() override {}
    engine::Routine OnProccessRoutine() override {
        const engine::RoutineWait goal = engine::Until([this] { return reached; });
        co_await goal;
    }
    void OnComplete() override {}
};

inline const char* StepName(StartUpStep step) {
    switch (step) {
        case StartUpStep::OpenAvatarChoice:
            return "OpenAvatarChoice";
        case StartUpStep::ScreenMessages:
            return "ScreenMessages";
        case StartUpStep::Analytics:
            return "Analytics";
        case StartUpStep::SessionTimer:
            return "SessionTimer";
        case StartUpStep::Camera:
            return "Camera";
        case StartUpStep::Canvas:
            return "Canvas";
        case StartUpStep::ScreenPointer:
            return "ScreenPointer";
        case StartUpStep::Tutorial:
            return "Tutorial";
        case StartUpStep::Zones:
            return "Zones";
        case StartUpStep::AwaitAvatar:
            return "AwaitAvatar";
        case StartUpStep::AvatarChosen:
            return "AvatarChosen";
        case StartUpStep::TutorialBegin:
            return "TutorialBegin";
        case StartUpStep::Spawner:
            return "Spawner";
        case StartUpStep::Player:
            return "Player";
        case StartUpStep::IdleCamera:
            return "IdleCamera";
    }
    return "?";
}

// What the collaborators show of having been started, each as a name: one look at the
// scene as the start-up steps go by.
struct Look {
    std::string label;  // the step about to run, or a moment the test named
    std::set<std::string> started;
};

// One launch of the game on a device: the small clinic of the integration tests (zones,
// spawner, wallet, player, haptics) plus everything else the start-up brings up, built as
// the scene file gives it: the analytics object (both senders, the fan-out, the play-time
// timer and the attribution sender), the message panel, the camera rig, the canvas root with
// the avatar panel, the screen pointer, a two-step tutorial and the GameManager wired to all
// of them. Nothing is initialised: the GameManager starts up on the first frame.
//
// While the start-up runs, every step it raises takes a look at what the collaborators show
// (Looks), so the order of the calls is checked against their real effects.
class StartupLaunch {
public:
    StartupLaunch(engine::SettingsStore& store, const Clock::time_point& wallClock,
                  std::uint64_t seed)
        : clinic(store, seed) {
        engine::Scene& scene = clinic.scene;
        scene.GetModule<engine::UtcClock>().SetSource([&wallClock] { return wallClock; });
        BuildAnalytics(scene);
        BuildCameraRig(scene);
        BuildCanvas(scene);
        BuildTutorial(scene);

        messages =
            &scene.CreateObject("Messages").AddComponent<Korvan::Screen::ScreenMessageController>();
        // The panel's switch is class-wide and outlives launches: the opposite of what it
        // holds now shows when Init takes it over.
        messages->showDebug = !Korvan::Screen::ScreenMessageController::ShowDebugEnabled();

        // The choice screen shows both models away from the character's origin.
        for (AnimationController* model : Models()) {
            model->GetGameObject().GetTransform().SetLocalPosition(kShownAt);
        }

        manager = &scene.CreateObject("GameManager").AddComponent<GameManager>();
        manager->zoneController = clinic.zones;
        manager->visitorQueueController = clinic.spawner;
        manager->player = clinic.player;
        manager->canvasController = canvas;
        manager->cameraController = cameraController;
        manager->tutorialController = tutorial;
        manager->multyAnalyticController = fanOut;
        manager->screenMessageController = messages;
        manager->analyticsTimerService = timer;
        manager->adjustEventSender = sender;

        clinic.zones->OnInitStage.Subscribe([this](ZoneInitStage) { ++zoneStages; });
        manager->OnStartUpStep.Subscribe([this](StartUpStep step) { TakeLook(StepName(step)); });
        _before = Probe();
    }
    StartupLaunch(const StartupLaunch&) = delete;
    StartupLaunch& operator=(const StartupLaunch&) = delete;

    // Where the avatar panel shows each model, in the character's frame.
    static constexpr glm::vec3 kShownAt{0.0f, 0.0f, 1.5f};

    clinic_test::Clinic clinic;
    AnalyticsServices& services = clinic.scene.GetModule<AnalyticsServices>();
    engine::MemoryAnalyticsJournal& journal = services.SetJournal<engine::MemoryAnalyticsJournal>();
    engine::MemoryLogSink& log = clinic.log;

    MultyAnalyticController* fanOut = nullptr;
    Korvan::Analytics::AnalyticsTimerService* timer = nullptr;
    Korvan::Analytics::AdjustEventSender* sender = nullptr;
    Korvan::Screen::ScreenMessageController* messages = nullptr;
    engine::VirtualCamera* chooseShot = nullptr;
    engine::VirtualCamera* idleShot = nullptr;
    VirtualCameraController* cameraController = nullptr;
    Game::UI::GlobalCanvasController* canvas = nullptr;
    engine::GameObject* choosePanel = nullptr;
    engine::UiButton* maleButton = nullptr;
    engine::UiButton* femaleButton = nullptr;
    ScreenTargetPointer* screenPointer = nullptr;
    engine::UiImage* marker = nullptr;
    engine::UiImage* arrow = nullptr;
    TutorialController* tutorial = nullptr;
    std::vector<HandStep*> steps;
    GameManager* manager = nullptr;

    int zoneStages = 0;
    std::vector<Look> looks;

    // Adds a look at this moment under the label.
    void TakeLook(std::string label) {
        for (const std::string& name : Probe()) {
            if (!_before.contains(name)) {
                _seen.insert(name);
            }
        }
        looks.push_back({std::move(label), _seen});
    }
    // The labels of the looks, in order.
    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (const Look& look : looks) {
            labels.push_back(look.label);
        }
        return labels;
    }

    std::vector<AnimationController*> Models() const {
        return {clinic.player->maleAnimationController, clinic.player->femaleAnimationController};
    }
    // The model the player is shown with; null before the player's Init.
    const AnimationController* Avatar() const { return clinic.player->GetAnimationController(); }
    glm::vec3 ModelPosition(const AnimationController& model) const {
        return model.GetGameObject().GetTransform().GetLocalPosition();
    }

    // The GameAnalytics "game_start" reports as (count, days_since_reg), in order.
    std::vector<std::pair<int, int>> GameStarts() const {
        std::vector<std::pair<int, int>> starts;
        for (const std::string& line : journal.Lines()) {
            const nlohmann::json record = nlohmann::json::parse(line);
            if (record.at("kit") != "GameAnalytics" || record.at("event") != "game_start") {
                continue;
            }
            std::pair<int, int> start{-100, -100};
            for (const auto& pair : record.at("params")) {
                if (pair.at(0) == "count") {
                    start.first = pair.at(1).get<int>();
                } else if (pair.at(0) == "days_since_reg") {
                    start.second = pair.at(1).get<int>();
                }
            }
            starts.push_back(start);
        }
        return starts;
    }

    int Selections() const {
        int count = 0;
        for (const auto& entry : clinic.haptics.Entries()) {
            count += entry.kind == engine::HapticKind::Selection ? 1 : 0;
        }
        return count;
    }

private:
    // Everything that shows a collaborator started, true or not at this moment.
    std::set<std::string> Probe() {
        std::set<std::string> started;
        const auto note = [&started](bool shown, const char* name) {
            if (shown) {
                started.insert(name);
            }
        };
        using Korvan::Screen::ScreenMessageController;
        note(ScreenMessageController::ShowDebugEnabled() == messages->showDebug, "messages");
        note(MultyAnalyticController::InstObj == fanOut, "analytics");
        note(timer->IsSessionActive(), "timer");
        note(sender->IsLoaded(), "sender");
        note(cameraController->CurrentCamera() == chooseShot, "camera:choose");
        note(cameraController->CurrentCamera() == idleShot, "camera:idle");
        note(Game::UI::GlobalCanvasController::InstObj() == canvas, "canvas");
        note(!marker->GetGameObject().ActiveSelf() && !arrow->GetGameObject().ActiveSelf(),
             "pointer");
        note(!clinic.spawner->QueueSpawn().empty(), "tutorial");
        note(zoneStages > 0, "zones");
        note(!canvas->OnChoosedAvatar.Empty(), "await");
        bool smiling = true;
        for (const AnimationController* model : Models()) {
            smiling = smiling && !model->Face().Tweens().empty();
        }
        note(smiling, "smile");
        note(Selections() > 0, "haptic");
        note(clinic.scene.GetStore().GetInt(GameManager::kAvatarIsMaleKey, -1) != -1, "stored");
        note(tutorial->CurrentStep() != nullptr, "begun");
        note(clinic.spawner->IsInited(), "spawner");
        note(Avatar() != nullptr, "player");
        return started;
    }

    void BuildAnalytics(engine::Scene& scene) {
        engine::GameObject& object = scene.CreateObject("Analytics");
        auto& gameAnalytics = object.AddComponent<GameAnalyticsEventSender>();
        auto& appMetrica = object.AddComponent<AppMetricaAnalytic>();
        appMetrica.apiKey = "startup-test-key";
        fanOut = &object.AddComponent<MultyAnalyticController>();
        fanOut->gameAnalyticSender = &gameAnalytics;
        fanOut->appMetricaAnalytic = &appMetrica;
        timer = &object.AddComponent<Korvan::Analytics::AnalyticsTimerService>();
        sender = &object.AddComponent<Korvan::Analytics::AdjustEventSender>();
    }

    void BuildCameraRig(engine::Scene& scene) {
        engine::GameObject& eye = scene.CreateObject("MainCamera");
        eye.GetTransform().SetPosition({0.0f, 12.0f, -12.0f});
        eye.AddComponent<engine::Camera>();
        auto& brain = eye.AddComponent<engine::CameraBrain>();
        const auto shot = [&scene](const char* name, glm::vec3 at) {
            engine::GameObject& object = scene.CreateObject(name);
            object.GetTransform().SetPosition(at);
            object.GetTransform().LookAt(glm::vec3(0.0f));
            return &object.AddComponent<engine::VirtualCamera>();
        };
        chooseShot = shot("ChooseShot", {0.0f, 2.0f, -4.0f});
        idleShot = shot("IdleShot", {0.0f, 14.0f, -10.0f});
        cameraController = &scene.CreateObject("Cameras").AddComponent<VirtualCameraController>();
        cameraController->brain = &brain;
        cameraController->chooseCamera = chooseShot;
        cameraController->idleCamera = idleShot;
    }

    void BuildCanvas(engine::Scene& scene) {
        engine::GameObject& root = scene.CreateObject("Canvas");
        root.AddComponent<engine::UiCanvas>();
        canvas = &root.AddComponent<Game::UI::GlobalCanvasController>();
        canvas->playerMoneyController = clinic.wallet;

        choosePanel = &scene.CreateObject("ChooseScreen", &root.GetTransform());
        auto& chooseScreen = choosePanel->AddComponent<Game::UI::ChooseScreenUI>();
        auto& hide = choosePanel->AddComponent<engine::UiPanelAnimator>();
        hide.clips = {{"Hide", 0.5f, false}};
        hide.motions = {{"Hide", engine::UiPanelAnimator::Visibility::Hide, {}, {}}};
        chooseScreen.hideAnimation = &hide;
        const auto button = [&](const char* name, bool isMale) {
            auto& added = scene.CreateObject(name, &choosePanel->GetTransform())
                              .AddComponent<engine::UiButton>();
            added.OnClick.Subscribe([&chooseScreen, isMale] { chooseScreen.Choose_Click(isMale); });
            return &added;
        };
        maleButton = button("Male", true);
        femaleButton = button("Female", false);
        canvas->chooseScreenUI = &chooseScreen;

        // The assistant screen without its buttons: nothing here buys bots.
        canvas->assistantScreen =
            &scene.CreateObject("Assistants", &root.GetTransform()).AddComponent<AssistantScreen>();
        engine::GameObject& board = scene.CreateObject("Leaderboard", &root.GetTransform());
        auto& leaderboard = board.AddComponent<Game::UI::LeaderboardScreen>();
        leaderboard.showAnimation =
            &board.AddComponent<engine::ClipPlayer>(std::vector<engine::ClipPlayer::Clip>{
                {"ShowLeaderboard", 0.5f, false}, {"HideLeaderboard", 0.5f, false}});
        canvas->leaderboardScreen = &leaderboard;

        // The tutorial's overlay, on the canvas: a marker for a target on the screen and an
        // arrow for one off it, both showing until the overlay is brought up.
        screenPointer = &root.AddComponent<ScreenTargetPointer>();
        marker =
            &scene.CreateObject("Marker", &root.GetTransform()).AddComponent<engine::UiImage>();
        marker->size = {80.0f, 80.0f};
        arrow = &scene.CreateObject("Arrow", &root.GetTransform()).AddComponent<engine::UiImage>();
        arrow->size = {120.0f, 60.0f};
        screenPointer->pointer = marker;
        screenPointer->direction = arrow;
    }

    void BuildTutorial(engine::Scene& scene) {
        auto& finalStep = scene.CreateObject("Final").AddComponent<FinalStep>();
        finalStep.stepName = "Final";
        finalStep.queueSpawn = {QueueSpawn::Cat, QueueSpawn::Dog, QueueSpawn::Rabbit,
                                QueueSpawn::Pig};
        tutorial = &scene.CreateObject("Tutorial").AddComponent<TutorialController>();
        tutorial->finalStep = &finalStep;
        tutorial->screenPointer = screenPointer;
        for (const char* name : {"Reception", "Wash"}) {
            auto& step = scene.CreateObject(name).AddComponent<HandStep>();
            step.stepName = name;
            step.queueSpawn = {QueueSpawn::Cat};
            step.awailableCare = CareId::Washing;
            engine::GameObject& target = scene.CreateObject(std::string(name) + "Target");
            target.GetTransform().SetPosition(clinic_test::plan::kReception);
            target.SetActive(false);
            step.pointer = &target.GetTransform();
            tutorial->tutorialSteps.push_back(&step);
            steps.push_back(&step);
        }
    }

    std::set<std::string> _before;  // what showed before the start-up: not its doing
    std::set<std::string> _seen;    // what has shown at some look so far
};

// The phone: its settings store and its wall clock outlive every launch.
class StartupTest : public ::testing::Test {
protected:
    // 2026-12-23 10:49:49.250 UTC.
    static constexpr Clock::time_point kInstallTime{std::chrono::milliseconds(1'798'022'989'250)};

    engine::MemorySettingsStore store;
    Clock::time_point now = kInstallTime;
    std::unique_ptr<StartupLaunch> launch;

    // Starts the app on the device: the scene is built, and its first frame runs the
    // start-up.
    StartupLaunch& Launch(std::uint64_t seed = 7) {
        launch.reset();
        launch = std::make_unique<StartupLaunch>(store, now, seed);
        launch->clinic.Frames(1);
        return *launch;
    }
    // A first launch whose player picks an avatar, then quits.
    void InstallAndPick(bool isMale) {
        Launch();
        (isMale ? launch->maleButton : launch->femaleButton)->Press();
        launch->clinic.Frames(1);
        launch.reset();
    }
    void TearDown() override { launch.reset(); }

    int StoredInt(const char* key) const { return store.HasKey(key) ? store.GetInt(key) : -100; }
    std::string StoredText(const char* key) const {
        return store.HasKey(key) ? store.GetString(key) : "<absent>";
    }
};

}  // namespace startup_test
