// Test-side JPEG reading through libjpeg-turbo (see PictureFile.h): the pixels and the
// header facts the demo's loader does not report (channels stored, progressive).
#include "PictureFile.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace {

// Decodes a whole JPEG file into rows of RGB bytes without gaps, top row first. libjpeg reports a
// fatal error by calling error_exit, which must not return; JumpOnError jumps back into
// ReadPicture, where the decoder and the file are released and false is returned.
struct ErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void JumpOnError(j_common_ptr info) {
    // The cast holds only while manager is the first member of ErrorJump.
    std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}

} // namespace

bool ReadPicture(const std::string& path, PictureFile& picture) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    jpeg_decompress_struct info;
    ErrorJump error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JumpOnError;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        std::fclose(file);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    picture.fileChannels = info.num_components;
    picture.progressive = info.progressive_mode != 0;
    // Has to stand between reading the header, which sets the default, and starting the decoder,
    // which also makes output_width and output_height valid.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    picture.width = int(info.output_width);
    picture.height = int(info.output_height);
    picture.rgb.assign(size_t(picture.width) * picture.height * 3, 0);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = &picture.rgb[size_t(info.output_scanline) * picture.width * 3];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return true;
}
