// In-memory JPEG compression (see JpegMemoryWriter.h).
#include "tools/common/JpegMemoryWriter.h"

#include <cstdlib>

std::vector<unsigned char>
EncodeJpegInMemory(const JpegImageFormat& picture,
                   const std::function<void(jpeg_compress_struct&)>& configure,
                   const std::function<void(int row, unsigned char* samples)>& fillRow) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* memory = nullptr;
    unsigned long size = 0;
    // libjpeg allocates and enlarges the buffer itself; `memory` and `size` are only final after
    // jpeg_finish_compress.
    jpeg_mem_dest(&info, &memory, &size);
    info.image_width = static_cast<JDIMENSION>(picture.width);
    info.image_height = static_cast<JDIMENSION>(picture.height);
    info.input_components = picture.components;
    info.in_color_space = picture.colourSpace;
    jpeg_set_defaults(&info);
    if (configure)
        configure(info);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(picture.width) * picture.components);
    // jpeg_write_scanlines advances next_scanline, which both ends the loop and numbers the row to
    // fill.
    while (info.next_scanline < info.image_height) {
        fillRow(static_cast<int>(info.next_scanline), row.data());
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<unsigned char> bytes(memory, memory + size);
    jpeg_destroy_compress(&info);
    // jpeg_destroy_compress does not release the output buffer, so it is freed here, after its
    // bytes were copied.
    std::free(memory);
    return bytes;
}

// The walk starts behind the two-byte start marker, so no segment can lie at offset 0 and 0 is
// free to mean "not found".
size_t FindJpegSegment(const std::vector<unsigned char>& jpeg, unsigned char marker) {
    for (size_t at = 2; at + 4 <= jpeg.size() && jpeg[at] == 0xFF;) {
        if (jpeg[at + 1] == marker)
            return at;
        if (jpeg[at + 1] == 0xDA)
            return 0; // entropy data follows
        // The stored length, high byte first, counts its own two bytes but not the marker: 0x0010
        // moves on by 18.
        at += 2 + (jpeg[at + 2] << 8 | jpeg[at + 3]);
    }
    return 0;
}

std::vector<unsigned char> WithJpegSize(std::vector<unsigned char> jpeg, int width, int height) {
    for (unsigned char frame : {0xC0, 0xC1, 0xC2, 0xC9, 0xCA})
        if (const size_t at = FindJpegSegment(jpeg, frame)) {
            // After the marker, the length and one precision byte comes the height, then the
            // width, each 16 bits with the high byte first: a width of 5000 (0x1388) is stored as
            // 0x13, 0x88.
            jpeg[at + 5] = static_cast<unsigned char>(height >> 8);
            jpeg[at + 6] = static_cast<unsigned char>(height & 0xFF);
            jpeg[at + 7] = static_cast<unsigned char>(width >> 8);
            jpeg[at + 8] = static_cast<unsigned char>(width & 0xFF);
        }
    return jpeg;
}
