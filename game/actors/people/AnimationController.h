#pragma once

#include <glm/vec4.hpp>

#include "engine/object/Cloneable.h"
#include "engine/render/OutlineMode.h"
#include "game/actors/people/WorkId.h"

namespace engine {
class Animator;
class CloneMap;
class OutfitRandomizer;
class Transform;
}  // namespace engine

class FaceController;

// Drives one character model's state machine through six parameters: "walk", "pet" and
// "working" (bools), "workId" (int, a WorkId), "moveSpeed" (real) and "changeState", a
// trigger fired after each change so the machine re-evaluates its transitions. The state
// read back (IsWalking and the rest) is the machine's own parameters, so it is whatever the
// last change left.
//
// Each model of a person (male, female) has one; the person picks the one it shows.
class AnimationController final : public engine::Cloneable<AnimationController> {
public:
    // The face's Init, then the idle state.
    void Init();
    // Adds the outline effect to the model with the outline settings below. Visitors and
    // assistants call it; the player has no outline. A second call re-applies the settings
    // to the outline already there rather than stacking another.
    void CompleteInit();
    // Prepares and randomises the male outfit, then the female one; either may be absent.
    void RandomizeClothes();
    // Starts or stops the walk as the mover reports it.
    void SetMove(bool isMoved);
    // Whether the arms carry a pet (the inventory's OnCarry). "working" is not touched.
    void SetPet(bool isPet);
    // The walking speed the mover reports, units per second.
    void SetSpeed(float speed);
    // Walks, leaving any work animation; nothing when already walking and not working.
    void WalkAnimation();
    // Stands, leaving any walk or work; start forces the change even when standing already.
    void IdleAnimation(bool start);
    // Plays the work animation (Nothing stops working); both also stop walking and carrying.
    // Asking for the one playing changes nothing.
    void WorkingAnimation(WorkId work);

    bool IsWalking() const;
    bool HasPet() const;
    bool IsWorking() const;
    // The work animation playing, or Nothing while not working.
    WorkId CurrentWork() const;

    FaceController& Face() const;
    engine::Transform* ItemPosition() const { return itemPosition; }
    engine::Transform* ParticlePosition() const { return particlePosition; }
    engine::Transform* BeltInventoryPosition() const { return beltInventoryPosition; }

    void RemapReferences(const engine::CloneMap& map) override;

    // The model's state machine (non-owning, must be set).
    engine::Animator* animator = nullptr;
    // The model's face (non-owning, must be set).
    FaceController* faceController = nullptr;
    // Where a carried pet sits (non-owning, must be set for a person who carries).
    engine::Transform* itemPosition = nullptr;
    // Where the effect of a carried pet floats (non-owning, must be set for a person who
    // carries).
    engine::Transform* particlePosition = nullptr;
    // Where carried supplies hang (non-owning; may be null for people who carry none).
    engine::Transform* beltInventoryPosition = nullptr;
    // The outfit randomisers for a male and a female model (non-owning; either may be null).
    engine::OutfitRandomizer* malePrefabMaker = nullptr;
    engine::OutfitRandomizer* femalePrefabMaker = nullptr;
    // Outline settings for CompleteInit: RGBA 0..1, width in screen pixels (>= 0), and
    // which parts get it.
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float thickness = 2.0f;
    engine::OutlineMode outlineMode = engine::OutlineMode::OutlineAll;

private:
    // The state machine's parameter names.
    static constexpr const char* _walk = "walk";
    static constexpr const char* _pet = "pet";
    static constexpr const char* _working = "working";
    static constexpr const char* _changeState = "changeState";
    static constexpr const char* _moveSpeed = "moveSpeed";
    static constexpr const char* _workId = "workId";

    engine::Animator& Machine() const;
};
