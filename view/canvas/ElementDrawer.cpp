/*
 * Turns one UI element and its look into draw-list primitives, with shapes built from geometry.
 * Draw picks a path by element type, and DrawImage picks again by fill method, sprite kind and
 * whether the object is selectable; the paths meet in shared helpers such as DrawRounded and
 * DrawIcon. Shade applies fading and greying near the start of a path, so the helpers that take a
 * colour after it treat it as final. Painting order is call order, so shadows are added before
 * bodies and gloss after them. Unit coordinates inside a frame run 0..1 with y up.
 */
#include "view/canvas/ElementDrawer.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <numbers>

#include "engine/object/GameObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiMask.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiSelectable.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiToggle.h"
#include "view/canvas/FillGeometry.h"
#include "view/canvas/IconShapes.h"

namespace frontend {

namespace {

// Text smaller than this cannot be read; a label that far away is left out.
constexpr float kMinTextPixels = 3.0f;
// Corner radius of a rounded panel: a quarter of its short side, at most this many canvas
// units, so a big window keeps soft corners rather than turning into a pill.
constexpr float kPanelRoundingUnits = 22.0f;

glm::vec4 Lighten(glm::vec4 colour, float amount) {
    return glm::vec4(glm::mix(glm::vec3(colour), glm::vec3(1.0f), amount), colour.a);
}

// Here the argument is what remains, not what is taken away: a factor of 0.68 turns 0.5 into 0.34.
glm::vec4 Darken(glm::vec4 colour, float factor) {
    return glm::vec4(glm::vec3(colour) * factor, colour.a);
}

// The unit vector pointing down the element on the screen.
glm::vec2 DownOf(const ElementFrame& frame) {
    // A frame collapsed to zero height has no direction to normalise, so the window's own down is
    // used instead of dividing by zero.
    const float length = glm::length(frame.yAxis);
    return length > 0.0f ? -frame.yAxis / length : glm::vec2(0.0f, 1.0f);
}

float ShortSide(const ElementFrame& frame) {
    const glm::vec2 size = frame.Size();
    return std::min(size.x, size.y);
}

// At one pixel per unit a 200 by 60 panel gets 15 pixels, while a 400 by 300 one stops at the cap
// of 22.
float PanelRounding(const ElementFrame& frame, float pixelsPerUnit) {
    return std::min(0.25f * ShortSide(frame), kPanelRoundingUnits * pixelsPerUnit);
}

// Just short of the 0.5 that would make full half-circle ends: a button 50 pixels high gets 21.
float PillRounding(const ElementFrame& frame) {
    return 0.42f * ShortSide(frame);
}

// Looks at the game object, not the element itself, because the image that shows a button and the
// component that makes it selectable can sit side by side on one object.
bool IsSelectable(const engine::UiElement& element) {
    return element.GetGameObject().GetComponent<engine::UiSelectable>() != nullptr;
}

}  // namespace

ElementDrawer::ElementDrawer(CanvasDrawList& out, const TextMeasure& measure)
    : _out(out), _measure(measure) {}

// A tenth of the height within fixed limits: 50 pixels gives 5, 20 gives 3 and 200 gives 9.
// DrawButton uses it for the dark lip and, scaled down, for how far a pressed face sinks.
float ElementDrawer::PressDepth(float buttonPixelsHigh) {
    return std::clamp(0.1f * buttonPixelsHigh, 3.0f, 9.0f);
}

// Greying pulls the colour 80% of the way to a grey taken from its own luminance, so light and
// dark elements stay apart when disabled. A luminance of 0.5 gives grey 0.53, and a red channel of
// 1.0 ends near 0.62. Alpha also loses a quarter, on top of the fade from look.alpha.
glm::vec4 ElementDrawer::Shade(glm::vec4 colour, const ElementLook& look) {
    glm::vec4 shaded = colour;
    shaded.a *= std::clamp(look.alpha, 0.0f, 1.0f);
    if (look.greyed) {
        const float grey = 0.9f * Luminance(colour) + 0.08f;
        shaded = glm::vec4(glm::mix(glm::vec3(colour), glm::vec3(grey), 0.8f), shaded.a * 0.75f);
    }
    return shaded;
}

// The first matching type wins. Text and images return before the Shade call below because their
// own paths shade; a colour shaded twice would have its alpha multiplied twice.
void ElementDrawer::Draw(const engine::UiElement& element, const ElementLook& look) {
    if (const auto* text = dynamic_cast<const engine::UiText*>(&element)) {
        DrawText(*text, look);
        return;
    }
    if (const auto* image = dynamic_cast<const engine::UiImage*>(&element)) {
        DrawImage(*image, look);
        return;
    }
    const glm::vec4 colour = Shade(element.colour, look);
    if (const auto* toggle = dynamic_cast<const engine::UiToggle*>(&element)) {
        // A switch without an image of its own is its track; its on and off images, when
        // the scene gives them, lie on top.
        DrawToggle(look.frame, colour, toggle->IsOn());
        return;
    }
    if (dynamic_cast<const engine::UiButton*>(&element) != nullptr) {
        DrawButton(look.frame, colour, look);
        return;
    }
    // A panel (or any other element): its colour over its rectangle, usually clear.
    DrawSurface(SpriteKind::Plain, look.frame, colour, look, false);
}

void ElementDrawer::DrawText(const engine::UiText& text, const ElementLook& look) {
    // The limit is tested on the size in window pixels, so the same text can show up close and
    // vanish when its canvas shrinks.
    const float fontPixels = text.fontSize * look.pixelsPerUnit;
    if (fontPixels < kMinTextPixels || text.text.empty()) {
        return;
    }
    const glm::vec4 colour = Shade(text.colour, look);
    const TextBlock block = LayoutText(text.text, fontPixels, text.alignment,
                                       look.frame.BoundsMin(), look.frame.BoundsMax(), _measure);
    // Light labels get a soft drop shadow so they read over a bright world or panel.
    const bool shadow = Luminance(colour) > 0.65f;
    // At least one whole pixel, so small text keeps a visible shadow; 40 pixel text gets 2.
    const float drop = std::max(1.0f, std::round(block.fontPixels * 0.06f));
    for (const TextBlock::Line& line : block.lines) {
        // Snapping to whole pixels, with a whole-pixel drop, keeps the text and its shadow aligned
        // to the pixel grid in the same way.
        const glm::vec2 at = glm::round(line.topLeft);
        if (shadow) {
            _out.AddText(at + glm::vec2(0.0f, drop), line.text, block.fontPixels,
                         {0.05f, 0.06f, 0.1f, 0.35f * colour.a});
        }
        _out.AddText(at, line.text, block.fontPixels, colour);
    }
}

// The order of the cases matters. A radial fill leaves first because it is not a crop of the
// rectangle; other fills shrink the frame, and everything after that works on the filled part
// only. What remains is sorted into overlays that follow a parent's outline, surfaces, icon
// buttons and bare icons.
void ElementDrawer::DrawImage(const engine::UiImage& image, const ElementLook& look) {
    glm::vec4 colour = Shade(image.colour, look);
    if (look.transitionCover) {
        // The cover sets a floor and never lowers the alpha: a cover of 0.8 at look.alpha 0.5
        // lifts 0.1 to 0.4, but leaves 0.6 alone.
        colour.a = std::max(colour.a, std::clamp(*look.transitionCover, 0.0f, 1.0f) * look.alpha);
    }
    const SpriteKind kind = SpriteKindFor(image.sprite);
    const bool selectable = IsSelectable(image);

    if (image.fillMethod == engine::UiImage::FillMethod::Radial) {
        DrawRadial(kind, look.frame, image.fillAmount, colour);
        return;
    }
    ElementFrame frame = look.frame;
    if (image.fillMethod != engine::UiImage::FillMethod::None) {
        const UnitRect part = FillUnitRect(image.fillMethod, image.fillAmount);
        // An empty fill paints nothing, and leaving here keeps a frame without area out of the
        // code below.
        if (part.max.x <= part.min.x || part.max.y <= part.min.y) {
            return;
        }
        frame = frame.Sub(part.min, part.max);
    }
    // A plain image with a parent outline takes the rounding rule of that outline, so a flat
    // overlay does not show square corners over a rounded button or panel.
    if (kind == SpriteKind::Plain && look.parentOutline) {
        const float rounding = *look.parentOutline == SpriteKind::Button
                                   ? PillRounding(frame)
                                   : PanelRounding(frame, look.pixelsPerUnit);
        DrawRounded(frame, rounding, colour);
        return;
    }
    if (!IsIcon(kind)) {
        DrawSurface(kind, frame, colour, look, selectable);
        return;
    }
    if (selectable) {
        DrawIconButton(kind, frame, colour, look);
        return;
    }
    if (kind == SpriteKind::Marker) {
        // A gentle bob draws the eye to the marker without moving where it points.
        const float bob =
            0.5f +
            0.5f * static_cast<float>(std::sin(look.time * 2.0 * std::numbers::pi_v<float> * 1.2));
        // bob stays within 0..1, so the marker only rises from its resting place and never dips
        // below it. The lift is at most 12% of its height, 12 pixels for a 100 pixel marker.
        frame = frame.Moved(-DownOf(frame) * bob * 0.12f * frame.Size().y);
    }
    DrawIcon(kind, frame, colour);
}

// Expects a colour that is already shaded. The button and toggle kinds decide the shape by
// themselves; for the others, selectable turns the surface into a button. Draw passes false
// because it has handled buttons and toggles before it gets here.
void ElementDrawer::DrawSurface(SpriteKind kind, const ElementFrame& frame, glm::vec4 colour,
                                const ElementLook& look, bool selectable) {
    switch (kind) {
        case SpriteKind::Button:
            DrawButton(frame, colour, look);
            return;
        case SpriteKind::ToggleOn:
        case SpriteKind::ToggleOff:
            DrawToggle(frame, colour, kind == SpriteKind::ToggleOn);
            return;
        case SpriteKind::Rounded: {
            if (selectable) {
                DrawButton(frame, colour, look);
                return;
            }
            const float rounding = PanelRounding(frame, look.pixelsPerUnit);
            // Faint panels are left out because the shadow is painted under the whole panel and
            // would show through it.
            if (!look.worldSpace && colour.a >= 0.5f && ShortSide(frame) >= 30.0f) {
                DrawSoftShadow(frame, rounding, 0.22f * colour.a);
            }
            DrawRounded(frame, rounding, colour);
            return;
        }
        default: {
            if (selectable) {
                DrawButton(frame, colour, look);
                return;
            }
            // Flat rectangles on the screen stay square (a full-screen veil must reach the
            // corners); a plate behind a world label gets soft corners.
            DrawRounded(frame, look.worldSpace ? 0.2f * ShortSide(frame) : 0.0f, colour);
            return;
        }
    }
}

// Builds the button from back to front: shadow, a dark base over the full frame, the face raised
// above the base's lower edge, then the gloss. Pressing or hovering changes only the face and the
// gloss that follows it.
void ElementDrawer::DrawButton(const ElementFrame& frame, glm::vec4 colour,
                               const ElementLook& look) {
    const glm::vec2 size = frame.Size();
    if (size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    const float rounding = PillRounding(frame);
    const float lip = PressDepth(size.y);
    const glm::vec2 down = DownOf(frame);
    if (!look.worldSpace) {
        DrawSoftShadow(frame, rounding, 0.25f * colour.a);
    }
    DrawRounded(frame, rounding, Darken(colour, 0.68f));
    // Raising the lower edge of the face leaves a strip of the dark base in view: 5 of 50 pixels
    // makes the face start at 0.1. The cap of 0.5 matters below 6 pixels of height, where the
    // minimum lip of 3 would take more than half.
    ElementFrame body = frame.Sub({0.0f, std::min(lip / size.y, 0.5f)}, {1.0f, 1.0f});
    glm::vec4 face = colour;
    if (look.pressed) {
        // The face sinks by 70% of the lip, so 1.5 of 5 pixels stay visible and the button still
        // looks raised. Pressed is tested before hovered, so a button that is both shows as
        // pressed.
        body = body.Moved(down * lip * 0.7f);
        face = Darken(colour, 0.94f);
    } else if (look.hovered) {
        face = Lighten(colour, 0.1f);
    }
    DrawRounded(body, rounding, face);
    // A soft gloss on the upper half reads as a raised, pressable face.
    DrawRounded(body.Sub({0.06f, 0.55f}, {0.94f, 0.9f}), rounding * 0.6f,
                glm::vec4(1.0f, 1.0f, 1.0f, 0.16f * colour.a));
}

void ElementDrawer::DrawToggle(const ElementFrame& frame, glm::vec4 colour, bool on) {
    const glm::vec2 size = frame.Size();
    if (size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    DrawRounded(frame, 0.5f * ShortSide(frame), colour);
    DrawRounded(frame.Sub({0.04f, 0.5f}, {0.96f, 0.92f}), 0.3f * ShortSide(frame),
                glm::vec4(1.0f, 1.0f, 1.0f, 0.1f * colour.a));
    // Half the width limits the knob when the track is less than twice as wide as it is high, so
    // the on and off positions stay on separate halves. A 100 by 40 track gives a radius of 16 and
    // an inset of 20, so the knob sits at 0.8 when on and 0.2 when off, with a 4 pixel margin.
    const float knobRadius = 0.4f * std::min(size.y, size.x * 0.5f);
    const float inset = 0.5f * std::min(size.y, size.x * 0.5f);
    const float u = on ? 1.0f - inset / size.x : inset / size.x;
    const glm::vec2 centre = frame.Map({u, 0.5f});
    const glm::vec2 down = DownOf(frame);
    _out.AddCircle(centre + down * 1.5f, knobRadius, {0.0f, 0.0f, 0.0f, 0.22f * colour.a});
    _out.AddCircle(centre, knobRadius, {1.0f, 1.0f, 1.0f, colour.a});
}

// Draws a ring as an arc with round caps and any other kind as a pie, both in the square fitted
// into the frame so the shape stays round.
void ElementDrawer::DrawRadial(SpriteKind kind, const ElementFrame& frame, float fill,
                               glm::vec4 colour) {
    const RadialSweep sweep = RadialFillSweep(fill);
    if (sweep.to <= sweep.from) {
        return;
    }
    const ElementFrame square = frame.FitSquare();
    const float side = 0.5f * (square.Size().x + square.Size().y);
    const glm::vec2 centre = square.Centre();
    if (kind == SpriteKind::Ring) {
        const float thickness = 0.14f * side;
        // An arc's thickness is centred on its radius, so the radius gives up half of it to keep
        // the outer edge inside the square: a side of 100 gives thickness 14, radius 43 and an
        // outer edge at 50.
        const float radius = 0.5f * side - 0.5f * thickness;
        _out.AddArc(centre, radius, sweep.from, sweep.to, colour, thickness);
        // Round ends make the timer read as a growing stroke rather than a cut ring.
        for (float angle : {sweep.from, sweep.to}) {
            _out.AddCircle(centre + radius * glm::vec2(std::cos(angle), std::sin(angle)),
                           0.5f * thickness, colour);
        }
        return;
    }
    // Anything else fills as a pie, in slices narrow enough to stay convex.
    const float radius = 0.5f * side;
    // No slice spans more than a quarter turn: a sweep of 0.7 turns is 2.8 quarters and is cut
    // into 3 equal slices.
    const int slices = std::max(1, static_cast<int>(std::ceil((sweep.to - sweep.from) /
                                                              (0.5f * std::numbers::pi_v<float>))));
    const float step = (sweep.to - sweep.from) / static_cast<float>(slices);
    for (int s = 0; s < slices; ++s) {
        // Each slice is a fan outline of the centre plus nine arc points. The last arc point of
        // one slice uses the same angle as the first of the next, so they meet along one edge.
        std::vector<glm::vec2> points{centre};
        constexpr int kSegments = 8;
        for (int i = 0; i <= kSegments; ++i) {
            const float angle =
                sweep.from + step * (static_cast<float>(s) + static_cast<float>(i) / kSegments);
            points.push_back(centre + radius * glm::vec2(std::cos(angle), std::sin(angle)));
        }
        _out.AddConvex(std::move(points), colour);
    }
}

void ElementDrawer::DrawIconButton(SpriteKind kind, const ElementFrame& frame, glm::vec4 colour,
                                   const ElementLook& look) {
    ElementFrame square = frame.FitSquare();
    if (look.pressed) {
        // Shrinking the square before anything is measured from it makes the chip, its shadow and
        // the icon all draw in to 92% together.
        square = square.Sub({0.04f, 0.04f}, {0.96f, 0.96f});
    }
    const float side = 0.5f * (square.Size().x + square.Size().y);
    const glm::vec2 centre = square.Centre();
    // The chip has fixed colours that never pass through Shade, so the fade and the greyed factor
    // of 0.75 are repeated here to keep it in step with the icon.
    const float alpha = std::clamp(look.alpha, 0.0f, 1.0f) * (look.greyed ? 0.75f : 1.0f);
    // A round chip behind the icon makes it a clear, thumb-sized target over the world.
    _out.AddCircle(centre + DownOf(square) * std::max(2.0f, side * 0.04f), 0.5f * side,
                   {0.0f, 0.0f, 0.0f, 0.2f * alpha});
    const glm::vec4 chip = look.hovered ? glm::vec4(1.0f, 0.99f, 0.95f, 0.97f * alpha)
                                        : glm::vec4(0.99f, 0.97f, 0.93f, 0.94f * alpha);
    _out.AddCircle(centre, 0.5f * side, chip);
    // The icon keeps the middle 66% of the square, which leaves a margin of chip around it.
    DrawIcon(kind, square.Sub({0.17f, 0.17f}, {0.83f, 0.83f}), colour);
}

// Icon shapes are stored in unit coordinates: points go through the square's Map, while radii and
// thicknesses are multiplied by its side. Shapes are added in list order, so later ones cover
// earlier ones. The tint should already be shaded, since it goes straight to ResolvePaint.
void ElementDrawer::DrawIcon(SpriteKind kind, const ElementFrame& frame, glm::vec4 tint) {
    const ElementFrame square = frame.FitSquare();
    const float side = 0.5f * (square.Size().x + square.Size().y);
    if (side <= 0.5f) {
        return;
    }
    for (const IconShape& shape : IconShapesFor(kind)) {
        const glm::vec4 colour = ResolvePaint(shape.paint, tint);
        switch (shape.kind) {
            case IconShape::Kind::Convex: {
                std::vector<glm::vec2> points;
                points.reserve(shape.points.size());
                for (glm::vec2 point : shape.points) {
                    points.push_back(square.Map(point));
                }
                _out.AddConvex(std::move(points), colour);
                break;
            }
            case IconShape::Kind::Stroke: {
                std::vector<glm::vec2> points;
                points.reserve(shape.points.size());
                for (glm::vec2 point : shape.points) {
                    points.push_back(square.Map(point));
                }
                // Thin lines are held at one pixel so that they do not fade away when the icon is
                // drawn small.
                _out.AddStroke(std::move(points), colour, std::max(1.0f, shape.thickness * side),
                               shape.closed);
                break;
            }
            case IconShape::Kind::Circle:
                _out.AddCircle(square.Map(shape.centre), shape.radius * side, colour);
                break;
            case IconShape::Kind::Text: {
                // For text the radius is half the font height, so 0.25 on a 40 pixel icon asks for
                // 20 pixel text.
                const float pixels = 2.0f * shape.radius * side;
                if (pixels < kMinTextPixels) {
                    break;
                }
                const glm::vec2 size = _measure(shape.text, pixels);
                // Text is placed by its top-left corner, so half the measured size is taken off to
                // centre it on the shape's point.
                _out.AddText(glm::round(square.Map(shape.centre) - 0.5f * size), shape.text, pixels,
                             colour);
                break;
            }
        }
    }
}

// Draws an avatar on a square card framed in its button's colour. It shades that colour itself, so
// buttonColour must come in unshaded; the avatar's tint is a lighter version of the result and
// shares its alpha.
void ElementDrawer::DrawPortrait(SpriteKind avatar, const ElementFrame& frame,
                                 glm::vec4 buttonColour, const ElementLook& look) {
    const ElementFrame card = frame.FitSquare();
    const float side = ShortSide(card);
    if (side <= 1.0f) {
        return;
    }
    const glm::vec4 border = Shade(buttonColour, look);
    const float rounding = 0.2f * side;
    const float rim = std::max(2.0f, 0.04f * side);
    if (!look.worldSpace) {
        DrawSoftShadow(card.Inflated(rim), rounding + rim, 0.3f * border.a);
    }
    // The border is a filled plate, not an outline, so the avatar has to be added after it. Adding
    // the rim to the radius keeps the outer corner concentric with the card's.
    DrawRounded(card.Inflated(rim), rounding + rim, border);
    DrawIcon(avatar, card, Lighten(border, 0.72f));
}

// Paints either the shape's area or, when inverted, everything in the element's box except that
// area. Both are treated as upright boxes through their bounds, so a turned shape counts as the
// rectangle around it.
void ElementDrawer::DrawMask(const ElementLook& look, glm::vec4 colour, bool inverted,
                             const ElementFrame& shape) {
    const glm::vec4 shaded = Shade(colour, look);
    const glm::vec2 boxMin = look.frame.BoundsMin();
    const glm::vec2 boxMax = look.frame.BoundsMax();
    // Clamping keeps the hole inside the box. A shape lying wholly outside collapses to zero area:
    // uninverted, nothing is painted; inverted, the bands cover the whole box.
    const glm::vec2 holeMin = glm::clamp(shape.BoundsMin(), boxMin, boxMax);
    const glm::vec2 holeMax = glm::clamp(shape.BoundsMax(), boxMin, boxMax);
    if (!inverted) {
        _out.AddRoundedRect(holeMin, holeMax, 0.0f, shaded);
        return;
    }
    // Four bands around the hole: above, below, and the two sides between them.
    _out.AddRoundedRect(boxMin, {boxMax.x, holeMin.y}, 0.0f, shaded);
    // The bands meet without overlapping, so a translucent colour is not laid down twice. For a
    // box 0..100 with a hole 40..60 on both axes they are two of 100 by 40 and two of 40 by 20;
    // AddRoundedRect skips a band without area.
    _out.AddRoundedRect({boxMin.x, holeMax.y}, boxMax, 0.0f, shaded);
    _out.AddRoundedRect({boxMin.x, holeMin.y}, {holeMin.x, holeMax.y}, 0.0f, shaded);
    _out.AddRoundedRect({holeMax.x, holeMin.y}, {boxMax.x, holeMax.y}, 0.0f, shaded);
}

void ElementDrawer::DrawRounded(const ElementFrame& frame, float roundingPixels, glm::vec4 colour) {
    const glm::vec2 size = frame.Size();
    if (size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    if (frame.IsUpright()) {
        const glm::vec2 min = frame.BoundsMin();
        _out.AddRoundedRect(min, min + size, roundingPixels, colour);
        return;
    }
    // Turned or mirrored: lay the outline out upright, then carry it onto the frame.
    std::vector<glm::vec2> points = RoundedRectPoints({0.0f, 0.0f}, size, roundingPixels);
    for (glm::vec2& point : points) {
        // The outline has y down and the frame has y up, hence the flip: pixel (0, 0) maps to unit
        // (0, 1), the frame's top-left. The size check at the top keeps these divisions away from
        // zero.
        point = frame.Map({point.x / size.x, 1.0f - point.y / size.y});
    }
    _out.AddConvex(std::move(points), colour);
}

// Stacks three faint copies that grow by 1.5, 3 and 4.5 pixels and slide down by 2.5, 3.5 and 4.5.
// Where all three overlap the darkness builds up to a little under alpha, and it thins out in
// steps towards the edge. Call it before drawing the body, which has to cover the middle.
void ElementDrawer::DrawSoftShadow(const ElementFrame& frame, float roundingPixels, float alpha) {
    const glm::vec2 down = DownOf(frame);
    constexpr int kLayers = 3;
    for (int i = 1; i <= kLayers; ++i) {
        const float grow = 1.5f * static_cast<float>(i);
        DrawRounded(frame.Inflated(grow).Moved(down * (1.5f + static_cast<float>(i))),
                    roundingPixels + grow, {0.0f, 0.0f, 0.0f, alpha / kLayers});
    }
}

}  // namespace frontend
