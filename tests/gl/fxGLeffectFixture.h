// A fixture for drawing effects offscreen: a 640 x 480 context, a scratch working
// directory with a started log, a texture manager whose slots the test fills with
// small pictures, and the demo's TV snow object for the screen overlays.
#pragma once

#include <GL/gl.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Log.h"
#include "effects/fxGLtvsnow.h"
#include "scenes/ObjectWiring.h"
#include "resources/TextureManager.h"
#include "scenes/DemoState.h"
#include "tests/support/TestSupport.h"

class EffectGLTest : public GLTest {
  protected:
    using Colour = std::array<unsigned char, 3>;

    void SetUp() override {
        GLTest::SetUp();
        log.Start();
        // The overlays' snow writes no lines into the tests' logs.
        HandWiring(snow, ObjectWiring{nullptr, &texManager, kWidth, kHeight});
        SetOverlaySnow(&snow);
        objects.texManager = &texManager;
    }
    void TearDown() override {
        SetOverlaySnow(nullptr);
        objects.texManager = nullptr;
        GLTest::TearDown();
    }

    // What start-up would hand an object: this fixture's log, textures and size.
    ObjectWiring Wiring() { return {&log, &texManager, kWidth, kHeight}; }

    // A nearest-filtered texture of w x h texels given bottom row first.
    GLuint MakeTexture(int slot, int w, int h, const std::vector<Colour>& texels) {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, w, h, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
        if (slot >= 0)
            texManager.textures[slot] = name;
        return name;
    }
    GLuint Solid(int slot, Colour c) { return MakeTexture(slot, 1, 1, {c}); }

    void ClearTo(int r, int g, int b) {
        glClearColor(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // A pixel in the y-down coordinates of the 2D levels.
    Rgb ScreenPixel(int x, int y) { return Pixel(x, kHeight - 1 - y); }
    static bool Near(Rgb p, int r, int g, int b, int tolerance = 3) {
        return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance &&
               std::abs(p.b - b) <= tolerance;
    }
    static std::string Text(Rgb p) {
        return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
    }
    std::vector<std::string> LogLines() {
        std::vector<std::string> lines = ReadLogLines();
        return std::vector<std::string>(lines.begin() + 2, lines.end());
    }
    // Closes every open 2D level, as a scene frame begins.
    void CloseLevels() {
        while (ProjectionDepth() > 1 || ModelviewDepth() > 1)
            snow.End2D();
    }

    ScratchDirectory dir;
    Log log;
    TextureManager texManager;
    fxGLtvsnow snow;
};
