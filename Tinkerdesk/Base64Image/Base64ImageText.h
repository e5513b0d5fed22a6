#pragma once
// The Base64 image screen's words and the small decisions behind them: the
// image summary, the names offered, the types read from file names and the
// file a drop hands over. Pure functions, tested in tables.

#include <QString>

#include <optional>
#include <string>
#include <string_view>

#include "Tinkerdesk/Base64Image/Base64ImageState.h"

class QMimeData;

namespace tinkerdesk::Base64ImageText {

inline const QString inputTitle = QStringLiteral("Base64 / Data URI");
inline const QString inputAccessibleLabel = QStringLiteral("Base64 image input");
inline const QString previewTitle = QStringLiteral("Preview");
inline const QString emptyHint = QStringLiteral("Paste Base64, or drop an image to encode it");
inline const QString emptySymbol = QStringLiteral("photo");

inline const QString encodeTitle = QStringLiteral("Encode Image\u2026");
inline const QString encodeSymbol = QStringLiteral("photo.badge.plus");
inline const QString copyURITitle = QStringLiteral("Copy Data URI");
inline const QString copyURISymbol = QStringLiteral("doc.on.doc");
inline const QString copyCSSTitle = QStringLiteral("Copy CSS url()");
inline const QString copyCSSSymbol = QStringLiteral("number");
inline const QString saveTitle = QStringLiteral("Save\u2026");
inline const QString saveSymbol = QStringLiteral("square.and.arrow.down");
// The file larger than this is refused before it is read.
inline constexpr std::int64_t fileLimitBytes = 10'000'000;

// "PNG · 640×480 · 12 KB": the format, the pixel size when both sides are
// known, and the byte count.
QString summary(const ImageInfo& info);
// "Decoded image, " and the summary.
QString previewAccessibleName(const ImageInfo& info);
// The toolbar's copy and save buttons exist only for bytes with their facts.
bool hasActions(const ImageOutput& output);
// The help texts of the buttons with a key.
QString encodeHelp();
QString saveHelp();

// "data:<type>;base64,<Base64>" of the bytes, the type sniffed when none.
QString dataURI(ByteView bytes, const std::optional<std::string>& mimeType);
// url("…") around the text, nothing added inside.
QString cssValue(const QString& uri);
// "image." and the preferred extension for the MIME type, or "image.bin".
QString saveName(std::string_view mimeType);
// The MIME type registered for the file name's extension; none for a name
// without one or an extension nobody registered.
std::optional<std::string> mimeTypeForFileName(const QString& fileName);
// The open panel's one filter: every image type, SVG and PDF.
QString openPanelFilter();
// The path of the first dropped item when it is a local file; nothing when
// there is no item or the first is no local file (later items are never
// looked at).
std::optional<QString> firstDroppedFile(const QMimeData* data);

}  // namespace tinkerdesk::Base64ImageText
