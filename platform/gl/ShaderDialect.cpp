#include "platform/gl/ShaderDialect.h"

namespace frontend {

const char* ShaderPrelude(GlslDialect dialect) {
    switch (dialect) {
        case GlslDialect::Es300:
            // ES has no default float precision in fragment shaders; the renderer's maths
            // (world positions, distances for the pads' edges) wants high precision anyway.
            return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
        case GlslDialect::Core330:
            break;
    }
    return "#version 330 core\n";
}

}  // namespace frontend
