/*
 * Turns requests for named sounds and music into mixer voices, and turns passing time into whole
 * stereo frames for the output. A request goes through the switches, the bank, the pitch variation
 * and the spatializer before it takes a voice. Time goes from OnFrameEnd through Advance to the
 * mixer, which makes samples or only skips, as the output wishes. While paused, no effect starts
 * and no time passes for the mixer.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/NullAudioOutput.h"
#include "engine/log/Log.h"
#include "engine/object/Scene.h"

namespace engine {

namespace {

// Frames mixed at most in one piece: bounds the buffer after a long frame.
constexpr std::size_t kMaxMixFrames = 4096;
constexpr float kMusicFadeInSeconds = 1.5f;
constexpr float kMusicFadeOutSeconds = 0.4f;
// The longest frame the clock mixes for: after a stall the sound skips instead of
// catching up with seconds of backlog.
constexpr double kMaxFrameSeconds = 0.25;

}  // namespace

AudioSystem::AudioSystem(Scene& scene)
    : SceneModule(scene),
      _output(std::make_unique<NullAudioOutput>()),
      _mixer(kSampleRate, kMaxVoices),
      _pitchRandom(0x50a17d) {}

AudioSystem::~AudioSystem() = default;

// A null argument falls back to the null output, so _output can be used without a check. The new
// output is told the pause state here because SetPaused reports only changes.
void AudioSystem::SetOutput(std::unique_ptr<AudioOutput> output) {
    _output = output ? std::move(output) : std::make_unique<NullAudioOutput>();
    _output->SetPaused(_paused);
    MakeMusicForOutput();
}

void AudioSystem::MakeMusicForOutput() {
    if (_output->WantsSamples()) {
        _mixer.Music().MakeSegments();
    }
}

bool AudioSystem::Play(std::string_view name, float gain, float pitch) {
    return Start(name, VoiceParams{gain, pitch, 0.0f}, nullptr);
}

bool AudioSystem::PlayAt(std::string_view name, glm::vec3 where, float gain, float pitch) {
    return Start(name, VoiceParams{gain, pitch, 0.0f}, &where);
}

bool AudioSystem::Start(std::string_view name, VoiceParams params, const glm::vec3* where) {
    if (!_effectsEnabled || _paused) {
        return false;
    }
    const SoundBank::Sound* sound = _bank.Find(name);
    if (sound == nullptr) {
        // insert gives true in `second` only for a name not yet in the set, which limits the log
        // to one line per name.
        if (_warnedNames.insert(std::string(name)).second) {
            GetScene().GetLog().Warning("Audio: no sound named \"" + std::string(name) +
                                        "\" in the bank; it stays silent");
        }
        return false;
    }
    params.gain *= sound->spec.gain;
    if (sound->spec.pitchSemitones > 0.0f) {
        const float semitones =
            _pitchRandom.Range(-sound->spec.pitchSemitones, sound->spec.pitchSemitones);
        // Twelve semitones double the speed, so a draw of 3 gives 2^(3/12), about 1.19 times the
        // pitch.
        params.pitch *= std::exp2(semitones / 12.0f);
    }
    if (where != nullptr && sound->spec.positional) {
        params = _spatializer.Place(params, *where);
    }
    if (!_mixer.Start(*sound, params)) {
        return false;
    }
    _output->OnSoundStarted(sound->name, params);
    return true;
}

void AudioSystem::SetMusic(const std::vector<std::string>& segmentNames, float volume) {
    std::vector<const SoundClip*> segments;
    for (const std::string& name : segmentNames) {
        if (const SoundBank::Sound* sound = _bank.Find(name)) {
            segments.push_back(&sound->clip);
        } else {
            GetScene().GetLog().Warning("Audio: no music segment named \"" + name + "\"");
        }
    }
    // The seed is constant, so the same segments come in the same order on each run.
    _mixer.Music().SetSegments(std::move(segments), 0x6d75736963);
    _mixer.Music().SetVolume(std::clamp(volume, 0.0f, 1.0f));
    MakeMusicForOutput();
    UpdateMusic(kMusicFadeInSeconds);
}

void AudioSystem::SetEffectsEnabled(bool enabled) {
    _effectsEnabled = enabled;
    if (!enabled) {
        _mixer.StopAll();
    }
}

void AudioSystem::SetMusicEnabled(bool enabled) {
    if (_musicEnabled == enabled) {
        return;
    }
    _musicEnabled = enabled;
    UpdateMusic(enabled ? kMusicFadeInSeconds : kMusicFadeOutSeconds);
}

void AudioSystem::SetPaused(bool paused) {
    if (_paused == paused) {
        return;
    }
    _paused = paused;
    // The fraction of a frame left from before the pause is dropped, so resuming starts on a clean
    // count.
    _pendingFrames = 0.0;
    _output->SetPaused(paused);
}

void AudioSystem::UpdateMusic(float fadeSeconds) {
    MusicChannel& music = _mixer.Music();
    if (_musicEnabled) {
        music.Play(fadeSeconds);
    } else {
        music.Stop(fadeSeconds);
    }
}

void AudioSystem::Advance(double seconds) {
    if (_paused) {
        return;
    }
    // The part below one frame is carried over, so sound does not drift from the clock: at 144
    // updates a second each is worth 306.25 frames, giving 306 three times and then 307. A stall
    // of 2 seconds counts as 0.25, or 11025 frames, and negative time counts as none.
    _pendingFrames += std::clamp(seconds, 0.0, kMaxFrameSeconds) * kSampleRate;
    const auto clockFrames = static_cast<std::size_t>(_pendingFrames);
    _pendingFrames -= static_cast<double>(clockFrames);
    std::size_t frames = _output->FramesWanted(clockFrames);
    if (!_output->WantsSamples()) {
        _mixer.Skip(frames);
        return;
    }
    while (frames > 0) {
        const std::size_t piece = std::min(frames, kMaxMixFrames);
        // Mix and Submit take their length from the buffer, so it must shrink for a last, shorter
        // piece: 11025 frames go out as 4096, 4096 and 2833.
        _buffer.resize(2 * piece);
        _mixer.Mix(_buffer);
        _output->Submit(_buffer);
        frames -= piece;
    }
}

void AudioSystem::OnFrameEnd() {
    Advance(GetScene().GetTime().unscaledDeltaTime);
}

}  // namespace engine
