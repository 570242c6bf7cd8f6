#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Result.h"

namespace engine {

class Log;

// The streaming ring: how many buffers and how long each. The defaults keep ~93 ms queued
// at 44.1 kHz, short enough to feel instant; a browser, whose main loop stalls more, wants a
// longer ring.
struct OpenAlRing {
    int buffers = 4;          // >= 2
    int bufferFrames = 1024;  // stereo frames per buffer, >= 64
};

// Plays the mix on the default sound device through OpenAL: one streaming source fed a
// small ring of 16-bit stereo buffers, refilled as the device uses them up. Only core
// AL/ALC calls, so the browser's OpenAL over WebAudio serves as well as OpenAL Soft.
class OpenAlOutput final : public AudioOutput {
public:
    // Opens the default device, or says why not.
    static Result<std::unique_ptr<OpenAlOutput>> Open(int sampleRate, OpenAlRing ring = {});
    // The device, or the null output with one log line saying sound is off and why.
    static std::unique_ptr<AudioOutput> OpenOrNull(int sampleRate, Log& log, OpenAlRing ring = {});

    // The opened device and its context (OpenAL's types stay inside the source file).
    struct Device;

    OpenAlOutput(std::unique_ptr<Device> device, int sampleRate, OpenAlRing ring);
    ~OpenAlOutput() override;
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    // The device's own name, for the log.
    std::string DeviceName() const;

    // Room in the ring: the device drives the pace, not the game clock.
    std::size_t FramesWanted(std::size_t clockFrames) override;
    void Submit(std::span<const float> stereo) override;
    void SetPaused(bool paused) override;
    std::string_view Name() const override { return "OpenAL"; }

private:
    void Reclaim();
    void QueueBlock();

    std::unique_ptr<Device> _device;
    int _sampleRate;
    OpenAlRing _ring;
    unsigned _source = 0;
    std::vector<unsigned> _buffers;
    std::vector<unsigned> _free;
    std::vector<std::int16_t> _block;  // the block being filled, interleaved
    bool _paused = false;
};

}  // namespace engine
