/*
 * Chooses the noun from the numeric count and never from the written number, which is only joined
 * in front: "1,024" with count 1024 and "line" gives "1,024 lines", and -1 takes the plural.
 */
#include "Tinkerdesk/Foundation/CountedText.h"

namespace tinkerdesk::CountedText {

QString noun(long long count, QStringView singular, QStringView plural) {
    if (count == 1) return singular.toString();
    return plural.isEmpty() ? singular.toString() + QLatin1Char('s') : plural.toString();
}

QString counted(long long count, QStringView singular, QStringView plural) {
    return counted(QString::number(count), count, singular, plural);
}

QString counted(const QString& written, long long count, QStringView singular, QStringView plural) {
    return written + QLatin1Char(' ') + noun(count, singular, plural);
}

}  // namespace tinkerdesk::CountedText
