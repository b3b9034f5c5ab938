// Hostile picture files against the texture loaders: for each case the time and the
// peak memory until the loader answers, through LoadTexture on an offscreen context
// (the demo's own path, log included). The cases are the reports that made the
// loaders check their headers: a 623-byte JPEG claiming 26000 x 26000, a 60-byte BMP
// claiming 30000 x 30000, plus an empty file, a zero-width picture and a small file
// claiming a large picture below the texture limit, for each kind, and a run-length
// coded BMP whose codes end an 8192 x 8192 picture at once. Peak memory is the
// growth of the process's resident high-water mark during the load (Linux resets the
// mark through /proc/self/clear_refs). Goal: under 0.1 s and 50 MB per case.
#include <GL/gl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Log.h"
#include "app/WindowGL.h"
#include "platform/OffscreenContext.h"
#include "resources/TextureManager.h"
#include "tools/common/JpegMemoryWriter.h"

namespace {

using Bytes = std::vector<unsigned char>;

// A busy 64 x 64 colour JPEG (a few kilobytes of entropy data).
Bytes BusyJpeg() {
    return EncodeJpegInMemory(
        JpegImageFormat{64, 64, 3, JCS_RGB},
        [](jpeg_compress_struct& info) { jpeg_set_quality(&info, 90, TRUE); },
        [](int row, unsigned char* samples) {
            for (size_t i = 0; i < 64 * 3; ++i)
                samples[i] = static_cast<unsigned char>((i * 7919 + row * 104729) % 251);
        });
}

// The JPEG with its frame header claiming width x height, cut to `length` bytes.
Bytes JpegClaiming(int width, int height, size_t length) {
    Bytes bytes = WithJpegSize(BusyJpeg(), width, height);
    bytes.resize(length);
    return bytes;
}

void Put32(Bytes& bytes, size_t at, unsigned value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

// A 24-bit BMP header claiming width x height, `length` bytes long.
Bytes BmpClaiming(int width, int height, size_t length) {
    Bytes bytes(length, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put32(bytes, 2, static_cast<unsigned>(length));
    Put32(bytes, 10, 54);
    Put32(bytes, 14, 40);
    Put32(bytes, 18, static_cast<unsigned>(width));
    Put32(bytes, 22, static_cast<unsigned>(height));
    bytes[26] = 1;
    bytes[28] = 24;
    return bytes;
}

// An 8-bit run-length coded BMP claiming width x height with a one-colour palette,
// whose codes end the picture at once.
Bytes RleBmpClaiming(int width, int height) {
    Bytes bytes = BmpClaiming(width, height, 62);
    bytes[28] = 8;
    Put32(bytes, 10, 58);
    Put32(bytes, 30, 1); // RLE8
    Put32(bytes, 46, 1); // colours used
    bytes[60] = 0;
    bytes[61] = 1; // end of picture
    return bytes;
}

// A 24-bit TGA header claiming width x height, `length` bytes long.
Bytes TgaClaiming(int width, int height, size_t length) {
    Bytes bytes(length, 0);
    bytes[2] = 2;
    bytes[12] = static_cast<unsigned char>(width & 0xFF);
    bytes[13] = static_cast<unsigned char>(width >> 8);
    bytes[14] = static_cast<unsigned char>(height & 0xFF);
    bytes[15] = static_cast<unsigned char>(height >> 8);
    bytes[16] = 24;
    return bytes;
}

long StatusKilobytes(const char* field) {
    FILE* status = std::fopen("/proc/self/status", "r");
    char line[256];
    long value = -1;
    const size_t length = std::strlen(field);
    while (status && std::fgets(line, sizeof line, status))
        if (std::strncmp(line, field, length) == 0)
            value = std::atol(line + length + 1);
    if (status)
        std::fclose(status);
    return value;
}

bool ResetPeak() {
    FILE* refs = std::fopen("/proc/self/clear_refs", "w");
    if (!refs)
        return false;
    const bool done = std::fputs("5", refs) >= 0;
    return std::fclose(refs) == 0 && done;
}

struct Case {
    const char* name;
    const char* file;
    Bytes bytes;
};

} // namespace

int main() {
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("vemtra-bench-loaders-" + std::to_string(getpid()));
    std::filesystem::create_directories(scratch);
    std::filesystem::current_path(scratch);

    OffscreenContext context;
    if (!context.Create(64, 64)) {
        std::fprintf(stderr, "no offscreen context: %s\n", context.error());
        return 1;
    }
    Log log;
    log.Start();
    WindowGL window;
    window.hDC = &context;
    window.hRC = &context;
    TextureManager texManager;
    texManager.log = &log;
    texManager.window = &window;

    const Case cases[] = {
        {"JPEG 623 bytes, 26000 x 26000", "hostile.jpg", JpegClaiming(26000, 26000, 623)},
        {"JPEG 623 bytes, 4000 x 4000", "hostile.jpg", JpegClaiming(4000, 4000, 623)},
        {"JPEG zero bytes", "hostile.jpg", {}},
        {"JPEG zero width", "hostile.jpg", JpegClaiming(0, 64, 2000)},
        {"BMP 60 bytes, 30000 x 30000", "hostile.bmp", BmpClaiming(30000, 30000, 60)},
        {"BMP 60 bytes, 4000 x 4000", "hostile.bmp", BmpClaiming(4000, 4000, 60)},
        {"BMP RLE8 62 bytes, 8192 x 8192", "hostile.bmp", RleBmpClaiming(8192, 8192)},
        {"BMP zero bytes", "hostile.bmp", {}},
        {"BMP zero width", "hostile.bmp", BmpClaiming(0, 64, 60)},
        {"TGA 18 bytes, 65535 x 65535", "hostile.tga", TgaClaiming(65535, 65535, 18)},
        {"TGA 60 bytes, 4000 x 4000", "hostile.tga", TgaClaiming(4000, 4000, 60)},
        {"TGA zero bytes", "hostile.tga", {}},
        {"TGA zero width", "hostile.tga", TgaClaiming(0, 64, 60)},
    };
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    std::printf("Hostile pictures through LoadTexture (%s, GL_MAX_TEXTURE_SIZE %d)\n",
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)), maxSide);
    std::printf("  %-32s %6s %10s %12s %12s\n", "case", "result", "time (ms)", "peak (MB)", "process (MB)");
    bool met = true;
    for (const Case& c : cases) {
        FILE* file = std::fopen(c.file, "wb");
        if (!file ||
            (!c.bytes.empty() && std::fwrite(c.bytes.data(), 1, c.bytes.size(), file) != c.bytes.size()))
            return 1;
        std::fclose(file);
        const bool reset = ResetPeak();
        const long before = StatusKilobytes(reset ? "VmRSS:" : "VmHWM:");
        const auto start = std::chrono::steady_clock::now();
        const int result = texManager.LoadTexture(c.file, 0, TEX_MIPMAP, 0);
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
        const long peak = StatusKilobytes("VmHWM:");
        const double grownMb = (peak - before) / 1024.0;
        std::printf("  %-32s %6d %10.3f %12.1f %12.1f\n", c.name, result, elapsed.count(), grownMb,
                    peak / 1024.0);
        met = met && result == 0 && elapsed.count() < 100.0 && grownMb < 50.0;
        if (texManager.textures[0]) {
            glDeleteTextures(1, &texManager.textures[0]);
            texManager.textures[0] = 0;
        }
    }
    std::printf("Goal (refused, under 100 ms and 50 MB each): %s\n", met ? "met" : "NOT met");
    std::printf("Log lines: %s/VemtraLog.txt\n", scratch.c_str());
    return 0;
}
