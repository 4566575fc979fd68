// d3d8_gl.h -- the OpenGL headers of the 3D device. Private to platform/d3d8/.
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
