#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;
using engine::Evaluate;

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// Reference values of the standard formulas, at points where each curve shows
// its shape (mid-way for In/Out, a quarter for InOut, the overshoots of Back and Elastic,
// the first and second bounce).
TEST(EaseTest, CurvesMatchTheStandardFormulas) {
    const std::vector<EaseCase> cases = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.13397460f},
        {Ease::OutCirc, 0.5f, 0.86602540f},
        {Ease::InOutCirc, 0.25f, 0.0669873f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InOutElastic, 0.25f, 0.0119694f},
        {Ease::OutBounce, 0.25f, 0.47265625f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const EaseCase& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 2e-6f)
            << "ease " << static_cast<int>(c.ease) << " at t = " << c.t;
    }
}

// Every curve, by its first and last member, so that adding one to the enum adds it here.
std::vector<Ease> AllEases() {
    std::vector<Ease> all;
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        all.push_back(static_cast<Ease>(e));
    }
    return all;
}

TEST(EaseTest, EveryCurveStartsAndEndsExactlyAndClampsOutsideTheRange) {
    for (const Ease ease : AllEases()) {
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f) << static_cast<int>(ease);
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f) << static_cast<int>(ease);
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f) << static_cast<int>(ease);
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f) << static_cast<int>(ease);
    }
}

// In(t) = 1 - Out(1 - t) for every family, and each InOut is point-symmetric about the
// middle: a wrong sign or exponent in one half shows up here.
TEST(EaseTest, InOutAndInOutCurvesMirrorEachOther) {
    const std::vector<std::vector<Ease>> families = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
    };
    for (const auto& family : families) {
        for (const float t : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f}) {
            EXPECT_NEAR(Evaluate(family[0], t), 1.0f - Evaluate(family[1], 1.0f - t), 1e-5f)
                << static_cast<int>(family[0]) << " at " << t;
            EXPECT_NEAR(Evaluate(family[2], t), 1.0f - Evaluate(family[2], 1.0f - t), 1e-5f)
                << static_cast<int>(family[2]) << " at " << t;
        }
        EXPECT_NEAR(Evaluate(family[2], 0.5f), 0.5f, 1e-5f) << static_cast<int>(family[2]);
    }
}

TEST(EaseTest, DefaultCurveIsOutQuad) {
    EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad);
}

}  // namespace
