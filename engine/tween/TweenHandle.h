#pragma once

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <utility>

#include "engine/object/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

class GameObject;
class Tween;
class TweenSequence;

// Game code's way to a tween or a sequence the TweenManager made. Copyable and
// non-owning: the manager owns the tween, and a handle only tells whether it is still
// there. Every call on a handle whose tween is gone (killed, completed and auto-killed,
// its object destroyed, or an empty handle) does nothing, and its queries read as idle.
//
// Settings return the handle, so a tween is set up where it is made:
//
//   _moveTween = tweens.Move(pet, target, 1.0f).SetSpeedBased().SetEase(Ease::Linear)
//                     .OnComplete([this] { OnHandsAnimation(); });
//
// Timing settings (delay, loops, speed, duration) belong before the tween starts; a tween
// in a sequence is timed and controlled by the sequence (asserted).
class TweenHandle {
public:
    using Callback = std::function<void()>;

    TweenHandle() = default;

    // Still there: not killed and its objects alive (paused and completed kept-alive
    // tweens count).
    bool IsActive() const;
    // Active, not paused and not yet complete.
    bool IsPlaying() const;
    // Reached its end and kept alive (SetAutoKill(false)) to be restarted.
    bool IsComplete() const;

    // Ends the tween where it is; with complete it first jumps to its end value and
    // completes (OnComplete). OnKill runs either way, OnComplete only when completing.
    void Kill(bool complete = false);
    // Jumps to the end value and completes: OnUpdate, then OnComplete; an auto-kill tween
    // is then killed, a kept-alive one waits for a restart. An endless tween completes at
    // the end of its current loop.
    void Complete();
    TweenHandle& Pause();
    TweenHandle& Play();
    // Back to the beginning (delay included) and playing; a tween that had started puts its
    // target back to the start value at once. The start values it read are kept (so a
    // restarted punch does not drift); re-target with ChangeEndValue to start elsewhere.
    TweenHandle& Restart();

    // Seconds of one loop (0 for a speed-based tween that has not started yet).
    float Duration() const;
    // Seconds played past the delay, all loops together.
    float Elapsed() const;
    // How far into the current loop, 0..1.
    float ElapsedPercentage() const;

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    // count loops (kEndlessLoops = -1 for ever), each after the first played as type says.
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    TweenHandle& SetUpdate(TweenUpdate update);
    // The duration given becomes a speed in units per second (degrees per second for
    // rotations); the duration is the distance over the speed, worked out at the start.
    TweenHandle& SetSpeedBased(bool speedBased = true);
    // Seconds, or units per second for a speed-based tween.
    TweenHandle& SetDuration(float durationOrSpeed);
    // The end value given is a change from the start value rather than a value.
    TweenHandle& SetRelative(bool relative = true);
    // False keeps the tween after it completes, so it can be restarted or re-targeted.
    TweenHandle& SetAutoKill(bool autoKill);
    // The key TweenManager::Kill(target) finds it by; a transform tween's is its transform.
    TweenHandle& SetTarget(const void* target);
    // Ties the tween to an object: once the object is destroyed the tween is killed
    // silently (no callbacks). Transform tweens are tied to their object already.
    TweenHandle& SetLink(const GameObject& object);
    template <class T>
    TweenHandle& SetLink(Handle<T> object) {
        return SetLinkCheck([object] { return static_cast<bool>(object); });
    }

    // Each sets the one callback of its kind, replacing an earlier one.
    TweenHandle& OnStart(Callback callback);     // past the delay, before the first value
    TweenHandle& OnUpdate(Callback callback);    // after every value written
    TweenHandle& OnComplete(Callback callback);  // after the final value, once per play
    TweenHandle& OnKill(Callback callback);      // when it goes, unless its object went first

    // Re-targeting a kept-alive tween: a new end value (see TweenManager's factories for
    // what each kind takes), from the target's current value when fromCurrent, else from
    // the start value read before. Follow with Restart() to play the new leg:
    //
    //   _lookAt.ChangeEndValue(point).SetDuration(_rotateRate).Restart();
    TweenHandle& ChangeEndValue(float value, bool fromCurrent = true);
    TweenHandle& ChangeEndValue(glm::vec3 value, bool fromCurrent = true);
    TweenHandle& ChangeEndValue(glm::vec4 value, bool fromCurrent = true);
    TweenHandle& ChangeEndValue(glm::quat value, bool fromCurrent = true);

    // Sequences only (asserted): lay out tweens made in this same update, and callbacks.
    TweenHandle& Append(const TweenHandle& tween);
    TweenHandle& Join(const TweenHandle& tween);
    TweenHandle& Insert(float seconds, const TweenHandle& tween);
    TweenHandle& AppendInterval(float seconds);
    TweenHandle& PrependInterval(float seconds);
    TweenHandle& AppendCallback(Callback callback);
    TweenHandle& InsertCallback(float seconds, Callback callback);

    // The same tween (both empty or gone counts as the same).
    bool operator==(const TweenHandle& other) const;

private:
    friend class TweenManager;

    explicit TweenHandle(Handle<Tween> tween) : _tween(std::move(tween)) {}

    // The tween if it is still there.
    Tween* Live() const;
    TweenHandle& SetLinkCheck(std::function<bool()> isAlive);
    TweenHandle& ChangeEnd(const TweenValue& value, bool fromCurrent);
    TweenSequence& RequireSequence() const;
    static Tween& RequireItem(const TweenHandle& item);

    Handle<Tween> _tween;
};

}  // namespace engine
