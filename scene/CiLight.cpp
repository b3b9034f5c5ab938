// CiLight: the preset table and the light set-up.
#include "scene/CiLight.h"

#include <GL/gl.h>

#include "app/Log.h"

namespace {

// Resolves a preset and a position into the object's arrays, hands them to one fixed-function
// light and logs the stored values. The steps are independent: a preset above 10 keeps the colours
// of the call before, and an index above 7 still updates the arrays. The custom colours, intensity
// and position are read during Create, so they must be set first.
struct LightPreset {
    float ambient[3];
    float diffuse[3];
};

// Presets 1 to 10; preset 0 takes the object's custom colours. Preset 2's diffuse
// green is 0.1 on purpose: a dim green light.
constexpr LightPreset kPresets[11] = {
    {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},     {{0.5f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
    {{0.0f, 0.5f, 0.0f}, {0.0f, 0.1f, 0.0f}},     {{0.0f, 0.0f, 0.5f}, {0.0f, 0.0f, 1.0f}},
    {{0.5f, 0.5f, 0.0f}, {1.0f, 1.0f, 0.0f}},     {{0.5f, 0.0f, 0.5f}, {1.0f, 0.0f, 1.0f}},
    {{0.0f, 0.5f, 0.5f}, {0.0f, 1.0f, 1.0f}},     {{0.5f, 0.5f, 0.5f}, {1.0f, 1.0f, 1.0f}},
    {{0.5f, 0.166f, 0.0f}, {1.0f, 0.333f, 0.0f}}, {{0.2f, 0.4f, 0.6f}, {0.6f, 0.8f, 1.0f}},
    {{0.5f, 0.45f, 0.25f}, {1.0f, 0.9f, 0.5f}},
};

} // namespace

void CiLight::Create(unsigned index, unsigned preset) {
    if (preset <= 10) {
        const float* ambientSource = preset == 0 ? customAmbient : kPresets[preset].ambient;
        const float* diffuseSource = preset == 0 ? customDiffuse : kPresets[preset].diffuse;
        for (int i = 0; i < 3; ++i) {
            // Only red, green and blue are scaled; alpha keeps its 1. Preset 8 at intensity 0.5
            // gives ambient (0.25, 0.083, 0).
            ambient[i] = ambientSource[i] * intensity;
            diffuse[i] = diffuseSource[i] * intensity;
        }
    }
    if (positioned) {
        lightPosition[0] = position[0];
        lightPosition[1] = position[1];
        lightPosition[2] = position[2];
    } else {
        lightPosition[0] = 0.0f;
        lightPosition[1] = 0.0f;
        lightPosition[2] = 1.0f;
    }
    // A w of 1 makes this a point in space; 0 would make it a direction.
    lightPosition[3] = 1.0f;

    if (index <= 7) {
        const GLenum light = GL_LIGHT0 + index;
        glLightfv(light, GL_AMBIENT, ambient);
        glLightfv(light, GL_DIFFUSE, diffuse);
        // OpenGL transforms the position by the modelview matrix current at this call, so that
        // matrix must be set beforehand.
        glLightfv(light, GL_POSITION, lightPosition);
        glEnable(light);
    }
    if (log)
        log->Message("LITE: Created Light -> [%i]\n"
                     "      XYZ position (%.2f, %.2f, %.2f)\n"
                     "      RGB ambient  (%.2f, %.2f, %.2f)\n"
                     "      RGB diffuse  (%.2f, %.2f, %.2f)",
                     static_cast<int>(index), lightPosition[0], lightPosition[1], lightPosition[2],
                     ambient[0], ambient[1], ambient[2], diffuse[0], diffuse[1], diffuse[2]);
}
