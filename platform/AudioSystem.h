// Starting SDL's audio subsystem for the music stream and the dialog sounds. On a
// machine without a sound card the sound library's probes fail, which is a silent
// demo, not something to print on the viewer's terminal. Main thread only.
#pragma once

// Starts the audio subsystem (once per matching SDL_QuitSubSystem); false when there
// is no audio output at all.
bool StartAudioSystem();
