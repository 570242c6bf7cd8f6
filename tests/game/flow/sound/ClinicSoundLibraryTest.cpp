/*
 * Loads the clinic's effects and music into one sound bank and checks the clips by length, peak
 * and RMS level. The bank and the list of music names are filled once for the suite, and the tests
 * only look sounds up in them. The last test mixes the music and compares its loudest sample with
 * every effect's peak after gain.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundBank.h"
#include "game/flow/sound/ClinicMusic.h"
#include "game/flow/sound/ClinicSoundLibrary.h"

namespace {

using Game::Sound::ClinicMusic;
using Game::Sound::ClinicSoundLibrary;

constexpr int kWavRate = 44100;

class ClinicSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        bank = std::make_unique<engine::SoundBank>();
        ClinicSoundLibrary::Load(*bank, kWavRate);
        music = ClinicMusic::Load(*bank, kWavRate);
    }
    static void TearDownTestSuite() { bank.reset(); }

    static inline std::unique_ptr<engine::SoundBank> bank;
    static inline std::vector<std::string> music;
};

TEST_F(ClinicSounds, EachEffectIsAudibleShortAndNeverClips) {
    std::set<std::string_view> names;
    for (const auto& recipe : ClinicSoundLibrary::Recipes()) {
        SCOPED_TRACE(std::string(recipe.name));
        EXPECT_TRUE(names.insert(recipe.name).second) << "one name, one sound";
        const engine::SoundBank::Sound* sound = bank->Find(recipe.name);
        // ASSERT leaves the test at the first missing sound, since the lines below dereference it.
        ASSERT_NE(sound, nullptr);
        EXPECT_GT(sound->clip.Duration(), 0.02f);
        EXPECT_LE(sound->clip.Duration(), recipe.maxSeconds);
        EXPECT_LE(sound->clip.Peak(), 1.0f);
        EXPECT_GT(sound->clip.Peak(), 0.3f) << "bright enough to hear";
        EXPECT_GT(sound->clip.Rms(), 0.02f) << "not a click of silence";
    }
}

TEST_F(ClinicSounds, MusicSegmentsAreEqualBarsThatNeverClip) {
    // Must stop the test when it fails: front() and music[1] below need the entries to exist.
    ASSERT_GE(music.size(), 4u) << "enough segments to vary over ten minutes";
    const float length = bank->Find(music.front())->clip.Duration();
    for (const std::string& name : music) {
        SCOPED_TRACE(name);
        const auto* segment = bank->Find(name);
        ASSERT_NE(segment, nullptr);
        EXPECT_FLOAT_EQ(segment->clip.Duration(), length) << "segments follow on the beat";
        EXPECT_LE(segment->clip.Peak(), 1.0f);
        EXPECT_GT(segment->clip.Rms(), 0.02f);
    }
    // Equal lengths would also pass with one clip under every name; only the first two are
    // compared.
    EXPECT_NE(bank->Find(music[0])->clip.Samples(), bank->Find(music[1])->clip.Samples());
}

TEST_F(ClinicSounds, TheMusicIsQuieterThanEveryEffect) {
    engine::AudioMixer mixer(kWavRate, 4);
    std::vector<const engine::SoundClip*> segments;
    for (const std::string& name : music) {
        // Pointers into the bank, which outlives this test's mixer.
        segments.push_back(&bank->Find(name)->clip);
    }
    mixer.Music().SetSegments(segments, 1);
    mixer.Music().SetVolume(ClinicMusic::kVolume);
    mixer.Music().Play(0.0f);
    std::vector<float> out(2 * 10 * kWavRate);
    mixer.Mix(out);
    float musicPeak = 0.0f;
    for (const float sample : out) {
        // The absolute value counts negative swings too: -0.4 and 0.3 give a peak of 0.4.
        musicPeak = std::max(musicPeak, std::fabs(sample));
    }
    for (const auto& recipe : ClinicSoundLibrary::Recipes()) {
        const auto* sound = bank->Find(recipe.name);
        // Effects are not mixed here, so their gain is applied by hand: peak 0.5 at gain 0.4
        // requires music below 0.2.
        EXPECT_LT(musicPeak, sound->clip.Peak() * sound->spec.gain) << recipe.name;
    }
}

}  // namespace
