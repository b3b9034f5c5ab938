// The decoder prints warnings on stderr; while decoding, stderr goes to a temporary file that is
// read back into `problems`.
#include "Mp3Decoding.h"

#include <mpg123.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <unistd.h>

namespace {

// Points descriptor 2 at a temporary file, so output from C code that writes to stderr is caught
// as well. Only Finish puts the old stderr back and closes both handles, so each path through
// DecodeMp3 calls it exactly once.
class StderrCapture {
  public:
    StderrCapture() : file(std::tmpfile()) {
        // Text still buffered from before belongs to the old stderr, so it is flushed before the
        // switch.
        std::fflush(stderr);
        saved = dup(2);
        if (file)
            dup2(fileno(file), 2);
    }
    std::string Finish() {
        // Flushed while descriptor 2 is still the file; after the dup2 below, buffered text would
        // go to the real stderr.
        std::fflush(stderr);
        dup2(saved, 2);
        close(saved);
        std::string text;
        if (file) {
            // The duplicated descriptor shares its offset with the file, which therefore stands
            // behind the last message.
            std::rewind(file);
            char buffer[512];
            size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
                text.append(buffer, n);
            std::fclose(file);
        }
        return text;
    }

  private:
    FILE* file;
    int saved;
};

} // namespace

DecodedMp3 DecodeMp3(const std::string& path) {
    DecodedMp3 result;
    StderrCapture capture;
    int error = MPG123_OK;
    mpg123_handle* handle = mpg123_new(nullptr, &error);
    if (!handle) {
        result.problems.push_back("mpg123_new failed");
        capture.Finish();
        return result;
    }
    // Drops the encoder's delay and padding, which lets the tests compare sizes and positions with
    // the render.
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_GAPLESS, 0.0);
    mpg123_format_none(handle);
    // With all other formats cleared, output can only be 16-bit, as the cast to int16_t below
    // needs.
    mpg123_format(handle, 44100, MPG123_STEREO | MPG123_MONO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(handle, path.c_str()) != MPG123_OK) {
        result.problems.push_back(std::string("open: ") + mpg123_strerror(handle));
    } else {
        result.opened = true;
        result.minBitRate = INT_MAX;
        // One frame per call, so every frame's header is looked at.
        for (;;) {
            off_t frameNumber = 0;
            unsigned char* audio = nullptr;
            size_t bytes = 0;
            int status = mpg123_decode_frame(handle, &frameNumber, &audio, &bytes);
            // Announces the format and carries no samples, so it is not counted as a problem.
            if (status == MPG123_NEW_FORMAT) {
                mpg123_getformat(handle, &result.rate, &result.channels, &result.encoding);
                continue;
            }
            if (status == MPG123_DONE)
                break;
            if (status != MPG123_OK) {
                result.problems.push_back(std::string("decode: ") + mpg123_strerror(handle));
                break;
            }
            const int16_t* samples = reinterpret_cast<const int16_t*>(audio);
            // Two bytes make one value: 4608 bytes are 2304 values, or 1152 stereo frames.
            result.pcm.insert(result.pcm.end(), samples, samples + bytes / 2);
            mpg123_frameinfo info;
            if (mpg123_info(handle, &info) == MPG123_OK) {
                result.minBitRate = std::min(result.minBitRate, info.bitrate);
                result.layer = info.layer;
            }
        }
        mpg123_close(handle);
    }
    mpg123_delete(handle);
    std::string printed = capture.Finish();
    if (!printed.empty())
        result.problems.push_back("decoder printed: " + printed);
    return result;
}
