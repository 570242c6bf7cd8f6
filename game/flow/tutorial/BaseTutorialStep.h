#pragma once

#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Cloneable.h"
#include "engine/routine/Routine.h"
#include "game/actors/animals/CareId.h"
#include "game/actors/visitors/QueueSpawn.h"

namespace engine {
class CloneMap;
class GameObject;
class Transform;
}  // namespace engine

// One step of the tutorial: it waits for one thing the player has to achieve. Around that
// goal every step does the same: a delay, a target marker shown while it runs, objects
// switched off and on as it begins and as it is complete (to open the clinic up bit by
// bit), and the pets and care the spawner may offer while it runs. The runner
// (TutorialController) runs the steps one after another.
//
// The kinds derive through Cloneable<Kind, BaseTutorialStep> and give the goal.
class BaseTutorialStep : public engine::Behaviour {
public:
    // Runs the step from start to finish; the runner co_awaits it. In order: waits
    // activateDelay; switches disabledOnBeginObjects off, then enabledOnBeginObjects on,
    // then shows the marker; OnInit; the goal (OnProccessRoutine) to its end; switches
    // disabledOnCompleteObjects off, then enabledOnCompleteObjects on, then hides the
    // marker; OnComplete. Offs come before ons, so an object in both lists ends up on.
    engine::Routine Proccess();

    const std::string& StepName() const { return stepName; }
    const std::vector<::QueueSpawn>& QueueSpawn() const { return queueSpawn; }
    CareId AwailableCare() const { return awailableCare; }
    // The target marker the guide arrow points at; null when the step has none.
    engine::Transform* Target() const { return pointer; }

    void RemapReferences(const engine::CloneMap& map) override;

    // Settings, set per instance in the scene.
    // The name reported to analytics when the step is finished.
    std::string stepName;
    // Seconds from the runner reaching the step to the step beginning, >= 0 (0 still
    // waits one frame).
    float activateDelay = 0.0f;
    // The target marker (non-owning, optional): shown while the step runs, and what the
    // guide arrow points at.
    engine::Transform* pointer = nullptr;
    // Switched off, then on, when the step begins (non-owning; null entries are skipped).
    std::vector<engine::GameObject*> disabledOnBeginObjects;
    std::vector<engine::GameObject*> enabledOnBeginObjects;
    // Switched off, then on, when the step is complete (non-owning; null entries skipped).
    std::vector<engine::GameObject*> disabledOnCompleteObjects;
    std::vector<engine::GameObject*> enabledOnCompleteObjects;
    // The pet kinds the spawner may create while the step runs.
    std::vector<::QueueSpawn> queueSpawn;
    // The care the spawned pets need while the step runs (All: washing or healing, drawn
    // per visitor).
    CareId awailableCare = CareId::All;

protected:
    BaseTutorialStep() = default;
    BaseTutorialStep(const BaseTutorialStep&) = default;

    // Extension points, in this slot order.
    //
    // The step has begun: its begin lists are applied and its marker shows.
    virtual void OnInit() = 0;
    // The goal: a routine that ends once what the step teaches has happened.
    virtual engine::Routine OnProccessRoutine() = 0;
    // The step is complete: its complete lists are applied and its marker is hidden.
    virtual void OnComplete() = 0;

private:
    static void SetActive(const std::vector<engine::GameObject*>& objects, bool active);
};
