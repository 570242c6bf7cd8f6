#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/ClipSynth.h"

namespace {

using engine::ClipSynth;
using engine::Tone;
using engine::Waveform;

constexpr int kSynthRate = 8000;

TEST(ClipSynth, ATonesLengthAndStartMakeTheClipAndTheSumIsNormalisedToThePeak) {
    Tone tone;
    tone.startSeconds = 0.1f;
    tone.seconds = 0.2f;
    tone.startHz = 440.0f;
    tone.endHz = 880.0f;
    const auto clip = ClipSynth(kSynthRate).Add(tone).Render(0.5f);
    EXPECT_NEAR(clip.Duration(), 0.3f, 1e-3f);
    EXPECT_NEAR(clip.Peak(), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(clip.Samples()[100], 0.0f) << "silent before the tone starts";
    EXPECT_NEAR(clip.Samples().back(), 0.0f, 0.01f) << "the fall reaches zero: no click";
}

TEST(ClipSynth, TheSameSeedMakesTheSameNoise) {
    Tone noise;
    noise.wave = Waveform::Noise;
    noise.seconds = 0.05f;
    const auto a = ClipSynth(kSynthRate, 3).Add(noise).Render();
    const auto b = ClipSynth(kSynthRate, 3).Add(noise).Render();
    const auto c = ClipSynth(kSynthRate, 4).Add(noise).Render();
    EXPECT_EQ(a.Samples(), b.Samples());
    EXPECT_NE(a.Samples(), c.Samples());
}

TEST(ClipSynth, AnEchoRepeatsTheSoundQuieterLater) {
    Tone tone;
    tone.seconds = 0.05f;
    const auto clip = ClipSynth(kSynthRate).Add(tone).Echo(0.1f, 0.5f, 1).Render(1.0f);
    EXPECT_NEAR(clip.Duration(), 0.15f, 1e-3f);
    float echoPeak = 0.0f;
    for (std::size_t i = static_cast<std::size_t>(0.1f * kSynthRate); i < clip.Samples().size();
         ++i) {
        echoPeak = std::max(echoPeak, std::fabs(clip.Samples()[i]));
    }
    EXPECT_NEAR(echoPeak, 0.5f, 0.05f);
}

TEST(ClipSynth, NothingAddedRendersSilence) {
    const auto clip = ClipSynth(kSynthRate).Render();
    EXPECT_TRUE(clip.Empty());
    EXPECT_FLOAT_EQ(clip.Peak(), 0.0f);
}

}  // namespace
