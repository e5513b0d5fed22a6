#pragma once
// The start of a text too long to lay out where it is shown (a value row, a
// table cell): laying out a megabyte holds the window for seconds, and no
// one reads it there. What is copied or saved stays the whole text.

#include <QChar>
#include <QString>

namespace tinkerdesk::ShownText {

// text itself when it has at most limit UTF-16 units; else its first units
// and "…", cut before a low surrogate or a combining mark so that no
// character loses a part.
inline QString start(const QString& text, qsizetype limit) {
    if (text.size() <= limit) return text;
    qsizetype cut = limit;
    while (cut > 0 && (text[cut].isLowSurrogate() || text[cut].category() == QChar::Mark_NonSpacing)) --cut;
    return text.first(cut) + QChar(0x2026);
}

}  // namespace tinkerdesk::ShownText
