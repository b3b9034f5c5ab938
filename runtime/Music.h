// The soundtrack, "data\music\kelvaron.mp3", streamed from disk while the demo plays.
// Start-up opens it near its end and starts it right before the clock, so demo time 0
// is the start of the music; shut-down closes it wherever it is. With no audio device
// or no file the demo runs silently, nothing is logged, and every call stays harmless
// (also CloseMusic without OpenMusic, and calls repeated). Main thread only.
#pragma once

class AudioStream;

// The open stream: OpenMusic sets it, CloseMusic empties it; empty without sound.
extern AudioStream* musicStream;

// Opens the stream paused with its beginning decoded. Always answers 1.
int OpenMusic();
// Starts playback at once; the first sound is heard within one device buffer (about
// 93 ms, what a sound server keeps queued anyway).
void PlayMusic();
// Stops playback and frees the stream and the audio device.
void CloseMusic();
