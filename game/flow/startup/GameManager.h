#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/object/Cloneable.h"
#include "engine/object/Handle.h"
#include "game/base/gamedata/StoredKeys.h"
#include "game/flow/startup/StartUpStep.h"

namespace engine {
class CloneMap;
}  // namespace engine

namespace Korvan::GameData::PPSave {
class IntPlayerPrefsHandler;
class StringPlayerPrefsHandler;
}  // namespace Korvan::GameData::PPSave

namespace Korvan::Analytics {
class AdjustEventSender;
class AnalyticsTimerService;
}  // namespace Korvan::Analytics

namespace Korvan::Screen {
class ScreenMessageController;
}  // namespace Korvan::Screen

namespace Game::UI {
class GlobalCanvasController;
}  // namespace Game::UI

class MultyAnalyticController;
class PlayerController;
class TutorialController;
class VirtualCameraController;
class VisitorQueueController;
class ZoneController;

// The scene's one entry component. Nothing else in the game brings itself up: when the
// scene starts, this component calls every collaborator's Init once, in a fixed order
// (StartUpStep), and then takes one of two roads.
//  - First launch (no avatar stored yet): the avatar choice is shown with its camera, and
//    the game waits. The player's pick starts the spawner, the player, the game camera and
//    the tutorial, in that order. Until then no visitor comes and the character cannot move.
//  - Returning player: the tutorial, the spawner and the player start at once.
//
// The launch is counted ("SessionNumber": launches before this one, so 0 on the first), the
// first launch's date is kept ("RegData", see RegistrationDate for its text form) and both
// go to the analytics services with the whole days since that date. Dates come from the wall
// clock of the scene's AnalyticsServices, which tests set. Right after analytics, the
// play-time timer starts its session and the attribution sender listens to it; every
// finished tutorial step is handed to that sender too.
//
// The scene is loaded once per launch, so all of this runs once per launch; pausing and
// resuming the app reaches the play-time timer through the engine and starts nothing here.
class GameManager final : public engine::Cloneable<GameManager> {
public:
    // Stored keys and the avatar codes kept under "AvatarIsMale". The code is the negation
    // of maleness: 0 is the male avatar; every value other than -1 and 0 reads as female.
    static constexpr const char* kAvatarIsMaleKey =
        Korvan::GameData::PPSave::StoredKeys::kAvatarIsMale;
    static constexpr const char* kSessionNumberKey =
        Korvan::GameData::PPSave::StoredKeys::kSessionNumber;
    static constexpr const char* kRegDataKey = Korvan::GameData::PPSave::StoredKeys::kRegData;
    static constexpr int kNoAvatar = -1;
    static constexpr int kMaleAvatar = 0;
    static constexpr int kFemaleAvatar = 1;

    enum class State {
        NotStarted,        // the scene has not started yet
        WaitingForAvatar,  // first launch: the choice screen is up
        Running,           // the player plays
    };

    GameManager();
    // A copy takes the scene references, none of the run: it starts up on its own Start.
    GameManager(const GameManager& other);
    ~GameManager() override;

    // The start-up sequence; the engine calls it once, when the scene starts.
    void Start() override;

    State GetState() const { return *_state; }
    // Decided at start-up: no avatar was stored. False before Start.
    bool IsFirstLaunch() const { return *_isFirstLaunch; }
    // This launch's session number, >= 0; -1 before Start.
    int SessionNumber() const;
    // Whole days since the first launch, >= 0; 0 before Start.
    int DayAfterReg() const { return *_dayAfterReg; }

    // Raised as each step of the start-up begins, just before it runs; for tools and tests
    // that follow the start-up.
    engine::Event<StartUpStep> OnStartUpStep;

    void RemapReferences(const engine::CloneMap& map) override;
    void OnDestroy() override;

    // Scene references, non-owning; every one must be set (checked when the scene starts).
    // The registry of service zones.
    ZoneController* zoneController = nullptr;
    // The visitor spawner.
    VisitorQueueController* visitorQueueController = nullptr;
    // The player character.
    PlayerController* player = nullptr;
    // The canvas root with the avatar choice screen.
    Game::UI::GlobalCanvasController* canvasController = nullptr;
    // The camera framing.
    VirtualCameraController* cameraController = nullptr;
    // The tutorial runner; its screen pointer, when it has one, is brought up from here too.
    TutorialController* tutorialController = nullptr;
    // The analytics fan-out.
    MultyAnalyticController* multyAnalyticController = nullptr;
    // The on-screen message panel.
    Korvan::Screen::ScreenMessageController* screenMessageController = nullptr;
    // The play-time timer and the attribution sender that reports its minutes.
    Korvan::Analytics::AnalyticsTimerService* analyticsTimerService = nullptr;
    Korvan::Analytics::AdjustEventSender* adjustEventSender = nullptr;

private:
    using IntPlayerPrefsHandler = Korvan::GameData::PPSave::IntPlayerPrefsHandler;
    using StringPlayerPrefsHandler = Korvan::GameData::PPSave::StringPlayerPrefsHandler;

    void CheckReferences() const;
    // Session counter, registration date, analytics, then the timer and the sender.
    void InitAnalytic();
    // The first-launch pick from the canvas: true for the male avatar.
    void ChooseAvatar(bool isMale);
    // Every finished tutorial step goes to the attribution sender too.
    void ListenToTutorial();
    void Step(StartUpStep step);
    void StopListening();

    // Run-time state, made by Start: a copy needs its own.
    engine::NotCloned<std::unique_ptr<IntPlayerPrefsHandler>> _isMale;
    engine::NotCloned<std::unique_ptr<IntPlayerPrefsHandler>> _sessionNumber;
    engine::NotCloned<std::unique_ptr<StringPlayerPrefsHandler>> _regData;
    engine::NotCloned<State> _state;
    engine::NotCloned<bool> _isFirstLaunch;
    engine::NotCloned<int> _dayAfterReg;
    // The canvas whose avatar pick points back here, so that it can be let go.
    engine::NotCloned<engine::Handle<Game::UI::GlobalCanvasController>> _subscribedCanvas;
    engine::NotCloned<engine::SubscriptionId> _chooseSubscription;
    // The tutorial whose finished steps point back here.
    engine::NotCloned<engine::Handle<TutorialController>> _subscribedTutorial;
    engine::NotCloned<engine::SubscriptionId> _stepSubscription;
};
