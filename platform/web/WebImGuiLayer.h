#pragma once

#include <glm/vec2.hpp>
#include <memory>

#include "engine/core/Result.h"
#include "platform/imgui/CanvasStyleScale.h"

namespace frontend {

class WindowGeometry;

// Dear ImGui on the page: its context with the game's canvas style, drawn by the GL ES 3
// backend into the WebGL2 context. The browser has no ImGui platform backend, so each frame
// is told the canvas size, the frame time and where the pointer is (ImGui only picks the
// hovered and pressed looks from it; presses reach the game through the PointerRouter).
class WebImGuiLayer {
    struct CreateKey {
        explicit CreateKey() = default;
    };

public:
    static engine::Result<std::unique_ptr<WebImGuiLayer>> Create(float uiScale);
    WebImGuiLayer(CreateKey, float uiScale);
    ~WebImGuiLayer();
    WebImGuiLayer(const WebImGuiLayer&) = delete;
    WebImGuiLayer& operator=(const WebImGuiLayer&) = delete;

    // Rebuilds the fonts when the canvas has grown or shrunk well past what they were made for.
    void FollowScale(float uiScale);
    // pointer: CSS pixels from the canvas's top-left; seconds: since the last frame, > 0.
    void BeginFrame(const WindowGeometry& geometry, float seconds, glm::vec2 pointer,
                    bool pointerDown);
    void EndFrame();

private:
    CanvasStyleScale _style;
};

}  // namespace frontend
