#pragma once

#include <cstdint>

namespace engine {

// The shape of a tween's progress over time: the standard Penner curves. In curves start
// slowly, Out curves end slowly, InOut do both. Back overshoots, Elastic rings and Bounce
// bounces, so those can leave the 0..1 range in between.
enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The curve every tween uses unless it is given another.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress for t in 0..1 (clamped outside it). Exactly 0 at t = 0 and exactly 1
// at t = 1 for every curve, so a tween always lands on its end value.
float Evaluate(Ease ease, float t);

}  // namespace engine
