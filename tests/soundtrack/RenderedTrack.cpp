// Rendering takes a few seconds; every case that only reads the track uses this one copy.
#include "RenderedTrack.h"

const soundtrack::RenderedTrack& SharedTrack() {
    static const soundtrack::RenderedTrack track = soundtrack::Soundtrack::Render();
    return track;
}
