// vemtra_icons: the program's desktop icon, made at build time from the demo's own art.
// The glass sphere of the metaballs scene's environment map is cut out round (an alpha
// edge measured by 4 x 4 samples per pixel) and averaged down to each size asked for:
//   vemtra_icons SOURCE.jpg OUTPUT_FOLDER SIZE...
// writes OUTPUT_FOLDER/<S>x<S>/apps/vemtra.png for every size S (the hicolor theme's
// layout). Exit code 1, with a message, when the picture cannot be read or a file
// cannot be written.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/JpegDecoder.h"
#include "tools/common/PngFile.h"

namespace {

// The sphere's radius as a share of the picture's half side: its rim stays inside.
constexpr double kSphereRadius = 0.94;
constexpr int kEdgeSamples = 4;

struct Picture {
    int side = 0;            // a square, centred in the source
    std::vector<double> rgb; // side x side x 3, 0..255, top row first
};

bool ReadSquare(const char* path, Picture& square) {
    JpegPicture picture;
    if (!DecodeJpegFile(path, picture, 8192))
        return false;
    const int width = static_cast<int>(picture.width);
    const int height = static_cast<int>(picture.height);
    square.side = width < height ? width : height;
    square.rgb.resize(static_cast<size_t>(square.side) * square.side * 3);
    const int left = (width - square.side) / 2;
    const int top = (height - square.side) / 2;
    for (int y = 0; y < square.side; ++y)
        for (int x = 0; x < square.side; ++x) {
            const unsigned char* bgr =
                picture.pixels.data() + (static_cast<size_t>(top + y) * width + left + x) * 3;
            double* out = &square.rgb[(static_cast<size_t>(y) * square.side + x) * 3];
            out[0] = bgr[2];
            out[1] = bgr[1];
            out[2] = bgr[0];
        }
    return true;
}

// Share of the output pixel (x, y) of a `size` icon that lies inside the sphere.
double Coverage(int x, int y, int size) {
    const double centre = size / 2.0;
    const double radius = centre * kSphereRadius;
    int inside = 0;
    for (int sy = 0; sy < kEdgeSamples; ++sy)
        for (int sx = 0; sx < kEdgeSamples; ++sx) {
            const double px = x + (sx + 0.5) / kEdgeSamples - centre;
            const double py = y + (sy + 0.5) / kEdgeSamples - centre;
            inside += px * px + py * py <= radius * radius;
        }
    return static_cast<double>(inside) / (kEdgeSamples * kEdgeSamples);
}

// The square averaged down to size x size (each output pixel the mean of the source
// area it covers, partial source pixels weighted by their share), with the round alpha.
std::vector<unsigned char> MakeIcon(const Picture& square, int size) {
    std::vector<unsigned char> rgba(static_cast<size_t>(size) * size * 4);
    const double scale = static_cast<double>(square.side) / size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double sum[3] = {0, 0, 0};
            double weight = 0;
            const double x0 = x * scale, x1 = (x + 1) * scale, y0 = y * scale, y1 = (y + 1) * scale;
            for (int sy = static_cast<int>(y0); sy < y1 && sy < square.side; ++sy) {
                const double wy = std::min<double>(sy + 1, y1) - std::max<double>(sy, y0);
                for (int sx = static_cast<int>(x0); sx < x1 && sx < square.side; ++sx) {
                    const double w = wy * (std::min<double>(sx + 1, x1) - std::max<double>(sx, x0));
                    const double* p = &square.rgb[(static_cast<size_t>(sy) * square.side + sx) * 3];
                    for (int c = 0; c < 3; ++c)
                        sum[c] += p[c] * w;
                    weight += w;
                }
            }
            unsigned char* out = &rgba[(static_cast<size_t>(y) * size + x) * 4];
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<unsigned char>(sum[c] / weight + 0.5);
            out[3] = static_cast<unsigned char>(Coverage(x, y, size) * 255 + 0.5);
        }
    return rgba;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: vemtra_icons SOURCE.jpg OUTPUT_FOLDER SIZE...\n");
        return 1;
    }
    Picture square;
    if (!ReadSquare(argv[1], square)) {
        std::fprintf(stderr, "vemtra_icons: cannot read %s\n", argv[1]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 16 || size > square.side) {
            std::fprintf(stderr, "vemtra_icons: size %s is not between 16 and %d\n", argv[i], square.side);
            return 1;
        }
        const std::string folder =
            std::string(argv[2]) + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (!WritePngWithAlpha(folder + "/vemtra.png", size, size, MakeIcon(square, size))) {
            std::fprintf(stderr, "vemtra_icons: cannot write %s/vemtra.png\n", folder.c_str());
            return 1;
        }
    }
    return 0;
}
