/*
 * Builds the clinic's sound effects in code and adds them to a sound bank. Note makes a level
 * tone, and Slide and Noise adjust a copy of it; each effect function layers such tones in a
 * ClipSynth and renders them to a clip. The kRecipes table pairs every effect function with its
 * name and playback settings, and Load walks that table. Each effect gives its synth a fixed seed
 * of its own, 11 to 24, so a new effect should take an unused one.
 */
#include "game/flow/sound/ClinicSoundLibrary.h"

#include <array>
#include <string>

#include "engine/audio/ClipSynth.h"
#include "engine/audio/SoundBank.h"
#include "game/flow/sound/ClinicSoundNames.h"

namespace Game::Sound {

namespace {

using engine::ClipSynth;
using engine::SoundClip;
using engine::Tone;
using engine::Waveform;

// A plain tone at one pitch.
Tone Note(Waveform wave, float start, float seconds, float hz, float gain, float fall = 2.0f) {
    Tone tone;
    tone.wave = wave;
    tone.startSeconds = start;
    tone.seconds = seconds;
    tone.startHz = hz;
    // Equal start and end pitches keep the tone level; Slide overrides just endHz and so keeps the
    // default fall of 2.
    tone.endHz = hz;
    tone.gain = gain;
    tone.fallCurve = fall;
    return tone;
}

// A tone whose pitch slides.
Tone Slide(Waveform wave, float start, float seconds, float fromHz, float toHz, float gain) {
    Tone tone = Note(wave, start, seconds, fromHz, gain);
    tone.endHz = toHz;
    return tone;
}

// The attack is 1 ms so that even the shortest burst, the 12 ms one in Button, starts sharply.
Tone Noise(float start, float seconds, float brightness, float gain, float fall = 3.0f) {
    Tone tone = Note(Waveform::Noise, start, seconds, 1.0f, gain, fall);
    tone.brightness = brightness;
    tone.attackSeconds = 0.001f;
    return tone;
}

// Up-going chirp: the pet is lifted into the arms.
SoundClip PetTaken(int rate) {
    // The second tone enters at 0.06 s, before the chirp ends at 0.10 s, so the two join without a
    // gap.
    return ClipSynth(rate, 11)
        .Add(Slide(Waveform::Triangle, 0.0f, 0.10f, 520.0f, 820.0f, 0.8f))
        .Add(Note(Waveform::Sine, 0.06f, 0.12f, 1240.0f, 0.5f))
        .Render(0.8f);
}

// Down-going soft drop: the pet is laid to rest.
SoundClip PetPutDown(int rate) {
    // The low slide starts 0.02 s late and lasts 0.12 s, so both layers end together at 0.14 s.
    return ClipSynth(rate, 12)
        .Add(Slide(Waveform::Triangle, 0.0f, 0.14f, 760.0f, 430.0f, 0.8f))
        .Add(Slide(Waveform::Sine, 0.02f, 0.12f, 220.0f, 160.0f, 0.7f))
        .Render(0.75f);
}

// Bubbles rising, over a splash of foam.
SoundClip WashDone(int rate) {
    ClipSynth synth(rate, 13);
    const std::array<float, 6> bubbles{620.0f, 780.0f, 700.0f, 940.0f, 860.0f, 1120.0f};
    for (std::size_t i = 0; i < bubbles.size(); ++i) {
        // Starts are 0.055 s apart and each bubble lasts 0.05 s, which leaves 5 ms between them.
        // Each rises to 1.9 times its pitch, 620 to 1178 Hz for the first.
        synth.Add(Slide(Waveform::Sine, 0.055f * static_cast<float>(i), 0.05f, bubbles[i],
                        bubbles[i] * 1.9f, 0.7f));
    }
    // The foam runs to 0.4 s, past the last bubble's end at 0.325 s.
    synth.Add(Noise(0.0f, 0.4f, 0.35f, 0.25f, 1.5f));
    return synth.Render(0.8f);
}

// A rising chime: the pet is well again.
SoundClip HealDone(int rate) {
    ClipSynth synth(rate, 14);
    const std::array<float, 4> chord{1046.5f, 1318.5f, 1568.0f, 2093.0f};
    for (std::size_t i = 0; i < chord.size(); ++i) {
        // Notes enter 0.07 s apart but last 0.32 s, so all four ring together from 0.21 s. The
        // quieter, shorter tone at twice the pitch adds an octave on top.
        synth.Add(Note(Waveform::Sine, 0.07f * static_cast<float>(i), 0.32f, chord[i], 0.6f, 2.5f));
        synth.Add(Note(Waveform::Sine, 0.07f * static_cast<float>(i), 0.2f, 2.0f * chord[i], 0.15f,
                       3.0f));
    }
    return synth.Echo(0.11f, 0.35f, 2).Render(0.8f);
}

// A quick slide up one octave, 480 to 960 Hz, with a 20 ms noise burst on its front.
SoundClip SupplyTaken(int rate) {
    return ClipSynth(rate, 15)
        .Add(Slide(Waveform::Sine, 0.0f, 0.07f, 480.0f, 960.0f, 0.9f))
        .Add(Noise(0.0f, 0.02f, 0.6f, 0.2f))
        .Render(0.7f);
}

// A clunk and a ding: the shelf's goods go into the station.
SoundClip StationRefilled(int rate) {
    // The ding enters at 0.07 s, just as the clunk dies away; its sine layer is an octave above
    // the square one.
    return ClipSynth(rate, 16)
        .Add(Noise(0.0f, 0.06f, 0.15f, 0.8f))
        .Add(Slide(Waveform::Sine, 0.0f, 0.08f, 180.0f, 120.0f, 0.6f))
        .Add(Note(Waveform::Square, 0.07f, 0.14f, 880.0f, 0.35f, 3.0f))
        .Add(Note(Waveform::Sine, 0.07f, 0.3f, 1760.0f, 0.4f, 2.5f))
        .Render(0.8f);
}

// A paper slap: a banknote lands on the pile.
SoundClip NoteLanded(int rate) {
    return ClipSynth(rate, 17)
        .Add(Noise(0.0f, 0.07f, 0.5f, 0.9f, 3.5f))
        .Add(Slide(Waveform::Sine, 0.0f, 0.05f, 320.0f, 210.0f, 0.4f))
        .Render(0.6f);
}

// The wallet's count: a short, bright coin tick.
SoundClip CoinTick(int rate) {
    return ClipSynth(rate, 18)
        .Add(Note(Waveform::Square, 0.0f, 0.04f, 1975.5f, 0.5f, 3.0f))
        .Add(Note(Waveform::Sine, 0.0f, 0.06f, 3951.0f, 0.35f, 3.0f))
        .Render(0.55f);
}

// Money going into a purchase area: a wooden tick (the listener raises its pitch as the
// area fills).
SoundClip AreaFill(int rate) {
    return ClipSynth(rate, 19)
        .Add(Note(Waveform::Triangle, 0.0f, 0.06f, 660.0f, 0.8f, 3.0f))
        .Add(Note(Waveform::Sine, 0.0f, 0.05f, 1320.0f, 0.3f, 3.0f))
        .Render(0.55f);
}

// A little fanfare: something new opens.
SoundClip AreaBought(int rate) {
    ClipSynth synth(rate, 20);
    const std::array<float, 4> rise{784.0f, 1046.5f, 1318.5f, 1568.0f};
    for (std::size_t i = 0; i < rise.size(); ++i) {
        const float start = 0.08f * static_cast<float>(i);
        // The last note is held for 0.5 s, the others for 0.16 s, twice the spacing, so neighbours
        // overlap.
        synth.Add(Note(Waveform::Triangle, start, i + 1 == rise.size() ? 0.5f : 0.16f, rise[i],
                       0.6f, 1.6f));
    }
    // This low tone and the noise start at 0.24 s, which is 3 x 0.08, together with the last note.
    // Move both if the spacing or the number of notes changes.
    synth.Add(Note(Waveform::Square, 0.24f, 0.45f, 392.0f, 0.2f, 1.8f));
    synth.Add(Noise(0.24f, 0.35f, 0.9f, 0.12f, 2.0f));
    return synth.Echo(0.12f, 0.3f, 2).Render(0.85f);
}

// Two bright chords: a new helper joins.
SoundClip AssistantHired(int rate) {
    // The first pair ends at 0.14 s and the second starts at 0.15 s, so the chords stay distinct.
    return ClipSynth(rate, 21)
        .Add(Note(Waveform::Triangle, 0.0f, 0.14f, 523.3f, 0.5f))
        .Add(Note(Waveform::Triangle, 0.0f, 0.14f, 659.3f, 0.5f))
        .Add(Note(Waveform::Triangle, 0.15f, 0.45f, 784.0f, 0.5f, 1.6f))
        .Add(Note(Waveform::Triangle, 0.15f, 0.45f, 987.8f, 0.5f, 1.6f))
        .Add(Note(Waveform::Sine, 0.15f, 0.45f, 1568.0f, 0.25f, 2.0f))
        .Render(0.85f);
}

// A soft bell: one tutorial step is done.
SoundClip TutorialStep(int rate) {
    // The 2200 Hz layer is 2.5 times the 880 Hz one; a ratio that is not whole gives the metallic
    // colour of a bell.
    return ClipSynth(rate, 22)
        .Add(Note(Waveform::Sine, 0.0f, 0.5f, 880.0f, 0.7f, 3.0f))
        .Add(Note(Waveform::Sine, 0.0f, 0.35f, 2200.0f, 0.25f, 3.5f))
        .Add(Note(Waveform::Sine, 0.09f, 0.45f, 1318.5f, 0.5f, 3.0f))
        .Render(0.75f);
}

// A 30 ms falling blip with a noise click on its front.
SoundClip Button(int rate) {
    return ClipSynth(rate, 23)
        .Add(Slide(Waveform::Square, 0.0f, 0.03f, 1400.0f, 1000.0f, 0.6f))
        .Add(Noise(0.0f, 0.012f, 0.8f, 0.3f))
        .Render(0.6f);
}

// A sweep up into a chime: the player is in the game.
SoundClip AvatarChosen(int rate) {
    // The chime starts at 0.18 s, under the last 0.04 s of the sweep.
    return ClipSynth(rate, 24)
        .Add(Slide(Waveform::Triangle, 0.0f, 0.22f, 400.0f, 1200.0f, 0.6f))
        .Add(Note(Waveform::Sine, 0.18f, 0.4f, 1568.0f, 0.6f, 2.5f))
        .Add(Note(Waveform::Sine, 0.18f, 0.4f, 2093.0f, 0.35f, 2.5f))
        .Render(0.85f);
}

// Sounds are positional unless a row passes false, as the coin, hiring, tutorial, button and
// avatar rows do.
engine::SoundSpec Spec(float gain, float pitchSemitones, int maxVoices, bool positional = true) {
    return engine::SoundSpec{gain, pitchSemitones, maxVoices, positional};
}

namespace N = Names;

// Keep the array size equal to the number of rows: too many rows fail to compile, while too few
// leave trailing entries with no function for Load to call.
const std::array<ClinicSoundLibrary::Recipe, 14> kRecipes{{
    {N::kPetTaken, 0.4f, Spec(0.8f, 1.5f, 3), PetTaken},
    {N::kPetPutDown, 0.4f, Spec(0.8f, 1.5f, 3), PetPutDown},
    {N::kWashDone, 0.8f, Spec(0.8f, 1.0f, 2), WashDone},
    {N::kHealDone, 1.0f, Spec(0.8f, 0.5f, 2), HealDone},
    {N::kSupplyTaken, 0.2f, Spec(0.6f, 2.0f, 2), SupplyTaken},
    {N::kStationRefilled, 0.5f, Spec(0.8f, 0.5f, 2), StationRefilled},
    {N::kNoteLanded, 0.25f, Spec(0.55f, 3.0f, 4), NoteLanded},
    {N::kCoinTick, 0.12f, Spec(0.45f, 0.3f, 4, false), CoinTick},
    {N::kAreaFill, 0.15f, Spec(0.5f, 0.0f, 3), AreaFill},
    {N::kAreaBought, 1.3f, Spec(0.9f, 0.0f, 1), AreaBought},
    {N::kAssistantHired, 1.0f, Spec(0.9f, 0.0f, 1, false), AssistantHired},
    {N::kTutorialStep, 0.7f, Spec(0.7f, 0.0f, 1, false), TutorialStep},
    {N::kButton, 0.08f, Spec(0.5f, 1.0f, 2, false), Button},
    {N::kAvatarChosen, 0.7f, Spec(0.85f, 0.0f, 1, false), AvatarChosen},
}};

}  // namespace

// The span views the static table, so it stays valid while the program runs and copies nothing.
std::span<const ClinicSoundLibrary::Recipe> ClinicSoundLibrary::Recipes() {
    return kRecipes;
}

void ClinicSoundLibrary::Load(engine::SoundBank& bank, int sampleRate) {
    for (const Recipe& recipe : kRecipes) {
        // Each make function is called here, during Load, whereas ClinicMusic hands its bank clips
        // that are made when first heard.
        bank.Add(std::string(recipe.name), recipe.make(sampleRate), recipe.spec);
    }
}

}  // namespace Game::Sound
