#pragma once

#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/log/Log.h"

namespace Korvan {

// Log lines wrapped in colour tags, which the console shows as colours and files keep.
class DebugX {
public:
    // The colour of stored-value lines (tag FFEB04). Channels r, g, b, a in 0..1.
    static constexpr glm::vec4 Yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    // The colour used when none is given (tag 7F7F7F). Channels r, g, b, a in 0..1.
    static constexpr glm::vec4 Grey{0.5f, 0.5f, 0.5f, 1.0f};

    // "<color=#RRGGBB>message</color>", each channel as value * 255 truncated toward zero.
    // Alpha is not written. Channels outside 0..1 are clamped so the tag stays two hex
    // digits each.
    static std::string ColorPart(std::string_view message,
                                 std::optional<glm::vec4> color = std::nullopt);
    // Writes ColorPart(message, color) to the log as an ordinary (info) line.
    static void ColorMessage(engine::Log& log, std::string_view message,
                             std::optional<glm::vec4> color = std::nullopt);
};

}  // namespace Korvan
