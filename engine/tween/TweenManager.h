#pragma once

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/object/SceneModule.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Transform;
class Tween;
class TweenTrack;

// The scene's tweens: makes them, owns them and advances them, frame tweens after the
// behaviours' Update by Time::deltaTime and physics-step tweens after the behaviours'
// FixedUpdate by Time::fixedDeltaTime. Reach it with scene.GetModule<TweenManager>().
//
// Timing: a tween first moves in the first update of its kind after the one it was made
// in (made in Update or in a tween callback of frame n, a frame tween first moves in
// frame n + 1), so a tween of d seconds lands on its end value in the first update whose
// accumulated time reaches d, and OnComplete runs right after that value is written.
// Tweens advance in the order they were made, so runs repeat exactly.
//
// Every factory takes the duration in seconds (or, after SetSpeedBased, the speed in
// units or degrees per second) and eases with kDefaultEase unless told otherwise. A tween
// of a transform has that transform as its target and is tied to the transform's object:
// when the object is destroyed, the tween is killed without any callback. Tweens may be
// made, killed and completed from inside tween callbacks.
class TweenManager final : public SceneModule {
public:
    explicit TweenManager(Scene& scene);
    ~TweenManager() override;

    // After physics, which writes the poses the physics-step tweens then move on from.
    int Order() const override { return 100; }

    // Position in world space, and in the parent's space (local).
    TweenHandle Move(Transform& transform, glm::vec3 end, float duration);
    TweenHandle MoveLocal(Transform& transform, glm::vec3 end, float duration);
    // One world axis only; the other two stay free for other tweens or code.
    TweenHandle MoveX(Transform& transform, float end, float duration);
    TweenHandle MoveY(Transform& transform, float end, float duration);
    TweenHandle MoveZ(Transform& transform, float end, float duration);

    // Rotation in world space, and in the parent's space (local), to a quaternion or to
    // Euler degrees (Transform's order); always the short way round. Re-targeted with a
    // quaternion or Euler degrees; relative turns about the object's own axes.
    TweenHandle Rotate(Transform& transform, glm::quat end, float duration);
    TweenHandle Rotate(Transform& transform, glm::vec3 endDegrees, float duration);
    TweenHandle RotateLocal(Transform& transform, glm::quat end, float duration);
    TweenHandle RotateLocal(Transform& transform, glm::vec3 endDegrees, float duration);
    // Turns until the forward axis faces the world point (aimed from where the object stands
    // when the turn starts), with `up` as the up direction; Vertical turns about the world
    // vertical only. Re-targeted with a new point.
    TweenHandle LookAt(Transform& transform, glm::vec3 point, float duration,
                       LookAxis axis = LookAxis::Free, glm::vec3 up = {0.0f, 1.0f, 0.0f});

    // Local scale, per axis or uniform.
    TweenHandle Scale(Transform& transform, glm::vec3 end, float duration);
    TweenHandle Scale(Transform& transform, float end, float duration);

    // Shakes of local position (units), local scale or local rotation (Euler degrees) that
    // end exactly where they began: out by the punch, then `vibrato` swings (1 or more)
    // dying away; elasticity 0..1 is how far each swing back passes the start.
    TweenHandle PunchPosition(Transform& transform, glm::vec3 punch, float duration,
                              int vibrato = 10, float elasticity = 1.0f);
    TweenHandle PunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                           float elasticity = 1.0f);
    TweenHandle PunchRotation(Transform& transform, glm::vec3 punchDegrees, float duration,
                              int vibrato = 10, float elasticity = 1.0f);

    // Hops along the line to `end` (world, or parent space for JumpLocal): numJumps arcs
    // (1 or more) rising jumpPower units above the line, landing exactly on `end`.
    TweenHandle Jump(Transform& transform, glm::vec3 end, float jumpPower, int numJumps,
                     float duration);
    TweenHandle JumpLocal(Transform& transform, glm::vec3 end, float jumpPower, int numJumps,
                          float duration);

    // Any number: read through the getter when the tween starts, written through the setter
    // at every update. Blend-shape weights (0..100), fills (0..1), counters. No target
    // unless given one (SetTarget, SetLink).
    TweenHandle Number(std::function<float()> getter, std::function<void(float)> setter, float end,
                       float duration);
    // From a fixed start; re-targeting from the current value starts from the last value set.
    TweenHandle Number(float from, float to, std::function<void(float)> setter, float duration);
    // An RGBA colour, each channel 0..1.
    TweenHandle Colour(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
                       glm::vec4 end, float duration);

    // An empty sequence to lay tweens, intervals and callbacks out on (TweenHandle::Append
    // and the rest).
    TweenHandle Sequence();

    // Kills every tween whose target is `target`; a tween inside a sequence takes the whole
    // (outermost) sequence with it, since a sequence with a hole would play on wrongly.
    // With complete each first jumps to its end and completes. Returns how many went.
    int Kill(const void* target, bool complete = false);
    int KillAll(const Transform& transform, bool complete = false);
    // Whether any live tween (a sequence's included) has this target.
    bool IsTweening(const void* target) const;
    // Live tweens; a sequence and each tween in it count one each.
    int Count() const;

    void OnPhysicsStep() override;
    void OnFrameUpdate() override;

private:
    friend class Tween;
    friend class TweenHandle;

    // Held while tweens run callbacks: tweens killed meanwhile are freed only when the
    // outermost scope ends, never under a callback that may still be using them.
    class BusyScope {
    public:
        explicit BusyScope(TweenManager& manager);
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        TweenManager& _manager;
    };

    BusyScope Busy() { return BusyScope(*this); }
    TweenHandle Adopt(std::unique_ptr<Tween> tween, const void* target, std::function<bool()> link);
    TweenHandle TransformTween(Transform& transform, float duration,
                               std::unique_ptr<TweenTrack> track);
    void Step(TweenUpdate update, double seconds);
    // Ends a tween (a sequence with its tweens); OnKill runs when told.
    void Retire(Tween& tween, bool runOnKill);
    void FreeRetired();

    std::vector<std::unique_ptr<Tween>> _tweens;  // in the order made
    int _busy = 0;
    bool _hasRetired = false;
};

}  // namespace engine
