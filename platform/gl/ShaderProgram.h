#pragma once

#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "platform/gl/GlHeaders.h"
#include "platform/gl/ShaderDialect.h"

namespace frontend {

// A linked vertex + fragment program. Needs a current GL context from Build to destruction.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links the sources (written without a version line) behind the
    // dialect's prelude; the error names the program and carries the driver's log.
    engine::Status Build(std::string_view name, const char* vertexSource,
                         const char* fragmentSource, GlslDialect dialect = kBuildDialect);

    GLuint Id() const { return _program; }
    // The uniform's location, or -1 when the program has none of that name (a uniform the
    // compiler optimised away is not an error).
    GLint Uniform(const char* name) const;

private:
    GLuint _program = 0;
};

}  // namespace frontend
