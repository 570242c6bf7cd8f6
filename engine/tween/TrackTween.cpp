/*
 * Converts time into a loop and a share of it, mirrors and eases that share, and hands it to the
 * track it owns.
 */
#include "engine/tween/TrackTween.h"

#include <utility>

namespace engine {

TrackTween::TrackTween(TweenManager& manager, float duration, std::unique_ptr<TweenTrack> track)
    : Tween(manager, duration), _track(std::move(track)) {}

void TrackTween::ChangeEndValue(const TweenValue& value, bool fromCurrent) {
    RequireFree();
    // The end goes in first so that Capture() resolves against it. Marking the start as read then
    // keeps the first render from capturing again.
    _track->SetEnd(value, IsRelative());
    if (fromCurrent) {
        _track->Capture(IsRelative());
        MarkStartValuesRead();
    }
    ResolveDuration();
}

void TrackTween::Startup() {
    _track->Capture(IsRelative());
}

bool TrackTween::RenderBody(double t, bool toEnd) {
    int loop = 0;
    double within = 0.0;
    bool finished = false;
    Locate(t, toEnd, loop, within, finished);
    float progress = static_cast<float>(within);
    // The way back of a yoyo retraces the way out, curve and all.
    if (GetLoopType() == LoopType::Yoyo && loop % 2 == 1) {
        progress = 1.0f - progress;
    }
    // Mirroring comes before easing: a quarter into a yoyo's way back evaluates the curve at 0.75.
    _track->Apply(Evaluate(GetEase(), progress), GetLoopType() == LoopType::Incremental ? loop : 0);
    return finished;
}

void TrackTween::RenderStart() {
    _track->Apply(0.0f, 0);
}

}  // namespace engine
