// Opens a file with the desktop's preferred program (xdg-open), detached. The file
// name is passed as one argument, never through a shell. Failure is harmless.
#pragma once

void OpenWithDesktop(const char* path);
