// The three pictures. Both banners share the chrome "VEMTRA" lettering on the left and
// a night scene from the demo behind it: mountains over water for the configuration,
// a planet rising in space for the credits.
#include "Artwork.h"

#include "TextMask.h"

namespace {

// Paints three pictures into floating-point canvases from back to front: background, scenery, then
// lettering, with a foot line last on the banners. The order matters because later steps blend
// with or read back what is already there; the water, for one, mirrors finished rows of sky and
// mountain. Text is drawn through coverage masks, whose blurred copies serve as shadows and glows.
// Stars and ripples start from fixed seeds.
constexpr float kPi = 3.14159265f;

// Eases from 0 at edge0 to 1 at edge1, flat at both ends and clamped outside them; halfway gives
// 0.25 * (3 - 1) = 0.5. The edges must differ, since their distance is the divisor.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Text with a soft shadow, placed by its baseline; returns the column after the text.
int PaintText(Canvas& canvas, const std::string& font, int size, const std::string& text, int x, int baseline,
              Colour colour, int tracking = 0, bool rightAligned = false) {
    const TextMaskResult t = RenderText(font, size, text, tracking);
    // For right-aligned text x is the column just after the mask: at x = 588 a mask 100 wide
    // starts at 488.
    const int left = rightAligned ? x - t.mask.width : x;
    const Mask shadow = BlurredCopy(t.mask, 3, 2);
    // The -3 makes up for the margin of the blurred copy; the +1 then drops the shadow one pixel
    // right and down.
    canvas.Paint(shadow, left - 3 + 1, baseline - t.baseline - 3 + 1, Rgb(0, 0, 0), 0.8f);
    canvas.Paint(t.mask, left, baseline - t.baseline, colour);
    return left + t.mask.width;
}

// The product name in bright chrome with a cold glow. `capTop` is the row of the top of
// the capitals; returns the column after the name.
int PaintTitle(Canvas& canvas, const ArtFonts& fonts, int x, int capTop, int size) {
    const TextMaskResult t = RenderText(fonts.sansBold, size, "VEMTRA", size / 9);
    const int capHeight = static_cast<int>(std::lround(size * 0.729f));
    // Aligns the capitals, not the mask's top edge, with capTop. At size 31 capHeight is 23, so
    // capTop 7 puts the baseline on row 30.
    const int top = capTop - (t.baseline - capHeight);

    const Mask glow = BlurredCopy(t.mask, 8, 7);
    // Glow, shadow and letters go down in this order, so the shadow darkens the glow and the
    // letters cover both.
    canvas.AddLight(glow, x - 8, top - 8, Scale(Rgb(60, 150, 255), 0.9f));
    const Mask shadow = BlurredCopy(t.mask, 3, 2);
    canvas.Paint(shadow, x - 3 + 2, top - 3 + 2, Rgb(0, 0, 8), 0.85f);

    // Chrome: sky-white above a hard horizon, deep blue under it, warm light at the foot.
    for (int y = 0; y < t.mask.height; ++y) {
        // 0 at the top of the capitals and 1 at the baseline; mask rows outside that range are
        // handled by the clamp in Smooth.
        const float v = static_cast<float>(y - (t.baseline - capHeight)) / static_cast<float>(capHeight);
        Colour c;
        // The colour jumps between the branches instead of blending. With a capHeight of 23, row
        // 11 (0.478) is still sky and row 12 (0.522) is already deep blue.
        if (v < 0.5f)
            c = Mix(Rgb(255, 255, 255), Rgb(150, 205, 255), Smooth(0.0f, 0.5f, v));
        else
            c = Mix(Rgb(22, 60, 140), Rgb(255, 170, 210), Smooth(0.5f, 1.05f, v));
        for (int xx = 0; xx < t.mask.width; ++xx) {
            const int cx = x + xx, cy = top + y;
            // The letters are blended straight into the canvas here, so columns and rows outside
            // it must be skipped first.
            if (cx < 0 || cy < 0 || cx >= canvas.width || cy >= canvas.height)
                continue;
            const float a = t.mask.At(xx, y);
            canvas.At(cx, cy) = Mix(canvas.At(cx, cy), c, a);
        }
    }
    return x + t.mask.width;
}

// Scatters count stars over rows 0 to maxY - 1. Positions are not checked against the canvas, so
// maxY must not exceed its height and the random values must lie in [0, 1).
void PaintStars(Canvas& canvas, uint32_t seed, int count, int maxY) {
    ArtRandom random(seed);
    for (int i = 0; i < count; ++i) {
        const int x = static_cast<int>(random.Next() * canvas.width);
        const int y = static_cast<int>(random.Next() * maxY);
        // Multiplying two draws favours faint stars: two draws of 0.5 give 0.25 + 0.75 * 0.25 =
        // 0.4375. Passing the 0.8 limit below takes a product above about 0.73.
        const float brightness = 0.25f + 0.75f * random.Next() * random.Next();
        const float tint = random.Next();
        const Colour star = Mix(Rgb(170, 200, 255), Rgb(255, 230, 200), tint);
        Colour& c = canvas.At(x, y);
        c = Mix(c, star, brightness);
        if (brightness > 0.8f) { // the brightest get a small cross
            for (const auto& d : {std::pair<int, int>{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + d.first, ny = y + d.second;
                // The arms stop at maxY too, so no part of a star leaves its band.
                if (nx >= 0 && ny >= 0 && nx < canvas.width && ny < maxY)
                    canvas.At(nx, ny) = Mix(canvas.At(nx, ny), star, 0.35f);
            }
        }
    }
}

// A one-pixel line at the foot of a banner, running from cyan to magenta.
void PaintFootLine(Canvas& canvas) {
    for (int x = 0; x < canvas.width; ++x) {
        // Dividing by width - 1 makes the last column reach exactly 1; the canvas must be at least
        // two pixels wide, and two high for the fainter row above the line.
        const float t = static_cast<float>(x) / static_cast<float>(canvas.width - 1);
        const Colour line = Mix(Rgb(40, 200, 255), Rgb(240, 70, 200), t);
        canvas.At(x, canvas.height - 1) = line;
        canvas.At(x, canvas.height - 2) = Mix(canvas.At(x, canvas.height - 2), line, 0.35f);
    }
}

// Height of the ridge above the horizon in rows. The four waves add up to at most 9.9 either way,
// so it stays between -2.9 and 16.9; where it is negative, no mountain shows in that column.
float RidgeHeight(float x) {
    return 7.0f + 4.5f * std::sin(x * 0.017f + 1.3f) + 3.0f * std::sin(x * 0.043f + 0.4f) +
           1.6f * std::sin(x * 0.11f + 2.1f) + 0.8f * std::sin(x * 0.29f);
}

} // namespace

// Rows 0 to 26 hold the sky and mountains, rows 27 to 39 the water that reflects them, so
// everything above the horizon must be finished before the water loop.
Canvas DrawConfigBanner(const ArtFonts& fonts) {
    Canvas canvas(kBannerWidth, kBannerHeight);
    constexpr int horizon = 27;
    const float sunX = 455.0f;
    // Sky: night blue above a sunset that burns behind the mountains.
    for (int y = 0; y < horizon; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            const float t = static_cast<float>(y) / horizon;
            // The exponent holds the dark blue longer: halfway down, the mix is 0.33 rather than
            // 0.5.
            Colour c = Mix(Rgb(5, 6, 26), Rgb(58, 32, 92), std::pow(t, 1.6f));
            const float dx = (static_cast<float>(x) - sunX) / 170.0f;
            // The glow falls off sideways as a bell curve and upwards by a factor of e every 7
            // rows. Right under sunX on row 26 it is 0.87, so the mix below is about 0.95.
            const float sun = std::exp(-dx * dx) * std::exp(-(horizon - y) / 7.0f);
            c = Mix(c, Rgb(255, 140, 110), std::min(1.0f, sun * 1.1f));
            canvas.At(x, y) = c;
        }
    // Painted before the mountains, so that the peaks hide the stars behind them.
    PaintStars(canvas, 0x5EED107u, 260, horizon - 6);

    // Mountains with a warm rim where the sunset catches the ridge.
    for (int x = 0; x < canvas.width; ++x) {
        const float ridge = horizon - RidgeHeight(static_cast<float>(x));
        for (int y = 0; y < horizon; ++y) {
            // The share of this pixel below the ridge line, which smooths the outline: for a ridge
            // at 20.3, row 19 gets 0, row 20 gets 0.7 and row 21 gets 1.
            const float cover = std::clamp(static_cast<float>(y) + 1.0f - ridge, 0.0f, 1.0f);
            if (cover <= 0.0f)
                continue;
            const float dx = (static_cast<float>(x) - sunX) / 200.0f;
            const float rim = std::exp(-dx * dx) * std::exp(-(static_cast<float>(y) - ridge) / 1.5f);
            const Colour rock = Mix(Rgb(14, 12, 34), Rgb(230, 120, 120), rim * 0.8f);
            canvas.At(x, y) = Mix(canvas.At(x, y), rock, cover);
        }
    }

    // Water: the mirrored sky and mountains, darker, broken by ripples.
    ArtRandom ripple(0xA11CEu);
    // Indexed by canvas row; one phase per row shifts neighbouring water rows against each other.
    std::vector<float> phase(canvas.height);
    for (float& p : phase)
        p = ripple.Next() * 2.0f * kPi;
    for (int y = horizon; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            const int depth = y - horizon;
            // The sideways shift grows with depth. It is below one pixel, and so cut to 0, in the
            // first five rows, and reaches at most 2 pixels in the last.
            const float wobble =
                1.5f * std::sin(static_cast<float>(x) * 0.09f + phase[y]) * (depth + 1) / 8.0f;
            const int sx = std::clamp(x + static_cast<int>(wobble), 0, canvas.width - 1);
            // Row 27 reads row 26, row 28 reads row 25, and so on. Only rows above the horizon are
            // read, so the water never mirrors itself.
            const int sy = std::clamp(horizon - 1 - depth, 0, horizon - 1);
            Colour c = Scale(canvas.At(sx, sy), 0.55f - 0.02f * depth);
            c = Mix(c, Rgb(10, 20, 48), 0.25f);
            // The high power leaves narrow sparks, as a sine of 0.9 already falls to 0.08.
            // Negative halves of the wave are cut to 0 first, or the even power would turn them
            // into sparks too.
            const float glint =
                std::pow(std::max(0.0f, std::sin(static_cast<float>(x) * 0.31f + phase[y] * 3.0f)), 24.0f);
            c = Mix(c, Rgb(255, 170, 150), glint * 0.35f * std::exp(-std::abs(x - sunX) / 160.0f));
            canvas.At(x, y) = c;
        }

    PaintTitle(canvas, fonts, 14, 7, 31);
    PaintText(canvas, fonts.sansBold, 10, "REAL-TIME OPENGL DEMO", 588, 14, Rgb(235, 238, 255), 1, true);
    PaintText(canvas, fonts.sans, 10, "configure and launch", 588, 26, Rgb(150, 215, 255), 0, true);
    PaintFootLine(canvas);
    return canvas;
}

Canvas DrawCreditsBanner(const ArtFonts& fonts) {
    Canvas canvas(kBannerWidth, kBannerHeight);
    // Deep space with a faint band of nebula.
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            const float t = static_cast<float>(y) / canvas.height;
            Colour c = Mix(Rgb(3, 3, 14), Rgb(14, 8, 34), t);
            // The middle of the band slopes from row 12 at the left edge to row 30 at the right;
            // the Smooth factor below keeps it away from columns up to 80.
            const float band = std::exp(-std::pow((y - 12.0f - x * 0.03f) / 9.0f, 2.0f));
            c = Mix(c, Rgb(70, 30, 100), band * 0.35f * Smooth(80.0f, 380.0f, static_cast<float>(x)));
            canvas.At(x, y) = c;
        }
    PaintStars(canvas, 0xC0FFEEu, 420, canvas.height);

    // A planet rising from below the right edge, lit from the upper left, with a blue rim.
    const float cx = 470.0f, cy = 165.0f, radius = 145.0f;
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            const float dx = static_cast<float>(x) - cx, dy = static_cast<float>(y) - cy;
            const float distance = std::sqrt(dx * dx + dy * dy);
            // Full strength over the whole disc, fading outside it; the surface is then blended
            // over the part inside.
            const float atmosphere = std::exp(-std::max(0.0f, distance - radius) / 5.0f);
            Colour& c = canvas.At(x, y);
            c = Mix(c, Rgb(80, 170, 255), atmosphere * 0.55f);
            // A one-pixel soft edge: 1 at a distance of 144.5, 0.5 at 145 and 0 at 145.5.
            const float cover = std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
            if (cover > 0.0f) {
                const float nx = dx / radius, ny = dy / radius;
                // The outward direction is measured against the light. At the top of the disc, (0,
                // -1), it gives 0.8, and the surface is scaled by 0.25 + 0.95 * 0.8 = 1.01.
                const float light = std::clamp(-0.55f * nx - 0.8f * ny, 0.0f, 1.0f);
                const float bands = 0.5f + 0.5f * std::sin(ny * 60.0f + nx * 6.0f);
                Colour surface = Mix(Rgb(8, 28, 60), Rgb(40, 120, 150), bands * 0.6f);
                surface = Scale(surface, 0.25f + 0.95f * light);
                surface = Mix(surface, Rgb(150, 220, 255), Smooth(radius - 4.0f, radius, distance) * 0.7f);
                c = Mix(c, surface, cover);
            }
        }

    // The text beside the title is placed from the column it ends at, so it moves along when the
    // font's width changes.
    const int titleEnd = PaintTitle(canvas, fonts, 14, 7, 31);
    PaintText(canvas, fonts.sansBold, 12, "CREDITS", titleEnd + 16, 19, Rgb(235, 238, 255), 3);
    PaintText(canvas, fonts.sans, 10, "thanx for watching", titleEnd + 16, 32, Rgb(150, 215, 255));
    PaintFootLine(canvas);
    return canvas;
}

Canvas DrawErrorPicture(const ArtFonts& fonts) {
    Canvas canvas(kErrorPictureWidth, kErrorPictureHeight);
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            const float t = static_cast<float>(y) / canvas.height;
            const float dx = (x - 50.0f) / 60.0f, dy = (y - 50.0f) / 60.0f;
            Colour c = Mix(Rgb(46, 8, 14), Rgb(6, 2, 6), t);
            c = Mix(c, Rgb(120, 30, 20), std::exp(-(dx * dx + dy * dy) * 3.0f) * 0.5f);
            // Done while only the background exists, so the sign and the lettering stay free of
            // stripes.
            if (y % 2 == 1) // faint scan lines of an old monitor
                c = Scale(c, 0.88f);
            canvas.At(x, y) = c;
        }

    // The warning sign, supersampled 4 x 4 for smooth edges.
    const float ax = 50.0f, ay = 14.0f, bx = 16.0f, by = 72.0f, qx = 84.0f, qy = 72.0f;
    Mask triangle(canvas.width, canvas.height);
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    // Samples sit at 1/8, 3/8, 5/8 and 7/8 of the pixel in each direction.
                    const float px = x + (sx + 0.5f) / 4.0f, py = y + (sy + 0.5f) / 4.0f;
                    const float e1 = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
                    const float e2 = (qx - bx) * (py - by) - (qy - by) * (px - bx);
                    const float e3 = (ax - qx) * (py - qy) - (ay - qy) * (px - qx);
                    // Each value tells on which side of an edge the sample lies; equal signs mean
                    // inside, whichever way the corners run. The point (50, 50) gives -1224, -1496
                    // and -1224.
                    if ((e1 <= 0 && e2 <= 0 && e3 <= 0) || (e1 >= 0 && e2 >= 0 && e3 >= 0))
                        ++inside;
                }
            triangle.Ref(x, y) = inside / 16.0f;
        }
    // With a margin of 0 the glow lines up with the canvas. It is added before the amber fill,
    // which then covers it inside the sign.
    const Mask glow = BlurredCopy(triangle, 0, 9);
    canvas.AddLight(glow, 0, 0, Scale(Rgb(255, 90, 30), 0.6f));
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            const float t = std::clamp((y - ay) / (by - ay), 0.0f, 1.0f);
            const Colour amber = Mix(Rgb(255, 220, 90), Rgb(235, 120, 20), t);
            canvas.At(x, y) = Mix(canvas.At(x, y), amber, triangle.At(x, y));
        }
    const TextMaskResult mark = RenderText(fonts.sansBold, 40, "!");
    canvas.Paint(mark.mask, 50 - mark.mask.width / 2, 68 - mark.baseline, Rgb(40, 8, 6));

    // Rendered only to learn the width for centring, so font, size and tracking must match the
    // PaintText call below.
    const TextMaskResult name = RenderText(fonts.sansBold, 15, "VEMTRA", 2);
    PaintText(canvas, fonts.sansBold, 15, "VEMTRA", 50 - name.mask.width / 2, 98, Rgb(225, 230, 245), 2);
    const TextMaskResult word = RenderText(fonts.sansBold, 10, "START FAILED", 1);
    canvas.Paint(word.mask, 50 - word.mask.width / 2, 114 - word.baseline, Rgb(255, 90, 70));
    return canvas;
}
