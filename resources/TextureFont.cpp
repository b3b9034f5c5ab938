// TextureFont: each character is a 16 x 16 unit square with its lower-left corner at
// the current origin, followed by a move of 10 units to the right, so characters of a
// text overlap by 6 units. Cells are counted from the picture's top-left corner.
#include "resources/TextureFont.h"

#include <GL/gl.h>

#include "app/Log.h"
#include "app/WindowGL.h"
#include "resources/TextureManager.h"

namespace {
constexpr int kCharacters = 256;
constexpr float kCell = 0.0625f; // one of 16 cells per side, in texture coordinates
} // namespace

void TextureFont::Create() {
    log->Message("TFNT: Creating Texture Font");
    BuildLists();
    created = true;
}

void TextureFont::BuildLists() {
    listBase = glGenLists(kCharacters);
    // Bound now, not inside a list: whoever calls the lists binds the font's slot first.
    glBindTexture(GL_TEXTURE_2D, texManager->textures[kFontSlot]);
    for (int n = 0; n < kCharacters; ++n) {
        const float cx = static_cast<float>(n % 16) * kCell;
        const float cy = static_cast<float>(n / 16) * kCell;
        glNewList(listBase + n, GL_COMPILE);
        glBegin(GL_QUADS);
        glTexCoord2f(cx, 1.0f - cy - kCell);
        glVertex2i(0, 0);
        glTexCoord2f(cx + kCell, 1.0f - cy - kCell);
        glVertex2i(16, 0);
        glTexCoord2f(cx + kCell, 1.0f - cy);
        glVertex2i(16, 16);
        glTexCoord2f(cx, 1.0f - cy);
        glVertex2i(0, 16);
        glEnd();
        glTranslated(10.0, 0.0, 0.0);
        glEndList();
    }
}

void TextureFont::Delete() {
    if (!created)
        return;
    log->Message("TFNT: Deleting Texture Font");
    // Without a context (after a failed start-up) the lists are gone with it. The window
    // record handed in at start-up tells: shut-down has deleted the texture manager by now.
    if (window && window->hRC)
        glDeleteLists(listBase, kCharacters);
}
