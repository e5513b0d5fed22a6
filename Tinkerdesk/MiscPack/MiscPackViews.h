#pragma once
// The views and functions the Misc pack's screens are built from: a titled
// result card, the large headline value with its copy button, a labelled
// field, an error line with an optional one-click fix, the single-line input
// with its paste and clear buttons, the clock that ticks at each minute while
// its window is on screen, the advice shown when a single-value tool is
// handed a large paste, and the GUI thread's cache of date formatters.
//
// None of these keeps a tool's data: the texts belong to the screen's state,
// and the fields write through the binding they are given.

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "TinkerdeskKit/Platform/DateFormat.h"
#include "TinkerdeskKit/Platform/TimeZone.h"


namespace tinkerdesk {

class CopyButton;
class ErrorLabel;
class PaneHeader;
class PaneIconButton;
class ResultCard;
class SampleLink;

// A pane header (title, optional detail, trailing controls) over a result
// card holding the rows, 4 apart.
class MiscCard final : public QWidget {
    Q_OBJECT

public:
    static constexpr int spacing = 4;

    explicit MiscCard(QString title, std::optional<QString> detail = std::nullopt, QWidget* parent = nullptr);

    void addRow(QWidget* row);
    void addTrailing(QWidget* control);
    void setDetail(std::optional<QString> detail);

    PaneHeader* header() const { return header_; }
    ResultCard* card() const { return card_; }

private:
    PaneHeader* header_;
    ResultCard* card_;
};

// A headline value: wraps at word boundaries (and inside a word too long for
// a line) onto at most maxLines lines, the last one cut short with "…" when
// the value needs more; always as tall as the lines it shows. The full
// value stays in the tooltip and goes to the copy button.
class MiscHeadlineValue final : public QLabel {
    Q_OBJECT

public:
    static constexpr int maxLines = 3;

    explicit MiscHeadlineValue(QWidget* parent = nullptr);

    void setValue(const QString& value);
    const QString& value() const { return value_; }
    // The text shown at a width, and how many lines it takes there.
    QString shownText(int width, int* lines = nullptr) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refit();

    QString value_;
};

// One large selectable value (the headline value font, wrapping), an
// optional caption under it in the secondary colour, and at the far end a
// compact copy button for the value that also answers Ctrl+Shift+C.
class MiscHeadline final : public QWidget {
    Q_OBJECT

public:
    static constexpr int spacing = 8;
    static constexpr int verticalPadding = 4;

    explicit MiscHeadline(QString axName, QWidget* parent = nullptr);

    void setValue(const QString& value, std::optional<QString> caption = std::nullopt);
    void setAxName(const QString& axName);
    const QString& value() const { return value_; }
    const std::optional<QString>& caption() const { return caption_; }

    MiscHeadlineValue* valueView() const { return valueView_; }
    QLabel* captionView() const { return captionView_; }
    CopyButton* copyButton() const { return copy_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void refreshColors();

    QString value_;
    std::optional<QString> caption_;
    MiscHeadlineValue* valueView_;
    QLabel* captionView_;
    CopyButton* copy_;
};

// The text field of the Misc screens: the mono style, no length cap (Qt's
// default of 32,767 would cut a large paste short and hand the cut text to
// the state) unless the screen sets one with setMaxLength, which a paste
// keeps to as well, and Escape empties a non-empty text, through the binding. It
// reports only the user's edits; the screen shows the state's text with
// showText, which keeps the caret where it is when nothing changed.
//
// A line edit lays out its whole text on every change, a quarter of a
// second for a megabyte. So a text longer than wholeTextLimit is shown as
// its last windowSize characters, the rest kept beside the field: typing,
// deleting and pasting edit the window and hand the whole text on; Select
// All selects the whole text, so that copying, cutting, typing over or
// deleting it acts on every byte; a window emptied by deleting refills from
// the hidden part.
class MiscLineEdit final : public QLineEdit {
    Q_OBJECT

public:
    static constexpr qsizetype wholeTextLimit = 8192;
    static constexpr qsizetype windowSize = 4096;

    explicit MiscLineEdit(TextBinding binding, QWidget* parent = nullptr);

    void showText(const QString& text);
    // The whole text, hidden part included.
    QString fullText() const;
    // Whether part of the text is kept out of the field.
    bool isWindowed() const { return cut_ > 0; }
    // Whether Select All selected the whole text of a windowed field.
    bool isWholeTextSelected() const { return wholeSelected_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void edited();
    void setWindow(const QString& text);
    void paste(const QString& clip);
    // Pastes the clipboard or the selection as the field's paste key does.
    void pasteFrom(QClipboard::Mode mode);
    void replaceAll(const QString& text);
    void dropWindow();
    QStringView head() const { return QStringView(whole_).first(cut_); }

    TextBinding binding_;
    // The hidden part is the first cut_ characters of whole_: a whole text
    // the field was given or handed on, shared with its holder rather than
    // copied (a copy of tens of megabytes costs more than the paste). The
    // field's text may have moved on from whole_'s tail since.
    QString whole_;
    qsizetype cut_ = 0;
    bool wholeSelected_ = false;
};

// A label right-aligned in a column of labelWidth, then a field on the same
// line; the field's accessible name is the label.
class MiscLabeledField final : public QWidget {
    Q_OBJECT

public:
    static constexpr int spacing = 8;

    MiscLabeledField(QString label, QString prompt, TextBinding binding, int labelWidth, QWidget* parent = nullptr);

    void showText(const QString& text) { field_->showText(text); }
    QLabel* labelView() const { return label_; }
    MiscLineEdit* field() const { return field_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QLabel* label_;
    MiscLineEdit* field_;
};

// An error message, then a link that applies a fix when the screen offers
// one (a title and an action, both), then the rest of the line empty.
class MiscErrorLine final : public QWidget {
    Q_OBJECT

public:
    static constexpr int spacing = 8;

    explicit MiscErrorLine(QWidget* parent = nullptr);

    // No link unless both the title and the action are given.
    void setError(const QString& message, std::optional<QString> fixTitle = std::nullopt,
                  std::function<void()> fix = {});
    const QString& message() const;
    bool hasFix() const;

    ErrorLabel* errorLabel() const { return label_; }
    SampleLink* fixLink() const { return link_; }

    // The message's one-line width follows the line's own width, so it never
    // holds the line wider than it is given.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // A wrapping label asks for a narrow width; the message gets its one-line
    // width, or all the line leaves it, so it wraps only when it must.
    void fitMessage();

    ErrorLabel* label_;
    SampleLink* link_;
    std::function<void()> fix_;
};

// The input row of a single-value screen: the field (tooltip help, or the
// prompt), a paste button that puts the clipboard's text in, trimmed of
// white space and line breaks (nothing when the clipboard has no text), and
// a clear button, disabled while the text is empty.
class MiscInputField final : public QWidget {
    Q_OBJECT

public:
    static constexpr int spacing = 4;
    static inline const QString pasteSymbol = QStringLiteral("doc.on.clipboard");
    static inline const QString clearSymbol = QStringLiteral("xmark.circle");

    MiscInputField(QString prompt, TextBinding binding, QString axLabel, std::optional<QString> help = std::nullopt,
                   QWidget* parent = nullptr);

    // Shows the state's text and enables the clear button to match.
    void showText(const QString& text);
    // What the paste button does.
    void paste();

    MiscLineEdit* field() const { return field_; }
    PaneIconButton* pasteButton() const { return paste_; }
    PaneIconButton* clearButton() const { return clear_; }

private:
    TextBinding binding_;
    MiscLineEdit* field_;
    PaneIconButton* paste_;
    PaneIconButton* clear_;
};

// The clock of the date and time screens: its content is given the time at
// each minute boundary while the window is visible, at once when the window
// shows again, and never while it is hidden, minimised or covered.
class MiscMinuteClock final : public TickingClock {
    Q_OBJECT

public:
    explicit MiscMinuteClock(Content content, QWidget* contentWidget = nullptr, TimeSource now = {},
                             QWidget* parent = nullptr)
        : TickingClock(Cadence::everyMinute, std::move(content), contentWidget, std::move(now), parent) {}
};

// The most a single-value tool reads.
inline constexpr std::size_t miscSingleValueLimit = 4000;

// Nothing for a text of at most 4,000 UTF-8 bytes; else "That’s {size} —
// this tool reads a single value. Paste one value instead." with the size
// from the byte-count formatter ("4 KB").
std::optional<QString> miscSingleValueWarning(QStringView text);
// The same sentence for a byte count.
QString miscSingleValueWarningText(std::size_t bytes);

// A formatter for the pattern in the zone. On the GUI thread it comes from a
// cache keyed "{format}|{zone identifier}" that is emptied whole when a new
// key arrives while it holds 128; elsewhere a new formatter every time.
// Callers only format and parse with it.
inline constexpr std::size_t miscDateFormatterCacheLimit = 128;
std::shared_ptr<DateFormat> miscDateFormatter(const QString& format, const TimeZone& zone);
std::size_t miscDateFormatterCacheCount();

}  // namespace tinkerdesk
