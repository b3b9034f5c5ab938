// RecordOptions: parsing and range checks. Numbers must be whole and in range; the
// output's extension picks the container.
#include "RecordOptions.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

namespace {

// Turns the command line into a RecordOptions and reports the outcome as a string: empty for
// success, "help" for a usage request, otherwise a message for the user. ParseRecordOptions takes
// the arguments as name and value pairs and checks each value on its own at once; rules that join
// several options wait until all are read. Fields are filled along the way, so after a failure the
// options may be partly changed.
bool ParseInteger(const char* text, int64_t& value) {
    if (!text || !*text)
        return false;
    char* end = nullptr;
    // strtoll reports overflow only through errno, which it does not clear itself, so an old error
    // would otherwise reject a good number.
    errno = 0;
    const long long parsed = std::strtoll(text, &end, 10);
    // end stops at the first character that is not part of the number, so "60fps", "1.5" and "abc"
    // all fail here.
    if (errno != 0 || *end != '\0')
        return false;
    value = parsed;
    return true;
}

bool EndsWith(const std::string& text, const char* suffix) {
    const std::string tail(suffix);
    // The comparison ignores case, so "A.MP4" passes. The strict size test refuses a name that is
    // nothing but the extension.
    return text.size() > tail.size() && strcasecmp(text.c_str() + text.size() - tail.size(), suffix) == 0;
}

// A format with a single placeholder simply ignores b.
std::string Format(const char* format, long long a, long long b = 0) {
    char text[200];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

std::string ParseSize(const std::string& text, RecordOptions& options) {
    int width = 0, height = 0;
    char rest = 0;
    // The trailing %c is there to catch extra text: "1920x1080" fills two fields and passes,
    // "1920x1080p" fills three and "1920" only one.
    if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &rest) != 2)
        return "--size wants WIDTHxHEIGHT, for example 1920x1080, not \"" + text + "\"";
    if (width < kMinSide || height < kMinSide || width > kMaxWidth || height > kMaxHeight)
        return "--size " + text + " is out of range: from 16x16 up to 3840x2160";
    // The video is yuv420p, whose chroma planes have half the width and height, so odd sides do
    // not divide.
    if (width % 2 != 0 || height % 2 != 0)
        return "--size " + text + " is odd: width and height must be even";
    options.width = width;
    options.height = height;
    return "";
}

} // namespace

bool IsX264Preset(const std::string& name) {
    for (const char* preset : kX264Presets)
        if (name == preset)
            return true;
    return false;
}

std::string X264PresetList() {
    std::string list;
    for (const char* preset : kX264Presets)
        list += (list.empty() ? "" : ", ") + std::string(preset);
    return list;
}

const char* RecordUsage() {
    // Built once on the first call. Being static, it keeps the returned pointer valid for later
    // use by the caller.
    static const std::string usage =
        "usage: vemtra_record [--size WxH] [--fps N] [--quality N] [--preset NAME]\n"
        "                     [--supersample K] [--from MS] [--to MS] [--out FILE.mp4|FILE.mkv]\n"
        "                     [--data DIR]\n"
        "  --size WxH       picture size, even numbers up to 3840x2160 (default 1920x1080)\n"
        "  --fps N          frames per second, 24 to 240 (default 60)\n"
        "  --quality N      constant rate factor, 0 (lossless) to 51 (default 18)\n"
        "  --preset NAME    x264's preset: slower ones make smaller files at the same --quality\n"
        "                   (default " +
        RecordOptions{}.preset + "), one of\n                   " + X264PresetList() +
        "\n"
        "  --supersample K  draw at K times the size and scale down, 1 to 4 (default 1)\n"
        "  --from MS        start at this demo time in milliseconds (default 0)\n"
        "  --to MS          end at this demo time (default " +
        std::to_string(kDemoEndMs) +
        ", the end of the demo)\n"
        "  --out FILE       the video file, .mp4 or .mkv (default vemtra.mp4)\n"
        "  --data DIR       the demo's data folder (default data/ in the working directory)\n";
    return usage.c_str();
}

std::string ParseRecordOptions(int argc, char** argv, RecordOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        // Ends the parsing at once, so later arguments are not examined, though an error in an
        // earlier one is reported first.
        if (name == "--help" || name == "-h")
            return "help";
        const bool known = name == "--size" || name == "--fps" || name == "--quality" || name == "--preset" ||
                           name == "--supersample" || name == "--from" || name == "--to" || name == "--out" ||
                           name == "--data";
        if (!known)
            return "unknown option \"" + name + "\"";
        if (i + 1 >= argc)
            return name + " wants a value";
        // Takes the next argument whatever it looks like, so "--out --fps" fails as a bad file
        // name. When an option is repeated, the last value wins.
        const std::string value = argv[++i];
        if (name == "--size") {
            const std::string error = ParseSize(value, options);
            if (!error.empty())
                return error;
            continue;
        }
        if (name == "--out") {
            if (!EndsWith(value, ".mp4") && !EndsWith(value, ".mkv"))
                return "--out " + value + ": the file name must end in .mp4 or .mkv";
            options.out = value;
            continue;
        }
        if (name == "--preset") {
            if (!IsX264Preset(value))
                return "--preset " + value + " is not one of x264's presets: " + X264PresetList();
            options.preset = value;
            continue;
        }
        if (name == "--data") {
            options.dataDir = value;
            continue;
        }
        int64_t number = 0;
        if (!ParseInteger(value.c_str(), number))
            return name + " wants a whole number, not \"" + value + "\"";
        if (name == "--fps") {
            // The range is tested on the 64-bit value, before the cast to int could cut a huge
            // number down to a valid one.
            if (number < kMinFps || number > kMaxFps)
                return Format("--fps %lld is out of range: 24 to 240", number);
            options.fps = static_cast<int>(number);
        } else if (name == "--quality") {
            if (number < kMinQuality || number > kMaxQuality)
                return Format("--quality %lld is out of range: 0 to 51", number);
            options.quality = static_cast<int>(number);
        } else if (name == "--supersample") {
            if (number < 1 || number > kMaxSupersample)
                return Format("--supersample %lld is out of range: 1 to 4", number);
            options.supersample = static_cast<int>(number);
        } else if (name == "--from") {
            if (number < 0 || number >= kDemoEndMs)
                return Format("--from %lld is out of range: 0 to %lld ms", number, kDemoEndMs - 1);
            options.fromMs = number;
        } else { // --to
            if (number <= 0 || number > kDemoEndMs)
                return Format("--to %lld is out of range: 1 to %lld ms", number, kDemoEndMs);
            options.toMs = number;
        }
    }
    // Checked after the loop because --from and --to may come in either order and each has a
    // default. A --from alone can therefore conflict with the default end.
    if (options.toMs <= options.fromMs)
        return Format("--to %lld must be later than --from %lld", options.toMs, options.fromMs);
    // Even a span in the right order can be too short to contain a frame: at 24 fps frames are
    // almost 42 ms apart.
    if (options.EndFrame() <= options.FirstFrame())
        return "--from and --to hold no frame at this frame rate";
    return "";
}
