/*
 * Converts positions between the window's y-down points and the engine's y-up ones, and derives
 * the UI scale from the window's size.
 */
#include "view/input/WindowGeometry.h"

#include <algorithm>
#include <cmath>

namespace frontend {

WindowGeometry::WindowGeometry(glm::ivec2 windowSize, glm::ivec2 drawablePixels)
    : _window(static_cast<float>(std::max(windowSize.x, 1)),
              static_cast<float>(std::max(windowSize.y, 1))),
      _drawable(std::max(drawablePixels.x, 1), std::max(drawablePixels.y, 1)) {}

glm::vec2 WindowGeometry::MouseToScreen(glm::ivec2 windowPoint) const {
    // In a window 960 high, row 0 has its centre at 0.5 and maps to 959.5.
    const glm::vec2 centre = glm::vec2(windowPoint) + 0.5f;
    return {centre.x, _window.y - centre.y};
}

glm::vec2 WindowGeometry::TouchToScreen(glm::vec2 normalised) const {
    return {normalised.x * _window.x, (1.0f - normalised.y) * _window.y};
}

glm::vec2 WindowGeometry::ScreenToWindow(glm::vec2 screenPoint) const {
    return {screenPoint.x, _window.y - screenPoint.y};
}

float WindowGeometry::UiScale() const {
    // At 1080 by 960 the ratios are 2 and 1, giving about 1.41.
    return std::sqrt((_window.x / kDesignSize.x) * (_window.y / kDesignSize.y));
}

}  // namespace frontend
