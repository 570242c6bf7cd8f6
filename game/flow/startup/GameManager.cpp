/*
 * Brings the game up in a fixed order and announces each step through OnStartUpStep. When an
 * avatar is already stored, Start runs the whole sequence. On a first launch it stops once the
 * zones are ready, and ChooseAvatar finishes the job when the player picks. The state value keeps
 * that second half from running twice. Event handlers check a life token before acting, and
 * StopListening removes them on destruction.
 */
#include "game/flow/startup/GameManager.h"

#include <fmt/format.h>

#include <limits>
#include <optional>
#include <string>

#include "engine/core/Assert.h"
#include "engine/log/Log.h"
#include "engine/object/CloneMap.h"
#include "engine/object/Scene.h"
#include "game/base/gamedata/IntPlayerPrefsHandler.h"
#include "game/base/gamedata/PlayerPrefsRegistry.h"
#include "game/base/gamedata/StringPlayerPrefsHandler.h"
#include "game/clinic/player/PlayerController.h"
#include "game/clinic/registry/ZoneController.h"
#include "game/clinic/spawning/VisitorQueueController.h"
#include "game/flow/screens/GlobalCanvasController.h"
#include "game/flow/startup/RegistrationDate.h"
#include "game/flow/tutorial/ScreenTargetPointer.h"
#include "game/flow/tutorial/TutorialController.h"
#include "game/services/analytics/AdjustEventSender.h"
#include "game/services/analytics/AnalyticsServices.h"
#include "game/services/analytics/AnalyticsTimerService.h"
#include "game/services/analytics/MultyAnalyticController.h"
#include "game/services/cameras/VirtualCameraController.h"
#include "game/services/haptics/TapticController.h"
#include "game/services/messages/ScreenMessageController.h"

namespace {

using Game::TapticControl::TapticController;
using Game::TapticControl::TapticMode;
using Korvan::GameData::PPSave::PlayerPrefsRegistry;

}  // namespace

GameManager::GameManager() = default;

GameManager::GameManager(const GameManager& other) : engine::Cloneable<GameManager>(other) {}

GameManager::~GameManager() {
    // OnDestroy has normally done this; a manager that never joined a scene has not.
    StopListening();
}

void GameManager::Start() {
    // Comes first because the steps below dereference these references without checking them
    // again.
    CheckReferences();
    PlayerPrefsRegistry& registry = GetScene().GetModule<PlayerPrefsRegistry>();

    Step(StartUpStep::OpenAvatarChoice);
    // An unset key reads as kNoAvatar, which is what marks a first launch below.
    _isMale = std::make_unique<IntPlayerPrefsHandler>(registry, kAvatarIsMaleKey, kNoAvatar);
    (*_isMale)->ClampStored(kNoAvatar, kFemaleAvatar);

    Step(StartUpStep::ScreenMessages);
    screenMessageController->Init();

    InitAnalytic();

    // Read once, before a pick can overwrite the stored avatar; _isFirstLaunch keeps the answer
    // for the rest of the session.
    const bool firstLaunch = (*_isMale)->Value() == kNoAvatar;
    _isFirstLaunch = firstLaunch;

    Step(StartUpStep::Camera);
    cameraController->Init(firstLaunch);

    Step(StartUpStep::Canvas);
    canvasController->Init(firstLaunch);

    // The overlay takes the screen and the main camera here; the tutorial aims it from Begin.
    Step(StartUpStep::ScreenPointer);
    // The pointer is optional, which is why CheckReferences does not ask for it.
    if (ScreenTargetPointer* screenPointer = tutorialController->screenPointer) {
        screenPointer->Init();
    }

    Step(StartUpStep::Tutorial);
    // Subscribed ahead of Init and Begin, so a step completed during either of them is still
    // reported.
    ListenToTutorial();
    tutorialController->Init(*visitorQueueController);

    Step(StartUpStep::Zones);
    zoneController->Init();

    // The spawner, the player and the tutorial's Begin are left to ChooseAvatar, since the player
    // cannot be set up before the avatar is known.
    if (firstLaunch) {
        _state = State::WaitingForAvatar;
        Step(StartUpStep::AwaitAvatar);
        _subscribedCanvas = engine::MakeHandle(*canvasController);
        // The handler captures this, so it tests the life token before touching any member. The
        // canvas handle and the subscription id are kept for StopListening.
        _chooseSubscription =
            canvasController->OnChoosedAvatar.Subscribe([this, life = WatchLife()](bool isMale) {
                if (!life.expired()) {
                    ChooseAvatar(isMale);
                }
            });
        // The player has not been through Init on this path, so SetSmile has to work without it.
        player->SetSmile();
        return;
    }

    // With a stored avatar the tutorial begins before the spawner and the player; after a first
    // pick it begins last. A change to one sequence does not carry over to the other.
    _state = State::Running;
    Step(StartUpStep::TutorialBegin);
    tutorialController->Begin();
    Step(StartUpStep::Spawner);
    visitorQueueController->Init(*zoneController);
    Step(StartUpStep::Player);
    player->Init((*_isMale)->Value() == kMaleAvatar, true);
}

int GameManager::SessionNumber() const {
    // Returns -1 until InitAnalytic has made the handler; after that the number is 0 or higher.
    return *_sessionNumber ? (*_sessionNumber)->Value() : -1;
}

void GameManager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(zoneController);
    map.Remap(visitorQueueController);
    map.Remap(player);
    map.Remap(canvasController);
    map.Remap(cameraController);
    map.Remap(tutorialController);
    map.Remap(multyAnalyticController);
    map.Remap(screenMessageController);
    map.Remap(analyticsTimerService);
    map.Remap(adjustEventSender);
}

void GameManager::OnDestroy() {
    StopListening();
}

void GameManager::CheckReferences() const {
    ENGINE_ASSERT(zoneController != nullptr, "GameManager: zoneController is not set in the scene");
    ENGINE_ASSERT(visitorQueueController != nullptr,
                  "GameManager: visitorQueueController is not set in the scene");
    ENGINE_ASSERT(player != nullptr, "GameManager: player is not set in the scene");
    ENGINE_ASSERT(canvasController != nullptr,
                  "GameManager: canvasController is not set in the scene");
    ENGINE_ASSERT(cameraController != nullptr,
                  "GameManager: cameraController is not set in the scene");
    ENGINE_ASSERT(tutorialController != nullptr,
                  "GameManager: tutorialController is not set in the scene");
    ENGINE_ASSERT(multyAnalyticController != nullptr,
                  "GameManager: multyAnalyticController is not set in the scene");
    ENGINE_ASSERT(screenMessageController != nullptr,
                  "GameManager: screenMessageController is not set in the scene");
    ENGINE_ASSERT(analyticsTimerService != nullptr,
                  "GameManager: analyticsTimerService is not set in the scene");
    ENGINE_ASSERT(adjustEventSender != nullptr,
                  "GameManager: adjustEventSender is not set in the scene");
}

// Works out the session number and the days since the first launch, then starts the analytics with
// them. Start calls it before the camera, canvas and tutorial are set up, so the analytics are
// ready when those begin.
void GameManager::InitAnalytic() {
    Step(StartUpStep::Analytics);
    engine::Scene& scene = GetScene();
    PlayerPrefsRegistry& registry = scene.GetModule<PlayerPrefsRegistry>();

    _sessionNumber = std::make_unique<IntPlayerPrefsHandler>(registry, kSessionNumberKey, -1);
    // An unset key reads as -1, so the first launch becomes session 0, and a stored 4 becomes 5.
    // The result is written back at once, so a launch counts even if the game closes soon after.
    const int earlier = (*_sessionNumber)->Value();
    // The game only ever stores -1 and up. Anything below counts as no earlier launch, and a
    // count at the top stays there instead of wrapping round to a negative session.
    const int session = earlier < 0                                  ? 0
                        : earlier == std::numeric_limits<int>::max() ? earlier
                                                                     : earlier + 1;
    (*_sessionNumber)->Value(session);

    // The time is taken once, so the date stored on a first launch and the day count below rest on
    // the same moment.
    const RegistrationDate::TimePoint now = scene.GetModule<AnalyticsServices>().UtcNow();
    _regData = std::make_unique<StringPlayerPrefsHandler>(registry, kRegDataKey, std::string());
    std::optional<RegistrationDate::TimePoint> registered =
        RegistrationDate::Parse((*_regData)->Value());
    if (!registered) {
        // A text that does not parse (a hand-edited save, or one from an older build that
        // wrote the date in the device's own format) says nothing about when the game was
        // first played; counting from now keeps the day count sound from here on.
        if (!(*_regData)->Value().empty()) {
            // An empty text is the normal first launch and gives no warning; only text that is
            // there but unreadable does.
            scene.GetLog().Warning(fmt::format(
                "GameManager: the stored \"{}\" \"{}\" is not a date; the first launch is "
                "taken to be now",
                kRegDataKey, (*_regData)->Value()));
        }
        (*_regData)->Value(RegistrationDate::ToText(now));
        // Read back from the stored text instead of using now directly, so this launch counts from
        // the same value as later ones. The dereference below relies on Parse accepting what
        // ToText writes.
        registered = RegistrationDate::Parse((*_regData)->Value());
    }
    _dayAfterReg = RegistrationDate::DaysSince(*registered, now);

    // Needs both numbers, so it follows the session and the date work.
    multyAnalyticController->Init(session, *_dayAfterReg);

    Step(StartUpStep::SessionTimer);
    analyticsTimerService->Init();
    // The timer is initialised and running before the event sender is given it.
    analyticsTimerService->Begin();
    adjustEventSender->Init(*analyticsTimerService);
}

void GameManager::ChooseAvatar(bool isMale) {
    // The choice screen raises one pick; one more (a press that reached the panel while it
    // hid) must not bring the spawner, the player and the tutorial up a second time.
    if (*_state != State::WaitingForAvatar) {
        GetScene().GetLog().Warning(
            "GameManager: an avatar was picked again; the game runs already and keeps the first "
            "pick");
        return;
    }
    // Set before the steps below, so a second pick raised while they run is already turned away.
    _state = State::Running;

    // The pick is stored before the spawner and the player come up. From then on the next launch
    // finds an avatar and skips the choice.
    Step(StartUpStep::AvatarChosen);
    TapticController::TriggerTaptic(TapticMode::Selection);
    (*_isMale)->Value(isMale ? kMaleAvatar : kFemaleAvatar);

    Step(StartUpStep::Spawner);
    visitorQueueController->Init(*zoneController);
    Step(StartUpStep::Player);
    // The second argument is false after a fresh pick and true when Start restores a stored
    // avatar.
    player->Init(isMale, false);
    Step(StartUpStep::IdleCamera);
    cameraController->IdleCamera();
    Step(StartUpStep::TutorialBegin);
    tutorialController->Begin();
}

void GameManager::ListenToTutorial() {
    _subscribedTutorial = engine::MakeHandle(*tutorialController);
    // The handler captures only the life token, not this, and looks the sender up at each step.
    // With no sender present the step is not reported here.
    _stepSubscription = tutorialController->OnStepComplete.Subscribe(
        [life = WatchLife()](const std::string& stepName, int stepNumber) {
            if (life.expired()) {
                return;
            }
            // The fan-out has had its "tutorial" report; the attribution events get theirs.
            if (Korvan::Analytics::AdjustEventSender* sender =
                    Korvan::Analytics::AdjustEventSender::InstObj) {
                sender->SendTutorialProgress(stepName, stepNumber);
            }
        });
}

// Called ahead of the work it names, so a listener hears that a step is about to begin, not that
// it has succeeded.
void GameManager::Step(StartUpStep step) {
    OnStartUpStep.Invoke(step);
}

// Safe to repeat, as happens when the destructor follows OnDestroy: the first call empties the
// handles, so the next finds nothing to unsubscribe. A handle is also empty when the subscription
// was never made, as with the canvas on a later launch, or when its target has already been
// destroyed.
void GameManager::StopListening() {
    if (Game::UI::GlobalCanvasController* canvas = _subscribedCanvas->Get()) {
        canvas->OnChoosedAvatar.Unsubscribe(*_chooseSubscription);
    }
    *_subscribedCanvas = {};
    _chooseSubscription = 0;
    if (TutorialController* tutorial = _subscribedTutorial->Get()) {
        tutorial->OnStepComplete.Unsubscribe(*_stepSubscription);
    }
    *_subscribedTutorial = {};
    _stepSubscription = 0;
}
