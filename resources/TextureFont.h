// The texture font: 256 display lists, one per character code, each drawing a square
// cut from the font picture (kFontSlot, a grid of 16 x 16 cells) and moving the
// origin on to the next character. Start-up creates it after the catalogue; shut-down
// calls Delete before destroying it. Main thread, context current.
#pragma once

class Log;
class TextureManager;
struct WindowGL;

class TextureFont {
  public:
    // Logs and builds the lists; the catalogue must have filled kFontSlot before.
    void Create();
    // Compiles list listBase + n for every character code n.
    void BuildLists();
    // Releases the lists if they exist; nothing (and no line) otherwise.
    void Delete();

    unsigned listBase = 0; // the first of 256 consecutive lists
    int screenWidth = 0;   // the picture area in pixels (start-up, Update)
    int screenHeight = 0;
    TextureManager* texManager = nullptr; // source of the font picture; not owned
    WindowGL* window = nullptr;           // the demo's window: Delete needs its context; not owned
    Log* log = nullptr;
    bool created = false;
};
