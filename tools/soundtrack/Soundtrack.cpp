// Compose, mix, master, quantise.
#include "Soundtrack.h"

#include "Arrangement.h"
#include "Mixer.h"
#include "Timeline.h"

#include <cmath>

namespace soundtrack {

RenderedTrack Soundtrack::Render() {
    Score score = Arrangement::Compose();
    size_t frames = static_cast<size_t>(std::llround(kTrackSeconds * kSampleRate));
    RenderedTrack track;
    track.audio = Mixer::Mix(score, frames);
    // Masters track.audio in place and returns only the report, so it has to run before Quantise,
    // or the PCM would hold the unmastered mix.
    track.master = Master::Process(track.audio, score.masterFade, MasterSettings{});
    track.pcm = Master::Quantise(track.audio);
    return track;
}

// Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1. An unpaired last sample
// is dropped.
StereoBuffer FromInterleaved(const std::vector<int16_t>& pcm) {
    StereoBuffer audio(pcm.size() / 2);
    for (size_t i = 0; i < audio.Frames(); ++i) {
        audio.left[i] = pcm[2 * i] / 32768.0f;
        audio.right[i] = pcm[2 * i + 1] / 32768.0f;
    }
    return audio;
}

} // namespace soundtrack
