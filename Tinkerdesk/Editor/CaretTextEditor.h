#pragma once
// A small plain-text editor for screens that act at the caret from outside
// the editor: insert a snippet where the user's selection is, select a range
// that a list row points to, paint coloured backgrounds over ranges such as
// matches. It comes in two shapes: a single-line field (no line breaks, Tab
// moves the focus, no vertical scrolling) and a multi-line editor. It has the
// code editor's text and caret colours but no syntax colouring, no line
// numbers and no settings.
//
// The screen keeps a CaretTextProxy in its state; the editor attaches itself
// to the proxy and keeps the proxy's idea of the selection current, and the
// screen calls the proxy's operations. Ranges are UTF-16 offsets into the
// text, as QString counts them.

#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "TinkerdeskKit/Text/RegexCheatSheet.h"

namespace tinkerdesk {

using CaretTextRange = RegexCheatSheet::TextRange;

class CaretTextEditor;

// Outlives the editors that attach to it and points at the one attached last,
// weakly.
class CaretTextProxy final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    CaretTextEditor* textView() const { return textView_.data(); }
    // The last selection the attached editor reported.
    const CaretTextRange& selection() const { return selection_; }

    void attach(CaretTextEditor* editor);
    void setSelection(CaretTextRange selection) { selection_ = selection; }

    // Wraps the selection in the entry's text, through the editor's own
    // insertion path (undoable, and a single-line field drops line breaks),
    // then selects what the entry says and shows it. Without an editor,
    // nothing happens.
    void insert(const RegexCheatSheet::Entry& entry);
    // Selects the range, its length clipped to the end of the text, gives the
    // editor the focus and shows the range, marking a non-empty one briefly.
    // Nothing happens without an editor, for a negative location (not found)
    // or for a location beyond the end of the text.
    void select(CaretTextRange range);

private:
    QPointer<CaretTextEditor> textView_;
    CaretTextRange selection_;
};

struct CaretTextEditorOptions {
    QString axLabel;
    bool singleLine = false;
    // Point size of the monospaced system font; none: the code editor's size.
    std::optional<qreal> fontSize = std::nullopt;
};

class CaretTextEditor final : public QPlainTextEdit {
    Q_OBJECT

public:
    // The text and caret insets of the two shapes (horizontal, vertical).
    static constexpr int singleLineInsetX = 3;
    static constexpr int singleLineInsetY = 6;
    static constexpr int multiLineInsetX = 6;
    static constexpr int multiLineInsetY = 8;
    // How long select() marks the range it selected.
    static constexpr int findIndicatorMs = 600;

    // Shape, font and colours are fixed here, at creation.
    CaretTextEditor(TextBinding text, CaretTextProxy* proxy, CaretTextEditorOptions options, QWidget* parent = nullptr);

    bool isSingleLine() const { return options_.singleLine; }
    // The edited text as the binding receives it.
    QString text() const;
    CaretTextProxy* proxy() const { return proxy_.data(); }
    // Attaches to another proxy (the screen may hand over a new one).
    void setProxy(CaretTextProxy* proxy);
    void setAccessibleLabel(const QString& label);

    // The ranges to paint, in turn in the two highlight colours by their
    // index (a skipped range still takes its turn); none leaves what is
    // painted alone. A list equal to the one painted last changes nothing.
    void setHighlights(std::optional<std::vector<CaretTextRange>> highlights);
    const std::vector<CaretTextRange>& paintedHighlights() const { return painted_; }
    // Counts the highlight passes that repainted, for the screen's tests.
    int highlightPasses() const { return highlightPasses_; }
    // Highlight colour i (modulo 2): yellow, then teal.
    static QColor highlightColor(int index, bool dark);

    // Replaces the range with the text as typing would, refusing line breaks
    // in the single-line shape; the replacement is one undo step.
    void replace(CaretTextRange range, const QString& text);
    // Selects from anchor location to location + length and scrolls to it.
    void setSelection(CaretTextRange range);
    // The range select() marked, while it is marked.
    std::optional<CaretTextRange> findIndicator() const { return indicator_; }
    void showFindIndicator(CaretTextRange range);

    // Consulted before a paste or drop into the multi-line shape with the
    // whole text as it would then be; answering true means the screen took
    // that text another way, and the document is left as it was (a text too
    // large for it is never laid out here).
    using PasteFilter = std::function<bool(const QString& result)>;
    void setPasteFilter(PasteFilter filter) { pasteFilter_ = std::move(filter); }

    // Whether an input method is composing (marked text).
    bool isComposing() const;

    // What a single-line field keeps of a text: every line-break character
    // (U+000A to U+000D, U+0085, U+2028, U+2029) removed.
    static QString withoutLineBreaks(const QString& text);

public slots:
    // Takes the bound text again when it differs, keeping the selection when
    // it still fits, and repaints the highlights. Waits while an input
    // method composes: the composition's end applies it.
    void refresh();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyColors();
    void paintHighlights(bool force);
    void reportSelection();
    void restartCaretBlink();
    // A large paste into a text is joined to it off the GUI thread; it goes
    // to the filter once joined, or, when the text or the caret moved on
    // meanwhile, in where the caret is then (joined there at once).
    void joinPasteLater(const QString& current, int from, int removed, const QString& pasted);

    TextBinding text_;
    // The text last written to or taken from the binding.
    QString synced_;
    QPointer<CaretTextProxy> proxy_;
    CaretTextEditorOptions options_;
    PasteFilter pasteFilter_;
    bool joiningNow_ = false;
    std::optional<std::vector<CaretTextRange>> highlights_;
    std::vector<CaretTextRange> painted_;
    int highlightPasses_ = 0;
    std::optional<CaretTextRange> indicator_;
    QTimer indicatorTimer_;
    QTimer caretBlink_;
    bool caretOn_ = true;
    bool writing_ = false;
    bool applyingColors_ = false;
    bool pendingRefresh_ = false;
};

}  // namespace tinkerdesk
