// The display lists of the three embedded meshes: the mountains (BERGE_3D), the cave
// (CAVE_3D) and the space structure (SPACE_3D). Start-up builds each once, after the
// catalogue has filled the texture slots, and keeps the list names; the scenes then
// draw a whole mesh with CallMeshList, through the mesh's pieces of a few hundred faces
// each, of which only those in view are called. The cave and space lists bind their own
// textures per material run (the space list also switches sphere mapping); the
// mountains need kMountainsSlot bound by the caller. Main thread, context current.
#pragma once

#include <cstdint>

class TextureManager;

// The texture manager whose slots the cave and space lists bind (and whose sphere
// mapping the space list switches). Start-up hands it in before building the lists and
// takes it back (nullptr) at shut-down; with none, every material binds texture 0.
// Not owned.
void SetMeshTextureManager(TextureManager* texManager);

// Each compiles one new display list and answers its name.
int BuildBerge3d();
int BuildCave3d();
int BuildSpace3d();

// Material switches, recorded into the list being compiled: close the triangles, bind
// the material's texture slot (space: sphere-mapped for kMirrorBallSlot, plain otherwise) and
// open the triangles again.
void SelectCaveMaterial(int material);
void SelectSpaceMaterial(int material);
// The switch alone (bind, and for the space mesh the sphere mapping), recorded into the
// list being compiled.
void BindCaveMaterial(int material);
void BindSpaceMaterial(int material);

// The three meshes again as pieces (resources/MeshPieces.h), standing for the whole lists
// `berge`, `cave` and `space`; start-up builds them after the lists, shut-down deletes
// them (without an OpenGL call when the context is gone).
void BuildMeshPieces(uint32_t berge, uint32_t cave, uint32_t space);
void DeleteMeshPieces(bool contextAlive);
// Draws a whole list: through its pieces, only those in view, when they are built (the
// number of pieces drawn), else with glCallList (-1).
int CallMeshList(uint32_t list);
