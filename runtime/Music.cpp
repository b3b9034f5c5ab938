// Music: the soundtrack's stream on the platform's AudioStream. Nothing here looks at
// a result: a silent demo is a complete demo.
#include "runtime/Music.h"

#include "platform/AudioStream.h"
#include "platform/FileSystem.h"

namespace {
const char* const kMusicPath = "data\\music\\kelvaron.mp3";
}

AudioStream* musicStream = nullptr;

int OpenMusic() {
    CloseMusic(); // a second start of the demo in one run replaces the stream
    musicStream = AudioStream::Open(NativePath(kMusicPath).c_str());
    return 1;
}

void PlayMusic() {
    if (musicStream)
        musicStream->Play();
}

void CloseMusic() {
    delete musicStream;
    musicStream = nullptr;
}
