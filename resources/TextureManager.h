// The texture manager: the 100 texture slots of the demo and every texture's loading,
// creation and deletion.
#pragma once

#include <GL/gl.h>

class Log;
struct WindowGL;

class TextureManager {
  public:
    void DeleteTextures();

    int shotCount = 0;
    float progressX = 0.0f;
    float progressStep = 0.0f;
    float barAlpha = 0.75f;
    float fadeLevel = 0.0f;
    int stepDelayMs = 10;
    float barHalfWidth = 0.25f;
    float barHalfHeight = 0.01f;
    GLuint textures[100] = {};
    WindowGL* window = nullptr;
    Log* log = nullptr;
};
