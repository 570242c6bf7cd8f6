/*
 * Turns a scene's UI canvases into a flat list of shapes and text in window pixels. Build collects
 * the outermost active canvases, projects the world-space ones through the camera, sorts them by
 * depth and works out how far each must fade, then sends them and after them the screen canvases
 * through BuildCanvas. That places each visible element, gathers its state into an ElementLook and
 * passes both to an ElementDrawer. Later entries cover earlier ones, so the order of calls is the
 * layering, with the notice banner last. Context holds one frame's inputs, while the transition
 * state lives on between frames and is closed once at the end of Build.
 */
#include "view/canvas/CanvasDrawBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <utility>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/camera/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiMask.h"
#include "engine/ui/UiPanelAnimator.h"
#include "engine/ui/UiSelectable.h"
#include "view/canvas/CanvasPresenter.h"
#include "view/canvas/ElementDrawer.h"
#include "view/canvas/ElementPlacement.h"
#include "view/canvas/FillGeometry.h"
#include "view/canvas/PlayerNotice.h"
#include "view/canvas/WorldLabelBound.h"

namespace frontend {

namespace {

// How far outside the window an element may start and still be drawn (pixels): labels
// near an edge are cut by the window, not dropped early.
constexpr float kCullMargin = 64.0f;

// The player's notice banner, in units of the screen canvas: its height, font size and the
// gap around it; without a canvas a unit is the window height over the design height.
constexpr float kNoticeHeightUnits = 76.0f;
constexpr float kNoticeFontUnits = 26.0f;
constexpr float kNoticeMarginUnits = 14.0f;
// A window 1920 pixels high with no screen canvas gets 1920 / 960 = 2 pixels per unit, so the 76
// unit banner is 152 pixels high.
constexpr float kDesignHeightUnits = 960.0f;

// Ties a button's object to the portrait drawn above it. The pointer is borrowed from the scene
// and kept only while Build runs.
struct AvatarButton {
    const engine::GameObject* object = nullptr;
    SpriteKind avatar = SpriteKind::AvatarMale;
};

// The walk starts at the parent, so a canvas on the object itself does not count; otherwise every
// canvas would look nested and none would be drawn.
bool HasCanvasAbove(const engine::GameObject& object) {
    for (const engine::Transform* t = object.GetTransform().GetParent(); t != nullptr;
         t = t->GetParent()) {
        if (t->GetGameObject().GetComponent<engine::UiCanvas>() != nullptr) {
            return true;
        }
    }
    return false;
}

// Unlike HasCanvasAbove this starts at the object itself, so an object is inside itself.
bool IsInside(const engine::GameObject& object, const engine::GameObject& ancestor) {
    for (const engine::Transform* t = &object.GetTransform(); t != nullptr; t = t->GetParent()) {
        if (&t->GetGameObject() == &ancestor) {
            return true;
        }
    }
    return false;
}

// The signed area scale of the matrix, leaving out its translation. glm indexes the column first,
// so m[1][0] is the x part of the y axis.
float Determinant2D(const glm::mat3& m) {
    return m[0][0] * m[1][1] - m[1][0] * m[0][1];
}

// The origin is the corner at rect.min. The axes go through the linear part only, since they are
// directions with a length, and carry the full width and height, so a turned or flipped element
// keeps its shape.
ElementFrame FrameOf(const engine::UiRect& rect, const glm::mat3& toWindow) {
    const glm::vec2 size = rect.Size();
    ElementFrame frame;
    frame.origin = Apply2D(toWindow, rect.min);
    frame.xAxis = ApplyLinear2D(toWindow, {size.x, 0.0f});
    frame.yAxis = ApplyLinear2D(toWindow, {0.0f, size.y});
    return frame;
}

// Tests the axis-aligned bounds, so a turned element is kept a little longer than its true outline
// needs. In a window 1080 wide an element starting at x 1143 is kept and one at 1145 is dropped.
bool OutsideWindow(const ElementFrame& frame, glm::vec2 screenPixels) {
    const glm::vec2 min = frame.BoundsMin();
    const glm::vec2 max = frame.BoundsMax();
    return max.x < -kCullMargin || max.y < -kCullMargin || min.x > screenPixels.x + kCullMargin ||
           min.y > screenPixels.y + kCullMargin;
}

// A plain image that fills its parent exactly, over a rounded parent image, takes that
// parent's outline.
std::optional<SpriteKind> ParentOutline(const engine::UiElement& element) {
    const auto* image = dynamic_cast<const engine::UiImage*>(&element);
    // With anchors at 0 and 1 the size is what is added to the parent's own, so only exactly zero
    // gives the same rectangle. Any inset, or a sprite of its own, keeps the image out of this
    // rule.
    if (image == nullptr || !image->sprite.empty() || image->anchorMin != glm::vec2(0.0f) ||
        image->anchorMax != glm::vec2(1.0f) || image->size != glm::vec2(0.0f)) {
        return std::nullopt;
    }
    const engine::Transform* parent = element.GetTransform().GetParent();
    if (parent == nullptr) {
        return std::nullopt;
    }
    const auto* parentImage = parent->GetGameObject().GetComponent<engine::UiImage>();
    if (parentImage == nullptr) {
        return std::nullopt;
    }
    // Only the direct parent is looked at, and only these two kinds pass on an outline; a child of
    // any other image keeps its own shape.
    const SpriteKind kind = SpriteKindFor(parentImage->sprite);
    if (kind == SpriteKind::Rounded || kind == SpriteKind::Button) {
        return kind;
    }
    return std::nullopt;
}

// A plain clip player (not a panel animator) on an image is a transition to fade.
const engine::ClipPlayer* TransitionPlayer(const engine::GameObject& object) {
    // The first player that is not a panel animator wins; any further ones on the object are not
    // looked at.
    for (const engine::ClipPlayer* player : object.GetComponents<engine::ClipPlayer>()) {
        if (dynamic_cast<const engine::UiPanelAnimator*>(player) == nullptr) {
            return player;
        }
    }
    return nullptr;
}

// A world label's projection, or none when it is not to be drawn now (the presenter says
// whether it is up and how far it pops).
std::optional<CanvasProjection> WorldLabelProjection(const engine::UiCanvas& canvas,
                                                     const engine::Camera& camera,
                                                     glm::vec2 screenPixels,
                                                     const CanvasPresenter* presenter) {
    // Without a presenter each label is up at full size. With one, an empty answer means the label
    // is hidden, which is why it must not be replaced by 1.
    const std::optional<float> pop =
        presenter != nullptr ? presenter->LabelScale(canvas) : std::optional<float>(1.0f);
    // Written as a negated comparison so that a NaN scale is dropped along with zero and negative
    // ones.
    if (!pop || !(*pop > 0.0f)) {
        return std::nullopt;
    }
    auto projection = ProjectWorldCanvas(canvas, camera, screenPixels);
    if (!projection) {
        return projection;
    }
    const glm::vec2 size = canvas.CanvasSizeFor(screenPixels);
    if (*pop != 1.0f) {
        projection = PoppedAroundCentre(*projection, size, *pop);
    }
    // Bounding comes after the pop, so that it works on the size the label really has in this
    // frame.
    return BoundedOnScreen(*projection, size, screenPixels);
}

// The window rectangles of the heads-up widgets the presenter names that are up now, each
// on the screen canvas it lies on.
std::vector<WindowRect> HudWidgetRects(const engine::Scene& scene, const CanvasPresenter* presenter,
                                       glm::vec2 screenPixels) {
    std::vector<WindowRect> rects;
    if (presenter == nullptr) {
        return rects;
    }
    std::vector<const engine::UiElement*> widgets;
    presenter->HudWidgets(scene, widgets);
    for (const engine::UiElement* widget : widgets) {
        if (widget == nullptr || !widget->IsVisible()) {
            continue;
        }
        const auto* canvas = widget->GetGameObject().GetComponentInParent<engine::UiCanvas>();
        if (canvas == nullptr || canvas->renderMode != engine::UiCanvas::RenderMode::ScreenSpace) {
            continue;
        }
        const ElementPlacement placement = PlaceElement(*widget, canvas->GetGameObject());
        // A widget faded out completely claims no room, so labels behind it need not give way.
        if (!(placement.alpha > 0.0f)) {
            continue;
        }
        const ElementFrame frame =
            FrameOf(placement.rect,
                    ProjectScreenCanvas(*canvas, screenPixels).toWindow * placement.toCanvas);
        // The upright bounds of the frame: a turned widget claims the whole box around it.
        rects.push_back({frame.BoundsMin(), frame.BoundsMax()});
    }
    return rects;
}

}  // namespace

// What BuildCanvas needs to know about the frame besides the canvas itself. Build fills it once,
// and the canvases read it unchanged.
struct CanvasDrawBuilder::Context {
    glm::vec2 screenPixels{0.0f};
    PointerState pointer;
    double time = 0.0;
    std::vector<AvatarButton> avatars;
};

CanvasDrawBuilder::CanvasDrawBuilder(TextMeasure measure) : _measure(std::move(measure)) {}

void CanvasDrawBuilder::Build(engine::Scene& scene, const engine::Camera* camera,
                              glm::vec2 screenPixels, const PointerState& pointer,
                              CanvasDrawList& out) {
    // The negated tests also catch NaN. Leaving here skips EndFrame too, so a window without a
    // size does not count as a frame for the transitions.
    if (!(screenPixels.x > 0.0f) || !(screenPixels.y > 0.0f)) {
        return;
    }
    Context context;
    context.screenPixels = screenPixels;
    context.pointer = pointer;
    context.time = scene.GetTime().time;

    float worldAlpha = 1.0f;
    std::vector<AvatarChoice> choices;
    if (_presenter != nullptr) {
        _presenter->AvatarChoices(scene, choices);
    }
    for (const AvatarChoice& choice : choices) {
        // While the first-launch choice is up the camera frames the two characters up
        // close, and the clinic's labels behind them would float over their faces (the
        // canvas has no depth test): they stay away until the panel has faded out.
        const auto* panel = choice.screen->GetComponent<engine::UiPanelAnimator>();
        const float shown = panel != nullptr ? panel->CurrentPose().alpha : 1.0f;
        // The most visible choice screen decides: one at alpha 0.25 leaves the labels 0.75, and a
        // second at 0.6 lowers that to 0.4. A screen without an animator counts as fully shown and
        // hides them all.
        worldAlpha = std::min(worldAlpha, 1.0f - std::clamp(shown, 0.0f, 1.0f));
        if (choice.maleButton != nullptr) {
            context.avatars.push_back({choice.maleButton, SpriteKind::AvatarMale});
        }
        if (choice.femaleButton != nullptr) {
            context.avatars.push_back({choice.femaleButton, SpriteKind::AvatarFemale});
        }
    }
    std::vector<const engine::UiCanvas*> screenCanvases;
    std::vector<std::pair<const engine::UiCanvas*, CanvasProjection>> worldCanvases;
    for (const auto& object : scene.Objects()) {
        if (!object->ActiveInHierarchy()) {
            continue;
        }
        for (const engine::UiCanvas* canvas : object->GetComponents<engine::UiCanvas>()) {
            // A canvas inside another is drawn as part of the outer one.
            if (!canvas->IsActiveAndEnabled() || HasCanvasAbove(*object)) {
                continue;
            }
            if (canvas->renderMode == engine::UiCanvas::RenderMode::ScreenSpace) {
                screenCanvases.push_back(canvas);
            } else if (camera != nullptr) {
                // The projection is worked out once here and kept with the canvas, because both
                // the sort and the fades below need it.
                if (auto projection =
                        WorldLabelProjection(*canvas, *camera, screenPixels, _presenter)) {
                    worldCanvases.emplace_back(canvas, *projection);
                }
            }
        }
    }

    // Far labels first, so nearer ones cover them as the world does.
    std::stable_sort(worldCanvases.begin(), worldCanvases.end(),
                     [](const auto& a, const auto& b) { return a.second.depth > b.second.depth; });
    // One unit of the screen canvas in window pixels (without a canvas, the phone-shaped
    // design height fills the window), and its top strip (wallet, gear, helpers).
    const float unitPixels =
        screenCanvases.empty()
            ? screenPixels.y / kDesignHeightUnits
            : ProjectScreenCanvas(*screenCanvases.front(), screenPixels).pixelsPerUnit;
    const float hudBand = screenCanvases.empty() ? 0.0f : kHudBandUnits * unitPixels;
    const std::vector<WindowRect> widgets = HudWidgetRects(scene, _presenter, screenPixels);
    for (const auto& [canvas, projection] : worldCanvases) {
        const glm::vec2 size = canvas->CanvasSizeFor(screenPixels);
        // The factors multiply, so any one at zero hides the label whatever the others say, and
        // two at 0.5 leave a quarter. BuildCanvas returns at once for a zero.
        const float fade =
            worldAlpha * CloseUpFade(projection.pixelsPerWorldUnit, screenPixels.y) *
            HudClearance(projection, size, hudBand) *
            WidgetClearance(projection, size, widgets, kWidgetMarginUnits * unitPixels);
        BuildCanvas(*canvas, projection, true, fade, context, out);
    }
    for (const engine::UiCanvas* canvas : screenCanvases) {
        BuildCanvas(*canvas, ProjectScreenCanvas(*canvas, screenPixels), false, 1.0f, context, out);
    }
    // Added after the canvases so that it covers them; hudBand moves it below the top strip.
    AddNotice(context.time, screenPixels, hudBand, unitPixels, out);
    // Has to follow the last BuildCanvas, since those calls ask the same object for the cover of
    // each transition in this frame.
    _transitions.EndFrame();
}

void CanvasDrawBuilder::BuildCanvas(const engine::UiCanvas& canvas,
                                    const CanvasProjection& projection, bool worldSpace,
                                    float canvasAlpha, const Context& context,
                                    CanvasDrawList& out) {
    if (canvasAlpha <= 0.0f) {
        return;
    }
    const engine::GameObject& canvasObject = canvas.GetGameObject();
    const engine::UiSelectable* underPointer = nullptr;
    // World labels get no pointer lookup, so nothing on them is ever drawn hovered or pressed.
    if (!worldSpace && context.pointer.present) {
        underPointer = canvas.SelectableAt(
            canvas.ScreenToCanvas(context.pointer.screenPoint, context.screenPixels));
    }
    // Set when the loop meets the pressed button and read by the elements after it. The shift
    // therefore relies on a button coming before its children in the visible elements.
    const engine::GameObject* pressedObject = nullptr;
    glm::vec2 pressShift{0.0f};

    ElementDrawer drawer(out, _measure);
    for (const engine::UiElement* element : canvas.VisibleElements()) {
        const engine::GameObject& object = element->GetGameObject();
        const ElementPlacement placement = PlaceElement(*element, canvasObject);
        // Read from right to left: element space to canvas, then canvas to window.
        const glm::mat3 toWindow = projection.toWindow * placement.toCanvas;

        ElementLook look;
        look.frame = FrameOf(placement.rect, toWindow);
        // The root of the area scale gives one length scale for both axes. Twice the size with y
        // flipped has the determinant -4, which abs and the root turn into 2; without abs the flip
        // would give NaN.
        look.pixelsPerUnit = std::sqrt(std::abs(Determinant2D(toWindow)));
        look.alpha = placement.alpha * canvasAlpha;
        look.greyed = placement.greyed;
        look.worldSpace = worldSpace;
        look.time = context.time;
        look.parentOutline = ParentOutline(*element);

        const auto* selectable = object.GetComponent<engine::UiSelectable>();
        if (selectable != nullptr && selectable == underPointer) {
            look.hovered = true;
            look.pressed = context.pointer.down;
            // A switch flips in place; only a button's face sinks.
            if (look.pressed && dynamic_cast<const engine::UiButton*>(selectable) != nullptr) {
                // Everything on a pressed button sinks with its face.
                pressedObject = &object;
                const glm::vec2 up = look.frame.yAxis;
                const float length = glm::length(up);
                // The y axis points up the button and is as long as its height in pixels, so
                // dividing by that length gives a direction, and the minus sends it down the face
                // even when the button is turned. A button without height gets no shift instead of
                // a division by zero. Its own frame stays put here; the drawer is told through
                // look.pressed.
                pressShift = length > 0.0f ? -up / length * ElementDrawer::PressDepth(length) * 0.7f
                                           : glm::vec2(0.0f);
            }
        } else if (pressedObject != nullptr && IsInside(object, *pressedObject)) {
            look.frame = look.frame.Moved(pressShift);
        }
        if (const engine::ClipPlayer* transition = TransitionPlayer(object)) {
            // Asked before the window test below, so a transition just outside the window is still
            // followed in this frame.
            look.transitionCover = _transitions.Cover(*transition);
        }
        if (OutsideWindow(look.frame, context.screenPixels)) {
            continue;
        }

        if (const auto* mask = dynamic_cast<const engine::UiMask*>(element)) {
            // The shape comes from the target when there is one and from the mask's own rectangle
            // otherwise. It is placed separately because the target can have a different parent
            // and transform from the mask.
            const engine::UiElement& shapeElement =
                mask->target != nullptr ? *mask->target
                                        : static_cast<const engine::UiElement&>(*mask);
            const ElementPlacement shapePlacement = PlaceElement(shapeElement, canvasObject);
            const ElementFrame shape =
                FrameOf(shapePlacement.rect, projection.toWindow * shapePlacement.toCanvas);
            drawer.DrawMask(look, mask->colour, mask->inverted, shape);
            continue;
        }
        drawer.Draw(*element, look);

        for (const AvatarButton& avatar : context.avatars) {
            if (avatar.object != &object) {
                continue;
            }
            // The portrait stands just above its button, a little narrower than it.
            const glm::vec2 size = look.frame.Size();
            // Both sizes are divisors below. Leaving the loop is enough, as the frame would be the
            // same for any further match.
            if (size.x <= 0.0f || size.y <= 0.0f) {
                break;
            }
            // For a button of 200 by 50 the side is 144 and the gap 11, so share is 0.72 and
            // bottom 1.22. Sub takes fractions of the button's frame, here x 0.14 to 0.86 and y
            // 1.22 to 4.1, where y 1 is the button's top edge. Dividing the side by each size in
            // turn keeps the portrait square.
            const float side = 0.72f * size.x;
            const float gap = 0.22f * size.y;
            const float share = side / size.x;
            const float bottom = 1.0f + gap / size.y;
            drawer.DrawPortrait(avatar.avatar,
                                look.frame.Sub({0.5f - 0.5f * share, bottom},
                                               {0.5f + 0.5f * share, bottom + side / size.y}),
                                element->colour, look);
        }
    }
    if (worldSpace && _presenter != nullptr) {
        // Asked once the elements are drawn, so the bar lies over its own label but under the
        // nearer ones that follow.
        if (const std::optional<PriceBar> bar = _presenter->PriceBarOf(canvas)) {
            AddPriceBar(*bar, canvas, projection, canvasAlpha, out);
        }
    }
}

void CanvasDrawBuilder::AddPriceBar(const PriceBar& bar, const engine::UiCanvas& canvas,
                                    const CanvasProjection& projection, float alpha,
                                    CanvasDrawList& out) {
    const float share = bar.share;
    const glm::vec4 colour = bar.colour;
    // Just under the price plate, most of its width.
    const glm::vec2 size = canvas.GetRect().Size();
    // Negative y is below the canvas. A 200 by 100 canvas gives a bar from x 20 to 180 and y -8 to
    // -26, which is 160 by 18 units.
    const glm::vec2 a = Apply2D(projection.toWindow, {0.1f * size.x, -0.08f * size.y});
    const glm::vec2 b = Apply2D(projection.toWindow, {0.9f * size.x, -0.26f * size.y});
    // The projection can turn an axis round, so the corners are sorted again by component before
    // they are used as a minimum and a maximum.
    const glm::vec2 min = glm::min(a, b);
    const glm::vec2 max = glm::max(a, b);
    // Far away the bar shrinks to a speck; below 4 by 1 pixels it is left out.
    if (max.x - min.x < 4.0f || max.y - min.y < 1.0f) {
        return;
    }
    const float rounding = 0.5f * (max.y - min.y);
    out.AddRoundedRect(min, max, rounding, {0.08f, 0.07f, 0.04f, 0.6f * alpha});
    // The rim grows with the bar but stays between 1 and 3 pixels: a bar 10 high gets 1.8, one 20
    // high would get 3.6 and is held at 3.
    const float inset = std::clamp(0.18f * (max.y - min.y), 1.0f, 3.0f);
    const glm::vec2 innerMin = min + glm::vec2(inset);
    const glm::vec2 innerMax = max - glm::vec2(inset);
    const float right = FillBarRight(innerMin.x, innerMax.x, share);
    // A fill narrower than one pixel is left out, so an empty bar shows just its dark backing.
    if (right - innerMin.x >= 1.0f) {
        out.AddRoundedRect(innerMin, {right, innerMax.y}, 0.5f * (innerMax.y - innerMin.y), colour);
    }
}

// With no canvas there is no top strip, so the band is 0 and the unit comes from the window height
// alone. The transitions are not touched.
void CanvasDrawBuilder::BuildNotice(double time, glm::vec2 screenPixels, CanvasDrawList& out) {
    if (screenPixels.x > 0.0f && screenPixels.y > 0.0f) {
        AddNotice(time, screenPixels, 0.0f, screenPixels.y / kDesignHeightUnits, out);
    }
}

void CanvasDrawBuilder::AddNotice(double time, glm::vec2 screenPixels, float hudBand,
                                  float unitPixels, CanvasDrawList& out) {
    if (_notice == nullptr) {
        return;
    }
    const std::optional<float> opacity = _notice->Opacity(time);
    // No opacity means that no notice is up at this time, which ends the work before any text is
    // laid out.
    if (!opacity) {
        return;
    }
    // A dark plate across most of the width, under the top strip so the wallet stays
    // readable, with the text broken over up to two lines and shrunk to fit.
    const float margin = kNoticeMarginUnits * unitPixels;
    // At 2 pixels per unit in a window 1080 wide with no band, the margin is 28 and the plate runs
    // from (28, 28) to (1052, 180). The padding of 42 by 14 then leaves the text the box from (70,
    // 42) to (1010, 166).
    const glm::vec2 min{margin, hudBand + margin};
    const glm::vec2 max{screenPixels.x - margin, min.y + kNoticeHeightUnits * unitPixels};
    if (max.x - min.x < 8.0f) {
        return;
    }
    const float alpha = *opacity;
    out.AddRoundedRect(min, max, 0.3f * (max.y - min.y), {0.55f, 0.12f, 0.1f, 0.9f * alpha});
    const glm::vec2 padding{1.5f * margin, 0.5f * margin};
    const TextBlock block =
        LayoutText(_notice->Text(), kNoticeFontUnits * unitPixels,
                   engine::UiText::Alignment::Center, min + padding, max - padding, _measure);
    // The lines share the one font size the layout settled on, which can be below the size asked
    // for.
    for (const TextBlock::Line& line : block.lines) {
        out.AddText(line.topLeft, line.text, block.fontPixels, {1.0f, 1.0f, 1.0f, alpha});
    }
}

// The order is the layering: the ring and its rim, the mark at its centre, then the knob's shadow,
// the knob and the knob's own rim. The floors on the widths keep thin strokes visible: the rim is
// 5 pixels for a radius of 100 but stays at 3 for 60 and less.
void CanvasDrawBuilder::AddJoystick(const JoystickView& view, CanvasDrawList& out) {
    const float ring = view.ringRadius;
    out.AddCircle(view.centre, ring, {1.0f, 1.0f, 1.0f, 0.16f});
    out.AddCircleStroke(view.centre, ring, {1.0f, 1.0f, 1.0f, 0.6f}, std::max(3.0f, 0.05f * ring));
    out.AddCircle(view.centre, 0.2f * ring, {1.0f, 1.0f, 1.0f, 0.22f});
    // Window y grows downwards, so a positive offset puts the shadow below the knob: 3 pixels for
    // a radius of 50, and never less than 2.
    const glm::vec2 drop{0.0f, std::max(2.0f, 0.06f * view.knobRadius)};
    out.AddCircle(view.knob + drop, view.knobRadius, {0.0f, 0.0f, 0.0f, 0.22f});
    out.AddCircle(view.knob, view.knobRadius, {1.0f, 1.0f, 1.0f, 0.92f});
    out.AddCircleStroke(view.knob, 0.72f * view.knobRadius, {0.8f, 0.82f, 0.86f, 0.8f},
                        std::max(2.0f, 0.08f * view.knobRadius));
}

}  // namespace frontend
