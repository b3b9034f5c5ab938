// EGL offscreen context: the Mesa surfaceless platform when it exists (no X server
// needed), the default display otherwise.
#include "platform/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <cstring>

#ifndef EGL_PLATFORM_SURFACELESS_MESA
// Lets the file build with EGL headers that lack the token; whether the platform is there is asked
// at run time in OpenDisplay.
#define EGL_PLATFORM_SURFACELESS_MESA 0x31DD
#endif

namespace {

EGLDisplay OpenDisplay() {
    // With EGL_NO_DISPLAY this asks for the client extensions, before any display exists. An EGL
    // without that query returns null, which strstr must not get.
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (extensions && std::strstr(extensions, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            EGLDisplay display =
                getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            // A surfaceless display that fails to initialise falls through to the default one.
            // Initialising a display again is harmless in EGL, so repeated Create calls can come
            // through here.
            if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr))
                return display;
        }
    }
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr))
        return display;
    return EGL_NO_DISPLAY;
}

EGLint ConfigValue(EGLDisplay display, EGLConfig config, EGLint attribute) {
    EGLint value = -1;
    // -1 equals no wanted size, so a configuration whose query fails is passed over, even when 0
    // alpha bits are wanted.
    return eglGetConfigAttrib(display, config, attribute, &value) ? value : -1;
}

// EGL lists the configurations with the most colour bits first, so asking for "at
// least 8" gets Mesa's 10-bit ones; the demo window has 8 bits a channel, and so do the
// pictures drawn here. The first listed one of exactly that, with `alphaBits` of alpha.
EGLConfig ChooseEightBitConfig(EGLDisplay display, const EGLint* attributes, EGLint alphaBits) {
    constexpr EGLint kListed = 64; // Mesa lists a few dozen
    EGLConfig configs[kListed];
    EGLint count = 0;
    if (!eglChooseConfig(display, attributes, configs, kListed, &count))
        return nullptr;
    // The sizes in `attributes` are minimums, so each is compared exactly here: with alphaBits 0,
    // an 8/8/8/8 configuration passes eglChooseConfig but is skipped because 8 != 0.
    for (EGLint i = 0; i < count; ++i)
        if (ConfigValue(display, configs[i], EGL_RED_SIZE) == 8 &&
            ConfigValue(display, configs[i], EGL_GREEN_SIZE) == 8 &&
            ConfigValue(display, configs[i], EGL_BLUE_SIZE) == 8 &&
            ConfigValue(display, configs[i], EGL_ALPHA_SIZE) == alphaBits)
            return configs[i];
    return nullptr;
}

} // namespace

OffscreenContext::~OffscreenContext() {
    Destroy();
}

// Builds display, configuration, surface and context in that order, after dropping what an earlier
// Create left. A step that fails sets error_ and calls Destroy, which frees just the parts made so
// far.
bool OffscreenContext::Create(int width, int height, ColourBuffer colour) {
    Destroy();
    width_ = width;
    height_ = height;
    EGLDisplay display = OpenDisplay();
    if (display == EGL_NO_DISPLAY) {
        error_ = "no EGL display";
        return false;
    }
    // Stored before the later steps, because Destroy does nothing while display_ is null and a
    // failure below would then leak the surface or context.
    display_ = display;
    // EGL's initial API is OpenGL ES, and eglCreateContext follows the API bound on this thread,
    // so this comes before it.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error_ = "desktop OpenGL not available through EGL";
        Destroy();
        return false;
    }
    const EGLint alphaBits = colour == ColourBuffer::Rgba ? 8 : 0;
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       alphaBits,
                                       EGL_DEPTH_SIZE,
                                       16,
                                       EGL_STENCIL_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = ChooseEightBitConfig(display, configAttributes, alphaBits);
    if (!config) {
        error_ = "no EGL configuration with 8-bit RGB, depth 16 and stencil 8";
        Destroy();
        return false;
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    surface_ = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (surface_ == EGL_NO_SURFACE) {
        error_ = "pbuffer not created";
        Destroy();
        return false;
    }
    // No version or profile asked for: Mesa then gives a compatibility context.
    context_ = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
    if (context_ == EGL_NO_CONTEXT) {
        error_ = "context not created";
        Destroy();
        return false;
    }
    if (!MakeCurrent()) {
        error_ = "context not made current";
        Destroy();
        return false;
    }
    return true;
}

bool OffscreenContext::MakeCurrent() {
    // False without an EGL call before Create or after Destroy; after Release it makes the same
    // context current again.
    return display_ && eglMakeCurrent(display_, surface_, surface_, context_);
}

void OffscreenContext::Release() {
    if (display_)
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

void OffscreenContext::Destroy() {
    if (!display_)
        return;
    // EGL puts off destroying a context or surface that is still current, so both are let go
    // first. This leaves the calling thread with no current context, even if another
    // OffscreenContext's was current.
    Release();
    if (context_)
        eglDestroyContext(display_, context_);
    if (surface_)
        eglDestroySurface(display_, surface_);
    // The display is shared by every context of the process and stays initialised.
    context_ = nullptr;
    surface_ = nullptr;
    display_ = nullptr;
}

bool OffscreenContext::DrawableSize(int& width, int& height) {
    // Tests the surface, not the sizes: width_ and height_ are set before Create can fail and
    // survive Destroy.
    if (!surface_)
        return false;
    width = width_;
    height = height_;
    return true;
}

void OffscreenContext::SwapBuffers() {
    if (onSwap)
        onSwap();
    // Tested after the hook, so a hook that calls Destroy is not followed by a swap on a surface
    // that is gone.
    if (display_)
        eglSwapBuffers(display_, surface_);
}
