// The finished frame of the current OpenGL context as pixels a PNG file or a picture
// check takes: R, G, B rows, the top row first. OpenGL reads rows from the bottom up;
// this is the one place they are turned over. Called on the thread that owns the
// context, between drawing and the swap.
#pragma once

#include <vector>

// The back buffer's lower-left width x height pixels, top row first.
std::vector<unsigned char> ReadFrameTopDown(int width, int height);
