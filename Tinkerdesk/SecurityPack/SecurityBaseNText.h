#pragma once
// The Base32 / 58 / 85 screen's words, as pure functions of its state.

#include <QString>

#include <optional>

#include "Tinkerdesk/SecurityPack/SecurityBaseNModel.h"

namespace tinkerdesk::SecurityBaseNText {

inline const QString encodeTitle = QStringLiteral("Encode");
inline const QString decodeTitle = QStringLiteral("Decode");
inline const QString directionLabel = QStringLiteral("Direction");
inline const QString encodingTitle = QStringLiteral("Encoding");
inline const QString encodingHelp = QStringLiteral("The alphabet the bytes are written in");
inline const QString bytesTitle = QStringLiteral("Bytes");
inline const QString bytesHelp = QStringLiteral("Read and show the bytes as text or as hex");
QString bytesLabel(SecurityBaseNBytes bytes);
inline const QString paddingTitle = QStringLiteral("Padding");
inline const QString paddingHelp = QStringLiteral("End Base32 with \u201c=\u201d to a multiple of 8 characters");

// Padding is a Base32 choice, and only when encoding.
bool paddingShown(BaseNEncoding encoding, bool decode);

// The pane titles: the bytes' side is "Text" or "Hex", the other side the
// encoding's name.
QString inputTitle(const SecurityBaseNModel& state);
QString outputTitle(const SecurityBaseNModel& state);

// "18 bytes encoded", "5 bytes decoded"; nothing without output.
std::optional<QString> successText(const SecurityBaseNResult& result, bool decode);
std::optional<QString> errorText(const SecurityBaseNResult& result);
// What the trailing hint says of a decoded result that is not text.
std::optional<QString> trailingText(const SecurityBaseNResult& result);
inline const QString shownAsHexHint = QStringLiteral("Not UTF-8 text, shown as hex");

bool swapDisabled(const SecurityBaseNResult& result, bool working);

}  // namespace tinkerdesk::SecurityBaseNText
