#pragma once

#include <emscripten/html5_webgl.h>

#include <memory>

#include "engine/core/Result.h"
#include "view/input/WindowGeometry.h"

namespace frontend {

// The page's canvas with its WebGL2 context, current from Open to destruction. The canvas
// fills what the page's style gives it (the screen inside the safe-area insets); its drawing
// buffer follows that size at the device pixel ratio, capped so a high-density phone does not
// draw more pixels than it can fill at frame rate.
class WebSurface {
    struct OpenKey {
        explicit OpenKey() = default;
    };

public:
    // The canvas is found by its CSS selector; fails with a message a player can act on
    // when the browser has no WebGL2.
    static engine::Result<std::unique_ptr<WebSurface>> Open(const char* selector);
    WebSurface(OpenKey, const char* selector, EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context);
    ~WebSurface();
    WebSurface(const WebSurface&) = delete;
    WebSurface& operator=(const WebSurface&) = delete;

    // Follows the canvas's CSS size and the pixel ratio; call once per frame before drawing.
    void Fit();
    // Points are CSS pixels, the drawable is the canvas's drawing buffer.
    WindowGeometry Geometry() const { return _geometry; }

    // The largest drawing-buffer pixels per CSS pixel, and the most pixels drawn per frame:
    // beyond them a phone's fill rate, not the picture, sets the frame rate.
    static constexpr double kMaxPixelRatio = 2.0;
    static constexpr double kMaxPixels = 1.1e6;
    // The pixels per CSS pixel a cssWidth x cssHeight canvas draws at for a device pixel ratio.
    static double RenderScale(double cssWidth, double cssHeight, double devicePixelRatio);

private:
    const char* _selector;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE _context;
    WindowGeometry _geometry;
};

}  // namespace frontend
