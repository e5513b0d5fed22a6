#pragma once
// A count shown with its noun: "1 line", "2 lines", "0 lines", "1,024
// lines". The noun is singular for exactly one and plural for every other
// count, zero included. The caller writes the number as its screen writes
// numbers (grouped or plain); the plural is the singular with "s" unless
// given ("1 match", "2 matches").

#include <QString>
#include <QStringView>

namespace tinkerdesk::CountedText {

// The noun alone, for the count.
QString noun(long long count, QStringView singular, QStringView plural = {});
// The count in plain digits, a space and the noun.
QString counted(long long count, QStringView singular, QStringView plural = {});
// The count as the caller wrote it, a space and the noun.
QString counted(const QString& written, long long count, QStringView singular, QStringView plural = {});

}  // namespace tinkerdesk::CountedText
