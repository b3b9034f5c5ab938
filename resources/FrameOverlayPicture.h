// The picture frame laid over scene 2 (rahmen.jpg and its mask rahmen_maske.jpg): a
// square picture stretched over the screen whose open middle is white in the mask and
// black in the frame, so the overlay leaves the pixels there as they are. The picture
// generator draws the frame to these measures; the overlay draws only the band around
// the opening. Constants only: the build-time tools include this header.
#pragma once

constexpr int kFramePictureSize = 1024; // texels on each side
constexpr int kFrameOpeningX = 48;      // texels of frame left and right of the opening
constexpr int kFrameOpeningY = 64;      // texels of frame above and below the opening
// Texels inside the opening's edge that still count as frame for the overlay: beyond the
// blocks of the JPEG pictures that hold the edge (whatever ringing they carry).
constexpr int kFrameOpeningMargin = 16;
