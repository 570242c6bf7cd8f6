/*
 * Renders short synthesised clips and compares them with values worked out independently. Tones
 * are added to a ClipSynth, an echo may follow, and Render scales the sum to the wanted peak and
 * returns the clip. For sine tones and envelopes the synth's result is held against a slow, direct
 * calculation, with a small tolerance. Samples are addressed by index, so positions depend on the
 * sample rate a test uses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/ClipSynth.h"
#include "engine/audio/ToneEnvelope.h"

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
    // 0.1 s of delay and 0.2 s of tone: the start time is part of the length.
    EXPECT_NEAR(clip.Duration(), 0.3f, 1e-3f);
    EXPECT_NEAR(clip.Peak(), 0.5f, 1e-5f);
    // Sample 100 lies at 0.0125 s, well before the start at sample 800.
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
    // Compared exactly: the noise depends only on the seed, so two synths with equal settings must
    // agree in every sample.
    EXPECT_EQ(a.Samples(), b.Samples());
    EXPECT_NE(a.Samples(), c.Samples());
}

TEST(ClipSynth, AnEchoRepeatsTheSoundQuieterLater) {
    Tone tone;
    tone.seconds = 0.05f;
    const auto clip = ClipSynth(kSynthRate).Add(tone).Echo(0.1f, 0.5f, 1).Render(1.0f);
    // 0.05 s of tone plus one repeat 0.1 s later.
    EXPECT_NEAR(clip.Duration(), 0.15f, 1e-3f);
    float echoPeak = 0.0f;
    // The tone itself ends at sample 400, so from sample 800 on only the echo is heard. With the
    // whole clip at a peak of 1, its own peak is the echo's gain of 0.5.
    for (std::size_t i = static_cast<std::size_t>(0.1f * kSynthRate); i < clip.Samples().size();
         ++i) {
        echoPeak = std::max(echoPeak, std::fabs(clip.Samples()[i]));
    }
    EXPECT_NEAR(echoPeak, 0.5f, 0.05f);
}

// A sine tone worked out sample by sample from its definition, with a sine and a power
// per sample, normalised to a peak of 1.
std::vector<float> ReferenceSine(const Tone& tone, int rate) {
    const auto count = static_cast<std::size_t>(tone.seconds * static_cast<float>(rate));
    std::vector<float> samples(count);
    // Counted in whole turns, not radians, and cut back to its fraction after every sample so that
    // it does not lose precision as the tone goes on.
    double phase = 0.0;
    float loudest = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // The frequency moves by equal ratios, from startHz at the first sample to endHz at the
        // last: halfway from 480 to 960 Hz it is 679 Hz, not 720. The max keeps a tone of one
        // sample from dividing by zero.
        const double glide = std::pow(
            static_cast<double>(tone.endHz) / tone.startHz,
            static_cast<double>(i) / static_cast<double>(std::max<std::size_t>(count - 1, 1)));
        samples[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * phase)) *
                     engine::ToneEnvelope::Exact(tone, t);
        loudest = std::max(loudest, std::fabs(samples[i]));
        // Advanced after the sample is taken, so every tone starts at phase 0.
        phase += tone.startHz * glide / rate;
        phase -= std::floor(phase);
    }
    for (float& sample : samples) {
        // The tone must have at least one sample that is not zero, or this divides by zero.
        sample /= loudest;
    }
    return samples;
}

TEST(ClipSynth, ASineToneStaysWithinAHairOfItsDefinition) {
    struct Case {
        float seconds;
        float attack;
        float startHz;
        float endHz;
        float fall;
    };
    // The shortest, steepest plucks the game makes, a glide, a long soft note.
    const Case cases[] = {
        {0.03f, 0.004f, 3951.0f, 3951.0f, 3.5f},
        {0.05f, 0.004f, 320.0f, 210.0f, 1.5f},
        {0.5f, 0.01f, 880.0f, 880.0f, 2.0f},
        {0.2f, 0.0f, 480.0f, 960.0f, 1.0f},
    };
    constexpr int kRate = 44100;
    for (const Case& c : cases) {
        Tone tone;
        tone.seconds = c.seconds;
        tone.attackSeconds = c.attack;
        tone.startHz = c.startHz;
        tone.endHz = c.endHz;
        tone.fallCurve = c.fall;
        const auto clip = ClipSynth(kRate).Add(tone).Render(1.0f);
        const std::vector<float> reference = ReferenceSine(tone, kRate);
        // Stops the test on a difference in length, as the loop below reads both by the same
        // index.
        ASSERT_EQ(clip.Samples().size(), reference.size());
        float worst = 0.0f;
        for (std::size_t i = 0; i < reference.size(); ++i) {
            worst = std::max(worst, std::fabs(clip.Samples()[i] - reference[i]));
        }
        // Below the quietest step of 16-bit sound (3e-5 of full scale) but for rounding.
        EXPECT_LT(worst, 1e-4f) << c.seconds << " s at " << c.startHz << " Hz, fall " << c.fall;
    }
}

TEST(ClipSynth, TheEnvelopeRisesFallsAndEndsSilent) {
    Tone tone;
    tone.seconds = 0.1f;
    tone.attackSeconds = 0.01f;
    tone.fallCurve = 2.5f;
    constexpr float kRate = 8000.0f;
    engine::ToneEnvelope envelope(tone, kRate);
    const auto count = static_cast<std::size_t>(tone.seconds * kRate);
    float worst = 0.0f;
    // 800 samples, of which the first 80 are the attack. The running envelope is compared with the
    // exact formula at each one.
    for (std::size_t i = 0; i < count; ++i) {
        const float exact = engine::ToneEnvelope::Exact(tone, static_cast<float>(i) / kRate);
        worst = std::max(worst, std::fabs(envelope.At(i) - exact));
    }
    EXPECT_LT(worst, 1e-4f) << "80 dB below the tone, even at a coarse rate";
    EXPECT_FLOAT_EQ(engine::ToneEnvelope::Exact(tone, 0.0f), 0.0f);
    // The top is reached exactly where the attack ends, and the fall covers the remaining 0.09 s.
    EXPECT_FLOAT_EQ(engine::ToneEnvelope::Exact(tone, 0.01f), 1.0f);
    EXPECT_FLOAT_EQ(engine::ToneEnvelope::Exact(tone, 0.1f), 0.0f);
}

TEST(ClipSynth, NothingAddedRendersSilence) {
    // With no tones there is no peak to scale by, so Render must give an empty clip instead of
    // dividing by zero.
    const auto clip = ClipSynth(kSynthRate).Render();
    EXPECT_TRUE(clip.Empty());
    EXPECT_FLOAT_EQ(clip.Peak(), 0.0f);
}

}  // namespace
