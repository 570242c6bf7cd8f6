#pragma once

#include <glm/vec4.hpp>
#include <optional>
#include <string>

namespace Korvan::Screen {

// One on-screen diagnostic message as ScreenMessageController::ScreenLog received it.
struct ScreenMessageBlock {
    std::string Message;             // UTF-8, as given
    std::optional<glm::vec4> Color;  // r, g, b, a in 0..1; empty: the overlay's own colour
    bool Bold = false;               // drawn in bold by an overlay that draws it
};

}  // namespace Korvan::Screen
