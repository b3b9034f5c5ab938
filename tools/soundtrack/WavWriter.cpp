// Little-endian RIFF header written field by field, so the file is right on any host.
#include "WavWriter.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace soundtrack {

namespace {

// Assembles the whole file in memory, a 44-byte header followed by the samples, and hands it to
// the disk in one write. The Put helpers append each value low byte first by shifting, so the
// host's byte order plays no part.
void Put32(std::vector<unsigned char>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void Put16(std::vector<unsigned char>& out, uint16_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}
void PutTag(std::vector<unsigned char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

} // namespace

bool WavWriter::Write(const std::string& path, const std::vector<int16_t>& interleaved, size_t firstFrame,
                      size_t frameCount, int sampleRate) {
    size_t available = interleaved.size() / 2;
    // The start is clamped first so that the unsigned subtraction below cannot wrap. A range past
    // the end yields a shorter file, or just the header.
    firstFrame = std::min(firstFrame, available);
    frameCount = std::min(frameCount, available - firstFrame);
    uint32_t dataBytes = static_cast<uint32_t>(frameCount * 4);
    std::vector<unsigned char> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // Counts all bytes after the first eight: 44 - 8 = 36, plus the samples.
    Put32(bytes, 36 + dataBytes);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    Put32(bytes, 16);
    Put16(bytes, 1); // PCM
    Put16(bytes, 2);
    Put32(bytes, static_cast<uint32_t>(sampleRate));
    // Bytes per second: two channels of two bytes make 4 per frame, so 44100 Hz gives 176400.
    Put32(bytes, static_cast<uint32_t>(sampleRate * 4));
    Put16(bytes, 4);
    Put16(bytes, 16);
    PutTag(bytes, "data");
    Put32(bytes, dataBytes);
    for (size_t i = firstFrame * 2; i < (firstFrame + frameCount) * 2; ++i)
        Put16(bytes, static_cast<uint16_t>(interleaved[i]));
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file)
        return false;
    return std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}

} // namespace soundtrack
