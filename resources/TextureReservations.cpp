// TextureReservations: one row per catalogue row; a row's texture name is 0 until it is
// made and again once the loader has taken it.
#include "resources/TextureReservations.h"

#include "platform/FileSystem.h"
#include "platform/JpegDecoder.h"
#include "resources/MipmapChain.h"
#include "resources/TextureManager.h"

namespace {

// Storage for the picture and, for TEX_MIPMAP, every level below it, defined the way
// every texture is (DefineTexture) as the creation step uploads them: three channels a
// pixel, as the JPEG loader delivers them. The driver sizes a texture's storage by its
// minifying filter when the first level arrives, and lays it out for good when it is
// first drawn with: a point behind the eye draws nothing and has that done here too,
// instead of in the demo's first frame with the texture. Binding, texturing and the
// matrices are left as they were.
void MakeStorage(GLuint name, int width, int height, int mode, unsigned maxSide) {
    GLint bound = 0, matrixMode = GL_MODELVIEW;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    const GLboolean texturing = glIsEnabled(GL_TEXTURE_2D);
    DefineTexture(name, mode, 0, TextureImage{width, height, kJpegTextureChannels, GL_RGB}, maxSide);
    glEnable(GL_TEXTURE_2D);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glBegin(GL_POINTS);
    glVertex3f(0.0f, 0.0f, 1.0f);
    glEnd();
    glPopMatrix();
    glMatrixMode(static_cast<GLenum>(matrixMode));
    if (!texturing)
        glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

} // namespace

void TextureReservations::Plan(const CatalogueRow* rows, int count, unsigned maxSide) {
    Release();
    rows_.assign(static_cast<size_t>(count), Reservation{});
    for (int i = 0; i < count; ++i) {
        if (IsJpegRow(rows[i]) && IsTextureMode(rows[i].mode))
            rows_[i].nativePath = NativePath(rows[i].path);
        rows_[i].mode = rows[i].mode;
    }
    next_ = 0;
    maxSide_ = maxSide;
}

bool TextureReservations::ReserveNext() {
    while (next_ < rows_.size()) {
        Reservation& row = rows_[next_++];
        unsigned width = 0, height = 0;
        if (row.nativePath.empty() || !ReadJpegSize(row.nativePath.c_str(), maxSide_, width, height))
            continue; // the loader reports the picture in its turn
        if (row.mode == TEX_MIPMAP && !MipmapChain::Fits(static_cast<int>(width), static_cast<int>(height)))
            continue; // scaled by gluBuild2DMipmaps first, to a size not known here
        glGenTextures(1, &row.name);
        MakeStorage(row.name, static_cast<int>(width), static_cast<int>(height), row.mode, maxSide_);
        return true;
    }
    return false;
}

GLuint TextureReservations::Take(int row) {
    if (row < 0 || static_cast<size_t>(row) >= rows_.size())
        return 0;
    const GLuint name = rows_[row].name;
    rows_[row].name = 0;
    return name;
}

void TextureReservations::Release() {
    for (Reservation& row : rows_)
        if (row.name != 0) {
            glDeleteTextures(1, &row.name);
            row.name = 0;
        }
}
