/*
 * Keeps a tween's position, state and callbacks, and leaves the motion itself to virtual
 * functions. Advance() adds time, and Render() starts the tween once past its delay, shows it,
 * fires callbacks and completes it, retiring it if it is outside a sequence with auto-kill on.
 * Callbacks may restart, complete or kill the tween while Render() is still running, so _killed
 * and _generation are checked again after them.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSequence.h"

namespace engine {

Tween::Tween(TweenManager& manager, float duration)
    : _manager(manager),
      // A negative duration from a level file plays as an instant tween.
      _durationGiven(std::max(0.0f, duration)),
      _duration(_durationGiven) {}

Tween::~Tween() = default;

bool Tween::LinksAlive() const {
    return LinkAlive();
}

Tween& Tween::Root() {
    Tween* tween = this;
    while (tween->_parent != nullptr) {
        tween = tween->_parent;
    }
    return *tween;
}

double Tween::Span() const {
    if (_loops < 0) {
        return -1.0;
    }
    return _delay + LoopDuration() * _loops;
}

double Tween::Elapsed() const {
    const double played = std::max(0.0, _position - _delay);
    if (_loops < 0) {
        return played;
    }
    const double total = LoopDuration() * _loops;
    // Complete() does not move _position, so a 2 second tween completed at 0.5 would report 0.5
    // without this case.
    return _complete ? total : std::min(played, total);
}

float Tween::ElapsedPercentage() const {
    if (_complete) {
        return 1.0f;
    }
    int loop = 0;
    double within = 0.0;
    bool finished = false;
    Locate(std::max(0.0, _position - _delay), false, loop, within, finished);
    // A tween of no length gets 1 from Locate() even while it waits out its delay, hence the check
    // that it has begun.
    return _begun ? static_cast<float>(within) : 0.0f;
}

void Tween::Advance(double seconds) {
    _position += seconds;
    Render(_position, false);
}

void Tween::Restart() {
    if (_killed) {
        return;
    }
    RequireFree();
    Rewind();
    _playing = true;
}

void Tween::Complete() {
    if (_killed || _complete) {
        return;
    }
    RequireFree();
    // Completing skips what is left of the delay, and a tween that has not begun still reads its
    // start values and fires its start callback first.
    Render(_position, true);
}

void Tween::Kill(bool complete) {
    if (_killed) {
        return;
    }
    RequireFree();
    // What is left of a destroyed object gets no last word.
    if (!LinksAlive()) {
        _manager.Retire(*this, false);
        return;
    }
    if (complete) {
        Complete();
        // Completing may already have retired the tween, through auto-kill or a callback, and it
        // must not be retired twice.
        if (_killed) {
            return;
        }
    }
    _manager.Retire(*this, true);
}

void Tween::SetDelay(float seconds) {
    RequireFree();
    _delay = std::max(0.0f, seconds);
}

void Tween::SetLoops(int count, LoopType type) {
    RequireFree();
    // Any negative count means endless, and 0 becomes a single loop.
    _loops = count < 0 ? kEndlessLoops : std::max(1, count);
    _loopType = type;
}

void Tween::SetUpdate(TweenUpdate update) {
    _update = update;
}

void Tween::SetSpeedBased(bool speedBased) {
    RequireFree();
    _speedBased = speedBased;
    ResolveDuration();
}

void Tween::SetDuration(float durationOrSpeed) {
    RequireFree();
    _durationGiven = std::max(0.0f, durationOrSpeed);
    ResolveDuration();
}

void Tween::SetRelative(bool relative) {
    _relative = relative;
}

void Tween::ChangeEndValue(const TweenValue& /*value*/, bool /*fromCurrent*/) {
    ENGINE_ASSERT(false, "ChangeEndValue is for tweens of a value; a sequence has no end value");
}

void Tween::Render(double position, bool toEnd) {
    if (_killed || _complete) {
        return;
    }
    if (!LinkAlive()) {
        // An item whose linked object is gone takes down the whole sequence around it, up to the
        // outermost one.
        _manager.Retire(Root(), false);
        return;
    }
    // With a delay of 0.3, a position of 0.299995 counts as past it. The time handed to
    // RenderBody() would then be slightly negative, so it is clamped to 0.
    if (!toEnd && position < _delay - kTimeEpsilon) {
        return;
    }
    const std::uint32_t generation = _generation;
    const auto interrupted = [&] { return _killed || _generation != generation; };
    if (!_begun) {
        _begun = true;
        // A restart clears _begun but not _captured, so the start callback fires again while the
        // start values stay. ResolveDuration() has to follow Startup(), because a speed-based
        // length depends on the distance just read.
        if (!_captured) {
            _captured = true;
            Startup();
            ResolveDuration();
        }
        if (_onStart) {
            _onStart();
            if (interrupted()) {
                return;
            }
        }
    }
    const bool finished = RenderBody(std::max(0.0, position - _delay), toEnd);
    if (interrupted()) {
        return;
    }
    if (_onUpdate) {
        _onUpdate();
        if (interrupted()) {
            return;
        }
    }
    if (!finished) {
        return;
    }
    // State and generation change before the callback, so it sees a completed tween, and a restart
    // inside it shows up as a different generation.
    _complete = true;
    ++_generation;
    const std::uint32_t completed = _generation;
    if (_onComplete) {
        _onComplete();
    }
    // A callback that restarted the tween keeps it; one that killed it already retired it.
    if (!_killed && _generation == completed && _parent == nullptr && _autoKill) {
        _manager.Retire(*this, true);
    }
}

void Tween::Rewind() {
    ++_generation;
    _position = 0.0;
    _complete = false;
    _begun = false;
    // Before capture the track holds only its initial values, and rendering those would overwrite
    // the target.
    if (_captured) {
        RenderStart();
    }
}

void Tween::Locate(double t, bool toEnd, int& loop, double& within, bool& finished) const {
    const double duration = LoopDuration();
    const bool endless = _loops < 0;
    finished = toEnd || (!endless && t >= duration * _loops - kTimeEpsilon);
    if (finished) {
        // An endless tween finishes the loop it is in: t = 2.5 with loops of 1 second ends loop 2.
        // The index matters to yoyo and incremental tweens, whose end depends on it.
        loop = endless ? (duration > 0.0 ? static_cast<int>(std::floor(t / duration)) : 0)
                       : _loops - 1;
        within = 1.0;
        return;
    }
    if (duration <= 0.0) {
        // An endless tween of no length (a spin by zero degrees) just holds its end.
        loop = 0;
        within = 1.0;
        return;
    }
    // The epsilon moves a time just short of a boundary into the next loop: t = 0.999995 with
    // loops of 0.5 gives loop 2. The remainder is then a little below zero, which the clamp turns
    // into 0.
    const double loops = std::floor((t + kTimeEpsilon) / duration);
    loop = static_cast<int>(loops);
    within = std::clamp((t - loops * duration) / duration, 0.0, 1.0);
}

// A speed-based tween that covers 10 units at 4 units per second gets 2.5 seconds. Before its
// start values are read the distance is unknown and the length is 0.
void Tween::ResolveDuration() {
    if (!_speedBased) {
        _duration = _durationGiven;
        return;
    }
    // A speed of zero from a level file means arriving at once rather than never.
    _duration = _captured && _durationGiven > 0.0f ? Distance() / _durationGiven : 0.0;
}

void Tween::RequireFree() const {
    ENGINE_ASSERT(_parent == nullptr,
                  "this tween is inside a sequence, which times and controls it: call the "
                  "sequence's handle instead");
}

}  // namespace engine
