#include "game/services/messages/ScreenMessageController.h"

#include <string>

namespace Korvan::Screen {

void ScreenMessageController::Init() {
    _isInited = true;
    _showDebug = showDebug;
}

void ScreenMessageController::ScreenLog(std::string_view message, std::optional<glm::vec4> color,
                                        bool bold) {
    // Bounded, since callers log for the whole session and nothing ever reads the list in a
    // release build.
    if (_logMessages.size() >= kMaxLogMessages) {
        _logMessages.pop_front();
    }
    _logMessages.push_back(ScreenMessageBlock{std::string(message), color, bold});
}

}  // namespace Korvan::Screen
