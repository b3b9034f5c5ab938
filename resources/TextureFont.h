// The texture font: 256 display lists of character squares cut from the font picture.
#pragma once

class Log;
class TextureManager;

class TextureFont {
  public:
    void Delete() {}
    unsigned listBase = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    TextureManager* texManager = nullptr;
    Log* log = nullptr;
    bool created = false;
};
