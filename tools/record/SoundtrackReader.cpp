// SoundtrackReader on libmpg123, set up as the demo's audio stream sets it up.
#include "SoundtrackReader.h"

#include <cstring>
#include <mpg123.h>
#include <vector>

namespace {

mpg123_handle* Handle(void* decoder) {
    return static_cast<mpg123_handle*>(decoder);
}

bool SetFormat(mpg123_handle* decoder, bool forceRate) {
    if (mpg123_param2(decoder, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_FORCE_STEREO, 0) != MPG123_OK)
        return false;
    if (forceRate && mpg123_param2(decoder, MPG123_FORCE_RATE, SoundtrackReader::kSampleRate, 0) != MPG123_OK)
        return false;
    // Clearing the accepted formats first leaves one allowed output, so a file needing any other
    // rate fails here or in OpenAs instead of decoding at the wrong speed.
    return mpg123_format_none(decoder) == MPG123_OK &&
           mpg123_format(decoder, SoundtrackReader::kSampleRate, MPG123_STEREO, MPG123_ENC_SIGNED_16) ==
               MPG123_OK;
}

// On success the file stays open on the handle; a format mismatch closes it again, so the same
// handle can take a second attempt.
bool OpenAs(mpg123_handle* decoder, const std::string& path, bool forceRate) {
    if (!SetFormat(decoder, forceRate) || mpg123_open(decoder, path.c_str()) != MPG123_OK)
        return false;
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(decoder, &rate, &channels, &encoding) == MPG123_OK &&
        rate == SoundtrackReader::kSampleRate && channels == MPG123_STEREO &&
        encoding == MPG123_ENC_SIGNED_16)
        return true;
    mpg123_close(decoder);
    return false;
}

} // namespace

SoundtrackReader::~SoundtrackReader() {
    if (decoder_) {
        mpg123_close(Handle(decoder_));
        mpg123_delete(Handle(decoder_));
    }
}

bool SoundtrackReader::Open(const std::string& path, int64_t start, std::string& error) {
    if (mpg123_init() != MPG123_OK) {
        error = "the MP3 decoder does not start";
        return false;
    }
    int result = MPG123_OK;
    decoder_ = mpg123_new(nullptr, &result);
    // The first attempt takes the file at its own rate; only if that fails does the second make
    // libmpg123 resample to kSampleRate.
    if (!decoder_ || (!OpenAs(Handle(decoder_), path, false) && !OpenAs(Handle(decoder_), path, true))) {
        error = "cannot decode the soundtrack " + path;
        return false;
    }
    // Decoding from the start, rather than seeking, keeps the position exact.
    std::vector<int16_t> skip(4096 * kChannels);
    // A start of 10000 is read as 4096, 4096 and 1808 frames. A start beyond the file's end still
    // succeeds, and later reads are silent.
    while (start > 0) {
        const int64_t frames = start < 4096 ? start : 4096;
        Read(skip.data(), frames);
        start -= frames;
    }
    return true;
}

void SoundtrackReader::Read(int16_t* out, int64_t frames) {
    size_t filled = 0;
    // Counted in bytes, as mpg123_read does: 735 frames make 735 * 2 * 2 = 2940.
    const size_t wanted = static_cast<size_t>(frames) * kChannels * sizeof(int16_t);
    unsigned char* bytes = reinterpret_cast<unsigned char*>(out);
    while (!ended_ && filled < wanted) {
        size_t done = 0;
        const int result = mpg123_read(Handle(decoder_), bytes + filled, wanted - filled, &done);
        filled += done;
        // MPG123_NEW_FORMAT may come with no bytes and only means read again. Any other result but
        // MPG123_OK, or an empty read, ends decoding for good, so a decoding error also turns into
        // silence.
        if ((result != MPG123_OK && result != MPG123_NEW_FORMAT) ||
            (done == 0 && result != MPG123_NEW_FORMAT))
            ended_ = true;
    }
    // Zero bytes are silence in signed 16-bit; a full buffer leaves nothing to clear.
    std::memset(bytes + filled, 0, wanted - filled);
}
