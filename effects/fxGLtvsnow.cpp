// fxGLtvsnow: the noise buffer, its texture and the snow quad.
#include "effects/fxGLtvsnow.h"

#include <GL/gl.h>

#include <new>

#include "app/Log.h"
#include "platform/DemoRandom.h"
#include "resources/TextureManager.h"

namespace {

constexpr size_t kBufferBytes = static_cast<size_t>(fxGLtvsnow::kSize) * fxGLtvsnow::kSize * 3;
constexpr uint32_t kPixels = static_cast<uint32_t>(fxGLtvsnow::kSize) * fxGLtvsnow::kSize;

// Steps of the demo's generator taken at once: its state goes to state * multiplier +
// increment (mod 2^32), for any number of steps.
struct RandomJump {
    uint32_t multiplier;
    uint32_t increment;
};

// One step, read off the generator itself: from 0 it goes to the increment, from 1 to
// the multiplier plus the increment.
RandomJump OneStep() {
    uint32_t fromZero = 0;
    uint32_t fromOne = 1;
    NextDemoRandom(fromZero);
    NextDemoRandom(fromOne);
    return {fromOne - fromZero, fromZero};
}

RandomJump Then(const RandomJump& first, const RandomJump& second) {
    return {second.multiplier * first.multiplier, second.multiplier * first.increment + second.increment};
}

RandomJump Repeated(RandomJump step, uint32_t times) {
    RandomJump result = {1, 0};
    for (; times; times >>= 1) {
        if (times & 1)
            result = Then(result, step);
        step = Then(step, step);
    }
    return result;
}

uint32_t Apply(const RandomJump& jump, uint32_t state) {
    return state * jump.multiplier + jump.increment;
}

// The noise is drawn in this many interleaved runs of the one sequence (lane j takes
// the numbers j, j + kLanes, ...): the same numbers in the same pixels, without each
// step waiting for the one before.
constexpr int kLanes = 8;
static_assert(kPixels % kLanes == 0);

} // namespace

fxGLtvsnow::fxGLtvsnow() {
    SeedDemoRandomFromTime();
}

fxGLtvsnow::~fxGLtvsnow() {
    if (log)
        log->Message("FXGL: Deleting Effect 'fxGLtvsnow'");
}

void fxGLtvsnow::Create() {
    if (log)
        log->Message("FXGL: Creating Effect 'fxGLtvsnow'");
    try {
        pSnowBuffer.resize(kBufferBytes);
    } catch (const std::bad_alloc&) {
        if (log)
            log->Message("FXGL: Unable to Create pSnowBuffer");
        throw; // running out of memory ends start-up
    }
    glEnable(GL_TEXTURE_2D);
    // Its rows (kSize RGB pixels) keep the default unpack alignment. Without a texture
    // manager there is no slot to draw it from, so none is made.
    if (texManager)
        texManager->MakeSlotTexture(kTvSnowSlot, TEX_LINEAR, 0,
                                    TextureImage{kSize, kSize, GL_RGB, GL_RGB, pSnowBuffer.data()});
    if (log)
        log->Message("FXGL: 'fxGLtvsnow' applied to Texture -> [%i] [%i, %i] TEX_LINEAR", kTvSnowSlot, kSize,
                     kSize);
    FillNoise();
}

// Grey levels (random * 300) / 32768 cut to eight bits: 256 to 299 wrap to 0 to 43,
// so the darkest levels come twice as often (the snow's look). Without a buffer there
// is nothing to fill.
void fxGLtvsnow::FillNoise() {
    if (pSnowBuffer.empty())
        return;
    static const RandomJump step = OneStep();
    static const RandomJump laneStep = Repeated(step, kLanes);
    static const RandomJump whole = Repeated(step, kPixels);
    const uint32_t start = DemoRandomState();
    uint32_t lane[kLanes];
    lane[0] = Apply(step, start);
    for (int j = 1; j < kLanes; ++j)
        lane[j] = Apply(step, lane[j - 1]);
    unsigned char* pixel = pSnowBuffer.data();
    unsigned char* const end = pixel + pSnowBuffer.size();
    for (; pixel != end; pixel += 3 * kLanes)
        for (int j = 0; j < kLanes; ++j) {
            const int value = static_cast<int>((lane[j] >> 16) & 0x7FFFu);
            const unsigned char grey = static_cast<unsigned char>((value * 300) / 32768);
            pixel[3 * j] = grey;
            pixel[3 * j + 1] = grey;
            pixel[3 * j + 2] = grey;
            lane[j] = Apply(laneStep, lane[j]);
        }
    SetDemoRandomState(Apply(whole, start));
}

void fxGLtvsnow::SkipNoise() {
    if (pSnowBuffer.empty())
        return;
    static const RandomJump whole = Repeated(OneStep(), kPixels);
    SetDemoRandomState(Apply(whole, DemoRandomState()));
}

void fxGLtvsnow::Draw() {
    FillNoise();
    glLoadIdentity();
    End2D();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texManager ? texManager->textures[kTvSnowSlot] : 0);
    // Without a buffer the texture keeps its last contents (the snow stands still).
    if (!pSnowBuffer.empty()) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kSize, kSize, GL_RGB, GL_UNSIGNED_BYTE, pSnowBuffer.data());
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBegin(GL_QUADS);
    glTexCoord2i(0, 0);
    glVertex3f(-1.0f, -1.0f, -1.81f);
    glTexCoord2i(0, 1);
    glVertex3f(-1.0f, 1.0f, -1.81f);
    glTexCoord2i(1, 1);
    glVertex3f(1.0f, 1.0f, -1.81f);
    glTexCoord2i(1, 0);
    glVertex3f(1.0f, -1.0f, -1.81f);
    glEnd();
}
