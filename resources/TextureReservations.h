// Texture storage made ahead of the catalogue's uploads. The software renderer spends
// most of a texture's first upload on fresh memory (allocating it and touching every
// page); an upload into a texture that already holds storage of that size and format
// costs a tenth of it. The loading screen's fade-in pauses between its frames anyway,
// so the catalogue's textures are made there, one per call of ReserveNext: empty, in
// the size the picture's header gives, with every mipmap level the creation step will
// upload, laid out as the driver keeps them once drawn with. The loader then takes each
// row's texture in its turn instead of a new one.
//
// A reservation is only a head start: a picture that turns out other than its header
// said is uploaded into the same texture all the same, which then makes new storage.
// Pictures whose levels gluBuild2DMipmaps makes (sides not powers of two) get none.
// Main thread, context current. Plan makes every path it needs; ReserveNext allocates
// only inside the JPEG library and the driver.
#pragma once

#include <GL/gl.h>

#include <string>
#include <vector>

struct CatalogueRow;

class TextureReservations {
  public:
    TextureReservations() = default;
    TextureReservations(const TextureReservations&) = delete;
    TextureReservations& operator=(const TextureReservations&) = delete;

    // One reservation per row to come, in row order; nothing is made yet. Rows other
    // than JPEG pictures in one of the three texture modes get none.
    void Plan(const CatalogueRow* rows, int count, unsigned maxSide);
    // Makes the next planned texture; false when every one has been made.
    bool ReserveNext();
    // The texture made for `row` (which then no longer belongs here), 0 when none.
    GLuint Take(int row);
    // Deletes every texture made and not taken.
    void Release();

  private:
    struct Reservation {
        std::string nativePath; // empty: nothing to reserve for this row
        int mode = 0;           // the row's texture mode
        GLuint name = 0;
    };

    std::vector<Reservation> rows_;
    size_t next_ = 0; // the next row ReserveNext looks at
    unsigned maxSide_ = 0;
};
