/*
 * Creates a WebGL2 context on a canvas and keeps the canvas's drawing buffer matched to its CSS
 * size. Open makes the context current and fits the surface once, so the geometry is set before
 * the first frame; later Fit calls resize only on a change. RenderScale gives the scale Fit
 * applies.
 */
#include "platform/web/WebSurface.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace frontend {

engine::Result<std::unique_ptr<WebSurface>> WebSurface::Open(const char* selector) {
    using Outcome = engine::Result<std::unique_ptr<WebSurface>>;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    // Multisampling costs a software renderer more than the frame has to give.
    attributes.antialias = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_LOW_POWER;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(selector, &attributes);
    if (context <= 0) {
        return Outcome::Fail(
            "this browser cannot draw the game: it has no WebGL2 (try a current Chrome, "
            "Firefox or Safari, with hardware acceleration on)");
    }
    emscripten_webgl_make_context_current(context);
    // make_unique needs a public constructor; the private OpenKey keeps other code from calling
    // it.
    auto surface = std::make_unique<WebSurface>(OpenKey{}, selector, context);
    surface->Fit();
    return Outcome::Ok(std::move(surface));
}

// Keeps the selector pointer without copying the text, so the string must outlive the surface.
WebSurface::WebSurface(OpenKey, const char* selector, EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context)
    : _selector(selector), _context(context) {}

WebSurface::~WebSurface() {
    emscripten_webgl_destroy_context(_context);
}

double WebSurface::RenderScale(double cssWidth, double cssHeight, double devicePixelRatio) {
    double scale = std::clamp(devicePixelRatio, 1.0, kMaxPixelRatio);
    const double pixels = cssWidth * cssHeight * scale * scale;
    if (pixels > kMaxPixels) {
        // Solves width * height * scale * scale = kMaxPixels: 1000 x 500 at ratio 2 would be
        // 2,000,000 pixels, so the scale drops to sqrt(2.2), about 1.48.
        scale = std::sqrt(kMaxPixels / (cssWidth * cssHeight));
    }
    // Never below one pixel per CSS pixel: a blurry canvas reads worse than a slow one.
    return std::max(scale, 1.0);
}

void WebSurface::Fit() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(_selector, &cssWidth, &cssHeight);
    cssWidth = std::max(cssWidth, 1.0);
    cssHeight = std::max(cssHeight, 1.0);
    const double scale = RenderScale(cssWidth, cssHeight, emscripten_get_device_pixel_ratio());
    const glm::ivec2 points{static_cast<int>(std::lround(cssWidth)),
                            static_cast<int>(std::lround(cssHeight))};
    const glm::ivec2 pixels{static_cast<int>(std::lround(cssWidth * scale)),
                            static_cast<int>(std::lround(cssHeight * scale))};
    // Setting a canvas's size clears it even when the size is the same, so only a real change goes
    // through.
    if (pixels != _geometry.DrawablePixels() || glm::vec2(points) != _geometry.WindowSize()) {
        emscripten_set_canvas_element_size(_selector, pixels.x, pixels.y);
        _geometry = WindowGeometry(points, pixels);
    }
}

}  // namespace frontend
