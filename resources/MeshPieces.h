// A mesh's faces as display lists of at most a few hundred faces each ("pieces"), each
// with the box around its vertices, and its material switches as lists of their own.
// Each material run's faces are grouped by place, so that a piece's box is tight and a
// view that looks away from a part of the mesh leaves its pieces out. Draw calls every
// material switch and, of the pieces, only those whose box reaches into the view volume
// of the current matrices, run after run in table order: a piece left out has no
// triangle that could reach a pixel, and the rest draw the whole mesh's list's picture
// (only the order of faces within a run differs, which shows only where two faces meet
// at equal depth) while the driver transforms and clips only what can be seen. Main
// thread, context current.
#pragma once

#include <cstdint>
#include <vector>

struct MeshFace;
struct MeshTables;

// One face of a mesh: its three corners, each as glNormal3f, glTexCoord2f, glVertex3f.
void EmitMeshFace(const MeshTables& mesh, const MeshFace& face);

class MeshPieces {
  public:
    static constexpr int kFacesPerPiece = 256; // the most; grouping halves runs down to this

    // Compiles the lists; `bindMaterial` (null for a mesh without materials) records the
    // switch to a material into the list being compiled. Lists built before are
    // forgotten, not deleted (Delete them first where their context is still current).
    // std::bad_alloc without the memory for the table of pieces.
    void Build(const MeshTables& mesh, void (*bindMaterial)(int material));
    // Draws the mesh; the number of pieces in view. When nearly all are in view and
    // `whole` names the mesh's whole list, that list is called instead (one call
    // instead of many; the same picture).
    int Draw(uint32_t whole = 0) const;
    // Deletes the lists (the context must be current); nothing when there are none.
    void Delete();
    // Forgets the lists without an OpenGL call (their context is gone).
    void Forget();

    bool built() const { return count_ > 0; }
    int pieceCount() const;

  private:
    struct Piece {
        uint32_t list;
        bool material; // a material switch: always called
        float low[3];
        float high[3];
    };
    std::vector<Piece> pieces_;
    mutable std::vector<uint8_t> inView_; // per piece, filled by Draw
    uint32_t base_ = 0;                   // the first of count_ consecutive list names
    int count_ = 0;
};
