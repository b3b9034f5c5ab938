// vemtra_movie_frames: a recorded video checked with FFmpeg's libraries, as a player
// reads it. Prints its streams, picture count and durations, and writes the pictures
// shown at the given times (seconds of the file) as PNG files for review.
//
//   vemtra_movie_frames vemtra.mp4 frames/ 16.8,25.0,33.5,50.1
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "MovieReader.h"
#include "tools/common/PngFile.h"

// Decodes the whole file through ReadMovie and, in the callback it passes, writes a PNG for each
// requested time as the pictures go by, so none has to stay in memory. The stream and duration
// report follows once reading has ended without an error. A failed read returns 1, but PNG files
// written before it remain.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: vemtra_movie_frames FILE OUTDIR t1,t2,... (seconds)\n");
        return 1;
    }
    const std::string out = argv[2];
    ::mkdir(out.c_str(), 0777);
    std::vector<double> times;
    std::stringstream list(argv[3]);
    std::string item;
    while (std::getline(list, item, ','))
        times.push_back(std::atof(item.c_str()));
    std::vector<bool> written(times.size(), false);

    const MovieContents movie =
        ReadMovie(argv[1], [&](double seconds, const std::vector<uint8_t>& rgb, int width, int height) {
            for (size_t i = 0; i < times.size(); ++i) {
                // Picks the first picture at or after the requested time: with pictures at 0.0333
                // and 0.0667 s, asking for 0.05 gives the second. The small margin accepts a
                // picture whose computed time falls just short through rounding.
                if (written[i] || seconds + 1e-6 < times[i])
                    continue;
                written[i] = true;
                char name[64];
                // Zero-padded to seven characters, so 16.8 becomes /frame_016.800.png and names
                // sort by time.
                std::snprintf(name, sizeof name, "/frame_%07.3f.png", times[i]);
                if (WritePng(out + name, width, height, rgb))
                    std::printf("%s%s (picture at %.4f s)\n", out.c_str(), name, seconds);
            }
        });
    if (!movie.error.empty()) {
        std::fprintf(stderr, "vemtra_movie_frames: %s\n", movie.error.c_str());
        return 1;
    }
    std::printf(
        "streams: %d video (%s %dx%d %s, range %s, %s/%s/%s, %.3f fps), %d audio (%s %d Hz, %d channels)\n",
        movie.videoStreams, movie.videoCodec.c_str(), movie.width, movie.height, movie.pixelFormat.c_str(),
        movie.colorRange.c_str(), movie.colorPrimaries.c_str(), movie.colorTransfer.c_str(),
        movie.colorSpace.c_str(), movie.frameRate, movie.audioStreams, movie.audioCodec.c_str(),
        movie.sampleRate, movie.channels);
    // The samples of all channels are in one array: 96000 values in 2 channels at 48000 Hz make 1
    // second.
    const double soundSeconds =
        movie.channels > 0 ? movie.sound.size() / double(movie.channels) / movie.sampleRate : 0.0;
    std::printf(
        "pictures: %zu, first at %.4f s, video ends at %.4f s; sound %.4f s from %.4f s; container %.4f s\n",
        movie.pictureTimes.size(), movie.pictureTimes.empty() ? 0.0 : movie.pictureTimes.front(),
        movie.videoSeconds, soundSeconds, movie.soundStart, movie.containerSeconds);
    return 0;
}
