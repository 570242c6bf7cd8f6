#pragma once

#include <glm/vec2.hpp>

namespace frontend {

// The window as input and drawing see it: its size in the window system's points (what
// mouse and touch positions count in, origin top-left, y down) and its drawable in pixels
// (what OpenGL draws into; larger on high-density screens). The engine's screen points
// (engine::Camera, engine::UiCanvas) are window points with the origin at the bottom-left
// and y up, so every position from the window system goes through here once.
class WindowGeometry {
public:
    // The size the clinic's screens are laid out for: a portrait phone.
    static constexpr glm::vec2 kDesignSize{540.0f, 960.0f};

    WindowGeometry() = default;
    // windowSize: points, drawablePixels: pixels; a non-positive axis (a window being
    // minimised can report 0) is taken as 1 so that nothing downstream divides by zero.
    WindowGeometry(glm::ivec2 windowSize, glm::ivec2 drawablePixels);

    // Window size in points, both >= 1.
    glm::vec2 WindowSize() const { return _window; }
    // Drawable size in pixels, both >= 1.
    glm::ivec2 DrawablePixels() const { return _drawable; }

    // A mouse position (whole points from the top-left: the point names a pixel) as an
    // engine screen point at that pixel's centre.
    glm::vec2 MouseToScreen(glm::ivec2 windowPoint) const;
    // A touch position (0..1 of the window from the top-left) as an engine screen point.
    glm::vec2 TouchToScreen(glm::vec2 normalised) const;
    // An engine screen point back in window points (y down), for drawing at it.
    glm::vec2 ScreenToWindow(glm::vec2 screenPoint) const;

    // How much larger than the design size the window is: the geometric mean of the width
    // and height ratios, the same blend the clinic's canvas scales by (it matches width and
    // height half and half), so text and touch targets grow with the canvas. > 0.
    float UiScale() const;

private:
    glm::vec2 _window{kDesignSize};
    glm::ivec2 _drawable{540, 960};
};

}  // namespace frontend
