// The window's drawable as the demo sees it: the demo draws into the picture area of
// the window (viewport and scissor box), and the bars around it are kept black. The
// area has the picture's proportions and follows the window's real size, whatever the
// window manager or compositor gave it or the viewer made of it; a window of exactly
// the chosen size is all picture. It stands between the window record and the window
// as the surface that buffer swaps go to, so the loading screen, every frame and the
// first black picture all pass through it, and after every swap it looks whether the
// window's size has changed, so the next picture follows. The window record owns it;
// main thread only, with the window's context current. Nothing here allocates.
#pragma once

#include "app/PictureArea.h"
#include "platform/GLSurface.h"

class PictureFrame : public GLSurface {
  public:
    // Swaps go on to `surface`, which the frame does not own. The picture has the
    // proportions pictureWidth : pictureHeight (the chosen size; 4:3 unless given).
    explicit PictureFrame(GLSurface* surface, int pictureWidth = 4, int pictureHeight = 3)
        : surface_(surface), pictureWidth_(pictureWidth), pictureHeight_(pictureHeight) {}

    // Fits the picture area into a drawable of width x height pixels: the viewport and
    // projection of the area (Reshape), and a scissor box of the same rectangle so that
    // clears and 2D work stay inside it.
    void Fit(int width, int height);
    // Fits again when the surface's drawable no longer has the size of the last fit.
    void Follow();
    const PictureArea& area() const { return area_; }

    // Clears the bars to black, swaps the surface's buffers, then follows its size.
    void SwapBuffers() override;
    // The surface's.
    bool DrawableSize(int& width, int& height) override;

  private:
    void ClearBars();

    GLSurface* surface_;
    int pictureWidth_;
    int pictureHeight_;
    PictureArea area_;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
};
