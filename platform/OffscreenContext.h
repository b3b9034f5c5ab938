// An OpenGL context without a window, for tests and tools: a legacy (compatibility)
// context on EGL drawing into a pbuffer of a given size, with the demo window's pixel
// format (8 bits a colour channel, depth at least 16, stencil 8, double-buffered
// behaviour). Swapping calls an optional hook first, so a tool can read back every
// finished frame.
#pragma once

#include <functional>

#include "platform/GLSurface.h"

// The colour buffer: the demo window's RGB, or RGB with an alpha channel. The demo
// never reads destination alpha, so both draw the same pictures; with alpha the
// renderer's buffer is in the BGRA layout a GL_BGRA read-back takes as a plain copy.
enum class ColourBuffer { Rgb, Rgba };

class OffscreenContext : public GLSurface {
  public:
    OffscreenContext() = default;
    ~OffscreenContext() override;
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // Creates the context and makes it current; false (with a reason in error()) when
    // no EGL display or no suitable configuration exists.
    bool Create(int width, int height, ColourBuffer colour = ColourBuffer::Rgb);
    void Destroy();
    // Makes no context current (as a destroyed window would leave it).
    void Release();
    bool MakeCurrent();

    void SwapBuffers() override;
    // The pbuffer's size; false before Create.
    bool DrawableSize(int& width, int& height) override;
    // Called before every swap, with the context current and the frame in the back buffer.
    std::function<void()> onSwap;

    int width() const { return width_; }
    int height() const { return height_; }
    const char* error() const { return error_; }

  private:
    void* display_ = nullptr;
    void* surface_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    const char* error_ = "";
};
