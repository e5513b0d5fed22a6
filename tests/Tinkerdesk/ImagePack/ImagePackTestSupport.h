#pragma once
// Small pictures and folders the image pack's tests make for themselves.

#include <sys/stat.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>

#include "Tinkerdesk/ImagePack/ImagePackBatch.h"
#include "Tinkerdesk/ImagePack/ImagePackCodec.h"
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

// The image in format at quality 0.95, carrying metadata.
inline Bytes encoded(const QImage& image, ImageFileFormat format, const ImageCarriedMetadata& metadata = {}) {
    auto bytes = ImagePackCodec::encodeImage(image, format, 0.95, metadata);
    EXPECT_TRUE(bytes.has_value()) << (bytes ? "" : bytes.error().message);
    return bytes ? *bytes : Bytes{};
}

inline QImage filled(int width, int height, QColor colour, QImage::Format format = QImage::Format_ARGB32) {
    QImage image(width, height, format);
    image.fill(colour);
    return image;
}

// A batch run's input for the file's bytes, its format sniffed from them.
inline ImageBatchInput inputOf(const Bytes& bytes, const QString& name) {
    return {QUuid::createUuid(),
            name,
            std::nullopt,
            QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())),
            static_cast<std::int64_t>(bytes.size()),
            ImageFileFormats::sniff(bytes)};
}

inline QByteArray pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Eight flat colours in 100 × 100: seven bands share the picture, the
// eighth is a white 5 × 10 sliver (0.5 %).
inline QImage eightColourBands() {
    QImage image(100, 100, QImage::Format_ARGB32);
    const QColor bands[7] = {QColor(0xEF, 0x44, 0x44), QColor(0xF5, 0x9E, 0x0B), QColor(0x10, 0xB9, 0x81),
                             QColor(0x3B, 0x82, 0xF6), QColor(0x8B, 0x5C, 0xF6), QColor(0xEC, 0x48, 0x99),
                             QColor(0x1F, 0x29, 0x37)};
    QPainter painter(&image);
    for (int i = 0; i < 7; ++i) painter.fillRect(0, i * 100 / 7, 100, 100 / 7 + 1, bands[i]);
    painter.fillRect(0, 0, 5, 10, Qt::white);
    painter.end();
    return image;
}

// A PNG of width × height pixels, all of fill.
inline QByteArray pngBytes(int width, int height, const QColor& fill) {
    return pngBytes(filled(width, height, fill));
}

inline QString writeBytes(const QDir& dir, const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return dir.filePath(name);
}

// The batch's item names, in list order.
inline QStringList names(const ImageBatchState& batch) {
    QStringList out;
    for (const ImageBatchItem& item : batch.items()) out << item.name;
    return out;
}

// Holds the work of one position of a run until opened, and tells when it
// got there.
class Gate {
public:
    explicit Gate(int position) : position_(position) {}
    void pass(int n) {
        std::unique_lock lock(mutex_);
        if (n != position_) return;
        reached_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return open_; });
    }
    bool reached() {
        std::lock_guard lock(mutex_);
        return reached_;
    }
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int position_;
    bool reached_ = false;
    bool open_ = false;
};

}  // namespace tinkerdesk::ImagePackTest
