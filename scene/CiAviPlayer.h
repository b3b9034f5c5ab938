// CiAviPlayer: the video player of the demo's object set. The demo never opens a
// video, so only the closing step exists: shut-down calls Close when a file is open
// and then frees the object. The video library's handles are kept as opaque pointers
// that this player's own closing steps let go of. Main thread only.
#pragma once

class Log;

class CiAviPlayer {
  public:
    // Logs the closing and releases the stream, the frame reader, the drawing handle
    // and the picture object; it leaves isOpen as it is.
    void Close();

    void* stream = nullptr;
    void* frameReader = nullptr;
    void* drawDib = nullptr;
    void* gdiObject = nullptr;
    unsigned char isOpen = 0;
    const char* fileName = "";
    Log* log = nullptr;
};
