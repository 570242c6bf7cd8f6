/*
 * Builds icons as lists of simple parts (circles, convex polygons, strokes and text) in a unit
 * square with y up, and resolves the paint of a part to a colour. IconShapesFor picks the recipe
 * for a sprite kind, and the recipes are put together from small makers that fill in one IconShape
 * each. Parts are listed from back to front, so reordering a list changes what covers what. Paints
 * are not final colours: ResolvePaint combines them with a tint later, which lets the same list
 * serve differently tinted copies of an icon.
 */
#include "view/canvas/IconShapes.h"

#include <cmath>
#include <glm/common.hpp>
#include <numbers>
#include <utility>

#include "view/canvas/CanvasDrawList.h"

namespace frontend {

namespace {

using Kind = IconShape::Kind;
using Mode = IconPaint::Mode;

// Serves both as the drawn dark of outlines and faces and as the dark choice of Contrast paint.
constexpr glm::vec4 kInk{0.20f, 0.21f, 0.27f, 1.0f};

// Shades of a white sprite: the tint times these.
IconPaint Tint(float shade = 1.0f, float alpha = 1.0f) {
    // The shade darkens only the colour channels; transparency is set apart by alpha.
    return {Mode::Tinted, {shade, shade, shade, alpha}};
}
// A part with a colour of its own before tinting (the timer's badges come tinted white and
// show these colours as they are).
IconPaint Hue(float r, float g, float b, float alpha = 1.0f) {
    return {Mode::Tinted, {r, g, b, alpha}};
}
// Only the alpha given here matters: ResolvePaint chooses the colour itself, so the white is a
// filler.
IconPaint Contrast(float alpha = 1.0f) {
    return {Mode::Contrast, {1.0f, 1.0f, 1.0f, alpha}};
}
// The tint's colour is ignored but its alpha still counts, so fixed parts fade together with the
// rest of the icon.
IconPaint Fixed(float r, float g, float b, float alpha = 1.0f) {
    return {Mode::Fixed, {r, g, b, alpha}};
}

IconShape Circle(glm::vec2 centre, float radius, IconPaint paint) {
    IconShape shape;
    shape.kind = Kind::Circle;
    shape.centre = centre;
    shape.radius = radius;
    shape.paint = paint;
    return shape;
}

// The points must already form a convex outline, as nothing here checks it. Shapes with inward
// corners are split into several parts instead, as in ArrowShapes and StarShapes.
IconShape Convex(std::vector<glm::vec2> points, IconPaint paint) {
    IconShape shape;
    shape.kind = Kind::Convex;
    shape.points = std::move(points);
    shape.paint = paint;
    return shape;
}

IconShape Box(glm::vec2 min, glm::vec2 max, float rounding, IconPaint paint) {
    // The outline maker counts in pixels (it squares off corners under half a pixel), so lay
    // the box out at a thousand times the unit square and bring it back.
    constexpr float kUnitPixels = 1000.0f;
    // A corner rounding of 0.02 goes in as 20 and is kept; passed as it stands, it would be under
    // the half-pixel limit and come out square.
    std::vector<glm::vec2> points =
        RoundedRectPoints(min * kUnitPixels, max * kUnitPixels, rounding * kUnitPixels);
    for (glm::vec2& point : points) {
        point /= kUnitPixels;
    }
    return Convex(std::move(points), paint);
}

IconShape Stroke(std::vector<glm::vec2> points, float thickness, IconPaint paint,
                 bool closed = false) {
    IconShape shape;
    shape.kind = Kind::Stroke;
    shape.points = std::move(points);
    shape.thickness = thickness;
    shape.closed = closed;
    shape.paint = paint;
    return shape;
}

IconShape Text(std::string text, glm::vec2 centre, float height, IconPaint paint) {
    IconShape shape;
    shape.kind = Kind::Text;
    shape.text = std::move(text);
    shape.centre = centre;
    // Text borrows radius for half its height, so AppendPlaced scales lettering along with circles
    // without a case of its own.
    shape.radius = 0.5f * height;
    shape.paint = paint;
    return shape;
}

// Points on an ellipse from one angle to another, degrees counter-clockwise from +x.
std::vector<glm::vec2> Arc(glm::vec2 centre, glm::vec2 radii, float fromDegrees, float toDegrees,
                           int segments) {
    // Both ends are included, so n segments make n + 1 points. The count must be at least 1
    // because t divides by it.
    std::vector<glm::vec2> points;
    points.reserve(static_cast<std::size_t>(segments + 1));
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const float angle =
            (fromDegrees + (toDegrees - fromDegrees) * t) * std::numbers::pi_v<float> / 180.0f;
        points.push_back(centre + radii * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    return points;
}

// A half (or any part) of an ellipse closed by its chord: convex for spans up to 180 degrees.
IconShape Segment(glm::vec2 centre, glm::vec2 radii, float fromDegrees, float toDegrees,
                  IconPaint paint) {
    // The chord needs no point of its own, since the polygon's closing edge draws it. With y up, 0
    // to 180 degrees gives a dome and 180 to 360 a bowl; a half ellipse steps 10 degrees per
    // segment.
    return Convex(Arc(centre, radii, fromDegrees, toDegrees, 18), paint);
}

// The shapes scaled by `scale` around the unit square's origin, then moved by `offset`.
void AppendPlaced(std::vector<IconShape>& out, std::vector<IconShape> shapes, float scale,
                  glm::vec2 offset) {
    // The fields are scaled whatever the kind, which does no harm to those a kind leaves unused.
    // Thickness and radius take the scale but not the offset, being lengths rather than positions.
    for (IconShape& shape : shapes) {
        for (glm::vec2& point : shape.points) {
            point = point * scale + offset;
        }
        shape.centre = shape.centre * scale + offset;
        shape.radius *= scale;
        shape.thickness *= scale;
        out.push_back(std::move(shape));
    }
}

std::vector<IconShape> CoinShapes() {
    return {
        Circle({0.5f, 0.5f}, 0.48f, Tint(0.78f)),
        Circle({0.5f, 0.53f}, 0.42f, Tint(1.0f)),
        Stroke(Arc({0.5f, 0.53f}, glm::vec2(0.32f), 105.0f, 165.0f, 8), 0.05f,
               Fixed(1.0f, 1.0f, 1.0f, 0.55f)),
        Text("$", {0.5f, 0.52f}, 0.52f, Tint(0.62f)),
    };
}

// The greens are multiplied by the tint, so they show as written only under white.
std::vector<IconShape> MoneyShapes() {
    return {
        Box({0.04f, 0.2f}, {0.96f, 0.8f}, 0.08f, Hue(0.25f, 0.62f, 0.32f)),
        Box({0.09f, 0.26f}, {0.91f, 0.74f}, 0.05f, Hue(0.5f, 0.86f, 0.5f)),
        Circle({0.5f, 0.5f}, 0.16f, Hue(0.8f, 0.96f, 0.78f)),
        Text("$", {0.5f, 0.5f}, 0.28f, Hue(0.2f, 0.5f, 0.26f)),
        Circle({0.2f, 0.5f}, 0.04f, Hue(0.3f, 0.66f, 0.36f)),
        Circle({0.8f, 0.5f}, 0.04f, Hue(0.3f, 0.66f, 0.36f)),
    };
}

// The first three circles overlap into one wide pad, and the other four are the toes.
std::vector<IconShape> PawShapes() {
    return {
        Circle({0.5f, 0.3f}, 0.19f, Tint()),   Circle({0.36f, 0.36f}, 0.13f, Tint()),
        Circle({0.64f, 0.36f}, 0.13f, Tint()), Circle({0.19f, 0.6f}, 0.1f, Tint()),
        Circle({0.37f, 0.76f}, 0.11f, Tint()), Circle({0.63f, 0.76f}, 0.11f, Tint()),
        Circle({0.81f, 0.6f}, 0.1f, Tint()),
    };
}

std::vector<IconShape> GearShapes() {
    std::vector<IconShape> shapes;
    constexpr int kTeeth = 8;
    for (int i = 0; i < kTeeth; ++i) {
        // Teeth stand 45 degrees apart. Each is built from its outward direction and the
        // perpendicular to it, tapering from 0.2 wide at radius 0.28 to 0.14 wide at radius 0.47.
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kTeeth;
        const glm::vec2 out{std::cos(angle), std::sin(angle)};
        const glm::vec2 side{-out.y, out.x};
        const glm::vec2 c{0.5f, 0.5f};
        shapes.push_back(Convex({c + out * 0.28f - side * 0.1f, c + out * 0.47f - side * 0.07f,
                                 c + out * 0.47f + side * 0.07f, c + out * 0.28f + side * 0.1f},
                                Tint()));
    }
    // A stroke 0.17 thick around radius 0.25 covers 0.165 to 0.335. It overlaps the feet of the
    // teeth at 0.28 and leaves the hole in the middle open.
    shapes.push_back(
        Stroke(Arc({0.5f, 0.5f}, glm::vec2(0.25f), 0.0f, 360.0f, 28), 0.17f, Tint(), true));
    return shapes;
}

// The aerial and the ears come before the body so that it hides their inner ends: the left ear
// reaches x 0.2 while the body starts at 0.17. The face uses fixed colours, so only the casing
// follows the tint.
std::vector<IconShape> HelperShapes() {
    return {
        Stroke({{0.5f, 0.72f}, {0.5f, 0.86f}}, 0.05f, Tint(0.75f)),
        Circle({0.5f, 0.88f}, 0.065f, Tint()),
        Box({0.09f, 0.36f}, {0.2f, 0.56f}, 0.04f, Tint(0.75f)),
        Box({0.8f, 0.36f}, {0.91f, 0.56f}, 0.04f, Tint(0.75f)),
        Box({0.17f, 0.14f}, {0.83f, 0.74f}, 0.14f, Tint()),
        Box({0.25f, 0.25f}, {0.75f, 0.63f}, 0.1f, Fixed(1.0f, 1.0f, 1.0f, 0.92f)),
        Circle({0.39f, 0.48f}, 0.055f, Fixed(kInk.r, kInk.g, kInk.b)),
        Circle({0.61f, 0.48f}, 0.055f, Fixed(kInk.r, kInk.g, kInk.b)),
        Stroke(Arc({0.5f, 0.43f}, glm::vec2(0.09f), 200.0f, 340.0f, 8), 0.035f,
               Fixed(kInk.r, kInk.g, kInk.b)),
    };
}

std::vector<IconShape> HelpersShapes() {
    std::vector<IconShape> shapes;
    // Shrinking toward the lower left corner makes room for the badge at the upper right.
    AppendPlaced(shapes, HelperShapes(), 0.82f, {0.0f, 0.0f});
    shapes.push_back(Circle({0.78f, 0.76f}, 0.2f, Fixed(1.0f, 1.0f, 1.0f)));
    // The two bars form a plus sign centred on the white disc at (0.78, 0.76); move the three
    // together.
    shapes.push_back(Box({0.755f, 0.64f}, {0.805f, 0.88f}, 0.02f, Tint(0.85f)));
    shapes.push_back(Box({0.66f, 0.735f}, {0.9f, 0.785f}, 0.02f, Tint(0.85f)));
    return shapes;
}

std::vector<IconShape> ArrowShapes() {
    // This outline has inward corners where shaft meets head, so it is only stroked. The filling
    // comes from a box and a triangle, both convex.
    const std::vector<glm::vec2> outline{{0.06f, 0.37f}, {0.5f, 0.37f}, {0.5f, 0.12f},
                                         {0.95f, 0.5f},  {0.5f, 0.88f}, {0.5f, 0.63f},
                                         {0.06f, 0.63f}};
    return {
        Stroke(outline, 0.09f, Fixed(kInk.r, kInk.g, kInk.b, 0.35f), true),
        Box({0.06f, 0.37f}, {0.55f, 0.63f}, 0.05f, Tint()),
        Convex({{0.5f, 0.12f}, {0.95f, 0.5f}, {0.5f, 0.88f}}, Tint()),
        Convex({{0.55f, 0.5f}, {0.86f, 0.5f}, {0.55f, 0.76f}}, Fixed(1.0f, 1.0f, 1.0f, 0.3f)),
    };
}

std::vector<IconShape> MarkerShapes() {
    // The same construction as ArrowShapes, pointing down. The shaft box runs on to y 0.44, below
    // the head's top edge at 0.48, so the triangle covers its rounded lower corners.
    const std::vector<glm::vec2> outline{{0.35f, 0.95f}, {0.65f, 0.95f}, {0.65f, 0.48f},
                                         {0.86f, 0.48f}, {0.5f, 0.03f},  {0.14f, 0.48f},
                                         {0.35f, 0.48f}};
    return {
        Stroke(outline, 0.08f, Fixed(kInk.r, kInk.g, kInk.b, 0.35f), true),
        Box({0.35f, 0.44f}, {0.65f, 0.95f}, 0.06f, Tint()),
        Convex({{0.14f, 0.48f}, {0.86f, 0.48f}, {0.5f, 0.03f}}, Tint()),
        Box({0.41f, 0.55f}, {0.5f, 0.9f}, 0.04f, Fixed(1.0f, 1.0f, 1.0f, 0.3f)),
    };
}

std::vector<IconShape> CheckShapes() {
    const std::vector<glm::vec2> tick{{0.18f, 0.52f}, {0.41f, 0.29f}, {0.83f, 0.73f}};
    std::vector<IconShape> shapes{Stroke(tick, 0.16f, Tint())};
    // Circles of half the stroke's thickness round off both ends and fill the outside of the bend.
    // If the 0.16 changes, the 0.08 has to follow.
    for (glm::vec2 point : tick) {
        shapes.push_back(Circle(point, 0.08f, Tint()));
    }
    return shapes;
}

// The exclamation mark uses Contrast paint, so it turns dark on a pale disc and white on a dark
// one.
std::vector<IconShape> WarningShapes() {
    return {
        Circle({0.5f, 0.5f}, 0.47f, Tint()),
        Box({0.43f, 0.38f}, {0.57f, 0.8f}, 0.06f, Contrast()),
        Circle({0.5f, 0.24f}, 0.075f, Contrast()),
    };
}

// The dome reaches up to 0.26 + 0.46 = 0.72 and so covers the foot of the stem at 0.7; that is why
// the stem is listed before it.
std::vector<IconShape> BellShapes() {
    return {
        Box({0.08f, 0.12f}, {0.92f, 0.24f}, 0.05f, Hue(0.85f, 0.6f, 0.2f)),
        Box({0.45f, 0.7f}, {0.55f, 0.8f}, 0.02f, Hue(0.85f, 0.6f, 0.2f)),
        Circle({0.5f, 0.81f}, 0.075f, Hue(1.0f, 0.78f, 0.3f)),
        Segment({0.5f, 0.26f}, {0.34f, 0.46f}, 0.0f, 180.0f, Hue(1.0f, 0.8f, 0.32f)),
        Stroke(Arc({0.5f, 0.26f}, {0.24f, 0.35f}, 115.0f, 150.0f, 6), 0.05f,
               Fixed(1.0f, 1.0f, 1.0f, 0.6f)),
    };
}

// The triangle's lower corners lie about 0.3 from the circle's centre, practically on its edge,
// and its sides leave there almost as tangents. Changing the radius or the tip alone would put a
// kink in the outline.
std::vector<IconShape> DropShapes() {
    return {
        Circle({0.5f, 0.37f}, 0.3f, Hue(0.38f, 0.72f, 1.0f)),
        Convex({{0.245f, 0.53f}, {0.5f, 0.96f}, {0.755f, 0.53f}}, Hue(0.38f, 0.72f, 1.0f)),
        Stroke(Arc({0.5f, 0.37f}, glm::vec2(0.19f), 195.0f, 250.0f, 6), 0.06f,
               Fixed(1.0f, 1.0f, 1.0f, 0.7f)),
    };
}

// The bars share one colour so that they read as a single plus where they cross.
std::vector<IconShape> CrossShapes() {
    return {
        Box({0.35f, 0.1f}, {0.65f, 0.9f}, 0.08f, Hue(1.0f, 0.38f, 0.42f)),
        Box({0.1f, 0.35f}, {0.9f, 0.65f}, 0.08f, Hue(1.0f, 0.38f, 0.42f)),
        Box({0.4f, 0.62f}, {0.48f, 0.84f}, 0.03f, Fixed(1.0f, 1.0f, 1.0f, 0.35f)),
    };
}

// Each stroke is a zigzag through four points that draws a letter Z; the second is smaller,
// thinner and higher.
std::vector<IconShape> SleepShapes() {
    return {
        Stroke({{0.16f, 0.7f}, {0.54f, 0.7f}, {0.16f, 0.22f}, {0.54f, 0.22f}}, 0.1f,
               Hue(0.72f, 0.72f, 1.0f)),
        Stroke({{0.62f, 0.88f}, {0.88f, 0.88f}, {0.62f, 0.54f}, {0.88f, 0.54f}}, 0.075f,
               Hue(0.72f, 0.72f, 1.0f)),
    };
}

// The handle comes first, with its feet at y 0.7 tucked behind the case, whose top is at 0.72.
std::vector<IconShape> HealSupplyShapes() {
    return {
        Stroke({{0.37f, 0.7f}, {0.37f, 0.84f}, {0.63f, 0.84f}, {0.63f, 0.7f}}, 0.07f,
               Hue(0.7f, 0.72f, 0.76f)),
        Box({0.08f, 0.14f}, {0.92f, 0.72f}, 0.1f, Hue(0.97f, 0.97f, 0.98f)),
        Box({0.08f, 0.14f}, {0.92f, 0.24f}, 0.05f, Hue(0.82f, 0.84f, 0.88f)),
        Box({0.43f, 0.27f}, {0.57f, 0.63f}, 0.03f, Hue(0.95f, 0.3f, 0.35f)),
        Box({0.32f, 0.38f}, {0.68f, 0.52f}, 0.03f, Hue(0.95f, 0.3f, 0.35f)),
    };
}

// The neck overlaps the cap above it (0.8 to 0.82) and the body below it (0.7 to 0.74), so no gap
// shows between them. The last two parts repeat DropShapes' circle and point in small on the
// label.
std::vector<IconShape> WashSupplyShapes() {
    return {
        Box({0.39f, 0.8f}, {0.61f, 0.94f}, 0.03f, Hue(0.2f, 0.45f, 0.85f)),
        Box({0.44f, 0.7f}, {0.56f, 0.82f}, 0.02f, Hue(0.7f, 0.86f, 1.0f)),
        Box({0.24f, 0.06f}, {0.76f, 0.74f}, 0.13f, Hue(0.35f, 0.68f, 1.0f)),
        Box({0.31f, 0.22f}, {0.69f, 0.54f}, 0.05f, Fixed(1.0f, 1.0f, 1.0f, 0.9f)),
        Circle({0.5f, 0.34f}, 0.065f, Hue(0.3f, 0.62f, 0.98f)),
        Convex({{0.445f, 0.37f}, {0.5f, 0.47f}, {0.555f, 0.37f}}, Hue(0.3f, 0.62f, 0.98f)),
    };
}

// The bowl is the lower half of an ellipse, cut flat at y 0.5. The rim from 0.45 to 0.55 hides
// that cut and the lower parts of the three pieces of food.
std::vector<IconShape> FoodShapes() {
    return {
        Circle({0.34f, 0.55f}, 0.11f, Hue(0.72f, 0.45f, 0.24f)),
        Circle({0.66f, 0.55f}, 0.11f, Hue(0.72f, 0.45f, 0.24f)),
        Circle({0.5f, 0.62f}, 0.12f, Hue(0.82f, 0.55f, 0.3f)),
        Segment({0.5f, 0.5f}, {0.4f, 0.36f}, 180.0f, 360.0f, Hue(0.96f, 0.45f, 0.38f)),
        Box({0.06f, 0.45f}, {0.94f, 0.55f}, 0.05f, Hue(0.8f, 0.32f, 0.28f)),
        Stroke(Arc({0.5f, 0.5f}, {0.3f, 0.25f}, 200.0f, 235.0f, 6), 0.05f,
               Fixed(1.0f, 1.0f, 1.0f, 0.45f)),
    };
}

// The lobes meet at about y 0.71, and the lower piece stops at 0.64 in the middle, so the notch at
// the top stays open.
std::vector<IconShape> HeartShapes() {
    return {
        Circle({0.32f, 0.62f}, 0.2f, Tint()),
        Circle({0.68f, 0.62f}, 0.2f, Tint()),
        Convex({{0.13f, 0.56f}, {0.5f, 0.12f}, {0.87f, 0.56f}, {0.5f, 0.64f}}, Tint()),
    };
}

std::vector<IconShape> StarShapes() {
    // Five triangles around a pentagon keep every piece convex.
    std::vector<IconShape> shapes;
    std::vector<glm::vec2> inner;
    const glm::vec2 c{0.5f, 0.48f};
    for (int i = 0; i < 5; ++i) {
        // The start at 90 degrees plus a further 36 puts each inner corner halfway between two
        // tips.
        const float angle = std::numbers::pi_v<float> * 0.5f +
                            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 5.0f +
                            std::numbers::pi_v<float> / 5.0f;
        inner.push_back(c + 0.2f * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    shapes.push_back(Convex(inner, Tint()));
    for (int i = 0; i < 5; ++i) {
        const float angle = std::numbers::pi_v<float> * 0.5f +
                            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 5.0f;
        const glm::vec2 tip = c + 0.47f * glm::vec2(std::cos(angle), std::sin(angle));
        // Tip i stands between inner corners i - 1 and i. Adding 4 modulo 5 steps back by one
        // without going negative: tip 0 at 90 degrees uses corner 4 at 54 and corner 0 at 126.
        shapes.push_back(Convex(
            {inner[static_cast<std::size_t>((i + 4) % 5)], tip, inner[static_cast<std::size_t>(i)]},
            Tint()));
    }
    return shapes;
}

// A smiling face on a card, for the first-launch choice: the card takes the tint, the face
// its own colours.
std::vector<IconShape> AvatarShapes(bool male) {
    const IconPaint skin = Fixed(1.0f, 0.84f, 0.7f);
    const IconPaint hair = male ? Fixed(0.36f, 0.23f, 0.14f) : Fixed(0.62f, 0.3f, 0.16f);
    const IconPaint shirt = male ? Fixed(0.27f, 0.52f, 0.9f) : Fixed(0.92f, 0.44f, 0.62f);
    const IconPaint ink = Fixed(kInk.r, kInk.g, kInk.b);
    std::vector<IconShape> shapes{Box({0.0f, 0.0f}, {1.0f, 1.0f}, 0.2f, Tint())};
    if (!male) {
        // The long hair goes in before the shirt, neck and head so that it shows only around them.
        shapes.push_back(Box({0.2f, 0.24f}, {0.8f, 0.76f}, 0.2f, hair));
    }
    shapes.push_back(Segment({0.5f, 0.04f}, {0.34f, 0.26f}, 0.0f, 180.0f, shirt));
    shapes.push_back(Box({0.44f, 0.22f}, {0.56f, 0.34f}, 0.03f, skin));
    shapes.push_back(Circle({0.25f, 0.53f}, 0.055f, skin));
    shapes.push_back(Circle({0.75f, 0.53f}, 0.055f, skin));
    shapes.push_back(Circle({0.5f, 0.54f}, 0.25f, skin));
    if (male) {
        // The hair is slightly wider than the head (0.27 against a radius of 0.25) and tops out at
        // 0.83 against 0.79, so no skin shows along its edge.
        shapes.push_back(Segment({0.5f, 0.6f}, {0.27f, 0.23f}, 0.0f, 180.0f, hair));
        shapes.push_back(Convex({{0.27f, 0.62f}, {0.56f, 0.62f}, {0.36f, 0.55f}}, hair));
    } else {
        shapes.push_back(Segment({0.5f, 0.6f}, {0.29f, 0.26f}, 0.0f, 180.0f, hair));
        shapes.push_back(Convex({{0.26f, 0.62f}, {0.5f, 0.62f}, {0.3f, 0.5f}}, hair));
        shapes.push_back(Convex({{0.5f, 0.62f}, {0.74f, 0.62f}, {0.7f, 0.5f}}, hair));
        shapes.push_back(Circle({0.5f, 0.88f}, 0.09f, hair));
        shapes.push_back(Circle({0.62f, 0.84f}, 0.045f, Fixed(1.0f, 0.5f, 0.66f)));
    }
    shapes.push_back(Circle({0.41f, 0.52f}, 0.034f, ink));
    shapes.push_back(Circle({0.59f, 0.52f}, 0.034f, ink));
    // The glints sit a little up and to the right of each pupil's centre, the same way in both
    // eyes, as from a single light.
    shapes.push_back(Circle({0.42f, 0.533f}, 0.012f, Fixed(1.0f, 1.0f, 1.0f)));
    shapes.push_back(Circle({0.6f, 0.533f}, 0.012f, Fixed(1.0f, 1.0f, 1.0f)));
    if (!male) {
        shapes.push_back(Stroke({{0.36f, 0.56f}, {0.38f, 0.545f}}, 0.014f, ink));
        shapes.push_back(Stroke({{0.64f, 0.56f}, {0.62f, 0.545f}}, 0.014f, ink));
    }
    shapes.push_back(Circle({0.35f, 0.45f}, 0.042f, Fixed(1.0f, 0.52f, 0.52f, 0.5f)));
    shapes.push_back(Circle({0.65f, 0.45f}, 0.042f, Fixed(1.0f, 0.52f, 0.52f, 0.5f)));
    shapes.push_back(
        Segment({0.5f, 0.455f}, {0.085f, 0.075f}, 180.0f, 360.0f, Fixed(0.62f, 0.2f, 0.26f)));
    // The tongue has to follow the mouth: it is a low dome lying wholly inside the mouth's bowl,
    // which runs from y 0.455 down to 0.38.
    shapes.push_back(
        Segment({0.5f, 0.405f}, {0.04f, 0.022f}, 0.0f, 180.0f, Fixed(1.0f, 0.55f, 0.58f)));
    return shapes;
}

std::vector<IconShape> UnknownShapes() {
    return {
        Box({0.08f, 0.08f}, {0.92f, 0.92f}, 0.2f, Tint()),
        Box({0.2f, 0.56f}, {0.8f, 0.8f}, 0.1f, Fixed(1.0f, 1.0f, 1.0f, 0.25f)),
    };
}

}  // namespace

std::vector<IconShape> IconShapesFor(SpriteKind kind) {
    switch (kind) {
        // These kinds have no icon parts. Their empty list is a valid answer, unlike Unknown,
        // which gives a visible tile.
        case SpriteKind::Plain:
        case SpriteKind::Rounded:
        case SpriteKind::Button:
        case SpriteKind::ToggleOn:
        case SpriteKind::ToggleOff:
            return {};
        case SpriteKind::Circle:
            return {Circle({0.5f, 0.5f}, 0.5f, Tint())};
        case SpriteKind::Ring:
            // Centred on radius 0.43 and 0.14 thick, the ring spans 0.36 to 0.5 and just touches
            // the sides of the unit square.
            return {
                Stroke(Arc({0.5f, 0.5f}, glm::vec2(0.43f), 0.0f, 360.0f, 40), 0.14f, Tint(), true)};
        case SpriteKind::Coin:
            return CoinShapes();
        case SpriteKind::Money:
            return MoneyShapes();
        case SpriteKind::Paw:
            return PawShapes();
        case SpriteKind::Gear:
            return GearShapes();
        case SpriteKind::Helper:
            return HelperShapes();
        case SpriteKind::Helpers:
            return HelpersShapes();
        case SpriteKind::Arrow:
            return ArrowShapes();
        case SpriteKind::Marker:
            return MarkerShapes();
        case SpriteKind::Check:
            return CheckShapes();
        case SpriteKind::Warning:
            return WarningShapes();
        case SpriteKind::Bell:
            return BellShapes();
        case SpriteKind::Drop:
            return DropShapes();
        case SpriteKind::Cross:
            return CrossShapes();
        case SpriteKind::Sleep:
            return SleepShapes();
        case SpriteKind::HealSupply:
            return HealSupplyShapes();
        case SpriteKind::WashSupply:
            return WashSupplyShapes();
        case SpriteKind::Food:
            return FoodShapes();
        case SpriteKind::Heart:
            return HeartShapes();
        case SpriteKind::Star:
            return StarShapes();
        case SpriteKind::AvatarMale:
            return AvatarShapes(true);
        case SpriteKind::AvatarFemale:
            return AvatarShapes(false);
        case SpriteKind::Unknown:
            return UnknownShapes();
    }
    // The switch has no default, so a compiler with switch warnings on can point out a kind that
    // lacks a case. A value matching none still gets the tile.
    return UnknownShapes();
}

float Luminance(glm::vec4 colour) {
    // The weights are the Rec. 601 luma ones and add up to 1, so channels in 0..1 give a result in
    // 0..1. Alpha plays no part.
    return 0.299f * colour.r + 0.587f * colour.g + 0.114f * colour.b;
}

glm::vec4 ResolvePaint(const IconPaint& paint, glm::vec4 tint) {
    switch (paint.mode) {
        case Mode::Tinted:
            // Multiplies channel by channel, alpha included: a shade of 0.5 under tint (1, 0.8,
            // 0.2, 1) gives (0.5, 0.4, 0.1, 1).
            return paint.colour * tint;
        case Mode::Contrast: {
            // A yellow tint (1, 0.8, 0.3) has luminance 0.80 and gets ink; a blue (0.2, 0.4, 0.9)
            // has 0.40 and gets white.
            const glm::vec4 base = Luminance(tint) > 0.62f ? kInk : glm::vec4(1.0f);
            return {base.r, base.g, base.b, paint.colour.a * tint.a};
        }
        case Mode::Fixed:
            return {paint.colour.r, paint.colour.g, paint.colour.b, paint.colour.a * tint.a};
    }
    return tint;
}

}  // namespace frontend
