/*
 * Builds the wording shared by the web builders, with each function returning a fresh string and
 * keeping no state.
 */
#include "Tinkerdesk/WebPack/WebPackText.h"

#include "TinkerdeskKit/CSS/CSSUnitsConverter.h"

namespace tinkerdesk::WebPackText {

QString tooLargeText() {
    return QStringLiteral("Too large to load into the controls \u2014 paste a single snippet (up to 200 KB).");
}

QString unreadableText() { return QStringLiteral("The text could not be read."); }

QString keepsLastValidText() { return QStringLiteral("controls keep the last valid value"); }

// The unit follows after one space, as in a number followed by " px"; an empty unit returns the
// bare number, without a trailing space. The 2 is passed on to the converter's format.
QString sliderAccessibleValue(double value, const QString& unit) {
    const QString number = QString::fromStdString(CSSUnitsConverter::format(value, 2));
    return unit.isEmpty() ? number : number + QLatin1Char(' ') + unit;
}

QString numberFieldName(const QString& title) { return title + QStringLiteral(" value"); }

QString codePaneName(const QString& title) { return title + QStringLiteral(" code"); }

QString codeFormatName() { return QStringLiteral("Code format"); }

}  // namespace tinkerdesk::WebPackText
