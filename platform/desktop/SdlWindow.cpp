/*
 * Opens the game's one SDL window with an OpenGL 3.3 core context and closes both again. Open
 * works in stages: start SDL, reject an unseen fallback driver, fit the size to the screen, create
 * the window, create the context, check its version. A failure at a required stage undoes the
 * earlier ones and returns a message for the player. Once every stage has passed, the window and
 * context are handed to an SdlWindow, whose destructor then does the cleaning up.
 */
#include "platform/desktop/SdlWindow.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

namespace frontend {

namespace {

// Room left for the window manager's title bar and frame, points.
constexpr int kDecorationPoints = 48;

// The window fits in the screen's usable area, keeping its shape: a phone portrait taller
// than a laptop screen would otherwise open with its bottom cut off.
glm::ivec2 FittedSize(glm::ivec2 wanted) {
    SDL_Rect usable;
    // Bounds no larger than the decoration margin would give a zero or negative scale, so they are
    // treated like a failed query and the wanted size is kept.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= kDecorationPoints ||
        usable.h <= kDecorationPoints) {
        return wanted;
    }
    // The tighter axis decides, and 1 caps the scale so the window is never enlarged. For 540x960
    // on a usable 1366x768 the height gives (768 - 48) / 960 = 0.75, the width about 2.44, so the
    // window opens at 405x720.
    const float scale = std::min({1.0f, static_cast<float>(usable.w - kDecorationPoints) / wanted.x,
                                  static_cast<float>(usable.h - kDecorationPoints) / wanted.y});
    return {std::max(1, static_cast<int>(static_cast<float>(wanted.x) * scale)),
            std::max(1, static_cast<int>(static_cast<float>(wanted.y) * scale))};
}

// "3.3 (Core Profile) Mesa 22.3.6" or "4.6.0 NVIDIA 535.0": the leading major.minor.
bool HasGl33(const char* version) {
    int major = 0;
    int minor = 0;
    // Both numbers must be at the very start. An OpenGL ES string, which begins with words,
    // matches nothing and is refused.
    if (version == nullptr || std::sscanf(version, "%d.%d", &major, &minor) != 2) {
        return false;
    }
    // The minor number matters for major 3 alone: 3.2 fails, while 4.0 passes.
    return major > 3 || (major == 3 && minor >= 3);
}

std::string GlString(GLenum name) {
    // glGetString returns null on failure, and a std::string must not be built from null.
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text != nullptr ? text : "";
}

}  // namespace

engine::Result<std::unique_ptr<SdlWindow>> SdlWindow::Open(const WindowSettings& settings) {
    using Outcome = engine::Result<std::unique_ptr<SdlWindow>>;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        // Copied before SDL_Quit, because SDL's error text lives in its own buffer and later SDL
        // calls can change it.
        const std::string reason = SDL_GetError();
        SDL_Quit();
        return Outcome::Fail(
            fmt::format("cannot open the game window: no display could be reached ({}). Run with "
                        "--headless to play without a window.",
                        reason));
    }
    // Without a display SDL falls back to drawing off screen, where the game would play on
    // unseen; only someone who asked for such a driver by name gets it.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") &&
        (requested == nullptr || driver != requested)) {
        SDL_Quit();
        return Outcome::Fail(
            "cannot open the game window: no display was found (DISPLAY and WAYLAND_DISPLAY "
            "are unset or unreachable). Run with --headless to play without a window.");
    }
    // Pads are welcome, not needed: without the subsystem the game plays without them.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "pawclinic: no gamepad support: %s\n", SDL_GetError());
    }
    // These must be set before the window is created, since SDL chooses the window's pixel format
    // from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    const glm::ivec2 size = FittedSize(settings.size);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
    if (settings.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (window == nullptr) {
        const std::string reason = SDL_GetError();
        SDL_Quit();
        return Outcome::Fail(
            fmt::format("cannot open the game window with OpenGL: {}. Run with --headless to play "
                        "without a window.",
                        reason));
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        const std::string reason = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_Quit();
        return Outcome::Fail(fmt::format(
            "the game needs OpenGL 3.3 (core profile), which this display does not offer: {}. "
            "Update the graphics driver, or run with --headless.",
            reason));
    }
    // SDL_GL_CreateContext leaves the new context current, which glGetString needs.
    const std::string version = GlString(GL_VERSION);
    if (!HasGl33(version.c_str())) {
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_Quit();
        return Outcome::Fail(fmt::format(
            "the game needs OpenGL 3.3 (core profile); this display offers '{}'. Update the "
            "graphics driver, or run with --headless.",
            version.empty() ? "nothing" : version));
    }
    // The swap interval belongs to the current context, so this waits until there is one. The
    // result is true only if vsync was asked for and SDL accepted it; a successful switch to off
    // still gives false.
    const bool vsync = SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0) == 0 && settings.vsync;
    SDL_SetWindowMinimumSize(window, 240, 240);
    return Outcome::Ok(
        std::make_unique<SdlWindow>(OpenKey{}, window, context, vsync, GlString(GL_RENDERER)));
}

SdlWindow::SdlWindow(OpenKey, SDL_Window* window, SDL_GLContext context, bool vsync,
                     std::string renderer)
    : _window(window), _context(context), _vsync(vsync), _renderer(std::move(renderer)) {}

// The context goes before the window it was made for. SDL_Quit comes last and shuts down every
// subsystem, controllers included, so no SDL object can be used after this.
SdlWindow::~SdlWindow() {
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    SDL_Quit();
}

// Asked afresh on each call, so a resize shows at once. The two sizes differ on high-density
// screens: a 540x960 window at double density has a 1080x1920 drawable.
WindowGeometry SdlWindow::Geometry() const {
    glm::ivec2 window;
    glm::ivec2 drawable;
    SDL_GetWindowSize(_window, &window.x, &window.y);
    SDL_GL_GetDrawableSize(_window, &drawable.x, &drawable.y);
    return {window, drawable};
}

void SdlWindow::Swap() {
    SDL_GL_SwapWindow(_window);
}

}  // namespace frontend
