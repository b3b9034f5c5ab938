// Texture manager: screenshots. Every start empties "data\shots" of the 1000 possible
// shot names so numbering begins at 000 again; a shot is the window's picture area (the
// picture the viewer sees, without the bars) read from the default read buffer into an
// uncompressed 24-bit TGA file (the header the TGA loader accepts, so a shot loads back
// upright). A shot is written whole or not at all: beside its name first, renamed when
// complete, so a full disk leaves no damaged shot and does not use its number up. The
// shot folder is the demo's own: a link or a file in its place is not written through.
// Called when a frame is drawn and before it is swapped: the default read buffer, the
// back buffer, holds the finished picture then, and only then.
#include "resources/TextureManager.h"

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "app/Log.h"
#include "app/WindowGL.h"
#include "platform/FileSystem.h"
#include "platform/RunFolderFiles.h"

namespace {

const char* const kShotDirectory = "data\\shots";
const char* const kShotNameFormat = "data\\shots\\VemtraShot_%.3ld.tga";
constexpr int kMaxShots = 1000;
constexpr size_t kShotHeaderBytes = 18;

// Whether `name` is a shot's file name, "VemtraShot_" and three digits, ".tga".
bool IsShotName(const std::string& name) {
    auto digit = [&name](size_t i) { return name[i] >= '0' && name[i] <= '9'; };
    return name.size() == 18 && name.compare(0, 11, "VemtraShot_") == 0 && digit(11) && digit(12) &&
           digit(13) && name.compare(14, 4, ".tga") == 0;
}

} // namespace

void TextureManager::PrepareShotDirectory() {
    MakeDirectory(kShotDirectory); // an existing folder is fine
    // A link or a file in the folder's place: nothing there is deleted or written.
    if (!IsRunFolderFolder(kShotDirectory)) {
        log->Message("TEXM: Failed to Create Screenshots Directory '%s'", kShotDirectory);
        return;
    }
    log->Message("TEXM: Created Screenshots Directory '%s'", kShotDirectory);
    char name[512];
    for (long n = 0; n < kMaxShots; ++n) {
        std::snprintf(name, sizeof name, kShotNameFormat, n);
        RemoveRunFolderFile(name); // plain files only; most of the names do not exist
    }
    RemoveInterruptedReplacements(kShotDirectory, IsShotName); // shots a kill stopped midway
    log->Message("TEXM: Deleted old Screenshots");
}

int TextureManager::TakeScreenshot() {
    if (shotCount >= kMaxShots) {
        log->Message("TEXM: Couldn\xC2\xB4t take Shot, maximum shotcount reached");
        return 1;
    }
    // The picture lies in the window's picture area, between the bars.
    const PictureArea area = DrawingArea(window);
    const int width = area.width;
    const int height = area.height;
    const int left = area.x;
    const int bottom = area.y;
    // A window without pixels: nothing to show, no file, the number is not used up.
    if (width <= 0 || height <= 0)
        return 0;
    std::snprintf(log->text, sizeof log->text, kShotNameFormat, static_cast<long>(shotCount));
    // The one allocation while the demo plays, and only on a key press. Without memory
    // for it the shot is not taken, as when its file cannot be written: the run goes on.
    std::vector<unsigned char> buffer;
    try {
        buffer.resize(static_cast<size_t>(width) * height * 3 + kShotHeaderBytes);
    } catch (const std::bad_alloc&) {
        log->Message("TEXM: Couldn\xC2\xB4t take Shot '%s'", log->text);
        return 0;
    }
    buffer[2] = 2; // uncompressed true colour
    buffer[12] = static_cast<unsigned char>(width & 0xFF);
    buffer[13] = static_cast<unsigned char>(width >> 8);
    buffer[14] = static_cast<unsigned char>(height & 0xFF);
    buffer[15] = static_cast<unsigned char>(height >> 8);
    buffer[16] = 24;

    // Tightly packed rows whatever the width; the previous alignment comes back.
    GLint packAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(left, bottom, width, height, GL_RGB, GL_UNSIGNED_BYTE, buffer.data() + kShotHeaderBytes);
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    for (size_t i = kShotHeaderBytes; i < buffer.size(); i += 3) {
        const unsigned char red = buffer[i];
        buffer[i] = buffer[i + 2];
        buffer[i + 2] = red;
    }
    // The whole shot is on disk under its name before its line, or nothing is.
    if (!ReplaceFile(log->text, buffer.data(), buffer.size())) {
        log->Message("TEXM: Couldn\xC2\xB4t take Shot '%s'", log->text);
        return 0; // the number is not used up
    }
    log->Message("TEXM: Taken Shot '%s'", log->text);
    ++shotCount;
    return 1;
}
