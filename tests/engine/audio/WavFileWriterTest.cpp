/*
 * Writes short stereo blocks through the WAV writer and checks the file byte by byte, then checks
 * the error for a path that cannot be opened. The last test puts the writer behind a tee around a
 * null output and counts the frames that reach the file. The fixture supplies the path and deletes
 * the file afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/audio/NullAudioOutput.h"
#include "engine/audio/WavFileWriter.h"
#include "engine/audio/WavTeeOutput.h"
#include "engine/log/Log.h"

namespace {

namespace fs = std::filesystem;

std::vector<unsigned char> Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads four bytes, lowest first. The top byte is made unsigned before its shift, since 128 or
// more shifted by 24 does not fit an int.
std::uint32_t U32(const std::vector<unsigned char>& bytes, std::size_t at) {
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
           (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

std::int16_t S16(const std::vector<unsigned char>& bytes, std::size_t at) {
    return static_cast<std::int16_t>(bytes[at] | (bytes[at + 1] << 8));
}

class WavFileWriterTest : public ::testing::Test {
protected:
    fs::path file = fs::temp_directory_path() /
                    (std::string("pawclinic-wav-") +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".wav");
    // Removing a file that was never created is not an error, which the unwritable-path test
    // relies on.
    void TearDown() override { fs::remove(file); }
};

TEST_F(WavFileWriterTest, EveryWriteLeavesACompleteWavWithTheSamplesClamped) {
    auto opened = engine::WavFileWriter::Open(file, 22050);
    ASSERT_TRUE(opened) << opened.Error();
    auto& writer = *opened.Value();
    const std::vector<float> first{0.5f, -0.5f};
    const std::vector<float> second{2.0f, -2.0f};
    ASSERT_TRUE(writer.Write(first));
    ASSERT_TRUE(writer.Write(second));

    // The writer is still open here, so the header sizes must already match the data after each
    // Write.
    const auto bytes = Bytes(file);
    ASSERT_EQ(bytes.size(), 44u + 8u);
    EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(bytes.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(U32(bytes, 4), 36u + 8u);
    EXPECT_EQ(U32(bytes, 24), 22050u);
    EXPECT_EQ(U32(bytes, 40), 8u) << "data size: two stereo frames of 16 bits";
    // 0.5 * 32767 is 16383.5, rounded away from zero to 16384. 2.0 and -2.0 are clamped to 1 and
    // -1, so the lowest value is -32767, not -32768.
    EXPECT_EQ(S16(bytes, 44), 16384);
    EXPECT_EQ(S16(bytes, 46), -16384);
    EXPECT_EQ(S16(bytes, 48), 32767);
    EXPECT_EQ(S16(bytes, 50), -32767);
    EXPECT_EQ(writer.FramesWritten(), 2u);
}

TEST_F(WavFileWriterTest, AnUnwritablePathIsAClearError) {
    auto opened = engine::WavFileWriter::Open("/nonexistent-dir/x.wav", 44100);
    ASSERT_FALSE(opened);
    EXPECT_NE(opened.Error().find("/nonexistent-dir/x.wav"), std::string::npos) << opened.Error();
}

TEST_F(WavFileWriterTest, TheTeeWritesWhatTheNullOutputThrowsAway) {
    engine::Log log;
    auto writer = engine::WavFileWriter::Open(file, 44100);
    ASSERT_TRUE(writer);
    engine::WavTeeOutput tee(std::make_unique<engine::NullAudioOutput>(), std::move(writer).Value(),
                             log);
    EXPECT_TRUE(tee.WantsSamples());
    EXPECT_EQ(tee.FramesWanted(441), 441u) << "clocked like its inner output";
    const std::vector<float> frames(2 * 441, 0.25f);
    tee.Submit(frames);
    EXPECT_EQ(tee.File().FramesWritten(), 441u);
}

}  // namespace
