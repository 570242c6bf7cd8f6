// The renderer's shaders compile and link in both dialects it is written for: GLSL 3.30 in an
// OpenGL 3.3 core context (the desktop) and GLSL ES 3.00 in an OpenGL ES 3.0 context (what a
// WebGL2 browser build gets). Needs a display: ctest runs it under Xvfb, with Mesa's
// software renderer, which offers both kinds of context.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/gl/GlHeaders.h"
#include "platform/gl/ShaderDialect.h"
#include "platform/gl/ShaderProgram.h"
#include "platform/gl/ShaderSources.h"

namespace {

using frontend::GlslDialect;

struct ContextCase {
    const char* name;
    GlslDialect dialect;
    int profile;                // SDL_GLprofile
    const char* versionPrefix;  // what GL_VERSION starts with in such a context
};

constexpr ContextCase kContexts[] = {
    {"core330", GlslDialect::Core330, SDL_GL_CONTEXT_PROFILE_CORE, ""},
    {"es300", GlslDialect::Es300, SDL_GL_CONTEXT_PROFILE_ES, "OpenGL ES 3."},
};

struct ProgramCase {
    const char* name;
    const char* const* vertex;
    const char* const* fragment;
};

// Every program SceneRenderer builds.
const ProgramCase kPrograms[] = {
    {"shapes", &frontend::kShapeVertexShader, &frontend::kFlatFragmentShader},
    {"floors", &frontend::kSurfaceVertexShader, &frontend::kFloorFragmentShader},
    {"pads", &frontend::kSurfaceVertexShader, &frontend::kPadFragmentShader},
    {"outlines", &frontend::kOutlineVertexShader, &frontend::kFlatFragmentShader},
    {"shadows", &frontend::kShadowVertexShader, &frontend::kShadowFragmentShader},
};

class ShaderDialectTest : public testing::TestWithParam<ContextCase> {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        const ContextCase& wanted = GetParam();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, wanted.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION,
                            wanted.dialect == GlslDialect::Es300 ? 0 : 3);
        _window =
            SDL_CreateWindow("shader dialects", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                             64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(_window, nullptr) << SDL_GetError();
        _context = SDL_GL_CreateContext(_window);
        ASSERT_NE(_context, nullptr) << "no " << wanted.name << " context: " << SDL_GetError();
    }

    void TearDown() override {
        if (_context != nullptr) {
            SDL_GL_DeleteContext(_context);
        }
        if (_window != nullptr) {
            SDL_DestroyWindow(_window);
        }
        SDL_Quit();
    }

private:
    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
};

TEST_P(ShaderDialectTest, EveryProgramCompilesAndLinks) {
    const ContextCase& wanted = GetParam();
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_EQ(version.rfind(wanted.versionPrefix, 0), 0u)
        << "asked for a " << wanted.name << " context, got " << version;
    for (const ProgramCase& program : kPrograms) {
        frontend::ShaderProgram built;
        const engine::Status status =
            built.Build(program.name, *program.vertex, *program.fragment, wanted.dialect);
        EXPECT_TRUE(status) << wanted.name << ": " << (status ? "" : status.Error());
        EXPECT_NE(built.Id(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Contexts, ShaderDialectTest, testing::ValuesIn(kContexts),
                         [](const auto& context) { return std::string(context.param.name); });

}  // namespace
