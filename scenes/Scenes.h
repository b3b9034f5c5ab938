// The five scene routines of the timeline and their one-time preparations, and the
// shape of scene 3's lattice, which start-up and the tools that draw it give it.
#pragma once

class fxGLplanes;

void PrepareScene1();
void DrawScene1();
void PrepareScene2();
void DrawScene2();
void PrepareScene3();
void DrawScene3();
// The lattice: six slices per axis filling the box from -1 to 1, one texture tile on
// each; set before its Create.
void ShapeLattice(fxGLplanes* planes);
void DrawScene4();
void PrepareScene5();
void DrawScene5();
