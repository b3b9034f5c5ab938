// The video player object: the demo never opens a video; only its closing step exists.
#pragma once

class Log;

class CiAviPlayer {
  public:
    void Close() {}
    unsigned char isOpen = 0;
    const char* fileName = "";
    Log* log = nullptr;
};
