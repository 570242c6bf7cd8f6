#pragma once

#include <functional>

namespace frontend {

// The browser's animation frame as the game's loop: the page calls the frame function once
// per displayed frame (not at all while hidden) from Start on, for the page's whole life.
class WebFrameLoop {
public:
    using Frame = std::function<void()>;

    // Hands the frames to the browser and returns; the function is kept until the page goes.
    static void Start(Frame frame);
    // A monotonic clock, milliseconds.
    static double NowMilliseconds();
};

}  // namespace frontend
