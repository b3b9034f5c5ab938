// CiAviPlayer: the closing step. Nothing opens a video in this demo, so the handles
// are released by forgetting them, in the order the video library closes them.
#include "scene/CiAviPlayer.h"

#include "app/Log.h"

void CiAviPlayer::Close() {
    if (log)
        log->Message("AVIP: Closing '%s'", fileName ? fileName : "");
    gdiObject = nullptr;   // the picture object
    drawDib = nullptr;     // the drawing handle
    frameReader = nullptr; // the frame decompressor
    stream = nullptr;      // the stream; the file library is done with after it
}
