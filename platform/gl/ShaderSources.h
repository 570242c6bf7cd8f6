#pragma once

namespace frontend {

// The sources of the renderer's programs, without their version line: each is written in
// the common ground of GLSL 3.30 core and GLSL ES 3.00 (no implicit int-to-float
// conversions, explicit precision from the prelude), and ShaderProgram puts the prelude of
// the dialect the build targets (ShaderDialect) in front. Attribute locations match
// MeshBuffers (shapes) and ShadowBuffers (blobs).
//
// Shapes are lit per vertex: with flat normals each triangle's three corners get the same
// light, so the face is flat-shaded exactly and the fragment stage only writes a colour,
// which keeps a software rasteriser fast.
extern const char* const kShapeVertexShader;
extern const char* const kFlatFragmentShader;
// The outline hull: the shape pushed out along its corner directions by a fixed number of
// pixels on screen, drawn from behind in one colour.
extern const char* const kOutlineVertexShader;
// Planes: lit once for their facing, with their own coordinates passed on. Opaque planes
// are floors (faint tiles when they are big); see-through ones are pads on the floor.
extern const char* const kSurfaceVertexShader;
extern const char* const kFloorFragmentShader;
extern const char* const kPadFragmentShader;
extern const char* const kShadowVertexShader;
extern const char* const kShadowFragmentShader;

}  // namespace frontend
