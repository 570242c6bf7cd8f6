#pragma once

#include <glm/vec2.hpp>

namespace engine {
class Scene;
}

namespace frontend {

class WindowGeometry;

// Fits a scene to the window or page it is shown in, the same way on every platform: the
// floating joystick's reach grows with the UI scale, and every screen-space canvas is laid
// out for the window's size in points. It remembers the geometry it last fitted, so that a
// front end can refit only when the window changed (asking every object for its canvas is
// not free).
class SceneFitter {
public:
    // The joystick's reach at the design size, in points: about a thumb's sweep on a phone.
    static constexpr float kJoystickRadiusPoints = 75.0f;

    // The joystick's reach in a window of this geometry, in screen points (> 0).
    static float JoystickReach(const WindowGeometry& geometry);
    // Lays out the active screen-space canvases for the window's size; world-space canvases
    // keep their own. For the canvases the game made since the last Fit.
    static void SizeCanvases(engine::Scene& scene, const WindowGeometry& geometry);

    // The joystick's reach and the canvases' size, and the geometry remembered.
    void Fit(engine::Scene& scene, const WindowGeometry& geometry);
    // Fit, when the window's size or UI scale differ from the last fitted; returns whether it
    // fitted.
    bool FitIfChanged(engine::Scene& scene, const WindowGeometry& geometry);

private:
    // What the last Fit followed; none before the first.
    glm::vec2 _fittedSize{-1.0f};
    float _fittedScale = -1.0f;
};

}  // namespace frontend
