#include "Tinkerdesk/Integrations/TrayMenuLabels.h"

#include <optional>

namespace tinkerdesk::TrayMenuLabels {

namespace {

// A Qt menu text read as Qt shows it: the characters, and where its first
// mnemonic letter is among them.
struct Shown {
    QString text;
    std::optional<qsizetype> mnemonic;
};

Shown shown(const QString& qtText) {
    Shown result;
    for (qsizetype at = 0; at < qtText.size(); ++at) {
        const QChar unit = qtText[at];
        if (unit == u'&' && at + 1 < qtText.size()) {
            ++at;
            if (qtText[at] != u'&' && !result.mnemonic) result.mnemonic = result.text.size();
        }
        result.text += qtText[at];
    }
    return result;
}

// The dbusmenu label of a shown text with a mnemonic at `mnemonic`, marked
// with `mark`.
QString label(const QString& text, std::optional<qsizetype> mnemonic, QChar mark = u'_') {
    QString result;
    result.reserve(text.size() + 4);
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (mnemonic && *mnemonic == at) result += mark;
        result += text[at];
        if (text[at] == u'_') result += u'_';
    }
    return result;
}

}  // namespace

QString dbusLabel(const QString& qtText) {
    const Shown read = shown(qtText);
    return label(read.text, read.mnemonic);
}

QString exportedText(const QString& qtText) {
    Shown read = shown(qtText);
    const qsizetype ampersand = read.text.indexOf(u'&');
    // Without a literal "&", Qt's exporter sends the label as it is; nor
    // does it touch a last "&" when no mnemonic comes before it.
    if (ampersand < 0 || (!read.mnemonic && ampersand == read.text.size() - 1)) return label(read.text, read.mnemonic);
    // Qt turns the first "&" it meets into "_": it must be a mnemonic's,
    // before the literal one.
    if (!read.mnemonic || *read.mnemonic > ampersand) {
        read.mnemonic.reset();
        for (qsizetype at = 0; at < ampersand; ++at) {
            if (read.text[at].isLetterOrNumber()) {
                read.mnemonic = at;
                break;
            }
        }
    }
    // No letter before it: the mnemonic is the ampersand itself, which
    // then reaches the host as written, underlined.
    if (!read.mnemonic) read.mnemonic = ampersand;
    // Marked with "&", which Qt's exporter makes the "_".
    return label(read.text, read.mnemonic, u'&');
}

}  // namespace tinkerdesk::TrayMenuLabels
