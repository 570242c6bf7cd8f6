#pragma once

#include <vector>

namespace engine {

// A mono sound held in memory: samples in -1..1 at a fixed rate. Sounds are made once at
// start-up and never change afterwards, so voices may read them without copying.
class SoundClip {
public:
    SoundClip() = default;
    SoundClip(std::vector<float> samples, int sampleRate);

    const std::vector<float>& Samples() const { return _samples; }
    // Samples per second, > 0.
    int SampleRate() const { return _sampleRate; }
    // Length in seconds.
    float Duration() const;
    // The largest magnitude of any sample, 0..1 for a well-made clip.
    float Peak() const;
    // Root mean square over the whole clip: how loud it is on average.
    float Rms() const;
    bool Empty() const { return _samples.empty(); }

private:
    std::vector<float> _samples;
    int _sampleRate = 44100;
};

}  // namespace engine
