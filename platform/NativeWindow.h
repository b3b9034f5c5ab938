// Asks the window system whether a window still exists: another program can destroy
// the demo's window (an X client may destroy any window), and SDL tells nothing then
// but that it is hidden. Main thread only.
#pragma once

struct SDL_Window;

// False once the window system's own window behind `window` is gone.
bool NativeWindowExists(SDL_Window* window);
