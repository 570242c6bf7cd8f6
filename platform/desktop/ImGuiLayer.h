#pragma once

#include <SDL.h>

#include <memory>

#include "engine/core/Result.h"
#include "platform/imgui/CanvasStyleScale.h"

namespace frontend {

class SdlWindow;

// Dear ImGui for the window: its context, the SDL2 platform backend and the OpenGL 3
// renderer backend, with the canvas fonts and style. The canvas draws with it between
// BeginFrame and EndFrame. The window outlives the layer; one layer at a time.
class ImGuiLayer {
    struct CreateKey {
        explicit CreateKey() = default;
    };

public:
    // uiScale: window points per design point (WindowGeometry::UiScale), > 0. A font that
    // cannot be loaded is not fatal (ImGui's own font stands in, with a warning); a backend
    // that cannot start is.
    static engine::Result<std::unique_ptr<ImGuiLayer>> Create(SdlWindow& window, float uiScale);
    ImGuiLayer(CreateKey, SdlWindow& window, float uiScale);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    void ProcessEvent(const SDL_Event& event);
    // Rebuilds the fonts when the window has been resized to a quite different scale, so
    // text stays sharp; call between frames.
    void FollowScale(float uiScale);
    void BeginFrame();
    // Renders what was drawn since BeginFrame into the current framebuffer.
    void EndFrame();

private:
    SdlWindow& _window;
    CanvasStyleScale _style;
};

}  // namespace frontend
