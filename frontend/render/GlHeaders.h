#pragma once

// OpenGL 3.3 core entry points: on Linux libGL exports them, so their prototypes are all the
// renderer needs (no loader).
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
