#include "VantrellUI/VantrellTitles.h"

namespace vantrell {

QString literalTitle(const QString& text) {
    QString result = text;
    result.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return result;
}

QString shownTitle(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A mark stands for the character after it: "&&" is one "&".
        if (text[i] == QLatin1Char('&') && ++i == text.size()) break;
        result.append(text[i]);
    }
    return result;
}

}  // namespace vantrell
