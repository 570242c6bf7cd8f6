#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/object/Cloneable.h"
#include "engine/ui/UiRect.h"

namespace engine {

class UiButton;
class UiElement;
class UiSelectable;

// The root of a user interface: the elements on its object and below it are laid out in its
// rectangle, (0, 0) to CanvasSize() in canvas units. A screen-space canvas is designed for a
// reference resolution and scaled to the actual screen; a world-space one is a panel in the
// scene, referenceResolution canvas units wide and high, placed by its transform.
//
// Screen points are pixels with the origin at the bottom-left corner and y up, like canvas
// points. Draw order is the hierarchy's: a parent before its children, earlier siblings
// before later ones; what is drawn later is on top and is hit first.
class UiCanvas final : public Cloneable<UiCanvas> {
public:
    enum class RenderMode { ScreenSpace, WorldSpace };
    enum class ScaleMode {
        ConstantPixelSize,    // scaleFactor pixels per canvas unit on any screen
        ScaleWithScreenSize,  // the reference resolution is stretched to the screen
    };

    RenderMode renderMode = RenderMode::ScreenSpace;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};  // canvas units, > 0 per axis
    // With ScaleWithScreenSize: 0 scales by the width ratio, 1 by the height ratio, values
    // between blend the two (geometrically); 0..1.
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;  // ConstantPixelSize: pixels per canvas unit, > 0

    // The screen the canvas is shown on, in pixels (> 0 per axis); the front end sets it,
    // and until then it is the reference resolution.
    void SetScreenSize(glm::vec2 pixels);
    glm::vec2 GetScreenSize() const;

    // Pixels per canvas unit on a screen of that size (1 for a world-space canvas).
    float ScaleFactorFor(glm::vec2 screenSize) const;
    glm::vec2 CanvasSizeFor(glm::vec2 screenSize) const;
    glm::vec2 ScreenToCanvas(glm::vec2 screenPoint, glm::vec2 screenSize) const;
    glm::vec2 CanvasToScreen(glm::vec2 canvasPoint, glm::vec2 screenSize) const;
    // The same for the current screen size.
    glm::vec2 CanvasSize() const { return CanvasSizeFor(GetScreenSize()); }
    glm::vec2 ScreenToCanvas(glm::vec2 screenPoint) const;
    glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const;
    UiRect GetRect() const { return UiRect{glm::vec2(0.0f), CanvasSize()}; }

    // The visible elements in draw order.
    std::vector<UiElement*> VisibleElements() const;
    // The topmost element that catches a press at the canvas point, or null.
    UiElement* Raycast(glm::vec2 canvasPoint) const;
    // What a press at the canvas point reaches: the button or toggle that the topmost
    // catching element is (or belongs to, as a label or icon inside it), when that one is
    // interactable. A greyed-out button on top swallows the press: null, and nothing
    // underneath gets it, as on screen.
    UiSelectable* SelectableAt(glm::vec2 canvasPoint) const;
    UiButton* ButtonAt(glm::vec2 canvasPoint) const;
    // Presses what SelectableAt finds; returns whether something reacted.
    bool Click(glm::vec2 canvasPoint);

private:
    glm::vec2 _screenSize{0.0f};  // pixels; 0 until the front end tells
};

}  // namespace engine
