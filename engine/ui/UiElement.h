#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/object/Behaviour.h"
#include "engine/ui/UiRect.h"

namespace engine {

class UiCanvas;

// Something placed on a canvas: a rectangle laid out against its parent's rectangle, a
// colour and whether it catches presses. An object carries at most one element; the parent
// rectangle is that of the nearest ancestor element, or of the canvas. An element is shown
// exactly while its object is active (and the component enabled).
//
// Layout: the anchors pick a point (or, when they differ, a box) of the parent's rectangle;
// the element's pivot sits at offset from the anchors' point-or-box at the pivot's
// fraction, and its size is the anchors' box plus size. Equal anchors give a fixed size;
// anchors 0 and 1 with size 0 fill the parent.
class UiElement : public Behaviour {
public:
    glm::vec2 anchorMin{0.5f};  // fraction of the parent's rect, 0..1 per axis
    glm::vec2 anchorMax{0.5f};  // fraction of the parent's rect, 0..1 per axis, >= anchorMin
    glm::vec2 pivot{0.5f};      // fraction of the element's own rect, 0..1 per axis
    glm::vec2 size{100.0f};     // canvas units, added to the anchors' box; may be negative
    glm::vec2 offset{0.0f};     // canvas units, from the anchors' point to the pivot
    glm::vec4 colour{1.0f};     // RGBA, each channel 0..1
    bool raycastTarget = true;  // whether presses on it stop here

    // The element's rectangle on the canvas (canvas units).
    UiRect GetRect() const;
    // The rectangle the element is laid out in: the nearest ancestor element's, or the
    // canvas's; an element outside any canvas is laid out in an empty rect at the origin.
    UiRect GetParentRect() const;
    // The canvas the element is on (its own object's or an ancestor's), or null.
    UiCanvas* GetCanvas() const;

    bool IsVisible() const { return IsActiveAndEnabled(); }
    void SetVisible(bool visible);
    // Makes the element fill its parent's rectangle.
    void Stretch();

    // Whether a press at the canvas point stops at this element (it is visible, a raycast
    // target and holds the point). Masks narrow this to their visible part.
    virtual bool CatchesPoint(glm::vec2 canvasPoint) const;
};

}  // namespace engine
