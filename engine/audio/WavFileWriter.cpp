/*
 * Streams float stereo to disk as 16-bit PCM. Open truncates the target, writes a header for zero
 * frames and hands over the writer. Each Write then appends its samples and rewrites the header in
 * place from the running frame count, so both move the same file position and seek before they
 * write.
 */
#include "engine/audio/WavFileWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace engine {

namespace {

constexpr int kChannels = 2;
constexpr int kBytesPerSample = 2;
constexpr std::streamoff kHeaderBytes = 44;

// Shifting gives the little-endian bytes WAV requires whatever the host's own order: 44100
// (0xAC44) is stored as 44 AC 00 00.
void PutU32(char* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<char>((value >> (8 * i)) & 0xFFu);
    }
}

void PutU16(char* at, std::uint16_t value) {
    at[0] = static_cast<char>(value & 0xFFu);
    at[1] = static_cast<char>(value >> 8);
}

}  // namespace

Result<std::unique_ptr<WavFileWriter>> WavFileWriter::Open(const std::filesystem::path& path,
                                                           int sampleRate) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        return Result<std::unique_ptr<WavFileWriter>>::Fail(
            "cannot write the WAV file " + path.string() + ": " + std::strerror(errno));
    }
    auto writer = std::make_unique<WavFileWriter>(path, std::move(file), sampleRate);
    writer->WriteHeader();
    return Result<std::unique_ptr<WavFileWriter>>::Ok(std::move(writer));
}

WavFileWriter::WavFileWriter(std::filesystem::path path, std::ofstream file, int sampleRate)
    : _path(std::move(path)), _file(std::move(file)), _sampleRate(sampleRate) {}

Status WavFileWriter::Write(std::span<const float> stereo) {
    std::vector<char> bytes(stereo.size() * kBytesPerSample);
    for (std::size_t i = 0; i < stereo.size(); ++i) {
        const float clamped = std::clamp(stereo[i], -1.0f, 1.0f);
        // Scaling by 32767 keeps both ends within 16 bits: 1 gives 32767, -1 gives -32767.
        const auto value = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
        PutU16(&bytes[i * kBytesPerSample], static_cast<std::uint16_t>(value));
    }
    // WriteHeader leaves the position just past the header, so without this seek the new samples
    // would overwrite the earliest ones.
    _file.seekp(0, std::ios::end);
    _file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    _frames += stereo.size() / kChannels;
    WriteHeader();
    // A stream error persists, so this one check covers the samples, the header and the flush, and
    // later calls fail as well.
    if (!_file) {
        return Failure("writing the WAV file " + _path.string() + " failed");
    }
    return Success();
}

void WavFileWriter::WriteHeader() {
    const auto dataBytes = static_cast<std::uint32_t>(_frames * kChannels * kBytesPerSample);
    std::array<char, kHeaderBytes> header{};
    std::memcpy(&header[0], "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, hence 44 - 8 = 36: one second at 44100 Hz
    // holds 176400 data bytes and stores 176436.
    PutU32(&header[4], 36 + dataBytes);
    std::memcpy(&header[8], "WAVEfmt ", 8);
    PutU32(&header[16], 16);  // size of the format block
    PutU16(&header[20], 1);   // PCM
    PutU16(&header[22], kChannels);
    PutU32(&header[24], static_cast<std::uint32_t>(_sampleRate));
    PutU32(&header[28], static_cast<std::uint32_t>(_sampleRate * kChannels * kBytesPerSample));
    PutU16(&header[32], kChannels * kBytesPerSample);
    PutU16(&header[34], 8 * kBytesPerSample);
    std::memcpy(&header[36], "data", 4);
    PutU32(&header[40], dataBytes);
    _file.seekp(0);
    _file.write(header.data(), kHeaderBytes);
    _file.flush();
}

}  // namespace engine
