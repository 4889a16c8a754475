#pragma once
// OpenGL with the prototypes of every entry point (libOpenGL exports them all).

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
