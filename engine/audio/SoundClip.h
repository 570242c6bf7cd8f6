#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

// A mono sound held in memory: samples in -1..1 at a fixed rate. Sounds are made once at
// start-up and never change afterwards, so voices may read them without copying.
class SoundClip {
public:
    SoundClip() = default;
    SoundClip(std::vector<float> samples, int sampleRate);
    // A clip of `frames` samples that `make` works out the first time they are read, so a
    // sound a run never hears costs nothing (the music of a run without a sound device,
    // which only counts frames). `make` must give exactly `frames` samples.
    SoundClip(std::size_t frames, int sampleRate, std::function<std::vector<float>()> make);

    const std::vector<float>& Samples() const {
        if (_make) {
            Make();
        }
        return _samples;
    }
    // How many samples it holds, without making them.
    std::size_t Frames() const { return _frames; }
    // Whether its samples have been worked out yet.
    bool Made() const { return !_make; }
    // Samples per second, > 0.
    int SampleRate() const { return _sampleRate; }
    // Length in seconds.
    float Duration() const;
    // The largest magnitude of any sample, 0..1 for a well-made clip.
    float Peak() const;
    // Root mean square over the whole clip: how loud it is on average.
    float Rms() const;
    bool Empty() const { return _frames == 0; }

private:
    void Make() const;

    // Made once, on the first read, and never changed afterwards.
    mutable std::vector<float> _samples;
    mutable std::function<std::vector<float>()> _make;
    std::size_t _frames = 0;
    int _sampleRate = 44100;
};

}  // namespace engine
