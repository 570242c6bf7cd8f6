#pragma once

// The GL entry points the renderer uses: the common ground of OpenGL 3.3 core, OpenGL ES 3.0
// and WebGL2. A browser or GL ES build takes the ES 3 header; on the desktop libGL exports
// the 3.3 core functions, so their prototypes are all the renderer needs (no loader).
#if defined(__EMSCRIPTEN__) || defined(PAWCLINIC_GLES)
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
#endif
