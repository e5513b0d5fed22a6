#include "Tinkerdesk/Chrome/CopyButton.h"

#include <QKeySequence>
#include <QTimer>

#include <cstddef>
#include <utility>

#include "Tinkerdesk/Chrome/CopyAnnouncer.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"

namespace tinkerdesk {

namespace {

QKeySequence copyShortcut() { return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C); }

}  // namespace

CopyButton::CopyButton(QString text, bool compact, std::optional<QString> axName, bool shortcut,
                       std::function<void()> onCopy, QWidget* parent)
    : ChromeButton(QStringLiteral("doc.on.doc"), parent),
      copyText_(std::move(text)),
      axName_(std::move(axName)),
      hasShortcut_(shortcut),
      onCopy_(std::move(onCopy)) {
    setShowsTitle(!compact);
    setToolTip(helpText(shortcut));
    // A disabled button does not answer its shortcut, so an empty text is
    // never copied from the keyboard either.
    if (shortcut) setShortcut(copyShortcut());
    connect(this, &QAbstractButton::clicked, this, &CopyButton::copy);
    refresh();
}

QString CopyButton::helpText(bool shortcut) {
    if (!shortcut) return QStringLiteral("Copy to clipboard");
    return QStringLiteral("Copy to clipboard (%1)").arg(copyShortcut().toString(QKeySequence::NativeText));
}

QString CopyButton::accessibleLabel(bool copied, const std::optional<QString>& axName) {
    if (copied) return QStringLiteral("Copied");
    return axName ? QStringLiteral("Copy ") + *axName : QStringLiteral("Copy");
}

void CopyButton::setCopyText(const QString& text) {
    if (text == copyText_) return;
    // The button can be the last to let go of a replaced result: a cleared
    // result of tens of megabytes was unmapped on the GUI thread. A large
    // text goes to the release thread even while others share it, as they
    // may let go of it before that thread does.
    const std::size_t replacedBytes = std::size_t(copyText_.size()) * sizeof(QChar);
    releaseIfLarge(std::exchange(copyText_, text), replacedBytes);
    refresh();
}

void CopyButton::setAxName(std::optional<QString> name) {
    axName_ = std::move(name);
    refresh();
}

void CopyButton::copy() {
    if (copyText_.isEmpty()) return;
    // A copy that did not reach the clipboard is not reported as one.
    if (!Pasteboard::copy(copyText_, concealed_ || Pasteboard::isSensitive(copyText_), false)) return;
    if (onCopy_) onCopy_();
    emit didCopy();
    CopyAnnouncer::announceCopied(this);
    setCopied(true);
    // Every copy schedules its own reset; the timer is the button's child,
    // so a button that goes away takes its pending resets with it.
    QTimer::singleShot(copiedDurationMs, this, [this] { setCopied(false); });
}

void CopyButton::setCopied(bool copied) {
    if (copied == copied_) return;
    copied_ = copied;
    refresh();
    emit copiedChanged(copied_);
}

void CopyButton::refresh() {
    setSymbol(copied_ ? QStringLiteral("checkmark") : QStringLiteral("doc.on.doc"));
    setTitle(copied_ ? QStringLiteral("Copied") : QStringLiteral("Copy"));
    // Read while the focus stays on the button; the copy itself is announced.
    setAccessibleName(accessibleLabel(copied_, axName_));
    setEnabled(!copyText_.isEmpty());
    updateGeometry();
}

}  // namespace tinkerdesk

#include "moc_CopyButton.cpp"
