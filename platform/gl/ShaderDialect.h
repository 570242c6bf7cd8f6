#pragma once

namespace frontend {

// The shading language a build's GL context speaks: desktop OpenGL 3.3 core takes GLSL 3.30,
// OpenGL ES 3 and WebGL2 take GLSL ES 3.00. The renderer's sources (ShaderSources) are
// written for both; only the prelude (the version line, and the precision ES asks for)
// differs.
enum class GlslDialect { Core330, Es300 };

// The dialect of this build: ES where the target is a browser or a GL ES build.
#if defined(__EMSCRIPTEN__) || defined(PAWCLINIC_GLES)
inline constexpr GlslDialect kBuildDialect = GlslDialect::Es300;
#else
inline constexpr GlslDialect kBuildDialect = GlslDialect::Core330;
#endif

// The text put before every source of the renderer for the dialect.
const char* ShaderPrelude(GlslDialect dialect);

}  // namespace frontend
