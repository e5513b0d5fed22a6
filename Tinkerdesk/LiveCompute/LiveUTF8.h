#pragma once
// What the text tools' states share between the GUI thread and their
// computes: the live size measure of a text, and the conversions between
// the editors' UTF-16 and the engines' UTF-8, which the computes make on the
// pool so that a keystroke never encodes a whole document on the GUI thread.

#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"

namespace tinkerdesk::LiveUTF8 {

// The text's UTF-8 size as the live helper compares it with its threshold:
// exact up to the threshold, and for a text of more UTF-16 units than that
// (which is over it whatever its characters) the unit count, a lower bound,
// so a multi-megabyte text is never walked per keystroke.
std::size_t sizeMeasure(const QString& text);
// The exact UTF-8 size, counted without encoding.
std::size_t utf8Size(QStringView text);
inline std::size_t utf8Size(const QString& text) { return utf8Size(QStringView(text)); }
// The same count made in steps of utf8CountStep units, for a count on the
// pool that a newer text may drop: it stops between steps once token is
// cancelled, and gives none then. A step never parts a surrogate pair.
inline constexpr qsizetype utf8CountStep = qsizetype(1) << 20;
std::optional<std::size_t> utf8Size(QStringView text, const CancellationToken& token);

// The text in UTF-8, as QString::toUtf8 encodes it. An all-ASCII text, the
// usual large input, is narrowed straight into the string: no intermediate
// buffer of three bytes per unit and no second copy.
std::string utf8(const QString& text);

inline QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace tinkerdesk::LiveUTF8
