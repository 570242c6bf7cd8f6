/*
 * Starts voices on a small mixer and checks the samples or the voice counts that come out. Each
 * test puts a clip of constant value into the bank, starts it, then either mixes into a shared
 * stereo buffer or skips ahead without one. Because the clips are flat, an output sample shows
 * directly what gain, balance and limiting did to it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundBank.h"

namespace {

using engine::AudioMixer;
using engine::SoundBank;
using engine::SoundClip;
using engine::SoundSpec;

// Clips and mixer share this rate, so at pitch 1 a voice reads exactly one sample per frame.
constexpr int kMixerRate = 1000;

SoundClip Constant(float value, int samples) {
    return SoundClip(std::vector<float>(static_cast<std::size_t>(samples), value), kMixerRate);
}

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (const float sample : samples) {
        peak = std::max(peak, std::fabs(sample));
    }
    return peak;
}

class AudioMixerTest : public ::testing::Test {
protected:
    SoundBank bank;
    // 64 frames of interleaved left and right. Written with parentheses because braces would make
    // a vector with the single element 128.
    std::vector<float> out = std::vector<float>(2 * 64);
};

TEST_F(AudioMixerTest, AVoiceIsMixedWithItsGainAndBalanceAndEndsWithItsClip) {
    const auto& sound = bank.Add("tone", Constant(0.5f, 100), SoundSpec{});
    AudioMixer mixer(kMixerRate, 4);
    ASSERT_TRUE(mixer.Start(sound, {.gain = 0.5f, .pitch = 1.0f, .pan = 0.0f}));
    mixer.Mix(out);
    EXPECT_NEAR(out[0], 0.25f, 1e-4f) << "centred: the gain on both sides";
    EXPECT_NEAR(out[1], 0.25f, 1e-4f);
    mixer.Mix(out);
    EXPECT_EQ(mixer.ActiveVoices(), 0) << "100 samples are over within 128 frames";
    // The first mix left 0.25 here, so a mix must also clear the frames no voice reaches.
    EXPECT_FLOAT_EQ(out.back(), 0.0f);

    ASSERT_TRUE(mixer.Start(sound, {.gain = 1.0f, .pitch = 1.0f, .pan = -1.0f}));
    mixer.Mix(out);
    // Full left is louder than the centred level of 0.5: balance raises the near side while it
    // mutes the far one.
    EXPECT_GT(out[0], 0.5f) << "hard left";
    EXPECT_NEAR(out[1], 0.0f, 1e-4f);
}

TEST_F(AudioMixerTest, PitchChangesHowFastTheClipIsRead) {
    const auto& sound = bank.Add("tone", Constant(0.5f, 100), SoundSpec{});
    AudioMixer mixer(kMixerRate, 4);
    mixer.Start(sound, {.gain = 1.0f, .pitch = 2.0f, .pan = 0.0f});
    // At two samples per frame, 49 frames read 98 of the 100 samples and one more frame finishes
    // the clip.
    mixer.Skip(49);
    EXPECT_EQ(mixer.ActiveVoices(), 1);
    mixer.Skip(1);
    EXPECT_EQ(mixer.ActiveVoices(), 0) << "twice the speed: half the length";
}

TEST_F(AudioMixerTest, ASoundAtItsLimitTakesItsOwnOldestVoiceAndAFullPoolTheOldestOfAll) {
    const auto& tick = bank.Add("tick", Constant(0.1f, 1000), SoundSpec{.maxVoices = 2});
    const auto& other = bank.Add("other", Constant(0.1f, 1000), SoundSpec{.maxVoices = 8});
    AudioMixer mixer(kMixerRate, 3);
    for (int i = 0; i < 5; ++i) {
        mixer.Start(tick, {});
    }
    EXPECT_EQ(mixer.VoicesOf(tick), 2);
    // The first "other" takes the free third slot. The second finds the pool full while its own
    // limit of 8 is far off, so the oldest voice, a tick, gives way.
    mixer.Start(other, {});
    mixer.Start(other, {});
    EXPECT_EQ(mixer.ActiveVoices(), 3) << "the pool never grows";
    EXPECT_EQ(mixer.VoicesOf(other), 2);
    EXPECT_EQ(mixer.VoicesOf(tick), 1);
}

TEST_F(AudioMixerTest, ABurstOfLoudVoicesNeverClips) {
    const auto& loud = bank.Add("loud", Constant(0.95f, 1000), SoundSpec{.maxVoices = 16});
    AudioMixer mixer(kMixerRate, 16);
    // Of the 30 starts the last 16 remain, eight on each side. Unlimited, they would add up to at
    // least 8 * 0.95 = 7.6.
    for (int i = 0; i < 30; ++i) {
        mixer.Start(loud, {.gain = 1.0f, .pitch = 1.0f, .pan = i % 2 ? 1.0f : -1.0f});
    }
    mixer.Mix(out);
    EXPECT_LE(Peak(out), 1.0f);
    EXPECT_GT(Peak(out), 0.9f) << "limited, not silenced";
}

TEST_F(AudioMixerTest, AnEmptyClipStartsNoVoice) {
    const auto& empty = bank.Add("empty", SoundClip({}, kMixerRate), SoundSpec{});
    AudioMixer mixer(kMixerRate, 2);
    // The refusal is reported to the caller, and no slot is taken from the pool.
    EXPECT_FALSE(mixer.Start(empty, {}));
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

}  // namespace
