#pragma once

#include <glm/vec2.hpp>

#include "view/canvas/CanvasDrawList.h"
#include "view/canvas/CanvasProjection.h"
#include "view/canvas/JoystickView.h"
#include "view/canvas/TextLayout.h"
#include "view/canvas/TransitionFade.h"

namespace engine {
class Camera;
class GameObject;
class Scene;
class UiCanvas;
class UiSelectable;
}  // namespace engine

namespace frontend {

class CanvasPresenter;
class PlayerNotice;
struct PriceBar;

// The mouse or finger over the window, for the pressed and hovered looks of buttons (the
// press itself reaches the game through UiCanvas::Click, not through the drawing).
struct PointerState {
    bool present = false;         // a pointer is over the window
    glm::vec2 screenPoint{0.0f};  // engine screen pixels: origin bottom-left, y up
    bool down = false;            // the primary button or the finger is down
};

// Builds one frame's canvas drawing from the scene, display-free: the world-space labels
// first, far to near (timer rings, stock counts, prices with their fill bars), then every
// screen-space canvas in hierarchy order with its elements in draw order, then the player's
// notice banner over them (the floating joystick goes on top). A platform's painter draws
// the result.
class CanvasDrawBuilder {
public:
    explicit CanvasDrawBuilder(TextMeasure measure);

    // What the game's screens and labels show beyond the canvas model (see CanvasPresenter);
    // may be null, must outlive its use here.
    void SetPresenter(const CanvasPresenter* presenter) { _presenter = presenter; }
    // The notice for the player shown as a banner near the top, timed by the scene's clock;
    // may be null, must outlive its use here.
    void SetNotice(PlayerNotice* notice) { _notice = notice; }

    // Appends the frame's primitives to `out`. camera may be null: no world-space labels
    // then. screenPixels: the window size in pixels, both > 0.
    void Build(engine::Scene& scene, const engine::Camera* camera, glm::vec2 screenPixels,
               const PointerState& pointer, CanvasDrawList& out);
    // Only the notice's banner, for a window with no game in it (a browser tab refused the
    // save): laid out on the design canvas fitted to the window's height, at `time` seconds
    // on the caller's clock.
    void BuildNotice(double time, glm::vec2 screenPixels, CanvasDrawList& out);
    // The floating joystick's ring and knob.
    static void AddJoystick(const JoystickView& view, CanvasDrawList& out);

private:
    struct Context;

    // canvasAlpha (0..1) fades the whole canvas (a world label in a close-up).
    void BuildCanvas(const engine::UiCanvas& canvas, const CanvasProjection& projection,
                     bool worldSpace, float canvasAlpha, const Context& context,
                     CanvasDrawList& out);
    static void AddPriceBar(const PriceBar& bar, const engine::UiCanvas& canvas,
                            const CanvasProjection& projection, float alpha, CanvasDrawList& out);
    // The banner just under the top strip (hudBand pixels high), unitPixels: the window
    // pixels of one canvas unit.
    void AddNotice(double time, glm::vec2 screenPixels, float hudBand, float unitPixels,
                   CanvasDrawList& out);

    TextMeasure _measure;
    const CanvasPresenter* _presenter = nullptr;
    PlayerNotice* _notice = nullptr;
    TransitionFade _transitions;
};

}  // namespace frontend
