#pragma once
// The Punycode screen's words, as pure functions of the model's state.

#include <QString>

#include <optional>

#include "TinkerdeskKit/Security/PunycodeDomain.h"

namespace tinkerdesk::SecurityPunycodeText {

inline const QString toPunycodeTitle = QStringLiteral("To Punycode");
inline const QString toUnicodeTitle = QStringLiteral("To Unicode");
inline const QString directionLabel = QStringLiteral("Direction");

QString inputTitle(bool toASCII);
QString inputAccessibleLabel(bool toASCII);
QString outputTitle(bool toASCII);
QString outputAccessibleLabel(bool toASCII);

inline const QString labelsTitle = QStringLiteral("Labels");
// "first line · 3", nothing without labels.
std::optional<QString> labelsDetail(const PunycodeResult& result);
inline const QString labelsEmptyHint = QStringLiteral("Each dot-separated part of the first line appears here");
inline const QString labelsEmptySymbol = QStringLiteral("list.bullet.rectangle");
inline const QString unicodeColumn = QStringLiteral("Unicode");
inline const QString asciiColumn = QStringLiteral("ASCII");
inline const QString warningSymbol = QStringLiteral("exclamationmark.triangle.fill");
// A label's status cell: its warning, else "Punycode" or "ASCII".
QString labelStatus(const PunycodeLabel& label);

// "3 converted": the non-empty output lines, when there is output and no
// error.
std::optional<QString> successText(const PunycodeResult& result);
// The error, else the first warning.
std::optional<QString> errorText(const PunycodeResult& result);
inline const QString trailingText = QStringLiteral("Labels are lower-cased; full UTS #46 mapping isn't applied");

bool swapDisabled(const PunycodeResult& result, bool working);

}  // namespace tinkerdesk::SecurityPunycodeText
