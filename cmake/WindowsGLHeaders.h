/* Included before every C++ file of the Windows build. Windows' gl.h needs <windows.h>
   first and stops at OpenGL 1.1, while Mesa's gl.h on Linux stands alone and brings
   glext.h (the few later names the code uses, such as edge clamping): this gives the
   code the same headers on both. The Windows headers' macros that take ordinary words
   (near, far, min, max) are kept out. */
#ifndef VEMTRA_WINDOWS_GL_HEADERS_H
#define VEMTRA_WINDOWS_GL_HEADERS_H
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#undef near
#undef far
#include <GL/gl.h>
#include <GL/glext.h>
#endif
