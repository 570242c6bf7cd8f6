#pragma once

#include <memory>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

// A tween of one value: it maps its time to eased progress, loop by loop, and hands that
// to its track.
class TrackTween final : public Tween {
public:
    TrackTween(TweenManager& manager, float duration, std::unique_ptr<TweenTrack> track);

    // New end value; with fromCurrent the start is read again from the target now. The
    // tween keeps its place in time: Restart() plays the new leg from its beginning.
    void ChangeEndValue(const TweenValue& value, bool fromCurrent) override;

protected:
    void Startup() override;
    bool RenderBody(double t, bool toEnd) override;
    void RenderStart() override;
    float Distance() const override { return _track->Distance(); }

private:
    std::unique_ptr<TweenTrack> _track;
};

}  // namespace engine
