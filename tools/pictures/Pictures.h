// The generator's picture set and the families that fill it. Each family function adds
// its pictures, fully composed, to the set; main writes them as JPEG files and builds
// the contact sheet from the same set. Families run one after another on the main
// thread (each parallelises its own rows) and draw only from fixed seeds.
#pragma once

#include "Image.h"
#include "PictureFiles.h"

#include <string>
#include <vector>

class TextRenderer;

struct Picture {
    std::string name; // file name inside data/textures, e.g. "water.jpg"
    Image image;
    float displayAspect = 1; // width / height of the picture where it is shown
    JpegOptions jpeg;
};

using PictureSet = std::vector<Picture>;

void AddLoadingScreen(PictureSet& set, TextRenderer& text);
void AddFontSheet(PictureSet& set, TextRenderer& text);
void AddSkyFaces(PictureSet& set);
void AddWaterAndLandscape(PictureSet& set);
void AddSphereMaps(PictureSet& set);
void AddScreenOverlays(PictureSet& set);
void AddCredits(PictureSet& set, TextRenderer& text);
void AddGreetings(PictureSet& set, TextRenderer& text);
void AddTitleCards(PictureSet& set, TextRenderer& text);
void AddCaveMaterials(PictureSet& set);
void AddNebulaFaces(PictureSet& set);
void AddHullPlating(PictureSet& set);
