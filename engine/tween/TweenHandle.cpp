/*
 * Forwards calls from game code to a tween that the manager owns and may free at any later time.
 * Each call looks the tween up again through Live(): queries on a dead handle return false or 0,
 * and controls and settings do nothing but still return the handle, so chains keep working.
 * Building a sequence is stricter and asserts that both the sequence and the item are live.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/core/Assert.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSequence.h"

namespace engine {

bool TweenHandle::IsActive() const {
    return Live() != nullptr;
}

bool TweenHandle::IsPlaying() const {
    const Tween* tween = Live();
    return tween != nullptr && tween->IsPlaying();
}

// Outside a sequence, a tween with auto-kill on is retired right after its completion callback, so
// a lasting true needs auto-kill off.
bool TweenHandle::IsComplete() const {
    const Tween* tween = Live();
    return tween != nullptr && tween->IsComplete();
}

void TweenHandle::Kill(bool complete) {
    if (Tween* tween = Live()) {
        // The result of Busy() is named so that it lives to the end of the block, past the call
        // and the callbacks run inside it. An unnamed temporary would be gone before the call.
        const auto busy = tween->GetManager().Busy();
        tween->Kill(complete);
    }
}

void TweenHandle::Complete() {
    if (Tween* tween = Live()) {
        const auto busy = tween->GetManager().Busy();
        tween->Complete();
    }
}

// Pausing and playing only set a flag and run no callbacks, so they do not take Busy().
TweenHandle& TweenHandle::Pause() {
    if (Tween* tween = Live()) {
        tween->Pause();
    }
    return *this;
}

// This does not replay a completed tween, which stays complete until Restart() rewinds it.
TweenHandle& TweenHandle::Play() {
    if (Tween* tween = Live()) {
        tween->Play();
    }
    return *this;
}

TweenHandle& TweenHandle::Restart() {
    if (Tween* tween = Live()) {
        const auto busy = tween->GetManager().Busy();
        tween->Restart();
    }
    return *this;
}

// Covers one loop, without the delay. A speed-based tween of one value answers 0 until its start
// values are read.
float TweenHandle::Duration() const {
    const Tween* tween = Live();
    return tween != nullptr ? static_cast<float>(tween->LoopDuration()) : 0.0f;
}

// Adds up over loops, whereas ElapsedPercentage() looks at the current loop only: 3 seconds into
// loops of 2 seconds gives 3 here and 0.5 there.
float TweenHandle::Elapsed() const {
    const Tween* tween = Live();
    return tween != nullptr ? static_cast<float>(tween->Elapsed()) : 0.0f;
}

float TweenHandle::ElapsedPercentage() const {
    const Tween* tween = Live();
    return tween != nullptr ? tween->ElapsedPercentage() : 0.0f;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (Tween* tween = Live()) {
        tween->SetEase(ease);
    }
    return *this;
}

// The position includes the delay, so changing it shifts a running tween: at 1 second, going from
// no delay to 0.5 shows the motion at 0.5 seconds.
TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (Tween* tween = Live()) {
        tween->SetDelay(seconds);
    }
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    if (Tween* tween = Live()) {
        tween->SetLoops(count, type);
    }
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(TweenUpdate update) {
    if (Tween* tween = Live()) {
        tween->SetUpdate(update);
    }
    return *this;
}

// For a tween of one value, the number already given is now read as units per second. The order
// relative to SetDuration() does not matter, since both resolve the length again.
TweenHandle& TweenHandle::SetSpeedBased(bool speedBased) {
    if (Tween* tween = Live()) {
        tween->SetSpeedBased(speedBased);
    }
    return *this;
}

TweenHandle& TweenHandle::SetDuration(float durationOrSpeed) {
    if (Tween* tween = Live()) {
        tween->SetDuration(durationOrSpeed);
    }
    return *this;
}

// A tween of one value reads this flag when it captures its start or changes its end, so setting
// it later leaves the current leg as it is.
TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (Tween* tween = Live()) {
        tween->SetRelative(relative);
    }
    return *this;
}

// The flag is read after the completion callback, so that callback can still change it.
TweenHandle& TweenHandle::SetAutoKill(bool autoKill) {
    if (Tween* tween = Live()) {
        tween->SetAutoKill(autoKill);
    }
    return *this;
}

TweenHandle& TweenHandle::SetTarget(const void* target) {
    if (Tween* tween = Live()) {
        tween->SetTarget(target);
    }
    return *this;
}

// Hands over a handle rather than a reference, because the link is still checked after the object
// may be gone.
TweenHandle& TweenHandle::SetLink(const GameObject& object) {
    return SetLink(object.GetHandle());
}

// The check runs when a handle is used and again when the tween renders, so keep it cheap and free
// of side effects. A new check replaces the previous one.
TweenHandle& TweenHandle::SetLinkCheck(std::function<bool()> isAlive) {
    if (Tween* tween = Live()) {
        tween->SetLink(std::move(isAlive));
    }
    return *this;
}

// The tween holds one function per event, so a second call replaces the first. Set after the tween
// has begun, this one waits for a restart.
TweenHandle& TweenHandle::OnStart(Callback callback) {
    if (Tween* tween = Live()) {
        tween->OnStart(std::move(callback));
    }
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(Callback callback) {
    if (Tween* tween = Live()) {
        tween->OnUpdate(std::move(callback));
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(Callback callback) {
    if (Tween* tween = Live()) {
        tween->OnComplete(std::move(callback));
    }
    return *this;
}

TweenHandle& TweenHandle::OnKill(Callback callback) {
    if (Tween* tween = Live()) {
        tween->OnKill(std::move(callback));
    }
    return *this;
}

// The overload chosen decides which type the TweenValue holds, and tracks such as JumpTrack assert
// that it is the type they need.
TweenHandle& TweenHandle::ChangeEndValue(float value, bool fromCurrent) {
    return ChangeEnd(TweenValue(value), fromCurrent);
}

TweenHandle& TweenHandle::ChangeEndValue(glm::vec3 value, bool fromCurrent) {
    return ChangeEnd(TweenValue(value), fromCurrent);
}

TweenHandle& TweenHandle::ChangeEndValue(glm::vec4 value, bool fromCurrent) {
    return ChangeEnd(TweenValue(value), fromCurrent);
}

TweenHandle& TweenHandle::ChangeEndValue(glm::quat value, bool fromCurrent) {
    return ChangeEnd(TweenValue(value), fromCurrent);
}

// For a tween of one value nothing is rendered here; the target first shows the new end at the
// next render.
TweenHandle& TweenHandle::ChangeEnd(const TweenValue& value, bool fromCurrent) {
    if (Tween* tween = Live()) {
        tween->ChangeEndValue(value, fromCurrent);
    }
    return *this;
}

// A dead item is not skipped as a dead handle is in the setters, since a missing step would shift
// whatever is appended after it.
TweenHandle& TweenHandle::Append(const TweenHandle& tween) {
    TweenSequence& sequence = RequireSequence();
    sequence.Append(RequireItem(tween));
    return *this;
}

TweenHandle& TweenHandle::Join(const TweenHandle& tween) {
    TweenSequence& sequence = RequireSequence();
    sequence.Join(RequireItem(tween));
    return *this;
}

TweenHandle& TweenHandle::Insert(float seconds, const TweenHandle& tween) {
    TweenSequence& sequence = RequireSequence();
    sequence.Insert(seconds, RequireItem(tween));
    return *this;
}

TweenHandle& TweenHandle::AppendInterval(float seconds) {
    RequireSequence().AppendInterval(seconds);
    return *this;
}

TweenHandle& TweenHandle::PrependInterval(float seconds) {
    RequireSequence().PrependInterval(seconds);
    return *this;
}

TweenHandle& TweenHandle::AppendCallback(Callback callback) {
    RequireSequence().AppendCallback(std::move(callback));
    return *this;
}

TweenHandle& TweenHandle::InsertCallback(float seconds, Callback callback) {
    RequireSequence().InsertCallback(seconds, std::move(callback));
    return *this;
}

// Handles whose tweens are both gone compare equal, even if they once referred to different ones,
// so the result can change over time.
bool TweenHandle::operator==(const TweenHandle& other) const {
    return Live() == other.Live();
}

Tween* TweenHandle::Live() const {
    // A killed tween stays in memory until the manager frees it, so a non-null pointer is not
    // enough. A completed tween that was not killed still counts as live.
    Tween* tween = _tween.Get();
    // A tween whose object is gone is left alone until the manager sweeps it away: it must
    // not write to the freed object again.
    return tween != nullptr && !tween->IsKilled() && tween->LinksAlive() ? tween : nullptr;
}

TweenSequence& TweenHandle::RequireSequence() const {
    Tween* tween = Live();
    ENGINE_ASSERT(tween != nullptr, "building a sequence that is gone (killed, or never made)");
    // The cast gives null for a plain tween such as TrackTween, which separates the wrong kind of
    // handle from a dead one.
    auto* sequence = dynamic_cast<TweenSequence*>(tween);
    ENGINE_ASSERT(sequence != nullptr,
                  "this handle is a tween, not a sequence: make one with TweenManager::Sequence()");
    return *sequence;
}

Tween& TweenHandle::RequireItem(const TweenHandle& item) {
    Tween* tween = item.Live();
    ENGINE_ASSERT(tween != nullptr,
                  "putting a tween that is gone (killed, or never made) into a sequence");
    return *tween;
}

}  // namespace engine
