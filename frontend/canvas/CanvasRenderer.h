#pragma once

#include <glm/vec2.hpp>

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace frontend {

// Draws the scene's canvases with Dear ImGui: screen-space canvases as the overlay, and
// world-space ones (stock labels, prices, the timer ring) projected through the camera,
// facing it; also the floating joystick while a drag is on. Call between ImGui::NewFrame
// and ImGui::Render; an ImGui context with the game's fonts must exist.
class CanvasRenderer {
public:
    // screenPixels: the window size in ImGui's coordinates (pixels), both > 0. camera may be
    // null (no world-space canvases are drawn then).
    void Draw(engine::Scene& scene, const engine::Camera* camera, glm::vec2 screenPixels);
};

}  // namespace frontend
