// JpegDecoder on libjpeg-turbo: the error manager turns every library error into a
// longjmp back to DecodeJpegFile. Warnings are sorted by what they cost the picture:
//  - refused at once: the stream ends early (premature end of file), the entropy data
//    is damaged (bad Huffman or arithmetic code, a marker inside the data, a lost
//    restart marker), or the scans do not fit together (invalid sequential scan,
//    inconsistent progression). Each of these leaves part of the picture made up by
//    the library (grey or smeared blocks), so the file is refused as damaged.
//  - accepted: stray bytes between the header's markers (skipped, no pixel lost;
//    once the picture's data has begun, bytes the decoder skips to find the next
//    marker are data it could not use, and refuse the file), an unknown JFIF
//    revision, a damaged ICC profile (not used here) and an unknown Adobe colour
//    transform code (read as the default transform). Viewers show these files as they
//    are. Motion-JPEG frames without Huffman tables get the standard tables from the
//    library without any warning.
//  - any other warning refuses the file.
// Only C data lives between setjmp and longjmp.
#include "platform/JpegDecoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

#include <jerror.h>

#include "platform/FileHandle.h"

namespace {

struct DecoderError {
    jpeg_error_mgr manager;
    jmp_buf escape;
    bool readingHeaders = true; // until the first scan's header has been read
};

[[noreturn]] void Escape(j_common_ptr info) {
    DecoderError* error = reinterpret_cast<DecoderError*>(info->err);
    longjmp(error->escape, 1);
}

void EscapeOnError(j_common_ptr info) {
    Escape(info);
}

bool WarningLosesNoPictureData(int code, bool readingHeaders) {
    switch (code) {
    case JWRN_EXTRANEOUS_DATA:
        return readingHeaders;
    case JWRN_JFIF_MAJOR:
    case JWRN_BOGUS_ICC:
    case JWRN_ADOBE_XFORM:
        return true;
    default:
        return false;
    }
}

// Level -1 is a warning, levels 0 and above are trace messages (never shown here).
void SortMessage(j_common_ptr info, int level) {
    if (level >= 0)
        return;
    const DecoderError* error = reinterpret_cast<const DecoderError*>(info->err);
    if (!WarningLosesNoPictureData(info->err->msg_code, error->readingHeaders))
        Escape(info);
    ++info->err->num_warnings;
}

// Called by the library between scans and rows: a file of too many scans is refused
// before it costs a pass over the picture per scan.
void LimitScans(j_common_ptr info) {
    j_decompress_ptr decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > kJpegMaxScans)
        Escape(info);
}

// Huffman codes are at least one bit long, so every 8 x 8 block of every component of
// the first scan costs at least one bit (a progressive file must begin with its DC
// scans, anything else is a warning that refuses it). A file shorter than that cannot
// hold the picture its header claims.
bool FileCanHoldBlocks(const jpeg_decompress_struct& info, long fileBytes) {
    unsigned long long blocks = 0;
    for (int i = 0; i < info.comps_in_scan; ++i)
        blocks += static_cast<unsigned long long>(info.cur_comp_info[i]->width_in_blocks) *
                  info.cur_comp_info[i]->height_in_blocks;
    return blocks <= static_cast<unsigned long long>(fileBytes) * 8;
}

long FileLength(FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    const long length = std::ftell(file);
    return std::fseek(file, 0, SEEK_SET) == 0 ? length : -1;
}

// Converts one decoded row of a four-channel (CMYK or YCCK, decoded as CMYK) file
// into B, G, R pixels, or R, G, B when `red` is 0. Adobe writers store the channels
// inverted, which is what nearly every file has.
void CmykRowToPixels(const JSAMPLE* cmyk, unsigned char* out, unsigned width, bool inverted, int red) {
    for (unsigned x = 0; x < width; ++x, cmyk += 4, out += 3) {
        unsigned c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        out[2 - red] = static_cast<unsigned char>(y * k / 255);
        out[1] = static_cast<unsigned char>(m * k / 255);
        out[red] = static_cast<unsigned char>(c * k / 255);
    }
}

// Files of other channel counts get no colour conversion: their first three channels
// are taken as they are (a two-channel file repeats its second channel), in the
// places of B, G, R.
void RawRowToPixels(const JSAMPLE* raw, int channels, unsigned char* out, unsigned width, int red) {
    for (unsigned x = 0; x < width; ++x, raw += channels, out += 3)
        for (int i = 0; i < 3; ++i)
            out[red ? i : 2 - i] = raw[i < channels ? i : channels - 1];
}

} // namespace

bool DecodeJpegFile(const char* path, JpegPicture& picture, unsigned maxSide, JpegLayout layout) {
    picture = JpegPicture{};
    // Declared before the setjmp below and never changed after it: closed on every way out.
    const FileHandle file(std::fopen(path, "rb"));
    if (!file)
        return false;
    const long fileBytes = FileLength(file.get());
    if (fileBytes < 0)
        return false;

    jpeg_decompress_struct info;
    DecoderError error;
    jpeg_progress_mgr progress;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = EscapeOnError;
    error.manager.emit_message = SortMessage;
    progress.progress_monitor = LimitScans;
    // Written after setjmp and read after a longjmp: volatile keeps them out of registers.
    unsigned char* volatile pixels = nullptr;
    JSAMPLE* volatile rowBuffer = nullptr;

    if (setjmp(error.escape)) {
        jpeg_destroy_decompress(&info);
        std::free(pixels);
        std::free(rowBuffer);
        return false;
    }

    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kJpegLibraryMemory;
    info.progress = &progress;
    jpeg_stdio_src(&info, file.get());
    jpeg_read_header(&info, TRUE);
    error.readingHeaders = false;

    const int fileChannels = info.num_components;
    const unsigned width = info.image_width;
    const unsigned height = info.image_height;
    // Refused before the library or this function allocates anything of that size.
    // Arithmetic coding is refused: a few bytes of it can stand for any number of
    // blocks, so no file length bounds the picture it claims (and the common viewers
    // do not read it either).
    if (info.arith_code || !PictureFits(width, height, 3, maxSide) ||
        !PictureSizeFits(width, 1, fileChannels) || !FileCanHoldBlocks(info, fileBytes))
        Escape(reinterpret_cast<j_common_ptr>(&info));

    const bool bottomUp = layout == JpegLayout::BottomUpRgb;
    const int red = bottomUp ? 0 : 2; // where red goes in a pixel
    bool direct = true;               // the library writes the rows straight into the picture
    bool cmyk = false;
    if (info.jpeg_color_space == JCS_GRAYSCALE || info.jpeg_color_space == JCS_YCbCr ||
        info.jpeg_color_space == JCS_RGB) {
        info.out_color_space = bottomUp ? JCS_EXT_RGB : JCS_EXT_BGR;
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
        Escape(reinterpret_cast<j_common_ptr>(&info));
    if (!direct) {
        rowBuffer = static_cast<JSAMPLE*>(std::malloc(static_cast<size_t>(width) * info.output_components));
        if (!rowBuffer)
            Escape(reinterpret_cast<j_common_ptr>(&info));
    }

    // Several rows a call where the library writes them itself: it then upsamples
    // the colour straight into them instead of through a spare row of its own.
    constexpr unsigned kRowsPerRead = 16;
    while (info.output_scanline < height) {
        JSAMPROW targets[kRowsPerRead];
        const unsigned first = info.output_scanline;
        const unsigned rows = direct ? std::min(kRowsPerRead, height - first) : 1;
        for (unsigned i = 0; i < rows; ++i)
            targets[i] =
                direct ? pixels + rowBytes * (bottomUp ? height - 1 - (first + i) : first + i) : rowBuffer;
        const JDIMENSION read = jpeg_read_scanlines(&info, targets, rows);
        if (read == 0)
            Escape(reinterpret_cast<j_common_ptr>(&info));
        if (direct)
            continue;
        unsigned char* row = pixels + rowBytes * (bottomUp ? height - 1 - first : first);
        if (cmyk)
            CmykRowToPixels(rowBuffer, row, width, info.saw_Adobe_marker, red);
        else
            RawRowToPixels(rowBuffer, info.output_components, row, width, red);
    }
    jpeg_finish_decompress(&info);

    jpeg_destroy_decompress(&info);
    std::free(rowBuffer);
    picture.width = width;
    picture.height = height;
    picture.fileChannels = fileChannels;
    picture.pixels = pixels;
    return true;
}
