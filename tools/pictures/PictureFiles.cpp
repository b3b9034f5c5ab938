// JPEG and PNG output of the picture generator (see PictureFiles.h). libjpeg reports
// errors through error_exit, which here jumps back with longjmp instead of exiting.
#include "PictureFiles.h"

#include "tools/common/Noise.h"
#include "tools/common/PngFile.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace {

// 8-bit rows with a triangular dither of +-1 level; the dither is a hash of the pixel
// position, so the same picture always gives the same bytes.
std::vector<unsigned char> Quantise(const Image& image, bool dither) {
    std::vector<unsigned char> bytes(size_t(image.Width()) * image.Height() * 3);
    size_t i = 0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const Rgb& c = image.At(x, y);
            const float channels[3] = {c.r, c.g, c.b};
            for (int k = 0; k < 3; ++k) {
                float d = 0;
                if (dither)
                    d = noise::Unit(uint32_t(x), uint32_t(y), uint32_t(k), 77) +
                        noise::Unit(uint32_t(x), uint32_t(y), uint32_t(k), 78) - 1.0f;
                float v = Clamp01(channels[k]) * 255.0f + d;
                bytes[i++] = static_cast<unsigned char>(std::min(255.0f, std::max(0.0f, std::round(v))));
            }
        }
    }
    return bytes;
}

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void JpegErrorExit(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

} // namespace

bool WriteJpeg(const std::string& path, const Image& image, const JpegOptions& options) {
    std::vector<unsigned char> bytes = Quantise(image, options.dither);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    jpeg_compress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegErrorExit;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        std::fclose(file);
        std::remove(path.c_str());
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(image.Width());
    info.image_height = JDIMENSION(image.Height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, options.quality, TRUE);
    info.optimize_coding = TRUE; // smaller Huffman tables, still a baseline file
    if (options.fullChroma) {
        for (int c = 0; c < 3; ++c)
            info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = &bytes[size_t(info.next_scanline) * image.Width() * 3];
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    bool ok = std::fflush(file) == 0;
    ok = std::fclose(file) == 0 && ok;
    if (!ok)
        std::remove(path.c_str());
    return ok;
}

bool WritePng(const std::string& path, const Image& image) {
    return WritePng(path, image.Width(), image.Height(), Quantise(image, false));
}
