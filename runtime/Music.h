// The soundtrack, "data\music\kelvaron.mp3", streamed from disk while the demo plays.
// Start-up opens it and starts it right before the clock; shut-down closes it. With
// no audio device or no file the demo runs silently and every call stays harmless.
#pragma once

int OpenMusic();
void PlayMusic();
void CloseMusic();
