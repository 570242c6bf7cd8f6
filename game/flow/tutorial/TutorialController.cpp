/*
 * Runs the tutorial's steps one at a time, then the closing step, and stores the count of finished
 * steps so that a relaunch resumes at the first unfinished one. Init opens the stored count and
 * sets the spawner's offer; Begin, which needs Init, starts TutorialRoutine. For each listed step
 * the routine publishes it as current, updates the spawner and both pointers, waits for it to end,
 * then reports and stores the progress.
 */
#include "game/flow/tutorial/TutorialController.h"

#include <algorithm>
#include <string>

#include "engine/core/Assert.h"
#include "engine/log/Log.h"
#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/routine/Wait.h"
#include "game/base/gamedata/IntPlayerPrefsHandler.h"
#include "game/base/gamedata/PlayerPrefsRegistry.h"
#include "game/base/utils/Extansions.h"
#include "game/clinic/spawning/VisitorQueueController.h"
#include "game/flow/screens/GlobalCanvasController.h"
#include "game/flow/tutorial/BaseTutorialStep.h"
#include "game/flow/tutorial/DirectionPointer.h"
#include "game/flow/tutorial/FinalStep.h"
#include "game/flow/tutorial/ScreenTargetPointer.h"
#include "game/services/analytics/MultyAnalyticController.h"

TutorialController::TutorialController() = default;
TutorialController::TutorialController(const TutorialController& other) = default;
TutorialController::~TutorialController() = default;

void TutorialController::Init(VisitorQueueController& visitorQueueController) {
    // The stored-count handler doubles as the sign that Init has run; Begin and TutorialStep test
    // it too.
    if (*_tutorialStep) {
        GetScene().GetLog().Warning("TutorialController::Init called again: it is set up already");
        return;
    }
    // Both conditions are asserted here because the routine dereferences the listed steps and the
    // final step without further checks.
    ENGINE_ASSERT(finalStep != nullptr,
                  "TutorialController::Init: finalStep is not set in the scene");
    ENGINE_ASSERT(std::none_of(tutorialSteps.begin(), tutorialSteps.end(),
                               [](const BaseTutorialStep* step) { return step == nullptr; }),
                  "TutorialController::Init: tutorialSteps has an empty entry in the scene");
    _visitorQueueController = engine::MakeHandle(visitorQueueController);
    _tutorialStep = std::make_unique<IntPlayerPrefsHandler>(
        GetScene().GetModule<Korvan::GameData::PPSave::PlayerPrefsRegistry>(), kTutorialStepKey, 0);
    (*_tutorialStep)->ClampStored(0, StepsTotal());
    ShowPointer(false);
    // Set here as well as in the routine, so the spawner already has the right offer between Init
    // and Begin.
    SetAwailableSpawn(StepToRun());
}

void TutorialController::Begin() {
    engine::Log& log = GetScene().GetLog();
    if (!*_tutorialStep) {
        log.Error("TutorialController::Begin before Init: the tutorial does not run");
        return;
    }
    if (*_begun) {
        log.Warning("TutorialController::Begin called again: the tutorial runs already");
        return;
    }
    _begun = true;
    ShowPointer(true);
    _tutorialRoutine = StartRoutine(TutorialRoutine());
}

int TutorialController::TutorialStep() const {
    if (!*_tutorialStep) {
        return 0;
    }
    // A save from a longer tutorial, or a count written by hand, never indexes outside the
    // list: above it the tutorial is complete, below 0 it starts from the first step.
    return std::clamp((*_tutorialStep)->Value(), 0, StepsTotal());
}

BaseTutorialStep* TutorialController::CurrentStep() const {
    // Null until the routine starts and again after the final step ends. Between two steps it
    // still names the finished one, until the next begins a frame later.
    return *_currentStep;
}

void TutorialController::RemapReferences(const engine::CloneMap& map) {
    for (BaseTutorialStep*& step : tutorialSteps) {
        map.Remap(step);
    }
    map.Remap(finalStep);
    map.Remap(pointer);
    map.Remap(screenPointer);
}

engine::Routine TutorialController::TutorialRoutine() {
    ShowPointer(true);
    while (!IsComplete()) {
        // Read afresh on each pass: the count stored at the end of the loop is what moves the
        // tutorial on.
        const int index = TutorialStep();
        BaseTutorialStep& current = *tutorialSteps[static_cast<std::size_t>(index)];
        _currentStep = &current;
        SetAwailableSpawn(current);
        // Read once, before the step runs, so a target the step changes later is not picked up
        // here.
        SetTarget(current.Target());
        co_await current.Proccess();
        SetTarget(nullptr);
        // Reported before it is stored: a report lost to a crash in between is preferable
        // to a step counted as done that was never reported.
        ReportProgress(current, index + 1);
        // Runs before the new count is stored: for index 2 it is passed 3, while TutorialStep()
        // still returns 2.
        OnStepComplete(current.StepName(), index + 1);
        (*_tutorialStep)->Value(Korvan::Extansions::SaturatingAdd(index, 1));
        co_await engine::NextFrame();
    }

    // Reached directly, without entering the loop, when the stored count already covers the whole
    // list.
    _currentStep = finalStep;
    SetAwailableSpawn(*finalStep);
    SetTarget(nullptr);
    co_await finalStep->Proccess();
    // Cleared so that readers such as the money panel see that no step is running.
    _currentStep = nullptr;
    _finished = true;
    if (Game::UI::GlobalCanvasController* canvas = Game::UI::GlobalCanvasController::InstObj()) {
        canvas->ShowDailyMissions();
    } else {
        GetScene().GetLog().Warning(
            "TutorialController: the tutorial is over but no canvas root is up to open the "
            "leaderboard");
    }
}

BaseTutorialStep& TutorialController::StepToRun() const {
    // Tested first because TutorialStep() may equal the length of the list, which would index past
    // its end.
    if (IsComplete()) {
        return *finalStep;
    }
    return *tutorialSteps[static_cast<std::size_t>(TutorialStep())];
}

void TutorialController::SetAwailableSpawn(const BaseTutorialStep& step) const {
    // The spawner is held by handle; once it is gone the offer is dropped silently and the
    // tutorial carries on.
    if (VisitorQueueController* spawner = _visitorQueueController->Get()) {
        spawner->SetAwailableSpawn(step.QueueSpawn(), step.AwailableCare());
    }
}

void TutorialController::SetTarget(engine::Transform* target) {
    _currentTarget = target;
    if (pointer != nullptr) {
        pointer->SetTarget(target);
    }
    // The screen pointer needs its own Init before this is called; until then its SetTarget logs
    // an error and shows nothing.
    if (screenPointer != nullptr) {
        screenPointer->SetTarget(target);
    }
}

void TutorialController::ShowPointer(bool show) const {
    // Switches only this pointer's object; the screen pointer hides its marker and arrow itself
    // when its target is null.
    if (pointer != nullptr) {
        pointer->GetGameObject().SetActive(show);
    }
}

void TutorialController::ReportProgress(const BaseTutorialStep& step, int tutorialStep) const {
    // Analytics is optional: without it the step still counts as finished, with a warning in the
    // log.
    if (MultyAnalyticController* analytics = MultyAnalyticController::InstObj) {
        analytics->SendTutorialProgress(step.StepName(), tutorialStep);
    } else {
        GetScene().GetLog().Warning("TutorialController: analytics is not up; step \"" +
                                    step.StepName() + "\" is finished unreported");
    }
}
