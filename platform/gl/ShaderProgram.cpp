/*
 * Turns a pair of GLSL sources into a linked GL program and owns its handle. Each stage is
 * compiled on its own, the two are linked, and the new handle replaces the held one only when all
 * of that succeeded. A failed Build therefore leaves an earlier program usable, and every failure
 * path deletes the GL objects it made. Uniform asks the held program, so it needs a successful
 * Build first.
 */
#include "platform/gl/ShaderProgram.h"

#include <fmt/format.h>

#include <vector>

namespace frontend {

namespace {

// GL counts the closing null in the length and gives 0 when there is no log. Keeping at least one
// zeroed char makes the result a valid, empty string in that case.
std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    return text.data();
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, length, nullptr, text.data());
    return text.data();
}

engine::Result<GLuint> Compile(GLenum stage, const char* source, GlslDialect dialect,
                               std::string_view name) {
    const GLuint shader = glCreateShader(stage);
    const char* const parts[] = {ShaderPrelude(dialect), source};
    // The null length array tells GL that both parts end in a null. The prelude has to be first,
    // because GLSL accepts nothing but blanks and comments before the version line.
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log belongs to the shader object, so it is copied out before the delete.
        const std::string log = ShaderLog(shader);
        glDeleteShader(shader);
        return engine::Result<GLuint>::Fail(
            fmt::format("the {} shader of '{}' does not compile: {}",
                        stage == GL_VERTEX_SHADER ? "vertex" : "fragment", name, log));
    }
    return engine::Result<GLuint>::Ok(shader);
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (_program != 0) {
        glDeleteProgram(_program);
    }
}

engine::Status ShaderProgram::Build(std::string_view name, const char* vertexSource,
                                    const char* fragmentSource, GlslDialect dialect) {
    auto vertex = Compile(GL_VERTEX_SHADER, vertexSource, dialect, name);
    if (!vertex) {
        return engine::Failure(vertex.Error());
    }
    auto fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, dialect, name);
    if (!fragment) {
        glDeleteShader(vertex.Value());
        return engine::Failure(fragment.Error());
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex.Value());
    glAttachShader(program, fragment.Value());
    glLinkProgram(program);
    // An attached shader is only marked for deletion here and goes when the program does, so these
    // two calls serve both a good and a failed link.
    glDeleteShader(vertex.Value());
    glDeleteShader(fragment.Value());
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = ProgramLog(program);
        glDeleteProgram(program);
        return engine::Failure(fmt::format("the program '{}' does not link: {}", name, log));
    }
    // Locations fetched from the old program do not carry over to the new one; ask Uniform again
    // after a rebuild.
    if (_program != 0) {
        glDeleteProgram(_program);
    }
    _program = program;
    return engine::Success();
}

GLint ShaderProgram::Uniform(const char* name) const {
    return glGetUniformLocation(_program, name);
}

}  // namespace frontend
