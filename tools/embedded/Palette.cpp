// Median cut: the box of colours with the widest spread (weighted by how many pixels it
// holds) is split at its median until there are 256 boxes; each box's mean is an entry.
#include "Palette.h"

#include <array>
#include <map>

namespace {

using Rgb8 = std::array<int, 3>;

// Reduces a canvas to a palette of 256 entries and one index per pixel. The distinct 8-bit
// colours, with their counts, start in one box that is split again and again; the box means become
// the palette, and each pixel then takes the nearest mean, which need not be that of its own box.
struct Entry {
    Rgb8 colour;
    int count;
};

struct Box {
    std::vector<Entry> entries;
    // Returns the widest channel range and stores that channel in axis; on a tie the lower channel
    // wins.
    int Spread(int& axis) const {
        int best = -1;
        for (int c = 0; c < 3; ++c) {
            int lo = 255, hi = 0;
            for (const Entry& e : entries) {
                lo = std::min(lo, e.colour[c]);
                hi = std::max(hi, e.colour[c]);
            }
            if (hi - lo > best) {
                best = hi - lo;
                axis = c;
            }
        }
        return best;
    }
    long Pixels() const {
        long n = 0;
        for (const Entry& e : entries)
            n += e.count;
        return n;
    }
};

} // namespace

PalettedPicture QuantizeTo256Colours(const Canvas& canvas) {
    std::map<Rgb8, int> histogram;
    std::vector<Rgb8> pixels;
    pixels.reserve(canvas.pixels.size());
    for (const Colour& c : canvas.pixels) {
        const Rgb8 rgb = {ToByte(c.r), ToByte(c.g), ToByte(c.b)};
        pixels.push_back(rgb);
        ++histogram[rgb];
    }
    std::vector<Box> boxes(1);
    for (const auto& [colour, count] : histogram)
        boxes[0].entries.push_back({colour, count});

    while (boxes.size() < 256) {
        int chosen = -1, axis = 0;
        double bestScore = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].entries.size() < 2)
                continue;
            int boxAxis = 0;
            // The square root keeps large flat areas from taking over: a spread of 10 over 10000
            // pixels scores 1000, a spread of 100 over 64 pixels 800.
            const double score = boxes[i].Spread(boxAxis) * std::sqrt(static_cast<double>(boxes[i].Pixels()));
            if (score > bestScore) {
                bestScore = score;
                chosen = static_cast<int>(i);
                axis = boxAxis;
            }
        }
        // Two distinct colours always give a score above 0, so this happens only when no box has
        // two left.
        if (chosen < 0)
            break; // fewer distinct colours than entries
        std::vector<Entry>& entries = boxes[chosen].entries;
        std::sort(entries.begin(), entries.end(), [axis](const Entry& a, const Entry& b) {
            // Comparing the whole colour on a tie gives one fixed order, as the colours in a box
            // are distinct.
            return a.colour[axis] != b.colour[axis] ? a.colour[axis] < b.colour[axis] : a.colour < b.colour;
        });
        const long half = boxes[chosen].Pixels() / 2;
        long running = 0;
        size_t split = 1;
        // Stopping before the last entry leaves both halves non-empty: counts 1, 1, 98 split into
        // 1, 1 and 98.
        for (size_t i = 0; i + 1 < entries.size(); ++i) {
            running += entries[i].count;
            split = i + 1;
            if (running >= half)
                break;
        }
        Box upper;
        upper.entries.assign(entries.begin() + static_cast<long>(split), entries.end());
        entries.resize(split);
        // Comes last, because growing the vector may invalidate the entries reference.
        boxes.push_back(std::move(upper));
    }

    PalettedPicture result;
    // Entries without a box stay black.
    result.palette.assign(256 * 3, 0);
    std::vector<Rgb8> means;
    for (size_t i = 0; i < boxes.size(); ++i) {
        double sum[3] = {0, 0, 0};
        const long n = boxes[i].Pixels();
        for (const Entry& e : boxes[i].entries)
            for (int c = 0; c < 3; ++c)
                sum[c] += static_cast<double>(e.colour[c]) * e.count;
        Rgb8 mean;
        for (int c = 0; c < 3; ++c) {
            mean[c] = static_cast<int>(std::lround(sum[c] / static_cast<double>(n)));
            result.palette[i * 3 + c] = static_cast<uint8_t>(mean[c]);
        }
        means.push_back(mean);
    }
    // Remembers the answer for each colour, so the search over the means runs once per distinct
    // colour.
    std::map<Rgb8, uint8_t> nearest;
    result.indices.reserve(pixels.size());
    for (const Rgb8& p : pixels) {
        auto found = nearest.find(p);
        if (found == nearest.end()) {
            int best = 0, bestDistance = 1 << 30;
            for (size_t i = 0; i < means.size(); ++i) {
                int d = 0;
                for (int c = 0; c < 3; ++c)
                    d += (p[c] - means[i][c]) * (p[c] - means[i][c]);
                if (d < bestDistance) {
                    bestDistance = d;
                    best = static_cast<int>(i);
                }
            }
            found = nearest.emplace(p, static_cast<uint8_t>(best)).first;
        }
        result.indices.push_back(found->second);
    }
    return result;
}
