#include "game/flow/sound/ClinicMusic.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/audio/ClipSynth.h"
#include "engine/audio/SoundBank.h"
#include "engine/math/Random.h"

namespace Game::Sound {

namespace {

using engine::ClipSynth;
using engine::Tone;
using engine::Waveform;

constexpr float kBeatSeconds = 0.6f;  // 100 beats a minute
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 2;

// Semitones above C of each chord's root, and whether it is minor.
struct Chord {
    int root;
    bool minor;
};

// Two bars, one chord each; the segments cover I-vi, IV-V, ii-V, vi-IV, I-iii, IV-I in C.
constexpr std::array<std::array<Chord, kBars>, 6> kProgressions{{
    {{{0, false}, {9, true}}},
    {{{5, false}, {7, false}}},
    {{{2, true}, {7, false}}},
    {{{9, true}, {5, false}}},
    {{{0, false}, {4, true}}},
    {{{5, false}, {0, false}}},
}};

float Hz(int semitonesFromMiddleC) {
    return 261.63f * std::exp2(static_cast<float>(semitonesFromMiddleC) / 12.0f);
}

Tone Voice(Waveform wave, float start, float seconds, float hz, float gain, float fall) {
    Tone tone;
    tone.wave = wave;
    tone.startSeconds = start;
    tone.seconds = seconds;
    tone.startHz = hz;
    tone.endHz = hz;
    tone.gain = gain;
    tone.fallCurve = fall;
    tone.attackSeconds = 0.01f;
    return tone;
}

void AddBar(ClipSynth& synth, const Chord& chord, float barStart, engine::Random& melody) {
    const std::array<int, 3> triad{chord.root, chord.root + (chord.minor ? 3 : 4), chord.root + 7};
    // Bass on the first and third beat, an octave and a fifth.
    synth.Add(
        Voice(Waveform::Triangle, barStart, 2 * kBeatSeconds, Hz(chord.root - 24), 0.55f, 1.5f));
    synth.Add(Voice(Waveform::Triangle, barStart + 2 * kBeatSeconds, 2 * kBeatSeconds,
                    Hz(chord.root - 17), 0.45f, 1.5f));
    // A soft chord held through the bar.
    for (const int note : triad) {
        synth.Add(Voice(Waveform::Triangle, barStart, kBeatsPerBar * kBeatSeconds, Hz(note - 12),
                        0.12f, 1.0f));
    }
    // Eighth-note melody on chord tones an octave up, with rests so it breathes.
    for (int eighth = 0; eighth < 2 * kBeatsPerBar; ++eighth) {
        const float start = barStart + static_cast<float>(eighth) * kBeatSeconds / 2.0f;
        if (melody.Range(0, 10) < 3) {
            continue;
        }
        const int note =
            triad[static_cast<std::size_t>(melody.Range(0, 3))] + 12 * melody.Range(0, 2);
        synth.Add(Voice(Waveform::Sine, start, kBeatSeconds / 2.0f, Hz(note + 12), 0.35f, 2.0f));
        // A shaker on the off-beats.
        if (eighth % 2 == 1) {
            Tone shaker = Voice(Waveform::Noise, start, 0.05f, 1.0f, 0.08f, 3.0f);
            shaker.brightness = 0.9f;
            synth.Add(shaker);
        }
    }
}

// One segment's samples: its two bars, cut to exactly two bars long so segments follow
// each other on the beat. Each segment has seeds of its own, so it comes out the same
// whenever it is made.
std::vector<float> MakeSegment(std::size_t segment, int sampleRate, std::size_t frames) {
    const float barSeconds = kBeatsPerBar * kBeatSeconds;
    ClipSynth synth(sampleRate, 100 + segment);
    engine::Random melody(200 + segment);
    for (int bar = 0; bar < kBars; ++bar) {
        AddBar(synth, kProgressions[segment][static_cast<std::size_t>(bar)],
               static_cast<float>(bar) * barSeconds, melody);
    }
    std::vector<float> samples = synth.Render(0.8f).Samples();
    samples.resize(frames, 0.0f);
    return samples;
}

}  // namespace

std::vector<std::string> ClinicMusic::Load(engine::SoundBank& bank, int sampleRate) {
    std::vector<std::string> names;
    const float barSeconds = kBeatsPerBar * kBeatSeconds;
    const auto frames =
        static_cast<std::size_t>(kBars * barSeconds * static_cast<float>(sampleRate));
    for (std::size_t segment = 0; segment < kProgressions.size(); ++segment) {
        // Made when first heard: most of a launch's synthesis, and a run without a sound
        // device never hears it.
        engine::SoundClip clip(frames, sampleRate, [segment, sampleRate, frames] {
            return MakeSegment(segment, sampleRate, frames);
        });
        names.push_back("music_" + std::to_string(segment));
        bank.Add(names.back(), std::move(clip), engine::SoundSpec{1.0f, 0.0f, 1, false});
    }
    return names;
}

}  // namespace Game::Sound
