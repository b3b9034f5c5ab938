// The five scene routines of the timeline and their one-time preparations, and the
// shapes of scene 3's lattice, greetings and scene 4's design lines and scene 5's
// credits, which the scenes, start-up and the tools that draw them give them.
#pragma once

class fxGLdesignlines;
class fxGLplanes;
class fxGLwobble;

void PrepareScene1();
void DrawScene1();
void PrepareScene2();
void DrawScene2();
void PrepareScene3();
void DrawScene3();
// The lattice: six slices per axis filling the box from -1 to 1, one texture tile on
// each; set before its Create.
void ShapeLattice(fxGLplanes* planes);
// The two greetings columns on the right, their grey a share of `greenLevel`; leaves
// no 2D level open.
void DrawGreetings(float greenLevel);
void DrawScene4();
// The cave's design lines: 16 dark vertical lines in clusters.
void ShapeCaveLines(fxGLdesignlines* lines);
void PrepareScene5();
void DrawScene5();
// The credits' wobble: blended, over the band from 0 to 100 across and 15 to 85 down.
void ShapeCredits(fxGLwobble* wobble);
