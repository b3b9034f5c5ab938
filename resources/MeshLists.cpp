// Mesh display lists from the embedded tables. The texture names recorded are the ones
// the slots hold at build time, read from the texture manager start-up hands in (0 when
// there is none). A texture is bound once per material run, not per face.
#include "resources/MeshLists.h"

#include <GL/gl.h>

#include "resources/MeshPieces.h"
#include "resources/MeshTables.h"
#include "resources/TextureManager.h"

namespace {

// The texture manager handed in by start-up; empty until then.
TextureManager* texManager = nullptr;

// Each mesh's pieces, and the name of the whole list they stand for.
struct PiecesOfList {
    uint32_t list = 0;
    MeshPieces pieces;
};
PiecesOfList bergePieces, cavePieces, spacePieces;

GLuint SlotTexture(uint32_t slot) {
    return texManager && slot < kTextureSlots ? texManager->textures[slot] : 0;
}

uint32_t MaterialSlot(const MeshTables& mesh, int material) {
    if (material < 0 || material >= mesh.materialCount)
        return 0;
    const int32_t reference = mesh.materials[material].textureRef;
    if (reference < 0 || reference >= mesh.textureRefCount)
        return 0;
    return mesh.textureRefs[reference].slot;
}

// Writes a mesh's slots into its texture references, one slot a reference.
template <size_t Count>
void WriteMaterialSlots(MeshTextureRef (&references)[Count], const int (&slots)[Count]) {
    for (size_t i = 0; i < Count; ++i)
        references[i].slot = static_cast<uint32_t>(slots[i]);
}

// Faces in table order; before the first face of every run the material switch runs
// (so the list opens with an empty glBegin / glEnd pair).
int BuildMaterialList(const MeshTables& mesh, void (*selectMaterial)(int)) {
    const GLuint name = glGenLists(1);
    glNewList(name, GL_COMPILE);
    glBegin(GL_TRIANGLES);
    int remaining = 0;
    int run = 0;
    for (int32_t f = 0; f < mesh.faceCount; ++f) {
        if (remaining == 0 && run < mesh.runCount) {
            selectMaterial(mesh.runs[run].material);
            remaining = mesh.runs[run].faceCount;
            ++run;
        }
        --remaining;
        EmitMeshFace(mesh, mesh.faces[f]);
    }
    glEnd();
    glEndList();
    return static_cast<int>(name);
}

} // namespace

void SetMeshTextureManager(TextureManager* handed) {
    texManager = handed;
}

int BuildBerge3d() {
    const GLuint name = glGenLists(1);
    glNewList(name, GL_COMPILE);
    glBegin(GL_TRIANGLES);
    for (int32_t f = 0; f < bergeMesh.faceCount; ++f)
        EmitMeshFace(bergeMesh, bergeMesh.faces[f]);
    glEnd();
    glEndList();
    return static_cast<int>(name);
}

int BuildCave3d() {
    WriteMaterialSlots(caveTextureRefs, kCaveMaterialSlots);
    return BuildMaterialList(caveMesh, SelectCaveMaterial);
}

int BuildSpace3d() {
    WriteMaterialSlots(spaceTextureRefs, kSpaceMaterialSlots);
    return BuildMaterialList(spaceMesh, SelectSpaceMaterial);
}

void SelectCaveMaterial(int material) {
    glEnd();
    BindCaveMaterial(material);
    glBegin(GL_TRIANGLES);
}

void SelectSpaceMaterial(int material) {
    glEnd();
    BindSpaceMaterial(material);
    glBegin(GL_TRIANGLES);
}

void BindCaveMaterial(int material) {
    glBindTexture(GL_TEXTURE_2D, SlotTexture(MaterialSlot(caveMesh, material)));
}

void BindSpaceMaterial(int material) {
    const uint32_t slot = MaterialSlot(spaceMesh, material);
    glBindTexture(GL_TEXTURE_2D, SlotTexture(slot));
    if (texManager) {
        if (slot == static_cast<uint32_t>(kSphereMappedSlot))
            texManager->TexGenOn(2);
        else
            texManager->TexGenOff();
    }
}

void BuildMeshPieces(uint32_t berge, uint32_t cave, uint32_t space) {
    bergePieces.list = berge;
    bergePieces.pieces.Build(bergeMesh, nullptr);
    cavePieces.list = cave;
    cavePieces.pieces.Build(caveMesh, BindCaveMaterial);
    spacePieces.list = space;
    spacePieces.pieces.Build(spaceMesh, BindSpaceMaterial);
}

void DeleteMeshPieces(bool contextAlive) {
    for (PiecesOfList* p : {&bergePieces, &cavePieces, &spacePieces}) {
        if (contextAlive)
            p->pieces.Delete();
        else
            p->pieces.Forget();
        p->list = 0;
    }
}

int CallMeshList(uint32_t list) {
    for (const PiecesOfList* p : {&bergePieces, &cavePieces, &spacePieces})
        if (list != 0 && p->list == list && p->pieces.built())
            return p->pieces.Draw(list);
    glCallList(list);
    return -1;
}
