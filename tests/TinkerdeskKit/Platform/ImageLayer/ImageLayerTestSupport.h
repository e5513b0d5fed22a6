#pragma once
// Fixtures the image layer's tests make for themselves, and exiftool, the
// independent reader their metadata checks agree with.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>

#include "TinkerdeskKit/Platform/ImageLayer/ImageCodec.h"

namespace tinkerdesk::ImageLayerTest {

namespace fs = std::filesystem;

// Four flat quadrants, each a colour far from the others: top left red, top
// right green, bottom left blue, bottom right yellow.
inline const QColor quadrantColours[4] = {QColor(230, 20, 20), QColor(20, 200, 20), QColor(20, 20, 230), QColor(240, 230, 20)};

inline QImage quadrants(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, quadrantColours[(y >= height / 2 ? 2 : 0) + (x >= width / 2 ? 1 : 0)]);
    return image;
}

inline bool near(QColor a, QColor b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Which quadrant colour (0–3) the centre of each quadrant shows, -1 for none.
inline std::vector<int> quadrantOrder(const QImage& image, int tolerance = 40) {
    std::vector<int> out;
    for (int q = 0; q < 4; ++q) {
        const int x = (q % 2 == 0 ? 1 : 3) * image.width() / 4, y = (q < 2 ? 1 : 3) * image.height() / 4;
        const QColor seen = image.pixelColor(x, y);
        int found = -1;
        for (int c = 0; c < 4; ++c)
            if (near(seen, quadrantColours[c], tolerance)) found = c;
        out.push_back(found);
    }
    return out;
}

// Where a stored pixel shows on screen under each EXIF orientation, written
// from the orientation's definition (where row 0 and column 0 land) rather
// than from any transform the layer uses.
inline QImage storedFor(const QImage& upright, int orientation) {
    const int wd = upright.width(), hd = upright.height();
    const bool turned = orientation > 4;
    QImage stored(turned ? hd : wd, turned ? wd : hd, QImage::Format_RGB32);
    for (int sy = 0; sy < stored.height(); ++sy)
        for (int sx = 0; sx < stored.width(); ++sx) {
            int dx = sx, dy = sy;
            switch (orientation) {
                case 2: dx = wd - 1 - sx; break;
                case 3: dx = wd - 1 - sx; dy = hd - 1 - sy; break;
                case 4: dy = hd - 1 - sy; break;
                case 5: dx = sy; dy = sx; break;
                case 6: dx = wd - 1 - sy; dy = sx; break;
                case 7: dx = wd - 1 - sy; dy = hd - 1 - sx; break;
                case 8: dx = sy; dy = hd - 1 - sx; break;
                default: break;
            }
            stored.setPixel(sx, sy, upright.pixel(dx, dy));
        }
    return stored;
}

// A scratch folder removed with the object.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "image-layer-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

inline void writeFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline bool haveExiftool() { return std::string(TINKERDESK_EXIFTOOL).size() > 0; }

// Single quotes for the shell.
inline std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs exiftool with an argument file (one argument a line) and gives its output.
inline std::string exiftool(const TempDir& dir, const std::vector<std::string>& arguments) {
    const fs::path args = dir.path() / "exiftool.args";
    {
        std::ofstream out(args);
        for (const auto& a : arguments) out << a << '\n';
    }
    const std::string command = quoted(TINKERDESK_EXIFTOOL) + " -@ " + quoted(args.string()) + " 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string output;
    if (!pipe) return output;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) output.append(buffer, n);
    return output;
}

// exiftool's "-s -s -s"-free short listing: "Group:Tag: value" lines of the file.
inline std::string exiftoolTags(const TempDir& dir, const fs::path& file) {
    return exiftool(dir, {"-G1", "-s", "-n", "-a", "-u", "-q", "-q", file.string()});
}

inline Bytes encoded(const QImage& image, ImageFileFormat format, double quality = 0.9,
                     const ImageCarriedMetadata& metadata = {}) {
    auto bytes = ImageCodec::encodeImage(image, format, quality, metadata);
    return bytes ? *bytes : Bytes{};
}

}  // namespace tinkerdesk::ImageLayerTest
