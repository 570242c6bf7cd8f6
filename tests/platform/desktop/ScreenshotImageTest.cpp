/*
 * Builds tiny images in memory, flips them, writes them as PNGs and reads the files back with
 * stb_image, so no window or GL context is created. The flip test compares bytes with generated
 * rows. The file tests work in a temporary folder of their own, which the fixture empties before
 * each test and removes afterwards. Failing writes must return an error whose text holds the path,
 * and probing a path must leave the disk as it was found.
 */
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/desktop/ScreenshotImage.h"

namespace {

namespace fs = std::filesystem;
using frontend::ScreenshotImage;

// Rows numbered from the first one held: every byte of row r is r * 10 + channel.
std::vector<std::uint8_t> NumberedRows(int width, int height) {
    std::vector<std::uint8_t> pixels;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            for (int channel = 0; channel < ScreenshotImage::kChannels; ++channel) {
                // A byte holds these values up to row 25 (25 * 10 + 2 = 252); row 26 would wrap to
                // 4 and no longer be distinct from the low rows.
                pixels.push_back(static_cast<std::uint8_t>(row * 10 + channel));
            }
        }
    }
    return pixels;
}

std::uint8_t FirstByteOfRow(const ScreenshotImage& image, int row) {
    // Rows lie tightly packed with no padding: in an image 3 wide, row 2 starts at byte 2 * 3 * 3
    // = 18.
    return image.Pixels()[static_cast<std::size_t>(row * image.Width() * 3)];
}

class ScreenshotImageTest : public ::testing::Test {
protected:
    // The process id and the test's name keep tests running in parallel out of each other's
    // folders.
    fs::path dir = fs::temp_directory_path() /
                   (std::string("pawclinic-shot-") + std::to_string(getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override {
        // A run that died before TearDown may have left files here; removing a folder that does
        // not exist is no error.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(ScreenshotImageTest, FlippingReversesTheRowsAndNothingElse) {
    // Odd heights have a middle row that must stay put, and a height of 1 must come through
    // unchanged.
    for (int height : {1, 2, 3, 4}) {
        ScreenshotImage image(3, height, NumberedRows(3, height));
        image.FlipRows();
        for (int row = 0; row < height; ++row) {
            // With 4 rows, row 0 must now hold what was row 3, so its first byte is 30. A row is 9
            // bytes, which makes offset 8 its last channel.
            const int from = height - 1 - row;
            EXPECT_EQ(FirstByteOfRow(image, row), from * 10) << height << " rows, row " << row;
            // The channels of a pixel keep their order.
            EXPECT_EQ(image.Pixels()[static_cast<std::size_t>(row * 9 + 8)], from * 10 + 2);
        }
        image.FlipRows();
        EXPECT_EQ(image.Pixels(), NumberedRows(3, height)) << "twice is the original";
    }
}

TEST_F(ScreenshotImageTest, APngKeepsTheRowsFromTheTopDown) {
    // As GL reads it: the bottom row first, red; the top row blue.
    std::vector<std::uint8_t> bottomUp = {255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255};
    ScreenshotImage image(2, 2, bottomUp);
    image.FlipRows();
    const fs::path file = dir / "shot.png";
    ASSERT_TRUE(image.WritePng(file));

    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking for 3 channels fixes the layout at 3 bytes a pixel: a row of 2 pixels is 6 bytes, so
    // index 2 is the top-left's blue and index 6 the bottom-left's red.
    unsigned char* read = stbi_load(file.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 2);
    EXPECT_EQ(read[2], 255) << "the top-left pixel of the file is the top row's: blue";
    EXPECT_EQ(read[0], 0);
    EXPECT_EQ(read[6], 255) << "the bottom-left pixel of the file is red";
    stbi_image_free(read);
}

TEST_F(ScreenshotImageTest, AFileThatCannotBeWrittenIsAnErrorNamingIt) {
    ScreenshotImage image(1, 1, {1, 2, 3});
    // SetUp makes only the outer folder. A missing parent stops the write even for root, which a
    // read-only permission would not.
    const fs::path missing = dir / "no-such-folder" / "shot.png";
    const engine::Status written = image.WritePng(missing);
    ASSERT_FALSE(written);
    EXPECT_NE(written.Error().find(missing.string()), std::string::npos) << written.Error();

    const engine::Status checked = ScreenshotImage::CheckWritable(missing);
    ASSERT_FALSE(checked);
    EXPECT_NE(checked.Error().find(missing.string()), std::string::npos) << checked.Error();
    EXPECT_FALSE(ScreenshotImage::CheckWritable(dir)) << "a folder is no file";
}

TEST_F(ScreenshotImageTest, CheckingLeavesNoFileBehindAndAnOldOneAlone) {
    const fs::path fresh = dir / "fresh.png";
    EXPECT_TRUE(ScreenshotImage::CheckWritable(fresh));
    EXPECT_FALSE(fs::exists(fresh));

    const fs::path old = dir / "old.png";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // check opens the file.
    std::ofstream(old) << "an older picture";
    EXPECT_TRUE(ScreenshotImage::CheckWritable(old));
    std::ifstream in(old);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "an older picture");
}

}  // namespace
