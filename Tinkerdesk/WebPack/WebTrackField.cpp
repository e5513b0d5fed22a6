/*
 * Edits the text of one grid track and keeps the last accepted value in track_. Typing only
 * updates the colour and tooltip to show whether the text is valid; Return or loss of focus runs
 * commit(), which takes the value over or puts track_ back. A signal goes out only when the
 * accepted value differs from track_.
 */
#include "Tinkerdesk/WebPack/WebTrackField.h"

#include <QEvent>
#include <QFocusEvent>

#include <algorithm>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/TextPackControls.h"
#include "Tinkerdesk/WebPack/WebGridEdits.h"
#include "Tinkerdesk/WebPack/WebGridText.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

WebTrackField::WebTrackField(int index, QString axis, QWidget* parent)
    : QLineEdit(parent), index_(index), axis_(std::move(axis)) {
    vantrell::VantrellType::apply(this, vantrell::VantrellType::Style::monoSmall);
    setPlaceholderText(QStringLiteral("1fr"));
    setAccessibleName(WebGridText::trackFieldAccessibleLabel(axis_, index_));
    setMinimumWidth(std::max(84, widthShowing(longestCommonTrack)));
    connect(this, &QLineEdit::textChanged, this, [this] { restyle(); });
    connect(this, &QLineEdit::returnPressed, this, [this] { commit(); });
    restyle();
}

void WebTrackField::setTrack(const QString& track) {
    track_ = track;
    // A focused field keeps what the user is typing, while track_ already holds the new value that
    // commit() will compare with or restore.
    if (!hasFocus() && text() != track) showFromStart(track);
}

void WebTrackField::showFromStart(const QString& text) {
    // setText leaves the caret at the end, and a field narrower than its
    // track (an uncommon long one) scrolls to show it: what
    // shows would be the track's tail without its function name.
    setText(text);
    setCursorPosition(0);
}

int WebTrackField::widthShowing(const QString& shown) const { return lineEditWidthShowing(this, shown); }

bool WebTrackField::textIsTrack() const { return WebGridEdits::isTrackText(text().toStdString()); }

void WebTrackField::commit() {
    const auto committed = WebGridEdits::committedTrack(text().toStdString());
    if (!committed) {
        showFromStart(track_);
        return;
    }
    const QString value = QString::fromStdString(*committed);
    if (text() != value) showFromStart(value);
    if (value == track_) return;
    // Set before the signal, so that a slot calling back sees the new value. Return followed by
    // loss of focus commits twice, but the second run finds nothing changed.
    track_ = value;
    emit trackCommitted(index_, value);
}

void WebTrackField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    commit();
    // commit() leaves the caret alone when the text already matches, so it is moved to the start
    // here.
    setCursorPosition(0);
}

void WebTrackField::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) restyle();
}

void WebTrackField::restyle() {
    const bool valid = textIsTrack();
    const bool dark = vantrell::VantrellEnvironment::isDark(this);
    const QColor color = valid ? ChromeStyle::themed(vantrell::VantrellThemeToken::text, this) : ChromeStyle::systemRed(dark);
    QPalette p = palette();
    // setPalette() sends a change event that can lead back here; the comparison ends that loop
    // once the colour is set.
    if (p.color(QPalette::Text) != color) {
        p.setColor(QPalette::Text, color);
        setPalette(p);
    }
    setToolTip(WebGridText::trackFieldHelp(axis_, index_, valid));
}

}  // namespace tinkerdesk

#include "moc_WebTrackField.cpp"
