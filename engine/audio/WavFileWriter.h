#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>

#include "engine/core/Result.h"

namespace engine {

// Writes stereo 16-bit PCM to a WAV file as it comes. The header's sizes are put right
// after every write, so the file is a complete, playable WAV even when the program stops
// without closing it.
class WavFileWriter {
public:
    static Result<std::unique_ptr<WavFileWriter>> Open(const std::filesystem::path& path,
                                                       int sampleRate);

    // Interleaved stereo samples in -1..1 (beyond that they are clamped).
    Status Write(std::span<const float> stereo);
    std::size_t FramesWritten() const { return _frames; }
    const std::filesystem::path& Path() const { return _path; }

    WavFileWriter(std::filesystem::path path, std::ofstream file, int sampleRate);

private:
    void WriteHeader();

    std::filesystem::path _path;
    std::ofstream _file;
    int _sampleRate;
    std::size_t _frames = 0;
};

}  // namespace engine
