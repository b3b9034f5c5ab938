// Writes the seed corpora of the fuzz targets: small pictures and settings files made
// by the tests' own encoders, into <folder>/{tga,bmp,jpg,cfg}, plus the smallest of the
// demo's generated pictures when a data folder is given. Run by the fuzz tests before
// the targets; nothing here is committed as a file.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ConfigFile.h"
#include "tests/gl/TextureManagerFixtures.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// Creates the missing folders on the way, so the corpus folder need not exist beforehand. A file
// that cannot be opened is skipped and the remaining seeds are still written.
void Write(const fs::path& path, const Bytes& bytes) {
    fs::create_directories(path.parent_path());
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// Copies the record's memory as it stands, so a seed has the layout, byte order and any padding
// that this build gives the struct.
Bytes Record(const ConfigFileRecord& record) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(&record);
    return Bytes(p, p + sizeof record);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <corpus folder> [data folder of the demo]\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    const TestPicture quadrants = Quadrants(16, 16);
    // Five pixels of 3 bytes make a 15-byte row, which a BMP pads to 16; the 16-pixel picture's
    // 48-byte rows need no padding.
    const TestPicture odd = Quadrants(5, 3);

    Write(root / "tga/24.tga", EncodeTga(quadrants, 24));
    Write(root / "tga/32.tga", EncodeTga(odd, 32, false, 128));
    Write(root / "tga/topleft.tga", EncodeTga(odd, 24, true));
    Write(root / "tga/1x1.tga", EncodeTga(Solid(1, 1, 9, 8, 7), 32));

    Write(root / "bmp/24.bmp", EncodeBmp(quadrants));
    Write(root / "bmp/odd.bmp", EncodeBmp(odd));
    // Runs of five equal indices, which do not line up with the 12-pixel rows: the first row holds
    // runs of 5, 5 and 2, and the third run goes on in the next row. The cast wraps values above
    // 255, so i = 35 gives 7 * 40 = 280, stored as 24.
    std::vector<unsigned char> indices(12 * 6);
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<unsigned char>(i / 5 * 40);
    Write(root / "bmp/8.bmp", EncodeBmpIndexed(12, 6, indices, false));
    Write(root / "bmp/rle8.bmp", EncodeBmpIndexed(12, 6, indices, true));

    // The position in this list becomes the number in the file name, kind0.jpg to kind6.jpg, so
    // reordering the entries changes which encoding a name stands for.
    const JpegKind kinds[] = {JpegKind::Colour,      JpegKind::Grey,      JpegKind::Cmyk,
                              JpegKind::Progressive, JpegKind::Optimised, JpegKind::Arithmetic,
                              JpegKind::Restarts};
    int n = 0;
    for (JpegKind kind : kinds)
        Write(root / ("jpg/kind" + std::to_string(n++) + ".jpg"), EncodeJpeg(quadrants, kind));
    Write(root / "jpg/odd.jpg", EncodeJpeg(Quadrants(13, 9), JpegKind::Colour));
    Write(root / "jpg/nohuffman.jpg", WithoutHuffmanTables(EncodeJpeg(quadrants, JpegKind::Colour)));
    Write(root / "jpg/extraneous.jpg", WithExtraneousBytes(EncodeJpeg(quadrants, JpegKind::Grey)));

    ConfigFileRecord record;
    Write(root / "cfg/empty.cfg", {});
    Write(root / "cfg/zero.cfg", Record(record));
    // The same record is filled in further from here on, so zero.cfg has to be written before
    // these lines.
    record.resolution = 11;
    record.fullscreen = 1;
    record.mixRate = 4;
    record.interpolation = 1;
    record.mix16Bit = record.stereo = record.declicking = record.volumeRamps = 1;
    // Copies the six letters without a terminating zero.
    std::memcpy(record.signature, "Vemtra", 6);
    Write(root / "cfg/default.cfg", Record(record));
    // Five bytes are fewer than the six-letter signature alone, so this file ends before a whole
    // record has been read.
    Bytes shortFile = Record(record);
    shortFile.resize(5);
    Write(root / "cfg/short.cfg", shortFile);

    // The demo's own pictures are large; the smallest two show the generator's output.
    if (argc > 2 && fs::is_directory(fs::path(argv[2]) / "textures")) {
        std::vector<fs::path> pictures;
        for (const auto& entry : fs::directory_iterator(fs::path(argv[2]) / "textures"))
            if (entry.path().extension() == ".jpg")
                pictures.push_back(entry.path());
        std::sort(pictures.begin(), pictures.end(),
                  [](const fs::path& a, const fs::path& b) { return fs::file_size(a) < fs::file_size(b); });
        // Copies fewer than two when the folder holds fewer. Overwriting lets a second run use the
        // same corpus folder, where copy_file would otherwise throw on the existing file.
        for (size_t i = 0; i < pictures.size() && i < 2; ++i)
            fs::copy_file(pictures[i], root / "jpg" / pictures[i].filename(),
                          fs::copy_options::overwrite_existing);
    }
    return 0;
}
