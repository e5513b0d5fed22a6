/*
 * Reduces an RGBA pixel buffer to at most a chosen number of colours with their shares, and writes
 * such a palette out as CSS, SCSS, JSON or GIMP text. extract wraps extractRun, which samples the
 * pixels, groups them by exact colour when there are few or by k-means when there are many, then
 * rounds, merges and sorts the groups. Cancellation travels as an exception from the checks inside
 * extractRun up to extract. The seed is fixed and the sums are exact, so the same input gives the
 * same palette however many threads share the work.
 */
#include "TinkerdeskKit/Images/ImagePalette.h"

#include <algorithm>
#include <functional>
#include <thread>
#include <cmath>
#include <limits>

#include "TinkerdeskKit/Color/ColorTool.h"
#include "TinkerdeskKit/JSONPack/JSONPackRandom.h"
#include "TinkerdeskKit/Platform/Numbers.h"

namespace tinkerdesk {

namespace {

// Unwinds a run whose token was cancelled to its entry point, which turns it
// into the cancelled error; it never leaves this file.
struct Cancelled {};

// Indexed by the numeric value of ImagePaletteFormat, so the row order must match the enum's.
constexpr std::string_view formatRows[][2] = {
    {"css", "CSS Variables"}, {"scss", "SCSS Variables"}, {"json", "JSON"}, {"gpl", "GIMP Palette (.gpl)"}};

constexpr char hexDigits[] = "0123456789ABCDEF";

// Each channel gives two digits, high nibble first: 171 is 10 * 16 + 11, so "AB". Lower case is
// made by adding 32 to the ASCII letters, which leaves "#" and the digits alone.
std::string hexText(const ImagePaletteColor& c, bool upper) {
    std::string out = "#";
    for (std::uint8_t channel : {c.red, c.green, c.blue}) {
        out += hexDigits[channel >> 4];
        out += hexDigits[channel & 15];
    }
    if (!upper)
        for (char& ch : out) ch = static_cast<char>(ch >= 'A' && ch <= 'F' ? ch + 32 : ch);
    return out;
}

// Right-aligns to three characters, so 7 becomes two spaces and "7"; the size test keeps the
// unsigned subtraction from wrapping on longer text.
std::string padded3(int value) {
    std::string digits = Numbers::integerText(value);
    return std::string(digits.size() < 3 ? 3 - digits.size() : 0, ' ') + digits;
}

struct Sample {
    double r, g, b;
};

// Green weighs most and blue more than red, roughly as the eye does.
double distance(const Sample& a, const Sample& b) noexcept {
    const double dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    // The distance stays squared, which is enough for comparing and is the weight k-means++ draws
    // by. A difference of 10 counts 200 in red, 400 in green and 300 in blue.
    return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

// A null token means the run cannot be cancelled. Call this only on the thread running extractRun
// and while no helper is running: an exception that escapes a std::thread's function, or unwinds
// past one not yet joined, ends the program.
void checkCancelled(const CancellationToken* token) {
    if (token != nullptr && token->isCancelled()) throw Cancelled{};
}

// Packs red, green and blue from the high byte down, so 1, 2, 3 gives 66051. Equal values mean
// equal colours whatever their proportions, and ordering by it compares red first, then green,
// then blue.
std::uint32_t colorValue(const ImagePaletteColor& c) noexcept {
    return (std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue;
}

}  // namespace

RGBAColor ImagePaletteColor::rgba() const noexcept { return RGBAColor(red / 255.0, green / 255.0, blue / 255.0, 1); }
std::string ImagePaletteColor::hex() const { return hexText(*this, true); }
std::string ImagePaletteColor::rgb() const {
    return "rgb(" + Numbers::integerText(red) + ", " + Numbers::integerText(green) + ", " + Numbers::integerText(blue) + ")";
}
std::string ImagePaletteColor::hsl() const { return ColorTool::format(rgba(), ColorFormat::hsl, true); }
std::string ImagePaletteColor::percentLabel() const {
    const double p = proportion * 100;
    // A small but present colour must not read as "0%": a proportion of 0.004 gives "<1%", while
    // exactly 0 still gives "0%". Rounding means 0.996 shows as "100%".
    if (p > 0 && p < 1) return "<1%";
    return Numbers::fixed(std::round(p), 0) + "%";
}
bool ImagePaletteColor::prefersDarkText() const noexcept { return ColorTool::luminance(rgba()) > 0.4; }

namespace ImagePaletteFormats {

std::string_view rawValue(ImagePaletteFormat format) noexcept { return formatRows[static_cast<std::size_t>(format)][0]; }
std::string_view title(ImagePaletteFormat format) noexcept { return formatRows[static_cast<std::size_t>(format)][1]; }
std::optional<ImagePaletteFormat> fromRawValue(std::string_view raw) noexcept {
    for (ImagePaletteFormat format : allCases)
        if (rawValue(format) == raw) return format;
    return std::nullopt;
}

}  // namespace ImagePaletteFormats

namespace ImagePalette {

// The extraction itself; a cancelled token unwinds it with Cancelled.
static Expected<std::vector<ImagePaletteColor>, ImagePackError> extractRun(ByteView rgba, std::int64_t width,
                                                                           std::int64_t height, int count,
                                                                           bool premultiplied, int iterations,
                                                                           const CancellationToken* token) {
    // The arguments are checked before any pixel is read, and each failure returns its own
    // sentence for the screen. Width and height are known to be positive by the time they are
    // multiplied, so the unsigned comparison with the buffer size is sound. A buffer longer than
    // needed is accepted.
    if (count < minCount || count > maxCount)
        return Unexpected(ImagePackError("Choose between " + Numbers::integerText(minCount) + " and " +
                                         Numbers::integerText(maxCount) + " colours."));
    if (width < 1 || height < 1) return Unexpected(ImagePackError("The image has no pixels."));
    std::int64_t pixels = 0, needed = 0;
    // A size whose byte count does not fit cannot be backed by any buffer.
    if (__builtin_mul_overflow(width, height, &pixels) || __builtin_mul_overflow(pixels, std::int64_t{4}, &needed) ||
        static_cast<std::uint64_t>(needed) > rgba.size())
        return Unexpected(ImagePackError("The pixel buffer is shorter than " + Numbers::integerText(width) + " \u00D7 " +
                                         Numbers::integerText(height) + "."));

    // Rounding the stride up keeps the sample count within maxSamples: a picture with 2.5 times
    // that many pixels uses every third one. Smaller pictures get a stride of 1 and are read
    // whole.
    const auto stride = std::max<std::int64_t>(
        1, static_cast<std::int64_t>(std::ceil(static_cast<double>(pixels) / static_cast<double>(maxSamples))));
    std::vector<Sample> samples;
    samples.reserve(static_cast<std::size_t>(std::min<std::int64_t>(pixels, maxSamples + 1)));
    std::vector<std::uint32_t> values;
    values.reserve(samples.capacity());
    for (std::int64_t k = 0; k < pixels; k += stride) {
        const Byte* p = rgba.data() + 4 * k;
        const unsigned a = p[3];
        // Pixels less than about half opaque are left out altogether, so they count neither as
        // colours nor in the total that proportions are taken from.
        if (a < 128) continue;
        unsigned c[3] = {p[0], p[1], p[2]};
        // Undoes premultiplication with rounding to nearest: a stored 64 at alpha 128 is (64 * 255
        // + 64) / 128 = 128. The cap handles a channel stored larger than its alpha, which would
        // otherwise exceed 255 and spill into the neighbouring byte of the packed value. Alpha
        // cannot be zero here because of the test above.
        if (premultiplied && a != 255)
            for (unsigned& v : c) v = std::min(255u, (v * 255 + a / 2) / a);
        // samples and values are filled in step: the same pixel as doubles for clustering and as
        // one packed integer for counting distinct colours.
        samples.push_back({double(c[0]), double(c[1]), double(c[2])});
        values.push_back((c[0] << 16) | (c[1] << 8) | c[2]);
    }
    const std::size_t n = samples.size();
    if (n == 0) return Unexpected(ImagePackError("The image is fully transparent: no colours to extract."));
    checkCancelled(token);

    struct Cluster {
        Sample centre;
        std::int64_t members;
    };
    std::vector<Cluster> clusters;

    // Flat artwork: few distinct colours need no clustering.
    std::vector<std::pair<std::uint32_t, std::int64_t>> distinct;
    bool few = true;
    for (std::uint32_t v : values) {
        auto found = std::find_if(distinct.begin(), distinct.end(), [v](const auto& e) { return e.first == v; });
        if (found != distinct.end()) {
            ++found->second;
            continue;
        }
        // The count goes up to the limit and no further: with count 5, a sixth distinct colour
        // ends the search and sends the picture to clustering. This also bounds the linear search
        // for each sample by count.
        if (distinct.size() == static_cast<std::size_t>(count)) {
            few = false;
            break;
        }
        distinct.emplace_back(v, 1);
    }
    if (few) {
        for (const auto& [v, members] : distinct)
            clusters.push_back({{double(v >> 16), double((v >> 8) & 255), double(v & 255)}, members});
    } else {
        // Seeded k-means++: the same picture always starts from the same centres.
        JSONPackRandom random(0x9E3779B97F4A7C15ull);
        std::vector<Sample> centres;
        centres.push_back(samples[random.next() % n]);
        // nearest holds each sample's distance to its closest centre so far. A new centre can only
        // lower it, so one comparison per sample updates it after each pick.
        std::vector<double> nearest(n);
        for (std::size_t i = 0; i < n; ++i) nearest[i] = distance(samples[i], centres[0]);
        while (centres.size() < static_cast<std::size_t>(count)) {
            checkCancelled(token);
            double sum = 0;
            for (double d : nearest) sum += d;
            // A zero sum means that every sample already lies on a centre, and there is nothing
            // left to draw from.
            if (!(sum > 0)) break;
            // Draws a point between 0 and sum, then walks the samples subtracting their distances
            // until it is used up, so far-off samples are likelier to become centres. With
            // distances 1, 0 and 3 and a point of 2.5, the walk leaves 1.5, 1.5 and -1.5 and picks
            // the third.
            double t = static_cast<double>(random.next() % 1'000'000'007ull) / 1'000'000'007.0 * sum;
            // The last sample stands in if rounding leaves t slightly above zero after the whole
            // walk.
            std::size_t pick = n - 1;
            for (std::size_t i = 0; i < n; ++i) {
                t -= nearest[i];
                if (t <= 0) {
                    pick = i;
                    break;
                }
            }
            centres.push_back(samples[pick]);
            for (std::size_t i = 0; i < n; ++i) nearest[i] = std::min(nearest[i], distance(samples[i], centres.back()));
        }

        // No centre has index -1, so the first pass marks every sample as changed and the loop
        // cannot stop before the centres have been compared with a real earlier assignment.
        std::vector<int> assignment(n, -1);
        std::vector<std::int64_t> members(centres.size(), 0);
        // The assignment step splits into ranges of samples, each with its
        // own sums. Samples are whole numbers, so every sum is exact and the
        // order in which the ranges add up cannot change a centre.
        struct RangeSums {
            std::vector<Sample> sums;
            std::vector<std::int64_t> members;
            bool changed = false;
        };
        // Runs on several threads at once without locks: centres and samples are only read, each
        // call writes its own stretch of assignment, and each has its own RangeSums. The centres
        // must therefore not move until all ranges have finished.
        const auto assign = [&](std::size_t from, std::size_t to, RangeSums& out) {
            out.sums.assign(centres.size(), Sample{0, 0, 0});
            out.members.assign(centres.size(), 0);
            out.changed = false;
            for (std::size_t i = from; i < to; ++i) {
                int best = 0;
                double bestDistance = distance(samples[i], centres[0]);
                // Which centre is nearest is close to a coin toss for most
                // samples, so the choice is made without a branch; the
                // first of equal distances still wins.
                for (std::size_t c = 1; c < centres.size(); ++c) {
                    const double d = distance(samples[i], centres[c]);
                    const bool nearer = d < bestDistance;
                    bestDistance = nearer ? d : bestDistance;
                    best = nearer ? static_cast<int>(c) : best;
                }
                if (assignment[i] != best) out.changed = true;
                assignment[i] = best;
                out.sums[best].r += samples[i].r;
                out.sums[best].g += samples[i].g;
                out.sums[best].b += samples[i].b;
                ++out.members[best];
            }
        };
        constexpr std::size_t samplesPerRange = 4096;
        // Each range should have at least 4096 samples, with four ranges at most and no more than
        // the hardware threads. hardware_concurrency may return 0, hence the lower bound of 1.
        // With four threads, 10000 samples make 2 ranges, 0 to 5000 and 5000 to 10000.
        const std::size_t ranges = std::clamp<std::size_t>(
            n / samplesPerRange, 1, std::max(1u, std::min(4u, std::thread::hardware_concurrency())));
        std::vector<RangeSums> parts(ranges);
        for (int pass = 1; pass <= iterations; ++pass) {
            checkCancelled(token);
            std::vector<std::thread> helpers;
            // Neighbouring ranges compute their shared bound by the same formula, so no sample is
            // skipped or counted twice even when n does not divide evenly.
            for (std::size_t r = 1; r < ranges; ++r)
                helpers.emplace_back(assign, n * r / ranges, n * (r + 1) / ranges, std::ref(parts[r]));
            // The calling thread takes the first range itself, so a small picture starts no
            // threads at all.
            assign(0, n / ranges, parts[0]);
            // Everything below reads parts and moves the centres, so all helpers have to be
            // finished first.
            for (std::thread& helper : helpers) helper.join();
            bool changed = false;
            std::vector<Sample> sums(centres.size(), Sample{0, 0, 0});
            std::fill(members.begin(), members.end(), 0);
            for (const RangeSums& part : parts) {
                changed = changed || part.changed;
                for (std::size_t c = 0; c < centres.size(); ++c) {
                    sums[c].r += part.sums[c].r;
                    sums[c].g += part.sums[c].g;
                    sums[c].b += part.sums[c].b;
                    members[c] += part.members[c];
                }
            }
            // A centre that attracted no samples stays where it is, which avoids a division by
            // zero, and may win samples in a later pass.
            for (std::size_t c = 0; c < centres.size(); ++c)
                if (members[c] > 0) {
                    const double m = static_cast<double>(members[c]);
                    centres[c] = {sums[c].r / m, sums[c].g / m, sums[c].b / m};
                }
            // An unchanged assignment yields the same sums and so the same centres, which makes
            // further passes pointless.
            if (!changed) break;
        }
        // Centres without samples after the last pass are dropped, so the palette can be shorter
        // than count.
        for (std::size_t c = 0; c < centres.size(); ++c)
            if (members[c] > 0) clusters.push_back({centres[c], members[c]});
    }

    const auto channel = [](double v) { return static_cast<std::uint8_t>(std::clamp(std::round(v), 0.0, 255.0)); };
    std::vector<std::pair<ImagePaletteColor, std::int64_t>> merged;
    // Two centres can round to the same 8-bit colour, such as reds of 99.8 and 100.3, both 100.
    // Their members are added together so that no colour is listed twice.
    for (const Cluster& cluster : clusters) {
        const ImagePaletteColor colour{channel(cluster.centre.r), channel(cluster.centre.g), channel(cluster.centre.b), 0};
        auto found = std::find_if(merged.begin(), merged.end(),
                                  [&](const auto& e) { return colorValue(e.first) == colorValue(colour); });
        if (found != merged.end()) found->second += cluster.members;
        else merged.emplace_back(colour, cluster.members);
    }
    std::vector<ImagePaletteColor> palette;
    for (auto& [colour, members] : merged) {
        // The share is of the samples kept, not of all pixels, so the proportions add up to 1,
        // within rounding, even for a partly transparent picture.
        colour.proportion = static_cast<double>(members) / static_cast<double>(n);
        palette.push_back(colour);
    }
    std::sort(palette.begin(), palette.end(), [](const ImagePaletteColor& a, const ImagePaletteColor& b) {
        if (a.proportion != b.proportion) return a.proportion > b.proportion;
        // Merging left no two equal colours, so this tie-break settles every order; std::sort
        // alone promises none for equal elements.
        return colorValue(a) < colorValue(b);
    });
    return palette;
}

Expected<std::vector<ImagePaletteColor>, ImagePackError> extract(ByteView rgba, std::int64_t width, std::int64_t height,
                                                                 int count, bool premultiplied, int iterations,
                                                                 const CancellationToken* token) {
    try {
        return extractRun(rgba, width, height, count, premultiplied, iterations, token);
    } catch (const Cancelled&) {
        return Unexpected(ImagePackError(std::string(cancelledMessage)));
    }
}

// Entries are written in the order given and numbered from 1, as in "--color-1". An empty palette
// still gives a complete text: css and json keep a blank line between their brackets, and scss is
// a single newline.
std::string exportPalette(const std::vector<ImagePaletteColor>& palette, ImagePaletteFormat format,
                          std::string_view name) {
    std::string out;
    switch (format) {
        case ImagePaletteFormat::css:
            out = ":root {\n";
            for (std::size_t i = 0; i < palette.size(); ++i)
                out += "  --color-" + Numbers::integerText(static_cast<std::int64_t>(i + 1)) + ": " +
                       hexText(palette[i], false) + "; /* " + palette[i].percentLabel() + " */\n";
            if (palette.empty()) out += "\n";
            out += "}\n";
            break;
        case ImagePaletteFormat::scss:
            for (std::size_t i = 0; i < palette.size(); ++i)
                out += "$color-" + Numbers::integerText(static_cast<std::int64_t>(i + 1)) + ": " +
                       hexText(palette[i], false) + "; // " + palette[i].percentLabel() + "\n";
            if (palette.empty()) out = "\n";
            break;
        case ImagePaletteFormat::json:
            out = "[\n";
            for (std::size_t i = 0; i < palette.size(); ++i) {
                const ImagePaletteColor& c = palette[i];
                out += "  { \"hex\": \"" + c.hex() + "\", \"rgb\": [" + Numbers::integerText(c.red) + ", " +
                       Numbers::integerText(c.green) + ", " + Numbers::integerText(c.blue) + "], \"hsl\": \"" + c.hsl() +
                       "\", \"proportion\": " + Numbers::fixed(c.proportion, 4) + " }";
                // JSON allows no comma after the last element, so the last entry gets only a
                // newline.
                out += i + 1 < palette.size() ? ",\n" : "\n";
            }
            if (palette.empty()) out += "\n";
            out += "]\n";
            break;
        case ImagePaletteFormat::gpl: {
            std::string oneLine(name);
            // The name takes up one header line, and a line break inside it would push its
            // remainder into the lines that follow.
            std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
            // The column count follows the palette up to 8: five colours give 5, twelve give 8.
            out = "GIMP Palette\nName: " + oneLine + "\nColumns: " +
                  Numbers::integerText(static_cast<std::int64_t>(std::min<std::size_t>(palette.size(), 8))) + "\n#\n";
            for (const ImagePaletteColor& c : palette)
                out += padded3(c.red) + " " + padded3(c.green) + " " + padded3(c.blue) + "\t" + c.hex() + "\n";
            break;
        }
    }
    return out;
}

}  // namespace ImagePalette

}  // namespace tinkerdesk
