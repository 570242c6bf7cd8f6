#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/Result.h"

namespace frontend {

// A captured frame: tightly packed 8-bit RGB rows. OpenGL reads rows from the bottom up,
// PNG files store them from the top down; FlipRows turns one into the other.
class ScreenshotImage {
public:
    static constexpr int kChannels = 3;

    // width, height: pixels, > 0; pixels: width * height * kChannels bytes, rows in the
    // order given.
    ScreenshotImage(int width, int height, std::vector<std::uint8_t> pixels);

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }

    // Reverses the row order in place.
    void FlipRows();
    // Writes the image as a PNG, rows from the top down as they are held now.
    engine::Status WritePng(const std::filesystem::path& file) const;

    // Whether a PNG could be written at the path, asked before a long run so that a typo
    // fails at once rather than after minutes of play. Leaves an existing file as it was
    // and no new file behind.
    static engine::Status CheckWritable(const std::filesystem::path& file);

private:
    int _width;
    int _height;
    std::vector<std::uint8_t> _pixels;
};

}  // namespace frontend
