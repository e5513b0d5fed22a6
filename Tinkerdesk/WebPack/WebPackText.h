#pragma once
// The words of the web builders' shared frame: the sync's messages, the
// status line's trailing note, the slider rows' and code tabs' accessible
// texts. Pure functions, tested in tables.

#include <QString>

namespace tinkerdesk::WebPackText {

// A text over the builders' 200,000-byte limit.
QString tooLargeText();
// A failed read that came without a message.
QString unreadableText();
// The status line's trailing note while the text does not read.
QString keepsLastValidText();

// The slider's accessible value: at most two decimals, a space and the unit
// (no space and no unit for an empty unit).
QString sliderAccessibleValue(double value, const QString& unit);
// The number field's accessible name: the row's title and " value".
QString numberFieldName(const QString& title);
// A code pane's accessible name: its title and " code".
QString codePaneName(const QString& title);
// The accessible name of the code format tabs.
QString codeFormatName();

}  // namespace tinkerdesk::WebPackText
