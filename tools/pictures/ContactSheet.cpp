// Contact sheet and sky panoramas for reviewing the generated pictures (see
// ContactSheet.h). Called once by main after the JPEG files are written.
#include "ContactSheet.h"

#include "CubeFaces.h"
#include "TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "resources/TextureCatalogue.h"

namespace {

// Sizes in texels. With the gaps, one cell takes 250 across and 272 down, label strip included, so
// the sheet is 8 * 250 + 10 = 2010 wide.
constexpr int kColumns = 8;
constexpr int kCell = 240;
constexpr int kLabel = 22;
constexpr int kGap = 10;

// Uses the ink as blend weight, so soft letter edges mix with what lies beneath. Both images must
// have the same size, because the loops follow the target alone.
void Paint(Image& target, const GreyImage& ink, Rgb colour) {
    for (int y = 0; y < target.Height(); ++y)
        for (int x = 0; x < target.Width(); ++x)
            if (ink.At(x, y) > 0)
                target.At(x, y) = Mix(target.At(x, y), colour, ink.At(x, y));
}

// Returns a pointer into the set, valid only while the set is unchanged, or nullptr if no picture
// has the name. The first of several equal names wins.
const Picture* Find(const PictureSet& set, const char* name) {
    for (const Picture& p : set)
        if (p.name == name)
            return &p;
    return nullptr;
}

// A null name and a name not in the set both end as a null face, so a panorama can be made from
// fewer than six pictures.
bool WritePanorama(const PictureSet& set, const char* const names[6], const std::filesystem::path& path) {
    const Image* faces[6];
    for (int i = 0; i < 6; ++i) {
        const Picture* p = names[i] ? Find(set, names[i]) : nullptr;
        faces[i] = p ? &p->image : nullptr;
    }
    return WritePng(path.string(), RenderPanorama(faces, 2048, 1024, Grey(1)));
}

} // namespace

bool WriteContactSheet(const PictureSet& set, TextRenderer& text, const std::filesystem::path& reviewDir) {
    // Rounds up so that a part-filled last row still gets its space: 17 pictures need 3 rows.
    int rows = (int(set.size()) + kColumns - 1) / kColumns;
    int width = kColumns * (kCell + kGap) + kGap;
    int height = rows * (kCell + kLabel + kGap) + kGap;
    Image sheet(width, height, Hex(0x202226));
    // Labels are collected in a layer of their own and blended onto the sheet in one pass after
    // the loop, over the thumbnails.
    GreyImage labels(width, height);
    TextStyle style{FontFace::Sans, 14, 1, 0};

    for (size_t i = 0; i < set.size(); ++i) {
        const Picture& p = set[i];
        // Fills row by row: picture 9 lands in column 1 of row 1, at 260 across and 282 down.
        int cx = kGap + int(i % kColumns) * (kCell + kGap);
        int cy = kGap + int(i / kColumns) * (kCell + kLabel + kGap);
        int w = kCell, h = kCell;
        // Fits the shape as shown, not the texel shape, into the square cell: an aspect of 4:3
        // gives 240 by 180, centred with 30 free texels above and below.
        if (p.displayAspect >= 1)
            h = int(std::lround(kCell / p.displayAspect));
        else
            w = int(std::lround(kCell * p.displayAspect));
        Image thumb = p.image.Resized(w, h);
        int ox = cx + (kCell - w) / 2, oy = cy + (kCell - h) / 2;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                sheet.At(ox + x, oy + y) = thumb.At(x, y);
        char label[96];
        // Longer labels are cut to 95 characters.
        std::snprintf(label, sizeof label, "%s  %dx%d", p.name.c_str(), p.image.Width(), p.image.Height());
        text.Draw(labels, style, label, float(cx), float(cy + kCell + 16));
    }
    Paint(sheet, labels, Hex(0xE8E8E8));
    bool ok = WritePng((reviewDir / "contact_sheet.png").string(), sheet);

    // The dusk sky leaves the faces above and below empty: the demo draws them in plain white.
    const char* sky[6] = {};
    const char* nebula[6] = {};
    // Each sky takes six consecutive catalogue slots. A face without a row keeps the null it was
    // initialised with.
    for (int face = 0; face < 6; ++face) {
        if (const CatalogueRow* row = FindCatalogueRow(kDuskSkySlot + face))
            sky[face] = PictureFileName(row->path);
        if (const CatalogueRow* row = FindCatalogueRow(kNebulaSkySlot + face))
            nebula[face] = PictureFileName(row->path);
    }
    // The call stands left of && so that it still runs after an earlier write has failed.
    ok = WritePanorama(set, sky, reviewDir / "sky_panorama.png") && ok;
    ok = WritePanorama(set, nebula, reviewDir / "nebula_panorama.png") && ok;
    return ok;
}

bool WriteReviewPictures(const PictureSet& set, const std::filesystem::path& reviewDir) {
    bool ok = true;
    for (const Picture& p : set) {
        int w = p.image.Width(), h = p.image.Height();
        // Keeps one side and shrinks the other, so no texels are invented: 1024 by 1024 shown at
        // 4:3 becomes 1024 by 768, and shown at 0.5 it becomes 512 by 1024.
        if (p.displayAspect >= float(w) / float(h))
            h = int(std::lround(float(w) / p.displayAspect));
        else
            w = int(std::lround(float(h) * p.displayAspect));
        // Drops the last four characters, which suits names ending like cave_0.jpg.
        std::string name = p.name.substr(0, p.name.size() - 4) + ".png";
        ok = WritePng((reviewDir / name).string(), p.image.Resized(w, h)) && ok;
    }
    return ok;
}
