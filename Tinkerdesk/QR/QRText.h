#pragma once
// The QR tool's words: labels, help texts, the status line's byte count, the
// size picker's items and the colour swatches' descriptions. Pure functions
// and constants, so they are tested in tables without widgets.

#include <QColor>
#include <QString>

#include <cstddef>
#include <cstdint>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "TinkerdeskKit/QR/QRCodeTool.h"

namespace tinkerdesk {

struct QROutput;

namespace QRText {

// The mode tabs of the tool's two halves.
inline const QString readTitle = QStringLiteral("Read");
inline const QString generateTitle = QStringLiteral("Generate");
inline const QString modeAccessibleLabel = QStringLiteral("QR mode");

inline const QString levelLabel = QStringLiteral("Error correction");
inline const QString foregroundLabel = QStringLiteral("Foreground");
inline const QString backgroundLabel = QStringLiteral("Background");
inline const QString inputTitle = QStringLiteral("Text or URL");
inline const QString inputAccessibleLabel = QStringLiteral("QR code text");
inline const QString previewAccessibleLabel = QStringLiteral("QR code preview");
inline const QString placeholderSymbol = QStringLiteral("qrcode");
inline const QString sizeLabel = QStringLiteral("Size");
inline const QString copyTitle = QStringLiteral("Copy Image");
inline const QString copySymbol = QStringLiteral("doc.on.doc");
inline const QString copyHelp = QStringLiteral("Copy Image");
inline const QString exportTitle = QStringLiteral("Export PNG\u2026");
inline const QString exportSymbol = QStringLiteral("square.and.arrow.down");
inline const QString exportHelp = QStringLiteral("Export PNG\u2026 (Ctrl+S)");
inline const QString exportFilter = QStringLiteral("PNG Image (*.png)");
inline const QString renderFailed = QStringLiteral("Couldn't render the QR code.");

// "Low (7%)", "Medium (15%)", …
QString levelTitle(QRCorrectionLevel level);
// "1024 px".
QString sizeItem(int pixels);
// "12 / 2331 bytes": the text's UTF-8 length against the level's capacity.
QString byteCount(std::int64_t bytes, QRCorrectionLevel level);
// The output's error while there is text, and the byte count.
StatusLineValues statusValues(const QString& input, QRCorrectionLevel level, const QROutput& output);
// The same with the text's UTF-8 size already counted.
StatusLineValues statusValues(const QString& input, std::size_t bytes, QRCorrectionLevel level, const QROutput& output);

// "#1A2B3C" for an opaque colour, "#1A2B3C, 50% opacity" otherwise; "None"
// for an invalid one.
QString colorText(const QColor& color);
// "Foreground: #000000": the swatch button's name and tooltip.
QString swatchDescription(const QString& label, const QColor& color);

// The name the save panel proposes for the text.
QString suggestedFileName(const QString& input);

}  // namespace QRText

}  // namespace tinkerdesk
