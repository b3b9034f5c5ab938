// vemtra_ico: the program's Windows icon, one .ico file holding the desktop icon's PNG
// pictures as they are (Windows reads PNG entries of every size):
//   vemtra_ico OUTPUT.ico PICTURE.png...
// Exit code 1, with a message, when a picture is not a PNG file of at most 256 pixels a
// side or the icon cannot be written.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint32_t kHeaderBytes = 6;
constexpr uint32_t kEntryBytes = 16;
constexpr uint32_t kLargestSide = 256; // written as 0 in an entry

uint32_t BigEndian32(const std::vector<unsigned char>& bytes, size_t at) {
    return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
           bytes[at + 3];
}

void Put16(std::vector<unsigned char>& out, uint32_t value) {
    out.push_back(static_cast<unsigned char>(value));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

void Put32(std::vector<unsigned char>& out, uint32_t value) {
    Put16(out, value & 0xffff);
    Put16(out, value >> 16);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: vemtra_ico OUTPUT.ico PICTURE.png...\n");
        return 1;
    }
    std::vector<std::vector<unsigned char>> pictures;
    std::vector<uint32_t> sides;
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        // The signature, then the IHDR chunk: its width and height at bytes 16 and 20.
        if (bytes.size() < 24 ||
            !std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin())) {
            std::fprintf(stderr, "vemtra_ico: %s is not a PNG file\n", argv[i]);
            return 1;
        }
        const uint32_t width = BigEndian32(bytes, 16), height = BigEndian32(bytes, 20);
        if (width != height || width == 0 || width > kLargestSide) {
            std::fprintf(stderr, "vemtra_ico: %s is not a square of at most 256 pixels\n", argv[i]);
            return 1;
        }
        sides.push_back(width);
        pictures.push_back(std::move(bytes));
    }
    std::vector<unsigned char> icon;
    Put16(icon, 0);                                      // reserved
    Put16(icon, 1);                                      // an icon, not a cursor
    Put16(icon, static_cast<uint32_t>(pictures.size())); // entries
    uint32_t offset = kHeaderBytes + kEntryBytes * static_cast<uint32_t>(pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i) {
        const auto side = static_cast<unsigned char>(sides[i] == kLargestSide ? 0 : sides[i]);
        icon.push_back(side);
        icon.push_back(side);
        icon.push_back(0); // no palette
        icon.push_back(0); // reserved
        Put16(icon, 1);    // colour planes
        Put16(icon, 32);   // bits per pixel
        Put32(icon, static_cast<uint32_t>(pictures[i].size()));
        Put32(icon, offset);
        offset += static_cast<uint32_t>(pictures[i].size());
    }
    for (const auto& picture : pictures)
        icon.insert(icon.end(), picture.begin(), picture.end());
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(icon.data()), static_cast<std::streamsize>(icon.size()));
    if (!out.flush()) {
        std::fprintf(stderr, "vemtra_ico: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
