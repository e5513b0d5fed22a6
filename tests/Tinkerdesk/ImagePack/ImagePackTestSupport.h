#pragma once
// Small pictures and folders the image pack's tests make for themselves.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk::ImagePackTest {

namespace fs = std::filesystem;

inline fs::path pathIn(const QTemporaryDir& dir, const std::string& name) { return fs::path(dir.path().toStdString()) / name; }

inline void writeFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void writeText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

inline bool makeFIFO(const fs::path& path) { return ::mkfifo(path.c_str(), 0600) == 0; }

// An EXIF block (TIFF structure) holding only an orientation.
inline Bytes exifOrientation(int orientation) {
    return {'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, static_cast<Byte>(orientation), 0, 0, 0, 0, 0, 0, 0};
}

// A GIF of `frames` one-pixel frames, alternately black and white: the
// smallest LZW stream (clear, index, end) for each.
inline Bytes animatedGIF(int frames) {
    Bytes out = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 0xff, 0xff, 0xff};
    for (int i = 0; i < frames; ++i) {
        const Byte index = static_cast<Byte>(i % 2);
        // Graphic control: 10/100 s per frame.
        out.insert(out.end(), {0x21, 0xf9, 4, 0, 10, 0, 0, 0});
        out.insert(out.end(), {0x2c, 0, 0, 0, 0, 1, 0, 1, 0, 0});
        // Codes of 3 bits, packed from the low bit: 4 (clear), index, 5 (end).
        const unsigned bits = 4u | (unsigned(index) << 3) | (5u << 6);
        out.insert(out.end(), {2, 2, static_cast<Byte>(bits & 0xff), static_cast<Byte>(bits >> 8), 0});
    }
    out.push_back(0x3b);
    return out;
}

// exiftool reads files on its own terms, so it judges what the layer wrote.
inline QString exiftoolPath() { return QStandardPaths::findExecutable(QStringLiteral("exiftool")); }

// "Group:Tag: value" lines, numbers unformatted.
inline QString exiftoolTags(const fs::path& file) {
    QProcess process;
    process.start(exiftoolPath(), {"-G1", "-s", "-n", "-a", "-u", "-q", "-q", QString::fromStdString(file.string())});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline bool exiftoolWrite(const fs::path& file, const QStringList& assignments) {
    QProcess process;
    QStringList arguments = assignments;
    arguments << "-overwrite_original" << QString::fromStdString(file.string());
    process.start(exiftoolPath(), arguments);
    return process.waitForFinished(60000) && process.exitCode() == 0;
}

}  // namespace tinkerdesk::ImagePackTest
