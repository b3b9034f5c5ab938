// The picture area's viewport, scissor box and black bars.
#include "app/PictureFrame.h"

#include <GL/gl.h>

#include "app/WindowGL.h"

void PictureFrame::Fit(int width, int height) {
    drawableWidth_ = width;
    drawableHeight_ = height;
    area_ = FitPictureArea(width, height, pictureWidth_, pictureHeight_);
    Reshape(area_.width, area_.height, area_.x, area_.y);
    glScissor(area_.x, area_.y, area_.width, area_.height);
    glEnable(GL_SCISSOR_TEST);
}

void PictureFrame::Follow() {
    int width = 0;
    int height = 0;
    if (surface_ && surface_->DrawableSize(width, height) &&
        (width != drawableWidth_ || height != drawableHeight_))
        Fit(width, height);
}

bool PictureFrame::DrawableSize(int& width, int& height) {
    return surface_ && surface_->DrawableSize(width, height);
}

void PictureFrame::ClearBars() {
    const bool barsBesides = area_.width < drawableWidth_;
    const bool barsAbove = area_.height < drawableHeight_;
    if (!barsBesides && !barsAbove)
        return;
    // Whatever the frame left in the clear colour and the colour mask comes back after.
    GLfloat clearColour[4];
    GLboolean colourMask[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    glGetBooleanv(GL_COLOR_WRITEMASK, colourMask);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    if (barsBesides) {
        const int right = area_.x + area_.width;
        glScissor(0, 0, area_.x, drawableHeight_);
        glClear(GL_COLOR_BUFFER_BIT);
        glScissor(right, 0, drawableWidth_ - right, drawableHeight_);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (barsAbove) {
        const int top = area_.y + area_.height;
        glScissor(0, 0, drawableWidth_, area_.y);
        glClear(GL_COLOR_BUFFER_BIT);
        glScissor(0, top, drawableWidth_, drawableHeight_ - top);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glScissor(area_.x, area_.y, area_.width, area_.height);
    glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
    glColorMask(colourMask[0], colourMask[1], colourMask[2], colourMask[3]);
}

void PictureFrame::SwapBuffers() {
    // The back buffer's contents after a swap are undefined: the bars are cleared again
    // before every picture is shown.
    ClearBars();
    SwapSurfaceBuffers(surface_);
    Follow();
}
