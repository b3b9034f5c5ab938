// LAME in joint stereo at quality 2. The encoder's output is written as it comes; at the end
// lame_mp3_tags_fid rewrites the first frame with the finished Info tag.
#include "Mp3Encoder.h"

#include "Timeline.h"

#include <lame/lame.h>

#include <cstdio>
#include <memory>

namespace soundtrack {

// Encodes the 16-bit stereo samples to a constant-bitrate MP3 file, chunk by chunk. The encoder is
// configured first, then the file is opened, the chunks are encoded and written, the encoder is
// flushed and the tag is rewritten last. Each failure sets error and returns false, and the two
// unique_ptrs release the encoder and the file on every path.
bool Mp3Encoder::Encode(const std::vector<int16_t>& interleaved, const std::string& path,
                        std::string& error) {
    std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> lame(lame_init(), lame_close);
    if (!lame) {
        error = "cannot start the MP3 encoder";
        return false;
    }
    lame_set_in_samplerate(lame.get(), kSampleRate);
    lame_set_out_samplerate(lame.get(), kSampleRate);
    lame_set_num_channels(lame.get(), kChannels);
    lame_set_mode(lame.get(), JOINT_STEREO);
    lame_set_brate(lame.get(), kBitRate);
    lame_set_VBR(lame.get(), vbr_off);
    lame_set_quality(lame.get(), 2);
    lame_set_bWriteVbrTag(lame.get(), 1);
    lame_set_findReplayGain(lame.get(), 0);
    // Settings take effect here, so they must all come before this call. The file is opened only
    // afterwards, so refused settings leave an existing file untouched.
    if (lame_init_params(lame.get()) < 0) {
        error = "the MP3 encoder refuses its settings";
        return false;
    }
    // The tag step at the end goes back to the start of the file, so the mode allows reading as
    // well as writing.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb+"), std::fclose);
    if (!file) {
        error = "cannot open " + path + " for writing";
        return false;
    }
    const int framesPerChunk = 8192;
    // LAME's worst case for a chunk is 1.25 * 8192 + 7200 = 17440 bytes.
    std::vector<unsigned char> out(static_cast<size_t>(1.25 * framesPerChunk + 7200));
    size_t frames = interleaved.size() / 2;
    for (size_t first = 0; first < frames; first += framesPerChunk) {
        // Counts are frames per channel: 20000 frames go out as 8192, 8192 and 3616.
        int count = static_cast<int>(std::min<size_t>(framesPerChunk, frames - first));
        // LAME takes a non-const buffer but does not write to it.
        short* samples = const_cast<short*>(&interleaved[first * 2]);
        int bytes = lame_encode_buffer_interleaved(lame.get(), samples, count, out.data(),
                                                   static_cast<int>(out.size()));
        // Zero bytes is a normal result, as LAME holds samples back until a frame is full. The
        // negative test comes first, so an error code never reaches the cast.
        if (bytes < 0 || std::fwrite(out.data(), 1, static_cast<size_t>(bytes), file.get()) !=
                             static_cast<size_t>(bytes)) {
            error = "MP3 encoding failed";
            return false;
        }
    }
    // Drains the samples LAME still holds; without it the end of the music would be cut off.
    int bytes = lame_encode_flush(lame.get(), out.data(), static_cast<int>(out.size()));
    if (bytes < 0 ||
        std::fwrite(out.data(), 1, static_cast<size_t>(bytes), file.get()) != static_cast<size_t>(bytes)) {
        error = "MP3 encoding failed at the end";
        return false;
    }
    lame_mp3_tags_fid(lame.get(), file.get());
    // Forces out buffered data so that a late write error is reported here; the result of fclose
    // in the deleter is not seen.
    if (std::fflush(file.get()) != 0) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace soundtrack
