/*
 * Drives a person model's animator: a state change writes the walk, pet and work parameters first
 * and then fires one shared trigger. No state is cached here; the queries read the parameters back
 * from the animator, and the guards against redundant changes rely on those answers.
 */
#include "game/actors/people/AnimationController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Assert.h"
#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/render/OutfitRandomizer.h"
#include "engine/render/Outline.h"
#include "game/actors/people/FaceController.h"

void AnimationController::Init() {
    Face().Init();
    // Passing true skips the guard in IdleAnimation, which would otherwise return without firing
    // the trigger when the animator reports neither walking nor working.
    IdleAnimation(true);
}

void AnimationController::CompleteInit() {
    engine::GameObject& model = GetGameObject();
    engine::Outline* outline = model.GetComponent<engine::Outline>();
    // An outline already on the model is reused, so a repeated call only rewrites its settings.
    if (outline == nullptr) {
        outline = &model.AddComponent<engine::Outline>();
    }
    outline->outlineMode = outlineMode;
    outline->outlineWidth = thickness;
    outline->outlineColor = outlineColor;
}

void AnimationController::RandomizeClothes() {
    if (malePrefabMaker != nullptr) {
        malePrefabMaker->Prepare();
        malePrefabMaker->Randomize();
    }
    if (femalePrefabMaker != nullptr) {
        femalePrefabMaker->Prepare();
        femalePrefabMaker->Randomize();
    }
}

void AnimationController::SetMove(bool isMoved) {
    // Work clears the walk flag, so SetMove(false) leaves a working person at work, while
    // SetMove(true) ends the work through WalkAnimation.
    const bool walking = IsWalking();
    if (!walking && isMoved) {
        WalkAnimation();
    } else if (walking && !isMoved) {
        IdleAnimation(false);
    }
}

void AnimationController::SetPet(bool isPet) {
    // During work the trigger fires even if the pet flag already matches; the working flag is not
    // touched.
    if (isPet != HasPet() || IsWorking()) {
        Machine().SetBool(_pet, isPet);
        Machine().SetTrigger(_changeState);
    }
}

void AnimationController::SetSpeed(float speed) {
    Machine().SetFloat(_moveSpeed, speed);
}

void AnimationController::WalkAnimation() {
    if (IsWalking() && !IsWorking()) {
        return;
    }
    Machine().SetBool(_walk, true);
    Machine().SetBool(_working, false);
    Machine().SetTrigger(_changeState);
}

void AnimationController::IdleAnimation(bool start) {
    if (!start && !IsWalking() && !IsWorking()) {
        return;
    }
    Machine().SetBool(_walk, false);
    Machine().SetBool(_working, false);
    Machine().SetTrigger(_changeState);
}

void AnimationController::WorkingAnimation(WorkId work) {
    // CurrentWork gives Nothing for anyone not working, so asking for Nothing while walking
    // returns here and the walk goes on.
    if (work == CurrentWork()) {
        return;
    }
    engine::Animator& machine = Machine();
    machine.SetBool(_walk, false);
    machine.SetBool(_pet, false);
    if (work == WorkId::Nothing) {
        // The old work id stays in the animator, which is why CurrentWork checks the working flag
        // before reading it.
        machine.SetBool(_working, false);
    } else {
        machine.SetBool(_working, true);
        machine.SetInteger(_workId, static_cast<int>(work));
    }
    machine.SetTrigger(_changeState);
}

bool AnimationController::IsWalking() const {
    return Machine().GetBool(_walk);
}

bool AnimationController::HasPet() const {
    return Machine().GetBool(_pet);
}

bool AnimationController::IsWorking() const {
    return Machine().GetBool(_working);
}

WorkId AnimationController::CurrentWork() const {
    return IsWorking() ? static_cast<WorkId>(Machine().GetInteger(_workId)) : WorkId::Nothing;
}

FaceController& AnimationController::Face() const {
    ENGINE_ASSERT(faceController != nullptr,
                  "AnimationController: faceController is not set on the model in the scene");
    return *faceController;
}

void AnimationController::RemapReferences(const engine::CloneMap& map) {
    map.Remap(animator);
    map.Remap(faceController);
    map.Remap(itemPosition);
    map.Remap(particlePosition);
    map.Remap(beltInventoryPosition);
    map.Remap(malePrefabMaker);
    map.Remap(femalePrefabMaker);
}

engine::Animator& AnimationController::Machine() const {
    ENGINE_ASSERT(animator != nullptr,
                  "AnimationController: animator is not set on the model in the scene");
    return *animator;
}
