#pragma once

#include <glm/vec4.hpp>
#include <optional>

#include "view/canvas/CanvasDrawList.h"
#include "view/canvas/ElementFrame.h"
#include "view/canvas/SpriteCatalog.h"
#include "view/canvas/TextLayout.h"

namespace engine {
class UiElement;
class UiImage;
class UiText;
}  // namespace engine

namespace frontend {

// Everything about one element's drawing that is not in the element itself: where it
// landed, how its panels fade it, how it is being pressed.
struct ElementLook {
    ElementFrame frame;          // the element's rectangle in the window
    float pixelsPerUnit = 1.0f;  // window pixels per canvas unit here, transforms included
    float alpha = 1.0f;          // multiplies the element's own alpha, 0..1
    bool greyed = false;         // inside a button or toggle that is not interactable
    bool hovered = false;        // the pointer is over the button or toggle this element is
    bool pressed = false;        // ... and held down on it
    bool worldSpace = false;     // on a label in the world rather than on the screen overlay
    double time = 0.0;           // game seconds, for small idle motions (the marker's bob)
    // A plain image stretched over a rounded parent takes the parent's outline (the grey
    // "not enough money" veil over a round button), instead of poking out at its corners.
    std::optional<SpriteKind> parentOutline;
    // The full-screen transition's cover, 0..1, for an image that is the transition.
    std::optional<float> transitionCover;
};

// Turns one canvas element into primitives: images as their sprite's look (surfaces,
// buttons, switches, icons, fills), labels laid out with their alignment, masks as the
// parts they show. Buttons are drawn raised on a darker lip, sink when pressed, lighten
// under the pointer and go grey when not interactable.
class ElementDrawer {
public:
    ElementDrawer(CanvasDrawList& out, const TextMeasure& measure);

    void Draw(const engine::UiElement& element, const ElementLook& look);
    // An icon in the given frame (its centred square), tinted; for drawings the scene does
    // not hold as elements (the avatar portraits).
    void DrawIcon(SpriteKind kind, const ElementFrame& frame, glm::vec4 tint);
    // A smiling avatar portrait on a card framed in the colour of the button it belongs to.
    void DrawPortrait(SpriteKind avatar, const ElementFrame& frame, glm::vec4 buttonColour,
                      const ElementLook& look);
    // A mask's image where it shows: outside the shape's window box (inverted) or inside it.
    void DrawMask(const ElementLook& look, glm::vec4 colour, bool inverted,
                  const ElementFrame& shape);

    // The pixels a pressed button sinks by, for a button frame this many pixels high; its
    // labels and icons sink with it.
    static float PressDepth(float buttonPixelsHigh);
    // How an element's colour shows: faded by the look's alpha, washed out grey when the
    // look is greyed.
    static glm::vec4 Shade(glm::vec4 colour, const ElementLook& look);

private:
    void DrawText(const engine::UiText& text, const ElementLook& look);
    void DrawImage(const engine::UiImage& image, const ElementLook& look);
    void DrawSurface(SpriteKind kind, const ElementFrame& frame, glm::vec4 colour,
                     const ElementLook& look, bool selectable);
    void DrawButton(const ElementFrame& frame, glm::vec4 colour, const ElementLook& look);
    void DrawToggle(const ElementFrame& frame, glm::vec4 colour, bool on);
    void DrawRadial(SpriteKind kind, const ElementFrame& frame, float fill, glm::vec4 colour);
    void DrawIconButton(SpriteKind kind, const ElementFrame& frame, glm::vec4 colour,
                        const ElementLook& look);
    void DrawRounded(const ElementFrame& frame, float roundingPixels, glm::vec4 colour);
    void DrawSoftShadow(const ElementFrame& frame, float roundingPixels, float alpha);

    CanvasDrawList& _out;
    const TextMeasure& _measure;
};

}  // namespace frontend
