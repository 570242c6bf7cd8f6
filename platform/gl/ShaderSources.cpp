/*
 * Holds the GLSL text of the stages that draw shapes, outlines, planes and blob shadows. Shape,
 * surface and outline vertex stages share one block of inputs and helpers, pasted in front by the
 * preprocessor: Shaped stretches the unit mesh, then the instance's model matrix and the view
 * projection place it. Their iSize.w differs in meaning: the surface stage reads it as the tile
 * switch, the outline stage as a width in pixels. Names and flat qualifiers of the values passed
 * on must agree between a vertex stage and the fragment stage linked with it.
 */
#include "platform/gl/ShaderSources.h"

namespace frontend {

namespace {

// Shared by the shape and outline programs: the vertex and instance inputs and how a unit
// mesh is stretched to a shape's size (the same sum as ShapedPosition in MeshBuilder).
#define PAWCLINIC_SHAPE_INPUTS                                                                   \
    "layout(location = 0) in vec3 aPosition;\n"                                                  \
    "layout(location = 1) in vec3 aNormal;\n"                                                    \
    "layout(location = 2) in vec3 aHull;\n"                                                      \
    "layout(location = 3) in float aCapEnd;\n"                                                   \
    "layout(location = 4) in vec4 iModel0;\n"                                                    \
    "layout(location = 5) in vec4 iModel1;\n"                                                    \
    "layout(location = 6) in vec4 iModel2;\n"                                                    \
    "layout(location = 7) in vec4 iModel3;\n"                                                    \
    "layout(location = 8) in vec4 iColour;\n"                                                    \
    "layout(location = 9) in vec4 iSize;\n"                                                      \
    "uniform mat4 uViewProjection;\n"                                                            \
    "vec3 Shaped(vec3 p, float capEnd, vec3 size) {\n"                                           \
    "    vec3 shaped = p * size;\n"                                                              \
    "    if (capEnd != 0.0) {\n"                                                                 \
    "        shaped.y = p.y * min(size.x, size.y) + capEnd * 0.5 * max(size.y - size.x, 0.0);\n" \
    "    }\n"                                                                                    \
    "    return shaped;\n"                                                                       \
    "}\n"                                                                                        \
    "vec3 NormalScale(float capEnd, vec3 size) {\n"                                              \
    "    vec3 scale = size;\n"                                                                   \
    "    if (capEnd != 0.0) { scale.y = min(size.x, size.y); }\n"                                \
    "    return max(scale, vec3(1e-4));\n"                                                       \
    "}\n"

}  // namespace

const char* const kShapeVertexShader = PAWCLINIC_SHAPE_INPUTS R"(
uniform vec3 uEye;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uSkyColour;
uniform vec3 uGroundColour;
uniform float uRim;
flat out vec4 vColour;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(Shaped(aPosition, aCapEnd, iSize.xyz), 1.0);
    mat3 linear = mat3(model);
    // The inverse transpose of a turn-and-scale without shear: the matrix itself over the
    // squared axis lengths.
    vec3 axes = vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]),
                     dot(linear[2], linear[2]));
    vec3 n = linear * (aNormal / NormalScale(aCapEnd, iSize.xyz) / max(axes, vec3(1e-8)));
    n = normalize(n);
    float diffuse = max(dot(n, uLightDirection), 0.0);
    vec3 ambient = mix(uGroundColour, uSkyColour, n.y * 0.5 + 0.5);
    float facing = max(dot(n, normalize(uEye - world.xyz)), 0.0);
    float away = 1.0 - facing;
    float rim = uRim * away * away * away;
    vec3 lit = iColour.rgb * (ambient + uLightColour * diffuse) + vec3(rim);
    vColour = vec4(min(lit, vec3(1.0)), iColour.a);
    gl_Position = uViewProjection * world;
}
)";

// Fits both the shape and the outline vertex stage, as each hands over its finished colour in a
// flat vColour.
const char* const kFlatFragmentShader = R"(
flat in vec4 vColour;
out vec4 fragColour;
void main() {
    fragColour = vColour;
}
)";

// The whole plane is lit by its turned local y axis, so the mesh normal plays no part. vLocal and
// vHalf share one unit, which lets the pad stage measure distances to the border without
// distortion on a stretched plane. With size 4 by 2 and no scale, vHalf is (2, 1) and the mesh
// corner (0.5, -0.5) gives vLocal (2, -1).
const char* const kSurfaceVertexShader = PAWCLINIC_SHAPE_INPUTS R"(
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uSkyColour;
uniform vec3 uGroundColour;
out vec3 vWorld;
out vec2 vLocal;
flat out vec2 vHalf;
flat out vec4 vColour;
flat out float vTiled;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(Shaped(aPosition, aCapEnd, iSize.xyz), 1.0);
    vec3 up = normalize(mat3(model) * vec3(0.0, 1.0, 0.0));
    float diffuse = max(dot(up, uLightDirection), 0.0);
    vec3 ambient = mix(uGroundColour, uSkyColour, up.y * 0.5 + 0.5);
    vColour = vec4(min(iColour.rgb * (ambient + uLightColour * diffuse), vec3(1.0)), iColour.a);
    // Metres from the plane's centre along its own axes, scale included.
    vec2 scale = vec2(length(model[0].xyz), length(model[2].xyz));
    vLocal = aPosition.xz * iSize.xz * scale;
    vHalf = 0.5 * iSize.xz * scale;
    vWorld = world.xyz;
    vTiled = iSize.w;
    gl_Position = uViewProjection * world;
}
)";

// Tiles follow world coordinates, so the pattern runs on across neighbouring floors. GLSL's mod
// stays non-negative below zero: x -0.5 and z 0.5 floor to -1 and 0, and mod(-1, 2) is 1, the
// darker tile at 0.97.
const char* const kFloorFragmentShader = R"(
in vec3 vWorld;
flat in vec4 vColour;
flat in float vTiled;
out vec4 fragColour;
void main() {
    // Big floors get one-metre tiles, a shade apart, so the eye reads distance and motion.
    float tile = mod(floor(vWorld.x) + floor(vWorld.z), 2.0);
    float shade = vTiled > 0.5 ? 1.0 - 0.03 * tile : 1.0;
    fragColour = vec4(vColour.rgb * shade, vColour.a);
}
)";

const char* const kPadFragmentShader = R"(
in vec3 vWorld;
in vec2 vLocal;
flat in vec2 vHalf;
flat in vec4 vColour;
out vec4 fragColour;
void main() {
    // A see-through plane is a pad on the floor: a rounded square, lightly filled, with a
    // solid border.
    float radius = 0.22 * min(vHalf.x, vHalf.y);
    float border = min(0.09, 0.18 * min(vHalf.x, vHalf.y));
    vec2 q = abs(vLocal) - (vHalf - vec2(radius));
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    float edge = fwidth(d);
    float inside = 1.0 - smoothstep(-edge, edge, d);
    float rim = inside * smoothstep(-border - edge, -border + edge, d);
    float alpha = vColour.a * inside * mix(0.55, 1.0, rim);
    vec3 colour = mix(vColour.rgb, min(vColour.rgb * 1.15 + 0.08, vec3(1.0)), rim);
    fragColour = vec4(colour, min(alpha * 1.25, 1.0));
}
)";

// The screen direction comes from projecting a second point 0.05 along the hull direction and
// comparing the two after the perspective divide. The viewport spans 2 units there, so 3 pixels on
// a 1200 pixel width are 3 * 2 / 1200 = 0.005; multiplying by clip.w cancels the later divide and
// keeps the width constant with distance. A hull direction pointing straight at the eye has no
// step on screen, and the vertex then stays where it is.
const char* const kOutlineVertexShader = PAWCLINIC_SHAPE_INPUTS R"(
uniform vec2 uViewport;
flat out vec4 vColour;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(Shaped(aPosition, aCapEnd, iSize.xyz), 1.0);
    vec3 hull = mat3(model) * (aHull * NormalScale(aCapEnd, iSize.xyz));
    float hullLength = length(hull);
    hull = hullLength > 1e-6 ? hull / hullLength : vec3(0.0, 1.0, 0.0);
    vec4 clip = uViewProjection * world;
    vec4 ahead = uViewProjection * vec4(world.xyz + hull * 0.05, 1.0);
    vec2 step = ahead.xy / max(ahead.w, 1e-4) - clip.xy / max(clip.w, 1e-4);
    float stepLength = length(step);
    vec2 direction = stepLength > 1e-7 ? step / stepLength : vec2(0.0);
    clip.xy += direction * iSize.w * 2.0 / uViewport * clip.w;
    gl_Position = clip;
    vColour = iColour;
}
)";

// The quad is enlarged by the softness so that the outer half of the fade is not cut off: half
// size 0.5 with softness 0.2 reaches 0.7. vLocal is passed on before the yaw turn, so the fragment
// stage can work with an unturned rectangle.
const char* const kShadowVertexShader = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iBlobA;
layout(location = 2) in vec4 iBlobB;
uniform mat4 uViewProjection;
uniform float uFloorY;
out vec2 vLocal;
flat out vec4 vShape;
flat out float vOpacity;
void main() {
    vec2 halfSize = iBlobA.zw;
    float softness = iBlobB.z;
    vec2 local = aCorner * (halfSize + vec2(softness));
    float c = cos(iBlobB.x);
    float s = sin(iBlobB.x);
    vec2 xz = iBlobA.xy + vec2(c * local.x - s * local.y, s * local.x + c * local.y);
    gl_Position = uViewProjection * vec4(xz.x, uFloorY, xz.y, 1.0);
    vLocal = local;
    vShape = vec4(halfSize, iBlobB.y, softness);
    vOpacity = iBlobB.w;
}
)";

// The fade is centred on the edge: full opacity at d = -softness, half at 0 and none at +softness.
// Softness must be above zero, since smoothstep is undefined when its two edges are equal.
const char* const kShadowFragmentShader = R"(
in vec2 vLocal;
flat in vec4 vShape;
flat in float vOpacity;
uniform vec3 uShadowColour;
out vec4 fragColour;
void main() {
    // Distance to the rounded rectangle's edge, negative inside.
    vec2 q = abs(vLocal) - (vShape.xy - vec2(vShape.z));
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
    float alpha = vOpacity * (1.0 - smoothstep(-vShape.w, vShape.w, d));
    fragColour = vec4(uShadowColour, alpha);
}
)";

#undef PAWCLINIC_SHAPE_INPUTS

}  // namespace frontend
