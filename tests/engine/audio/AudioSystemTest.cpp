/*
 * Runs the AudioSystem inside a scene with an output that records what it is given, so started
 * sounds, mixed frames and samples can be read back. Playing a name starts a voice at once, but
 * sound is made and fades move on only when Advance is called. Switches for effects, music and
 * pause are set between those calls. The last tests use a clip that counts how often its samples
 * are made, to show which outputs ask for them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/log/Log.h"
#include "engine/log/MemoryLogSink.h"
#include "engine/object/Scene.h"

namespace {

using engine::AudioSystem;
using engine::RecordingAudioOutput;
using engine::SoundClip;
using engine::SoundSpec;

SoundClip SteadyClip(float seconds) {
    // Never zero, so any frame in which the clip is heard has samples above zero.
    std::vector<float> samples(static_cast<std::size_t>(seconds * AudioSystem::kSampleRate), 0.5f);
    return SoundClip(std::move(samples), AudioSystem::kSampleRate);
}

class AudioSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        sink = &log.AddSink<engine::MemoryLogSink>();
        auto output = std::make_unique<RecordingAudioOutput>();
        // Taken before the move, which empties the unique_ptr. It is good only while the audio
        // system holds this output; a test that sets another one must not use it afterwards.
        recording = output.get();
        audio.SetOutput(std::move(output));
        audio.Bank().Add("ding", SteadyClip(0.2f), SoundSpec{.gain = 1.0f, .pitchSemitones = 2.0f});
        audio.Bank().Add("far", SteadyClip(0.2f), SoundSpec{.positional = true});
        audio.Bank().Add("music", SteadyClip(1.0f), SoundSpec{});
    }

    // The order of these members counts: the scene is given the log's address and the audio system
    // is a module of the scene, so the log must be built first and destroyed last.
    engine::Log log;
    engine::MemoryLogSink* sink = nullptr;
    engine::Scene scene{engine::SceneSettings{.log = &log}};
    AudioSystem& audio = scene.GetModule<AudioSystem>();
    RecordingAudioOutput* recording = nullptr;
};

TEST_F(AudioSystemTest, PlaysByNameWithAVariedPitchAndMixesAFrameOfGameTime) {
    ASSERT_TRUE(audio.Play("ding"));
    ASSERT_TRUE(audio.Play("ding"));
    ASSERT_EQ(recording->StartedNames(), (std::vector<std::string>{"ding", "ding"}));
    const float first = recording->StartedSounds()[0].params.pitch;
    const float second = recording->StartedSounds()[1].params.pitch;
    // Every start draws its own pitch; two semitones either way allow 2^(-2/12) = 0.891 to
    // 2^(2/12) = 1.122.
    EXPECT_NE(first, second);
    for (const float pitch : {first, second}) {
        EXPECT_GE(pitch, 0.89f) << "within two semitones";
        EXPECT_LE(pitch, 1.123f);
    }
    audio.Advance(0.1);
    // 0.1 s at 44100 frames a second.
    EXPECT_EQ(recording->Frames(), 4410u);
    EXPECT_GT(recording->Samples()[100], 0.0f);
}

TEST_F(AudioSystemTest, AnUnknownNameIsSilentAndWarnedOnce) {
    EXPECT_FALSE(audio.Play("nope"));
    EXPECT_FALSE(audio.Play("nope"));
    EXPECT_EQ(sink->Count("nope"), 1u);
    EXPECT_TRUE(recording->StartedSounds().empty());
}

TEST_F(AudioSystemTest, AFarSoundIsQuieterAndLeansToItsSide) {
    // The second vector points to the listener's right: a sound along it gets a positive pan, one
    // on the opposite side a negative pan.
    audio.SetListener({0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(audio.PlayAt("far", {1, 0, 0}));
    ASSERT_TRUE(audio.PlayAt("far", {30, 0, 0}));
    ASSERT_TRUE(audio.PlayAt("far", {-30, 0, 0}));
    const auto& started = recording->StartedSounds();
    // At a distance of 1 the gain is still whole; at 30 it has dropped below half.
    EXPECT_FLOAT_EQ(started[0].params.gain, 1.0f);
    EXPECT_LT(started[1].params.gain, 0.5f);
    EXPECT_GT(started[1].params.pan, 0.0f);
    EXPECT_LT(started[2].params.pan, 0.0f);
}

TEST_F(AudioSystemTest, EffectsOffOpenNoVoiceAndSilenceThoseThatPlay) {
    audio.Play("ding");
    // Voices already playing are cut at once, with no Advance needed, unlike music, which fades.
    audio.SetEffectsEnabled(false);
    EXPECT_EQ(audio.ActiveVoices(), 0);
    EXPECT_FALSE(audio.Play("ding"));
    EXPECT_EQ(audio.ActiveVoices(), 0);
    audio.SetEffectsEnabled(true);
    EXPECT_TRUE(audio.Play("ding"));
}

TEST_F(AudioSystemTest, MusicFadesInWhenOnAndOutWhenOff) {
    audio.SetMusic({"music"}, 0.5f);
    EXPECT_TRUE(audio.IsMusicPlaying());
    // This only begins the fade; the music counts as playing until Advance has carried the fade to
    // its end.
    audio.SetMusicEnabled(false);
    audio.Advance(0.5);
    EXPECT_FALSE(audio.IsMusicPlaying()) << "faded out within half a second";
    // The playlist survives being switched off, so no second SetMusic is needed.
    audio.SetMusicEnabled(true);
    EXPECT_TRUE(audio.IsMusicPlaying());
}

TEST_F(AudioSystemTest, MusicOffFromTheStartNeverPlays) {
    audio.SetMusicEnabled(false);
    // The list is accepted while music is off but must not start.
    audio.SetMusic({"music"}, 0.5f);
    EXPECT_FALSE(audio.IsMusicPlaying());
}

TEST_F(AudioSystemTest, PauseSilencesEverythingAndResumeGoesOnWhereItWas) {
    audio.SetMusic({"music"}, 0.5f);
    audio.Play("ding");
    audio.SetPaused(true);
    EXPECT_TRUE(recording->IsPaused());
    EXPECT_FALSE(audio.Play("ding")) << "no voice opens while paused";
    audio.Advance(1.0);
    EXPECT_EQ(recording->Frames(), 0u) << "nothing is mixed while paused";
    audio.SetPaused(false);
    EXPECT_FALSE(recording->IsPaused());
    // Music is playing too but is not counted among the voices. The ding lasts at most 0.2 / 0.89
    // = 0.225 s, so it would be over by now had the paused Advance moved it on.
    EXPECT_EQ(audio.ActiveVoices(), 1) << "the sound that played goes on";
    audio.Advance(0.05);
    EXPECT_GT(recording->Frames(), 0u);
}

TEST_F(AudioSystemTest, ScenePauseReachesTheAudioOnlyThroughItsListener) {
    // The audio system is told by the game; the scene's pause alone changes nothing here.
    scene.SendApplicationPause(true);
    EXPECT_FALSE(audio.IsPaused());
}

// Music whose samples are made on first read, counting how often they are made.
class LaterMusicTest : public AudioSystemTest {
protected:
    static constexpr std::size_t kFrames = AudioSystem::kSampleRate;  // a second

    void AddLaterMusic() {
        // The length is given up front and the samples come from a function, so the clip's
        // duration is known without making them.
        audio.Bank().Add("later",
                         SoundClip(kFrames, AudioSystem::kSampleRate,
                                   [this] {
                                       ++made;
                                       return std::vector<float>(kFrames, 0.25f);
                                   }),
                         SoundSpec{1.0f, 0.0f, 1, false});
    }

    // In frames' worth, as the clock mixes at most a quarter second at once.
    void AdvanceSeconds(double seconds) {
        // Three seconds take about 60 steps; rounding in the sum may add one, so use this where a
        // little extra time does no harm.
        for (double done = 0.0; done < seconds; done += 0.05) {
            audio.Advance(0.05);
        }
    }

    int made = 0;
};

TEST_F(LaterMusicTest, AnOutputThatPlaysSamplesHasTheMusicMadeBeforeItsFirstMix) {
    AddLaterMusic();
    audio.SetMusic({"later"}, 1.0f);
    EXPECT_EQ(made, 1) << "made when set, not in the middle of a frame";
    // Three times the length of the clip, so later rounds must reuse the samples made for the
    // first.
    AdvanceSeconds(3.0);  // past the segment's end and round again
    EXPECT_EQ(made, 1) << "made once";
    EXPECT_GT(recording->Samples().back(), 0.0f) << "and heard";
}

TEST_F(LaterMusicTest, AnOutputThatOnlyCountsFramesNeverHasTheMusicMade) {
    // Replaces the recording output of the fixture before any music is set, so nothing has asked
    // for samples yet.
    audio.SetOutput(std::make_unique<engine::NullAudioOutput>());
    AddLaterMusic();
    audio.SetMusic({"later"}, 1.0f);
    AdvanceSeconds(3.0);
    EXPECT_TRUE(audio.IsMusicPlaying()) << "it still plays on, frame by frame";
    EXPECT_EQ(made, 0);

    // A recording output set later (as --audio-wav wraps the device) gets it made at once.
    auto output = std::make_unique<RecordingAudioOutput>();
    RecordingAudioOutput& later = *output;
    // The music is already running here, so the change of output itself must have the samples
    // made, before the next Advance mixes them.
    audio.SetOutput(std::move(output));
    EXPECT_EQ(made, 1);
    audio.Advance(0.1);
    EXPECT_GT(later.Samples().back(), 0.0f);
}

}  // namespace
