#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/object/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

class TweenManager;
class TweenSequence;

// One timed motion as the tween manager keeps it: its settings, where it is in time and
// which callbacks it owes. Game code reaches it through TweenHandle; the manager owns it.
//
// Time: the position counts seconds since the tween (re)started, its delay included. Past
// the delay it starts (reads its start values, once) and then plays loop after loop.
// Derived classes say what a position means: TrackTween drives one track, TweenSequence
// drives the tweens and callbacks laid out in it.
class Tween {
public:
    // Positions this close to a boundary count as on it: sums of float frame times (15
    // steps of 0.02 s) fall a hair short of the duration they add up to.
    static constexpr double kTimeEpsilon = 1e-5;

    using Callback = std::function<void()>;

    Tween(TweenManager& manager, float duration);
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Handle<Tween> GetHandle() { return Handle<Tween>(this, _life.Watch()); }
    TweenManager& GetManager() const { return _manager; }

    // State.
    bool IsKilled() const { return _killed; }
    bool IsComplete() const { return _complete; }
    bool IsPlaying() const { return !_killed && _playing && !_complete; }
    bool HasBegun() const { return _begun; }
    // False once an object the tween (or any tween in the sequence) is linked to is gone.
    virtual bool LinksAlive() const;
    TweenSequence* GetParent() const { return _parent; }
    Tween& Root();

    // Seconds of one loop; a speed-based tween knows it only once it has started.
    virtual double LoopDuration() const { return _duration; }
    // Seconds from the start (delay included) to the end of the last loop; endless: -1.
    double Span() const;
    double Elapsed() const;
    float ElapsedPercentage() const;

    // Control (from a handle or from the manager).
    void Advance(double seconds);
    void Pause() { _playing = false; }
    void Play() { _playing = true; }
    void Restart();
    // Jumps to the end of the last loop (of the current one when endless) and completes.
    void Complete();
    void Kill(bool complete);

    // Settings.
    virtual void SetEase(Ease ease) { _ease = ease; }
    void SetDelay(float seconds);
    virtual void SetLoops(int count, LoopType type);
    void SetUpdate(TweenUpdate update);
    virtual void SetSpeedBased(bool speedBased);
    void SetDuration(float durationOrSpeed);
    virtual void SetRelative(bool relative);
    void SetAutoKill(bool autoKill) { _autoKill = autoKill; }
    void SetTarget(const void* target) { _target = target; }
    void SetLink(std::function<bool()> isAlive) { _link = std::move(isAlive); }
    virtual void ChangeEndValue(const TweenValue& value, bool fromCurrent);
    void OnStart(Callback callback) { _onStart = std::move(callback); }
    void OnUpdate(Callback callback) { _onUpdate = std::move(callback); }
    void OnComplete(Callback callback) { _onComplete = std::move(callback); }
    void OnKill(Callback callback) { _onKill = std::move(callback); }

    TweenUpdate GetUpdate() const { return _update; }
    const void* GetTarget() const { return _target; }
    Ease GetEase() const { return _ease; }
    bool IsSpeedBased() const { return _speedBased; }
    bool IsRelative() const { return _relative; }
    int GetLoops() const { return _loops; }
    LoopType GetLoopType() const { return _loopType; }

protected:
    // Renders the tween at `position` (delay included), starting it when it gets past its
    // delay and completing it at its end; toEnd jumps to the end whatever the position.
    void Render(double position, bool toEnd);
    // Bumped by every rewind and completion, so that code running callbacks can tell that
    // a callback restarted or completed the tween under it and stop.
    std::uint32_t Generation() const { return _generation; }
    // Reads the start values from the target (once, when it first gets past its delay).
    virtual void Startup() {}
    // Shows the motion at t seconds past the delay; returns whether it has finished.
    virtual bool RenderBody(double t, bool toEnd) = 0;
    // Puts the target back to how the motion begins, without callbacks.
    virtual void RenderStart() = 0;
    // Back to the beginning, keeping the start values it read (a loop of a sequence, or a
    // restart).
    virtual void Rewind();
    // The loop that `t` seconds past the delay fall in, and how far into it (0..1).
    void Locate(double t, bool toEnd, int& loop, double& within, bool& finished) const;

    bool LinkAlive() const { return !_link || _link(); }
    void MarkStartValuesRead() { _captured = true; }
    // The loop length from the duration given, or for a speed-based tween that has read its
    // start values, from the distance it goes (until then a speed-based tween has none).
    void ResolveDuration();
    // How far one loop goes, for speed-based tweens.
    virtual float Distance() const { return 0.0f; }
    // Marks the tween (and a sequence's tweens) as gone; the manager frees them later.
    virtual void MarkKilled() { _killed = true; }
    // Asserts that the timing can still change (it cannot inside a sequence).
    void RequireFree() const;

private:
    friend class TweenManager;
    friend class TweenSequence;

    TweenManager& _manager;
    LifeToken _life;
    // When it was made, so that it first moves in the next update of its kind.
    std::int64_t _bornFrame = 0;  // Time::frameCount at creation
    double _bornFixedTime = 0.0;  // Time::fixedTime at creation: the step running or last run
    TweenSequence* _parent = nullptr;

    float _durationGiven;  // seconds, or units per second when speed-based
    double _duration;      // seconds of one loop
    float _delay = 0.0f;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = kDefaultEase;
    TweenUpdate _update = TweenUpdate::Frame;
    bool _speedBased = false;
    bool _relative = false;
    bool _autoKill = true;
    const void* _target = nullptr;
    std::function<bool()> _link;

    Callback _onStart;
    Callback _onUpdate;
    Callback _onComplete;
    Callback _onKill;

    double _position = 0.0;
    bool _playing = true;
    bool _begun = false;     // past the delay since the last (re)start
    bool _captured = false;  // start values read
    bool _complete = false;
    bool _killed = false;
    std::uint32_t _generation = 0;
};

}  // namespace engine
