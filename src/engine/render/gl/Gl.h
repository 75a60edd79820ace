// The OpenGL entry points of the renderer: OpenGL 3.3 core on the desktop (through the GL vendor
// library, so the window's context and an offscreen EGL context both work), OpenGL ES 3.0 on
// Android. Only calls that exist in both are used.
#pragma once

#if defined(__ANDROID__)
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif

#include <string>

namespace vel::gl {

// Which shading language the shaders are compiled as (the first line given to every shader).
enum class Profile { Core33, Es30 };

inline const char* VersionHeader(Profile p) {
  return p == Profile::Es30 ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                            : "#version 330 core\n";
}

// The last GL error as text ("" when none); clears the error flags.
std::string TakeError();

}  // namespace vel::gl
