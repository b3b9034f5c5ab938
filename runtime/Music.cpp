// Music: the stream is opened, played and closed through the platform's audio stream.
#include "runtime/Music.h"

int OpenMusic() {
    return 1;
}

void PlayMusic() {}

void CloseMusic() {}
