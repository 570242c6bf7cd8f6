/*
 * Holds a captured frame as RGB bytes, reorders its rows and writes it out as a PNG. WritePng
 * takes the rows as they stand, so a frame read from GL must go through FlipRows first.
 * CheckWritable needs no image: it probes the path by opening it, and reports trouble as a Status
 * just as WritePng does.
 */
#include "platform/desktop/ScreenshotImage.h"

#include <fmt/format.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/core/Assert.h"

namespace frontend {

ScreenshotImage::ScreenshotImage(int width, int height, std::vector<std::uint8_t> pixels)
    : _width(width), _height(height), _pixels(std::move(pixels)) {
    ENGINE_ASSERT(width > 0 && height > 0, "ScreenshotImage needs at least one pixel each way");
    ENGINE_ASSERT(_pixels.size() == static_cast<std::size_t>(width) *
                                        static_cast<std::size_t>(height) * kChannels,
                  "ScreenshotImage: the pixels must be width * height tightly packed RGB");
}

void ScreenshotImage::FlipRows() {
    const std::size_t stride = static_cast<std::size_t>(_width) * kChannels;
    auto top = _pixels.begin();
    auto bottom = _pixels.end() - static_cast<std::ptrdiff_t>(stride);
    // The two rows move towards each other until they meet or cross. With three rows, 0 and 2 are
    // swapped and the middle one stays; a single row is left alone.
    for (; top < bottom; top += static_cast<std::ptrdiff_t>(stride),
                         bottom -= static_cast<std::ptrdiff_t>(stride)) {
        std::swap_ranges(top, top + static_cast<std::ptrdiff_t>(stride), bottom);
    }
}

engine::Status ScreenshotImage::WritePng(const std::filesystem::path& file) const {
    const int stride = _width * kChannels;
    if (stbi_write_png(file.c_str(), _width, _height, kChannels, _pixels.data(), stride) == 0) {
        // stb says only that it failed; the usual reasons are worth naming.
        return engine::Failure(
            fmt::format("cannot write the screenshot to '{}' (is the folder there, and writable?)",
                        file.string()));
    }
    return engine::Success();
}

engine::Status ScreenshotImage::CheckWritable(const std::filesystem::path& file) {
    std::error_code error;
    // Noted before the probe, because opening for append creates a missing file and the two cases
    // could not be told apart afterwards.
    const bool existed = std::filesystem::exists(file, error);
    if (existed && std::filesystem::is_directory(file, error)) {
        return engine::Failure(
            fmt::format("cannot write the screenshot to '{}': it is a folder", file.string()));
    }
    // Appending opens the file for writing without touching what it holds.
    std::FILE* probe = std::fopen(file.c_str(), "ab");
    if (probe == nullptr) {
        // Copied at once, since building the message below may change errno.
        const int code = errno;
        return engine::Failure(fmt::format("cannot write the screenshot to '{}': {}", file.string(),
                                           std::strerror(code)));
    }
    std::fclose(probe);
    if (!existed) {
        // Only a file the probe itself created is removed; the error overload keeps a failed
        // removal from throwing.
        std::filesystem::remove(file, error);
    }
    return engine::Success();
}

}  // namespace frontend
