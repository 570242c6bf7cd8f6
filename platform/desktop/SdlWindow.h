#pragma once

#include <SDL.h>

#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/core/Result.h"
#include "view/input/WindowGeometry.h"

namespace frontend {

// What the game window is opened with.
struct WindowSettings {
    std::string title = "Paw Clinic";
    // Points; shrunk (keeping the shape) when the screen is smaller. > 0 per axis.
    glm::ivec2 size{540, 960};
    bool resizable = true;
    // Wait for the screen's refresh at each swap; off for benchmarks.
    bool vsync = true;
};

// The SDL window with its OpenGL 3.3 core context, current on this thread from Open to
// destruction. SDL itself is started by Open and shut down with the window: the game has
// one window for its whole life.
class SdlWindow {
    // Only Open makes one, so every window has its context.
    struct OpenKey {
        explicit OpenKey() = default;
    };

public:
    // Fails with a message a player can act on when there is no display or no OpenGL 3.3.
    static engine::Result<std::unique_ptr<SdlWindow>> Open(const WindowSettings& settings);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Get() const { return _window; }
    SDL_GLContext Context() const { return _context; }
    WindowGeometry Geometry() const;
    // Whether swaps wait for the refresh (the driver may refuse).
    bool HasVsync() const { return _vsync; }
    // The GL_RENDERER string, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    const std::string& RendererName() const { return _renderer; }

    void Swap();

    // For Open: takes ownership of the window and its context.
    SdlWindow(OpenKey, SDL_Window* window, SDL_GLContext context, bool vsync, std::string renderer);

private:
    SDL_Window* _window;
    SDL_GLContext _context;
    bool _vsync;
    std::string _renderer;
};

}  // namespace frontend
