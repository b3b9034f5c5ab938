// The frame: Update samples the clock once and hands the frame delta down, and the
// window's picture size when it has changed; Draw is the timeline that picks the scene
// by demo time, and takes the screenshot S asked for of the picture it drew. Neither
// allocates anything (a shot only, on a key press).
#include <GL/gl.h>

#include "app/Log.h"
#include "app/WindowGL.h"
#include "effects/fxGLdesignlines.h"
#include "effects/fxGLfader.h"
#include "effects/fxGLfractal.h"
#include "effects/fxGLheightmorph.h"
#include "effects/fxGLparticlesystem.h"
#include "effects/fxGLplanes.h"
#include "effects/fxGLplasma.h"
#include "effects/fxGLscroll.h"
#include "effects/fxGLshake.h"
#include "effects/fxGLskybox.h"
#include "effects/fxGLtvsnow.h"
#include "effects/fxGLwheel.h"
#include "effects/fxGLwobble.h"
#include "resources/Font3d.h"
#include "scenes/ObjectWiring.h"
#include "resources/TextureFont.h"
#include "resources/TextureManager.h"
#include "runtime/Clock.h"
#include "runtime/Demo.h"
#include "runtime/Timeline.h"
#include "scene/Ci3dObjects.h"
#include "scene/CiAviPlayer.h"
#include "scene/CiCamera.h"
#include "scene/CiCelShader.h"
#include "scene/CiFog.h"
#include "scene/CiLight.h"
#include "scene/CiStencilSplitter.h"
#include "scene/DxInput.h"
#include "scenes/DemoState.h"
#include "scenes/DemoTimeline.h"

namespace {

constexpr float kSpinPerMs = 0.025f;
constexpr float kWaterScrollPerMs = 1.66666669e-05f; // the float nearest to 1/60000
constexpr float kPulsePerMs = 0.0004f;
constexpr int kEscapeKey = 1; // DirectInput key codes
constexpr int kScreenshotKey = 31;

void HandFrameDelta(fxGLeffect* effect, float delta) {
    if (effect)
        effect->frameDelta = delta;
}

// The window's picture area changes when the window does (a resize, a window manager
// that places it anew): the 2D work of every object follows it from this frame on. A
// window without pixels shows nothing and keeps the last size.
void FollowPictureArea() {
    if (!demo.window)
        return;
    const PictureArea area = DrawingArea(demo.window);
    if (area.width <= 0 || area.height <= 0 ||
        (area.width == demo.screenWidth && area.height == demo.screenHeight))
        return;
    demo.screenWidth = area.width;
    demo.screenHeight = area.height;
    ForEachObjectSlot(objects, [&area](auto* object) {
        if (object)
            HandScreenSize(*object, area.width, area.height);
    });
}

// Escape ends the demo after this frame, in every frame it is down; S asks for one
// screenshot per press, however long it is held, taken when this frame is drawn.
void HandleKeys() {
    DxInput* input = objects.input;
    if (!input)
        return;
    input->Poll();
    if (input->KeyDown(kEscapeKey)) {
        if (demo.log)
            demo.log->Message("DXIN: 'ESC' pressed");
        TerminateApplication(demo.window);
    }
    if (input->KeyDown(kScreenshotKey) && input->keyLatch[kScreenshotKey] == 0) {
        input->keyLatch[kScreenshotKey] = 1;
        demo.shotRequested = true;
    }
    if (!input->KeyDown(kScreenshotKey) && input->keyLatch[kScreenshotKey])
        input->keyLatch[kScreenshotKey] = 0;
}

// The one-time preparations of scenes 3 and 5: the timeline runs each the first time
// its scene is due and marks it done, so the scene routines never touch the flags.
void PrepareOnce(void (*prepare)(), int& prepared) {
    if (prepared == 0) {
        prepare();
        prepared = 1;
    }
}

void AdvancePulse(int frameDelta) {
    if (demo.pulseRising) {
        demo.pulseAlpha += frameDelta * kPulsePerMs;
        if (demo.pulseAlpha >= 0.5f) {
            demo.pulseAlpha = 0.5f;
            demo.pulseRising = false;
        }
    } else {
        demo.pulseAlpha -= frameDelta * kPulsePerMs;
        if (demo.pulseAlpha <= 0.25f) {
            demo.pulseAlpha = 0.25f;
            demo.pulseRising = true;
        }
    }
}

// The shot asked for in this frame's update, of the picture this frame has drawn. The
// back buffer is read before the swap: after it, what it holds is up to the driver.
void TakeRequestedShot() {
    if (!demo.shotRequested)
        return;
    demo.shotRequested = false;
    if (objects.texManager)
        objects.texManager->TakeScreenshot();
}

} // namespace

void Update() {
    FollowPictureArea();
    demoClock.demoTime = static_cast<float>(ReadClock());
    demo.frameDelta = static_cast<int>(demoClock.demoTime - demoClock.lastTime);
    demoClock.lastTime = demoClock.demoTime;

    HandleKeys();
    const float delta = static_cast<float>(demo.frameDelta);
    if (objects.camera)
        objects.camera->frameDelta = delta;
    demo.spinAngle += demo.frameDelta * kSpinPerMs;
    demo.waterScroll += demo.frameDelta * kWaterScrollPerMs;
    HandFrameDelta(objects.wobble, delta);
    HandFrameDelta(objects.fader, delta);
    HandFrameDelta(objects.designlines, delta);
    HandFrameDelta(objects.shake, delta);
    AdvancePulse(demo.frameDelta);
    HandFrameDelta(objects.scroll1, delta);
    HandFrameDelta(objects.scroll2, delta);
}

void UpdateHidden() {
    if (ReadClock() >= kTimelineEnd)
        timelineRoutines.terminate(demo.window);
}

void Draw() {
    const TimelineRoutines& r = timelineRoutines;
    const float t = demoClock.demoTime;
    if (t >= kScene1Start && t <= kScene2Start)
        r.drawScene1();
    if (t >= kScene2Start && t <= kScene3Start) {
        if (t <= kScene2PrepareEnd)
            r.prepareScene2();
        r.drawScene2();
    }
    if (t >= kScene3Start && t <= kScene4Start) {
        PrepareOnce(r.prepareScene3, demo.scene3Prepared);
        r.drawScene3();
    }
    if (t >= kScene4Start && t <= kScene5Start) {
        // A pause that jumps over scene 3 (a minimised window) must not leave scene 4
        // with the earlier scenes' camera path, fades and shake.
        PrepareOnce(r.prepareScene3, demo.scene3Prepared);
        r.drawScene4();
    }
    if (t >= kScene5Start && t <= kScene5WindowEnd) {
        PrepareOnce(r.prepareScene5, demo.scene5Prepared);
        r.drawScene5();
    }
    // Before the demo's end, so that the frame's lines keep the order of its keys.
    TakeRequestedShot();
    if (t >= kTimelineEnd)
        r.terminate(demo.window);
    demoClock.frameCount += 1;
    glFlush();
}
