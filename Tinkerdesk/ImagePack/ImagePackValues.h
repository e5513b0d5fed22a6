#pragma once
// The values the image tools hand between their model, their background work
// and their exports: a decoded picture and one encoded output file.

#include <QByteArray>
#include <QImage>
#include <QString>

#include "TinkerdeskKit/Images/ImageFormat.h"

namespace tinkerdesk {

// A decoded picture, upright.
struct ImagePackCGImage {
    QImage image;
};

// One encoded output: the file name it is written under, its bytes, its
// pixel size and its format.
struct ImagePackEncoded {
    QString fileName;
    QByteArray data;
    ImagePixelSize pixelSize;
    ImageFileFormat format = ImageFileFormat::png;

    friend bool operator==(const ImagePackEncoded&, const ImagePackEncoded&) = default;
};

}  // namespace tinkerdesk
