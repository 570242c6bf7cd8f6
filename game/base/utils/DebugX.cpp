#include "game/base/utils/DebugX.h"

#include <fmt/format.h>

namespace Korvan {
namespace {

int ChannelByte(float channel) {
    // Scaled in float, as the colour itself is float; !(x > 0) also catches a NaN.
    const float scaled = channel * 255.0f;
    if (!(scaled > 0.0f)) {
        return 0;
    }
    if (scaled >= 255.0f) {
        return 255;
    }
    return static_cast<int>(scaled);
}

}  // namespace

std::string DebugX::ColorPart(std::string_view message, std::optional<glm::vec4> color) {
    const glm::vec4 c = color.value_or(Grey);
    return fmt::format("<color=#{:02X}{:02X}{:02X}>{}</color>", ChannelByte(c.r), ChannelByte(c.g),
                       ChannelByte(c.b), message);
}

void DebugX::ColorMessage(engine::Log& log, std::string_view message,
                          std::optional<glm::vec4> color) {
    log.Info(ColorPart(message, color));
}

}  // namespace Korvan
