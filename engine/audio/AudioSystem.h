#pragma once

#include <cstddef>
#include <glm/vec3.hpp>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/Spatializer.h"
#include "engine/math/Random.h"
#include "engine/object/SceneModule.h"

namespace engine {

// The scene's sound: the bank of named sounds, the mixer, the music and the output they
// play to, with the player's switches (effects, music) and the app's pause. At the end of
// every frame it mixes the frame's worth of sound (or what the device asks for) and hands
// it to the output. Until an output is set it plays to the null output.
//
// Pitch variation draws from a generator of its own, so sound never changes the game's
// random sequence: a run with sound is the same run as one without.
class AudioSystem final : public SceneModule {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kMaxVoices = 16;

    explicit AudioSystem(Scene& scene);
    ~AudioSystem() override;

    void SetOutput(std::unique_ptr<AudioOutput> output);
    AudioOutput& Output() { return *_output; }

    SoundBank& Bank() { return _bank; }
    const SoundBank& Bank() const { return _bank; }

    // Starts the named sound in the middle, or where it happens (a positional sound grows
    // quieter with distance from the listener). Returns whether a voice started: not while
    // effects are off or the app is paused, and not for a name the bank lacks (warned
    // once per name).
    bool Play(std::string_view name, float gain = 1.0f, float pitch = 1.0f);
    bool PlayAt(std::string_view name, glm::vec3 where, float gain = 1.0f, float pitch = 1.0f);
    void SetListener(glm::vec3 position, glm::vec3 right) {
        _spatializer.SetListener(position, right);
    }

    // The music to play (segments from the bank, by name) and its loudness, 0..1. It
    // starts when music is on and the app is not paused.
    void SetMusic(const std::vector<std::string>& segmentNames, float volume);

    // The player's switches; switching off silences at once, switching music on fades it in.
    void SetEffectsEnabled(bool enabled);
    void SetMusicEnabled(bool enabled);
    bool EffectsEnabled() const { return _effectsEnabled; }
    bool MusicEnabled() const { return _musicEnabled; }
    // The app lost focus or was paused: nothing sounds and no voice starts until resumed,
    // when the music comes back where it was.
    void SetPaused(bool paused);
    bool IsPaused() const { return _paused; }

    int ActiveVoices() const { return _mixer.ActiveVoices(); }
    bool IsMusicPlaying() const { return _mixer.Music().IsPlaying(); }
    const AudioMixer& Mixer() const { return _mixer; }

    // Mixes `seconds` of sound and hands it to the output.
    void Advance(double seconds);
    void OnFrameEnd() override;

private:
    bool Start(std::string_view name, VoiceParams params, const glm::vec3* where);
    void UpdateMusic(float fadeSeconds);
    // Music segments made on first read are made now when the output plays samples; an
    // output that only counts frames never needs them.
    void MakeMusicForOutput();

    std::unique_ptr<AudioOutput> _output;
    SoundBank _bank;
    AudioMixer _mixer;
    Spatializer _spatializer;
    Random _pitchRandom;
    std::vector<float> _buffer;
    std::set<std::string, std::less<>> _warnedNames;
    double _pendingFrames = 0.0;
    bool _effectsEnabled = true;
    bool _musicEnabled = true;
    bool _paused = false;
};

}  // namespace engine
