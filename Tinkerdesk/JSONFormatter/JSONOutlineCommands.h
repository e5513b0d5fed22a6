#pragma once
// The JSON outline's value popover: a transient frame beside a row's Value
// cell that shows what the value is and its text in a read-only code block,
// with a key hint for closing it and a copy button. It closes itself when the
// user clicks elsewhere; Escape, Space and Ctrl+Y inside it ask its host to
// close it, so the key that opened it also closes it.
//
// The kit's value previewer (dates, colours, images, tokens recognised in the
// text, with detail rows and a tool to open the value in) is not in the
// application yet; until it is, the popover shows the value's own text under
// its JSON type. The outline's commands and context menu themselves are the
// coordinator's (JSONOutlineView.h). GUI thread only.

#include <QFrame>
#include <QString>

#include <functional>

class QLabel;
class QPlainTextEdit;

namespace tinkerdesk {

class CopyButton;

class JSONValuePopover final : public QFrame {
    Q_OBJECT

public:
    static constexpr int width = 380;
    static constexpr int padding = 12;
    static constexpr int spacing = 8;
    static constexpr int blockPadding = 8;
    static constexpr int blockMaximumHeight = 220;
    static constexpr qreal blockRadius = 6;
    static constexpr qreal cornerRadius = 10;
    // Texts shown in the block at most; the rest is counted below it.
    static constexpr qsizetype shownBytes = 16000;
    static constexpr int shownLines = 300;
    // Gap between the anchor's edge and the popover.
    static constexpr int anchorGap = 4;

    // title names the value ("String", "Number"…); value is the text shown
    // and copied; close is called for Escape, Space and Ctrl+Y.
    JSONValuePopover(QString title, QString value, std::function<void()> close, QWidget* parent = nullptr);

    const QString& title() const { return title_; }
    const QString& value() const { return value_; }
    // The text the block shows: at most shownBytes UTF-8 bytes and shownLines
    // lines of the value, cut at a character boundary.
    static QString shownText(const QString& value);
    QPlainTextEdit* textBlock() const { return block_; }
    QLabel* moreLabel() const { return more_; }
    CopyButton* copyButton() const { return copy_; }

    // Shows the popover beside anchor (global coordinates): to its right
    // when there is room on the anchor's screen, else to its left, centred
    // on it vertically and kept on the screen.
    void showBeside(const QRect& anchor);
    // Where showBeside puts a popover of this size for an anchor on a screen
    // of that geometry.
    static QPoint placement(const QRect& anchor, const QSize& size, const QRect& screen);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool closesOn(const QKeyEvent* event) const;

    QString title_;
    QString value_;
    std::function<void()> close_;
    QPlainTextEdit* block_;
    QLabel* more_;
    CopyButton* copy_;
};

}  // namespace tinkerdesk
