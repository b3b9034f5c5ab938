// Texture manager: the catalogue of the demo's pictures and the loading screen drawn
// while they load: the picture in slot 0 with a thin progress bar below its centre,
// faded in from black before the catalogue, one step per finished piece of loading
// work (37 in all), and faded out when start-up is done. It draws in the window's
// perspective projection and swaps the window's buffers itself; only the fades pause,
// and the fade-in makes the catalogue's textures in its pauses.
#include "resources/TextureManager.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "app/WindowGL.h"
#include "platform/GLSurface.h"
#include "platform/Timer.h"
#include "resources/PicturePrefetcher.h"
#include "resources/TextureReservations.h"

namespace {

// 33 catalogue loads, one step after each of the three mesh lists, one at the end.
constexpr int kLoadingSteps = kCatalogueRows + 3 + 1;
constexpr int kFadeFrames = 100;
// Decoded pictures waiting for their upload at most: a few of the largest, which is
// as far as the decoding needs to run ahead of the uploads.
constexpr size_t kPrefetchBytes = size_t(24) << 20;
constexpr float kBarY = -0.29f;
constexpr float kBarZ = -1.0f;

// The full-screen picture at distance 20: it fills the height and, at 4:3, the width.
void DrawPictureQuad() {
    glTexCoord2i(0, 1);
    glVertex3f(-11.0f, 8.3f, -20.0f);
    glTexCoord2i(1, 1);
    glVertex3f(11.0f, 8.3f, -20.0f);
    glTexCoord2i(1, 0);
    glVertex3f(11.0f, -8.3f, -20.0f);
    glTexCoord2i(0, 0);
    glVertex3f(-11.0f, -8.3f, -20.0f);
}

// The start of every loading-screen frame: the picture in slot 0 about to be drawn.
void BeginPictureFrame(GLuint picture) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, picture);
}

void MoveToBar() {
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glTranslatef(0.0f, kBarY, kBarZ);
}

void DrawBarFrame(float halfWidth, float halfHeight) {
    glBegin(GL_LINE_LOOP);
    glVertex2f(-halfWidth, -halfHeight);
    glVertex2f(-halfWidth, halfHeight);
    glVertex2f(halfWidth, halfHeight);
    glVertex2f(halfWidth, -halfHeight);
    glEnd();
}

// The filled part: black at the bar's left end to `edgeLevel` grey at the progress edge.
void DrawBarFill(float halfWidth, float halfHeight, float right, float edgeLevel, float alpha) {
    glBegin(GL_QUADS);
    glColor4f(0.0f, 0.0f, 0.0f, alpha);
    glVertex2f(-halfWidth, -halfHeight);
    glVertex2f(-halfWidth, halfHeight);
    glColor4f(edgeLevel, edgeLevel, edgeLevel, alpha);
    glVertex2f(right, halfHeight);
    glVertex2f(right, -halfHeight);
    glEnd();
}

// The pauses between a fade's frames, with work done in them: each pause first runs
// work steps while its time lasts, then sleeps what is left. A step that runs past its
// pause is taken from the next ones, so the pauses add up to their fixed time whatever
// is done in them; without work each pause is the plain sleep. Time is the installed
// source's: on a stepped clock the work takes no time and the sleeps move the clock on.
class FadePauses {
  public:
    template <typename Step> void Pause(int milliseconds, Step step) {
        owedMs_ += milliseconds;
        const int64_t start = ReadPauseClock();
        while (MillisecondsSince(start) < owedMs_ && step()) {
        }
        owedMs_ -= MillisecondsSince(start); // below zero when a step ran past the pause
        if (owedMs_ > 0.0) {
            const int sleep = static_cast<int>(std::lround(owedMs_));
            SleepMilliseconds(sleep);
            owedMs_ -= sleep; // a sleep's own overrun is not made up for: the plain pauses overran as much
        }
    }

  private:
    double owedMs_ = 0.0; // pause time still to spend; below zero, time spent ahead
};

} // namespace

// The dispatcher hands the JPEG loader lower-case paths; the catalogue's are.
bool IsJpegRow(const CatalogueRow& row) {
    const size_t length = std::strlen(row.path);
    return length >= 4 && std::strcmp(row.path + length - 4, ".jpg") == 0;
}

int TextureManager::LoadLoadingScreen() {
    return LoadTexture(kLoadingScreenPath, kLoadingScreenSlot, TEX_LINEAR, 0);
}

void TextureManager::PrefetchCatalogue() {
    ReleaseReservations();
    reservations_ = std::make_unique<TextureReservations>();
    reservations_->Plan(kTextureCatalogue, kCatalogueRows, MaxTextureSide());
    StartCatalogueDecoding();
}

void TextureManager::StartCatalogueDecoding() {
    StopPrefetching();
    std::vector<PicturePrefetcher::Request> requests;
    for (const CatalogueRow& row : kTextureCatalogue) {
        if (IsJpegRow(row))
            requests.push_back({row.path, row.mode == TEX_MIPMAP});
        else
            break; // the loader takes them in catalogue order: the list ends at another kind
    }
    prefetcher_ = std::make_unique<PicturePrefetcher>();
    if (!prefetcher_->Start(requests, MaxTextureSide(), kPrefetchBytes))
        StopPrefetching(); // no thread: each picture is decoded when it is loaded
}

int TextureManager::LoadCatalogue() {
    progressX = -barHalfWidth;
    progressStep = 0.5f / kLoadingSteps;
    if (!prefetcher_)
        StartCatalogueDecoding();
    int loaded = 1;
    try {
        for (int i = 0; i < kCatalogueRows && loaded; ++i) {
            const CatalogueRow& row = kTextureCatalogue[i];
            reservedForNext_ = reservations_ ? reservations_->Take(i) : 0;
            loaded = LoadTexture(row.path, row.slot, row.mode, row.clamp);
            DropUnusedReservation(); // a picture that failed, or made no texture
        }
    } catch (const std::bad_alloc&) {
        StopPrefetching(); // the pictures decoded ahead give their memory back at once
        ReleaseReservations();
        throw;
    }
    StopPrefetching();
    ReleaseReservations(); // those of the rows after a failed one
    return loaded;
}

void TextureManager::DropUnusedReservation() {
    if (reservedForNext_ != 0)
        glDeleteTextures(1, &reservedForNext_);
    reservedForNext_ = 0;
}

void TextureManager::ReleaseReservations() {
    DropUnusedReservation();
    if (reservations_)
        reservations_->Release();
    reservations_.reset();
}

// The catalogue's textures planned by PrefetchCatalogue are made in the pauses.
void TextureManager::FadeInLoadingScreen() {
    FadePauses pauses;
    for (int i = 0; i < kFadeFrames; ++i) {
        const float level = static_cast<float>(i * 0.01);
        BeginPictureFrame(textures[kLoadingScreenSlot]);
        fadeLevel = level;
        glColor3f(level, level, level);
        glBegin(GL_QUADS);
        DrawPictureQuad();
        glEnd();
        MoveToBar();
        glColor3f(fadeLevel, fadeLevel, fadeLevel);
        DrawBarFrame(barHalfWidth, barHalfHeight);
        SwapSurfaceBuffers(window->hDC);
        pauses.Pause(stepDelayMs, [this] { return reservations_ && reservations_->ReserveNext(); });
    }
}

void TextureManager::DrawLoadingStep() {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    BeginPictureFrame(textures[kLoadingScreenSlot]);
    glBegin(GL_QUADS);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    DrawPictureQuad();
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glTranslatef(0.0f, kBarY, kBarZ);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawBarFill(barHalfWidth, barHalfHeight, progressX, 1.0f, barAlpha);
    glDisable(GL_BLEND);
    glColor3f(1.0f, 1.0f, 1.0f);
    DrawBarFrame(barHalfWidth, barHalfHeight);
    progressX += progressStep;
    SwapSurfaceBuffers(window->hDC);
}

void TextureManager::FadeOutLoadingScreen() {
    for (int n = kFadeFrames; n >= 1; --n) {
        const float level = static_cast<float>(n * 0.01);
        BeginPictureFrame(textures[kLoadingScreenSlot]);
        fadeLevel = level;
        glColor3f(level, level, level);
        glBegin(GL_QUADS);
        DrawPictureQuad();
        glEnd();
        MoveToBar();
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        DrawBarFill(barHalfWidth, barHalfHeight, progressX, fadeLevel, barAlpha);
        MoveToBar();
        glColor3f(fadeLevel, fadeLevel, fadeLevel);
        DrawBarFrame(barHalfWidth, barHalfHeight);
        SwapSurfaceBuffers(window->hDC);
        SleepMilliseconds(stepDelayMs);
    }
    // Blending stays on: the demo's first frame finds it so.
}
