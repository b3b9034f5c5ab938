// FrameSheet: captured frames tiled into one review picture, each tile labelled with
// its demo time in milliseconds. The capture tool fills it after each captured frame
// and writes it once at the end; it never touches OpenGL.
#pragma once

#include <string>
#include <vector>

class FrameSheet {
  public:
    // Tiles of width x height pixels, `columns` to a row.
    FrameSheet(int width, int height, int columns);

    // Adds one frame (R, G, B rows, top row first, as ReadFrameTopDown delivers them).
    void Add(const std::vector<unsigned char>& rgb, long ms);
    size_t Count() const { return labels_.size(); }

    // Writes the sheet as a PNG file; false when there is nothing to write or the file
    // cannot be written.
    bool Write(const std::string& path) const;

  private:
    int width_, height_, columns_;
    std::vector<std::vector<unsigned char>> frames_;
    std::vector<long> labels_;
};
