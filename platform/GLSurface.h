// A drawable that an OpenGL context renders into and whose back buffer can be shown:
// the demo window, or an offscreen surface in tests and tools. The window record keeps
// one as its device context; whoever swaps buffers goes through it.
#pragma once

class GLSurface {
  public:
    virtual ~GLSurface() = default;
    virtual void SwapBuffers() = 0;
    // The drawable's size in pixels as the window system last told it; false (and the
    // sizes untouched) when the surface cannot tell.
    virtual bool DrawableSize(int& width, int& height) {
        (void)width;
        (void)height;
        return false;
    }
};

// Swaps the surface's buffers; nothing when there is no surface.
inline void SwapSurfaceBuffers(GLSurface* surface) {
    if (surface)
        surface->SwapBuffers();
}
