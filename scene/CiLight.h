// CiLight: a builder that turns a colour preset, an intensity and a position into one
// of OpenGL's eight fixed-function lights, switches it on and describes it in the log.
// Start-up uses one object twice (GL_LIGHT0 and GL_LIGHT1); shut-down frees it without
// a log line. Main thread only.
#pragma once

class Log;

class CiLight {
  public:
    // Makes light GL_LIGHT0 + index (index 0 to 7) from preset 0 to 10; any index
    // logs the light but only 0 to 7 reach OpenGL.
    void Create(unsigned index, unsigned preset);

    Log* log = nullptr;
    int positioned = 0;     // nonzero: at `position`; 0: at (0, 0, 1)
    float intensity = 1.0f; // factor on every colour of the preset
    float customAmbient[3] = {};
    float customDiffuse[3] = {};
    float position[3] = {};
    float ambient[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float diffuse[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float lightPosition[4] = {0.0f, 0.0f, 1.0f, 1.0f};
};
