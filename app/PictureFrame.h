// The window's drawable for the "Desktop" entry: the demo draws into the 4:3 picture
// area of the window (viewport and scissor box), and the bars around it are kept black.
// It stands between the window record and the window as the surface that buffer swaps
// go to, so the loading screen, every frame and the first black picture all pass
// through it. The window record owns it; main thread only, with the window's context
// current. The frame path through it allocates nothing.
#pragma once

#include "app/PictureArea.h"
#include "platform/GLSurface.h"

class PictureFrame : public GLSurface {
  public:
    // Swaps go on to `surface`, which the frame does not own.
    explicit PictureFrame(GLSurface* surface) : surface_(surface) {}

    // Fits the picture area into a drawable of width x height pixels: the viewport and
    // projection of the area (Reshape), and a scissor box of the same rectangle so that
    // clears and 2D work stay inside it.
    void Fit(int width, int height);
    const PictureArea& area() const { return area_; }

    // Clears the bars to black, then swaps the surface's buffers.
    void SwapBuffers() override;

  private:
    void ClearBars();

    GLSurface* surface_;
    PictureArea area_;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
};
