#pragma once

#include <cstddef>
#include <deque>
#include <glm/vec4.hpp>
#include <optional>
#include <string_view>

#include "engine/object/Cloneable.h"
#include "game/base/utils/MakeScreenshotsModule.h"
#include "game/services/messages/ScreenMessageBlock.h"

namespace Korvan::Screen {

// The hook for on-screen diagnostic messages. Any code may call ScreenLog, at any time and
// before Init too, without a reference to the panel; nothing is drawn and nothing in the
// game changes. The recent messages are kept, a bounded number of them, so that a
// diagnostic overlay (or a test) can read them.
//
// The settings below are the panel's as the scene sets them; they are kept for such an
// overlay and change nothing in the game.
class ScreenMessageController final : public engine::Cloneable<ScreenMessageController> {
public:
    // Screen orientation an overlay would lay itself out for.
    enum class Orientation {
        Portrait,
        PortraitUpsideDown,
        LandscapeLeft,
        LandscapeRight,
        AutoRotation,
    };

    // How many messages are kept; the oldest goes first.
    static constexpr std::size_t kMaxLogMessages = 64;

    // Called once by the start-up sequence; marks the hook as set up with this panel's
    // debug switch. Draws nothing.
    void Init();

    // Keeps the message with its optional colour (r, g, b, a in 0..1) and bold flag.
    static void ScreenLog(std::string_view message, std::optional<glm::vec4> color = std::nullopt,
                          bool bold = false);

    // The kept messages, oldest first, at most kMaxLogMessages.
    static const std::deque<ScreenMessageBlock>& LogMessages() { return _logMessages; }
    // Forgets the kept messages; for tests, which share the class-wide list.
    static void ClearLog() { _logMessages.clear(); }
    // Whether Init has run, and the debug switch it took over.
    static bool IsInited() { return _isInited; }
    static bool ShowDebugEnabled() { return _showDebug; }

    bool showGUI = true;                                    // whether an overlay is drawn
    bool showDebug = true;                                  // whether it lists the messages
    bool showTimeSlider = false;                            // whether it offers a time-scale slider
    Orientation screenOrientation = Orientation::Portrait;  // the layout an overlay uses
    bool makeScreenshoot = false;                           // whether it offers screenshots
    MakeScreenshotsModule makeScreenshotsModule;            // takes the screenshots it offers
    int fontSize = 0;                                       // points, >= 0; 0: the overlay's own

private:
    static inline std::deque<ScreenMessageBlock> _logMessages;
    static inline bool _isInited = false;
    static inline bool _showDebug = false;
};

}  // namespace Korvan::Screen
