// JpegDecoder on libjpeg-turbo: the error manager turns every library error into a
// longjmp back to the stage of DecodeJpegFile that called the library. Warnings are
// sorted by what they cost the picture:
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
// Only C data lives between setjmp and longjmp: the library runs in two stages, each
// under a setjmp of its own, and the file, the library's record and the buffers are
// owned by DecodeJpegFile's frame around them, released on every way out.
#include "platform/JpegDecoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include <jpeglib.h>

#include <jerror.h>

#include "platform/FileHandle.h"
#include "platform/FileSystem.h"

namespace {

struct DecoderError {
    jpeg_error_mgr manager;
    jmp_buf escape;
    bool readingHeaders = true; // until the first scan's header has been read
    bool outOfMemory = false;   // the library could not allocate what it needed
};

[[noreturn]] void Escape(j_common_ptr info) {
    DecoderError* error = reinterpret_cast<DecoderError*>(info->err);
    longjmp(error->escape, 1);
}

void EscapeOnError(j_common_ptr info) {
    reinterpret_cast<DecoderError*>(info->err)->outOfMemory = info->err->msg_code == JERR_OUT_OF_MEMORY;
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

// The file at `path` opened for reading, with its length in `bytes`; no file when
// either cannot be had.
FileHandle OpenWithLength(const char* path, long& bytes) {
    FileHandle file = OpenNativeFile(path, "rb");
    bytes = file ? FileLength(file.get()) : -1;
    return bytes < 0 ? FileHandle() : std::move(file);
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

// One file's decoding: the library's record with its error and progress managers,
// destroyed on every way out (jpeg_destroy_decompress is safe on a record that was
// never created: it starts zeroed). It lives in DecodeJpegFile's frame, outside the
// stages' setjmps, so no longjmp ever skips its destructor.
struct Decompression {
    Decompression() {
        info.err = jpeg_std_error(&error.manager);
        error.manager.error_exit = EscapeOnError;
        error.manager.emit_message = SortMessage;
        progress.progress_monitor = LimitScans;
    }
    ~Decompression() { jpeg_destroy_decompress(&info); }
    Decompression(const Decompression&) = delete;
    Decompression& operator=(const Decompression&) = delete;

    jpeg_decompress_struct info{};
    DecoderError error;
    jpeg_progress_mgr progress{};
};

// How a decoded row becomes the picture's row.
enum class RowConversion { Direct, Cmyk, Raw };

// The stages run the library under a setjmp of their own: a library error lands back
// in them and they answer false. Their frames hold only C data.

// Reads the header up to the first scan and refuses what the picture may not be.
bool ReadHeader(Decompression& decompression, FILE* file, long fileBytes, unsigned maxSide) {
    jpeg_decompress_struct& info = decompression.info;
    if (setjmp(decompression.error.escape))
        return false;
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kJpegLibraryMemory;
    info.progress = &decompression.progress;
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    decompression.error.readingHeaders = false;

    // Refused before the library or the caller allocates anything of that size.
    // Arithmetic coding is refused: a few bytes of it can stand for any number of
    // blocks, so no file length bounds the picture it claims (and the common viewers
    // do not read it either).
    return !info.arith_code && PictureFits(info.image_width, info.image_height, 3, maxSide) &&
           PictureSizeFits(info.image_width, 1, info.num_components) && FileCanHoldBlocks(info, fileBytes);
}

// Reads the header, chooses the colour conversion and starts the decompression.
bool StartDecoding(Decompression& decompression, FILE* file, long fileBytes, unsigned maxSide, bool bottomUp,
                   RowConversion& conversion) {
    if (!ReadHeader(decompression, file, fileBytes, maxSide))
        return false;
    jpeg_decompress_struct& info = decompression.info;
    if (setjmp(decompression.error.escape))
        return false;
    if (info.jpeg_color_space == JCS_GRAYSCALE || info.jpeg_color_space == JCS_YCbCr ||
        info.jpeg_color_space == JCS_RGB) {
        info.out_color_space = bottomUp ? JCS_EXT_RGB : JCS_EXT_BGR;
        conversion = RowConversion::Direct; // the library writes the rows straight into the picture
    } else if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
        info.out_color_space = JCS_CMYK;
        conversion = RowConversion::Cmyk;
    } else {
        info.out_color_space = info.jpeg_color_space; // no colour conversion
        conversion = RowConversion::Raw;
    }
    jpeg_start_decompress(&info);
    return true;
}

// Decodes every row into `pixels` (and through `rowBuffer`, one row of the library's
// output, where a row is converted here) and finishes the decompression.
bool ReadRows(Decompression& decompression, RowConversion conversion, bool bottomUp, unsigned char* pixels,
              JSAMPLE* rowBuffer) {
    jpeg_decompress_struct& info = decompression.info;
    if (setjmp(decompression.error.escape))
        return false;
    const unsigned width = info.image_width;
    const unsigned height = info.image_height;
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    const int red = bottomUp ? 0 : 2; // where red goes in a pixel
    const bool direct = conversion == RowConversion::Direct;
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
        if (jpeg_read_scanlines(&info, targets, rows) == 0)
            return false;
        if (direct)
            continue;
        unsigned char* row = pixels + rowBytes * (bottomUp ? height - 1 - first : first);
        if (conversion == RowConversion::Cmyk)
            CmykRowToPixels(rowBuffer, row, width, info.saw_Adobe_marker, red);
        else
            RawRowToPixels(rowBuffer, info.output_components, row, width, red);
    }
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace

bool DecodeJpegFile(const char* path, JpegPicture& picture, unsigned maxSide, JpegLayout layout) {
    picture = JpegPicture{};
    long fileBytes = 0;
    const FileHandle file = OpenWithLength(path, fileBytes);
    if (!file)
        return false;

    const bool bottomUp = layout == JpegLayout::BottomUpRgb;
    Decompression decompression;
    RowConversion conversion = RowConversion::Direct;
    std::vector<unsigned char> pixels;
    std::vector<JSAMPLE> rowBuffer;
    bool decoded = StartDecoding(decompression, file.get(), fileBytes, maxSide, bottomUp, conversion);
    if (decoded) {
        const jpeg_decompress_struct& info = decompression.info;
        pixels.resize(static_cast<size_t>(info.image_width) * info.image_height * 3);
        if (conversion != RowConversion::Direct)
            rowBuffer.resize(static_cast<size_t>(info.image_width) * info.output_components);
        decoded = ReadRows(decompression, conversion, bottomUp, pixels.data(), rowBuffer.data());
    }
    if (!decoded) {
        if (decompression.error.outOfMemory)
            throw std::bad_alloc();
        return false;
    }
    picture.width = decompression.info.image_width;
    picture.height = decompression.info.image_height;
    picture.fileChannels = decompression.info.num_components;
    picture.pixels = std::move(pixels);
    return true;
}

bool ReadJpegSize(const char* path, unsigned maxSide, unsigned& width, unsigned& height) {
    width = height = 0;
    long fileBytes = 0;
    const FileHandle file = OpenWithLength(path, fileBytes);
    if (!file)
        return false;
    Decompression decompression;
    if (!ReadHeader(decompression, file.get(), fileBytes, maxSide)) {
        if (decompression.error.outOfMemory)
            throw std::bad_alloc();
        return false;
    }
    width = decompression.info.image_width;
    height = decompression.info.image_height;
    return true;
}
