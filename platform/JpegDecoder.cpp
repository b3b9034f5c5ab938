// JpegDecoder on libjpeg-turbo: the error manager turns every library error into a
// longjmp back to DecodeJpegFile, and warnings (a truncated file, corrupt entropy
// data) count as failures, so a damaged picture is refused instead of shown grey.
// Only C data lives between setjmp and longjmp.
#include "platform/JpegDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace {

struct DecoderError {
    jpeg_error_mgr manager;
    jmp_buf escape;
};

void EscapeOnError(j_common_ptr info) {
    DecoderError* error = reinterpret_cast<DecoderError*>(info->err);
    longjmp(error->escape, 1);
}

// Library messages are not shown anywhere: the caller logs its own failure line.
void DiscardMessage(j_common_ptr) {}

// Converts one decoded row of a four-channel (CMYK or YCCK, decoded as CMYK) file.
// Adobe writers store the channels inverted, which is what nearly every file has.
void CmykRowToBgr(const JSAMPLE* cmyk, unsigned char* bgr, unsigned width, bool inverted) {
    for (unsigned x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
        unsigned c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        bgr[0] = static_cast<unsigned char>(y * k / 255);
        bgr[1] = static_cast<unsigned char>(m * k / 255);
        bgr[2] = static_cast<unsigned char>(c * k / 255);
    }
}

// Files of other channel counts get no colour conversion: their first three channels
// are taken as they are (a two-channel file repeats its second channel).
void RawRowToBgr(const JSAMPLE* raw, int channels, unsigned char* bgr, unsigned width) {
    for (unsigned x = 0; x < width; ++x, raw += channels, bgr += 3)
        for (int i = 0; i < 3; ++i)
            bgr[i] = raw[i < channels ? i : channels - 1];
}

} // namespace

bool PictureSizeFits(unsigned long long width, unsigned long long height, unsigned long long channels) {
    if (width == 0 || height == 0 || channels == 0)
        return true;
    if (width > kMaxPictureBytes / height)
        return false;
    return width * height <= kMaxPictureBytes / channels;
}

bool DecodeJpegFile(const char* path, JpegPicture& picture) {
    picture = JpegPicture{};
    FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;

    jpeg_decompress_struct info;
    DecoderError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = EscapeOnError;
    error.manager.output_message = DiscardMessage;
    // Written after setjmp and read after a longjmp: volatile keeps them out of registers.
    unsigned char* volatile pixels = nullptr;
    JSAMPLE* volatile rowBuffer = nullptr;

    if (setjmp(error.escape)) {
        jpeg_destroy_decompress(&info);
        std::free(pixels);
        std::free(rowBuffer);
        std::fclose(file);
        return false;
    }

    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);

    const int fileChannels = info.num_components;
    const unsigned width = info.image_width;
    const unsigned height = info.image_height;
    // Refused before the library or this function allocates anything of that size.
    if (!PictureSizeFits(width, height, 3) || !PictureSizeFits(width, 1, fileChannels))
        longjmp(error.escape, 1);

    bool direct = true; // the library writes B, G, R rows straight into the picture
    bool cmyk = false;
    if (info.jpeg_color_space == JCS_GRAYSCALE || info.jpeg_color_space == JCS_YCbCr ||
        info.jpeg_color_space == JCS_RGB) {
        info.out_color_space = JCS_EXT_BGR;
    } else if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
        info.out_color_space = JCS_CMYK;
        direct = false;
        cmyk = true;
    } else {
        info.out_color_space = info.jpeg_color_space; // no colour conversion
        direct = false;
    }

    jpeg_start_decompress(&info);
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    pixels = static_cast<unsigned char*>(std::malloc(rowBytes * height));
    if (!pixels)
        longjmp(error.escape, 1);
    if (!direct) {
        rowBuffer = static_cast<JSAMPLE*>(std::malloc(static_cast<size_t>(width) * info.output_components));
        if (!rowBuffer)
            longjmp(error.escape, 1);
    }

    while (info.output_scanline < height) {
        unsigned char* row = pixels + rowBytes * info.output_scanline;
        JSAMPROW target = direct ? row : rowBuffer;
        if (jpeg_read_scanlines(&info, &target, 1) != 1)
            longjmp(error.escape, 1);
        if (cmyk)
            CmykRowToBgr(rowBuffer, row, width, info.saw_Adobe_marker);
        else if (!direct)
            RawRowToBgr(rowBuffer, info.output_components, row, width);
    }
    jpeg_finish_decompress(&info);
    // A truncated file or damaged entropy data is only a warning to the library.
    if (error.manager.num_warnings > 0)
        longjmp(error.escape, 1);

    jpeg_destroy_decompress(&info);
    std::free(rowBuffer);
    std::fclose(file);
    picture.width = width;
    picture.height = height;
    picture.fileChannels = fileChannels;
    picture.pixels = pixels;
    return true;
}
