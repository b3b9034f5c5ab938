// The five scene routines of the timeline and their one-time preparations.
#pragma once

void PrepareScene1();
void DrawScene1();
void PrepareScene2();
void DrawScene2();
void PrepareScene3();
void DrawScene3();
void DrawScene4();
void PrepareScene5();
void DrawScene5();
