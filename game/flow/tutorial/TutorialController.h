#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/object/Cloneable.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "game/base/gamedata/StoredKeys.h"

namespace engine {
class CloneMap;
class Transform;
}  // namespace engine

namespace Korvan::GameData::PPSave {
class IntPlayerPrefsHandler;
}  // namespace Korvan::GameData::PPSave

class BaseTutorialStep;
class DirectionPointer;
class FinalStep;
class ScreenTargetPointer;
class VisitorQueueController;

// The tutorial runner: it runs the scene's steps one after another and keeps the number
// of finished steps in the settings store ("TutorialStep"), so the next launch resumes at
// the step that was running (from its beginning, delay included). While a step runs the
// spawner offers exactly the step's pets and care, and the guide arrow and the screen
// pointer show the step's target. Every finished step is reported to analytics as
// "tutorial" with its name and the new count. Once the list is done the final step runs,
// and from then on it runs at every launch, after which the canvas opens its leaderboard
// (2 s later).
//
// Start-up calls Init before the spawner starts (so the first visitors already follow
// the current step), then Begin once the player can play.
class TutorialController final : public engine::Cloneable<TutorialController> {
public:
    using IntPlayerPrefsHandler = Korvan::GameData::PPSave::IntPlayerPrefsHandler;

    // The stored count of finished steps.
    static constexpr const char* kTutorialStepKey =
        Korvan::GameData::PPSave::StoredKeys::kTutorialStep;

    TutorialController();
    TutorialController(const TutorialController& other);
    ~TutorialController() override;

    // Opens "TutorialStep", hides the guide arrow and restricts the spawner at once to the
    // current step's pets and care (the final step's once the tutorial is complete). The
    // spawner must outlive the tutorial. A second call is ignored with a warning.
    void Init(VisitorQueueController& visitorQueueController);
    // Shows the guide arrow and starts running the steps. Needs Init first; a second call
    // is ignored with a warning.
    void Begin();

    // Steps finished so far ("TutorialStep"), 0..StepsTotal(); 0 before Init.
    int TutorialStep() const;
    // Steps in the list.
    int StepsTotal() const { return static_cast<int>(tutorialSteps.size()); }
    // Every step of the list is finished (an empty list is complete from the start).
    bool IsComplete() const { return TutorialStep() >= StepsTotal(); }
    // The step the runner is in, the final one included; null before Begin and once the
    // final step has run.
    BaseTutorialStep* CurrentStep() const;
    // What the pointers show now: the running step's target, or null.
    engine::Transform* CurrentTarget() const { return *_currentTarget; }
    // The final step has run this launch (and the leaderboard was asked for).
    bool IsFinished() const { return *_finished; }

    void RemapReferences(const engine::CloneMap& map) override;

    // Settings, set per instance in the scene; every reference non-owning.
    // The steps, in order (each must be set).
    std::vector<BaseTutorialStep*> tutorialSteps;
    // The step run once the list is done (must be set).
    FinalStep* finalStep = nullptr;
    // The guide arrow in the world (optional: without one nothing points in the world).
    DirectionPointer* pointer = nullptr;
    // The screen overlay that shows the same target, on or off the screen (optional). The
    // start-up brings it up with its own Init.
    ScreenTargetPointer* screenPointer = nullptr;

    // A step of the list is finished: its name and the new count of finished steps (1 for
    // the first), raised right after the "tutorial" report and before the count is stored.
    // For reports beyond the analytics fan-out (the attribution events).
    engine::Event<const std::string&, int> OnStepComplete;

private:
    engine::Routine TutorialRoutine();
    // The step at the stored count, or the final step once the tutorial is complete.
    BaseTutorialStep& StepToRun() const;
    void SetAwailableSpawn(const BaseTutorialStep& step) const;
    void SetTarget(engine::Transform* target);
    void ShowPointer(bool show) const;
    void ReportProgress(const BaseTutorialStep& step, int tutorialStep) const;

    // Run-time state, made by Init: a copy needs its own Init.
    engine::NotCloned<std::unique_ptr<IntPlayerPrefsHandler>> _tutorialStep;
    engine::NotCloned<engine::Handle<VisitorQueueController>> _visitorQueueController;
    engine::NotCloned<engine::RoutineHandle> _tutorialRoutine;
    engine::NotCloned<bool> _begun;
    engine::NotCloned<bool> _finished;
    engine::NotCloned<BaseTutorialStep*> _currentStep;
    engine::NotCloned<engine::Transform*> _currentTarget;
};
