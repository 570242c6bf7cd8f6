#pragma once

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// One voice of a synthesised sound: a waveform whose pitch glides from startHz to endHz,
// shaped by a rise and a fall. Sounds are sums of a few of these.
struct Tone {
    Waveform wave = Waveform::Sine;
    // Where the tone begins in the sound and how long it lasts, seconds >= 0.
    float startSeconds = 0.0f;
    float seconds = 0.1f;
    // Pitch at the start and the end, Hz > 0; the glide is exponential (even in pitch).
    // Noise ignores them.
    float startHz = 440.0f;
    float endHz = 440.0f;
    // Loudness of the tone before the whole sound is normalised, 0..1.
    float gain = 1.0f;
    // Linear rise to full loudness, seconds >= 0 (a few milliseconds avoid a click).
    float attackSeconds = 0.004f;
    // How the loudness falls after the rise until the tone's end: 1 is a straight line,
    // larger is a faster, plucked fall. Always reaches 0 at the end.
    float fallCurve = 2.0f;
    // Noise only: 0..1, how much of the high end a one-pole low-pass keeps (1 keeps all).
    float brightness = 1.0f;
    // Depth of a vibrato in semitones and its speed in Hz; 0 depth has none.
    float vibratoSemitones = 0.0f;
    float vibratoHz = 6.0f;
};

}  // namespace engine
