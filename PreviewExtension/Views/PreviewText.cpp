/*
 * Puts together the previewer's labels and messages from a kind, a chip text or a file name,
 * keeping no state.
 */
#include "PreviewExtension/Views/PreviewText.h"

#include <QCoreApplication>

namespace tinkerdesk::PreviewText {

QString kindLabel(QuickLookFileKind kind) {
    const std::string_view name = label(kind);
    // Built with the view's length, since a string_view need not end in a null.
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

QString chipAccessibilityLabel(const QString& chip) {
    QString spoken = chip;
    // Turns "A · B" into "A, B"; a chip of one part is unchanged.
    spoken.replace(QStringLiteral(" · "), QStringLiteral(", "));
    return spoken;
}

QString codeAccessibilityLabel(QuickLookFileKind kind) {
    return kindLabel(kind) + QStringLiteral(" contents");
}

QString errorStripAccessibilityLabel(const QString& message) {
    return QCoreApplication::translate("Preview", "Not valid: ") + message;
}

QString unknownKindSentence() {
    return QCoreApplication::translate("Preview", "Tinkerdesk can't preview this kind of file.");
}

QString failureLine(const QString& fileName, const QString& sentence) {
    return fileName + QStringLiteral(": ") + sentence;
}

}  // namespace tinkerdesk::PreviewText
