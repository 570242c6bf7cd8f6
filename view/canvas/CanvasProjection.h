#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <optional>

namespace engine {
class Camera;
class UiCanvas;
}  // namespace engine

namespace frontend {

// How a canvas's units land in the window (pixels, origin top-left, y down; the engine's
// screen points count y up, so this is where the flip happens).
struct CanvasProjection {
    glm::mat3 toWindow{1.0f};    // canvas units -> window pixels
    float pixelsPerUnit = 1.0f;  // window pixels per canvas unit (the mean of both axes), > 0
    float depth = 0.0f;          // world units along the view; 0 for a screen-space canvas
    // World-space only: window pixels per world unit at the canvas's depth (0 otherwise).
    float pixelsPerWorldUnit = 0.0f;
};

// A screen-space canvas scaled as its scale mode says for a window of screenPixels (> 0).
CanvasProjection ProjectScreenCanvas(const engine::UiCanvas& canvas, glm::vec2 screenPixels);

// A world-space canvas as a label that faces the camera: its rectangle is centred on its
// object's world position, one canvas unit is the object's world scale in world units, and
// it is drawn square to the view at that point's distance, so it shrinks as the camera moves
// away. The canvas's own rotation is not used: every label in the clinic turns to face the
// camera anyway, and a label seen edge-on would be unreadable. Empty when the label's centre
// is not in front of the camera's near plane.
std::optional<CanvasProjection> ProjectWorldCanvas(const engine::UiCanvas& canvas,
                                                   const engine::Camera& camera,
                                                   glm::vec2 screenPixels);

// World labels are made to be read from the game camera's distance. Drawn much closer they
// would fill the view and cover what they label (the canvas has no depth test), so they fade
// out as the view closes in: fully shown below kCloseUpFadeStart window heights per world
// unit, gone above kCloseUpFadeEnd. From the game camera the nearest labels sit at about
// 0.08 and most near 0.05.
inline constexpr float kCloseUpFadeStart = 0.1f;
inline constexpr float kCloseUpFadeEnd = 0.14f;
// The alpha factor 0..1 for a label at that scale on a window screenHeight pixels high.
float CloseUpFade(float pixelsPerWorldUnit, float screenHeight);

// The projection scaled by `scale` around the canvas's centre (a label popping in or out).
CanvasProjection PoppedAroundCentre(const CanvasProjection& projection, glm::vec2 canvasSize,
                                    float scale);

}  // namespace frontend
