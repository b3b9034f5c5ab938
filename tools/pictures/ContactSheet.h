// Review output of the picture generator: one labelled PNG of all pictures (each shown
// at the proportions it has where the demo shows it) and panoramas of the two sky boxes
// as their faces join in the demo. Written beside the build, never into data/.
#pragma once

#include "Pictures.h"

#include <filesystem>

class TextRenderer;

bool WriteContactSheet(const PictureSet& set, TextRenderer& text, const std::filesystem::path& reviewDir);
// Every picture as a PNG of its own, resampled to the proportions it is shown at.
bool WriteReviewPictures(const PictureSet& set, const std::filesystem::path& reviewDir);
