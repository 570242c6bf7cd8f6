#pragma once

#include <glm/vec2.hpp>

#include "view/canvas/CanvasDrawBuilder.h"
#include "view/canvas/CanvasDrawList.h"

namespace engine {
class Camera;
class JoystickDragDriver;
class Scene;
}  // namespace engine

namespace frontend {

// Draws the scene's canvases with Dear ImGui: screen-space canvases as the overlay, and
// world-space ones (stock labels, prices, the timer ring) projected through the camera,
// facing it; also the floating joystick while a drag is on. Call between ImGui::NewFrame
// and ImGui::Render; an ImGui context with the game's fonts must exist.
//
// It only draws: the engine's canvas model is the truth, presses reach it through
// UiCanvas::Click from the platform layer. The pointer ImGui knows of only picks the
// hovered and pressed looks.
class CanvasRenderer {
public:
    CanvasRenderer();

    // screenPixels: the window size in ImGui's coordinates (pixels), both > 0. camera may be
    // null (no world-space canvases are drawn then).
    void Draw(engine::Scene& scene, const engine::Camera* camera, glm::vec2 screenPixels);

    // Only the notice's banner (see CanvasDrawBuilder::BuildNotice), for a window with no
    // scene; `time` in seconds on the caller's clock.
    void DrawNotice(double time, glm::vec2 screenPixels);

    // The pointer driver of the scene's joystick, whose drag start places the floating
    // joystick's ring (null: no ring is drawn). It must outlive the renderer's use of it;
    // the joystick owns it for the scene's life.
    void SetDragDriver(const engine::JoystickDragDriver* driver) { _dragDriver = driver; }

    // The primitives of the latest Draw, for tools and tests.
    const CanvasDrawList& LastFrame() const { return _frame; }

    // See CanvasDrawBuilder::SetPresenter.
    void SetPresenter(const CanvasPresenter* presenter) { _builder.SetPresenter(presenter); }
    // See CanvasDrawBuilder::SetNotice.
    void SetNotice(PlayerNotice* notice) { _builder.SetNotice(notice); }

private:
    CanvasDrawBuilder _builder;
    CanvasDrawList _frame;
    const engine::JoystickDragDriver* _dragDriver = nullptr;
};

}  // namespace frontend
