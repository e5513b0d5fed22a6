#pragma once
// The read-only output of the text pack tools that mark parts of their
// result (the replacements of find and replace, the matches of a filter):
// a text view in the editor font that paints coloured backgrounds behind
// ranges, and the output pane around it with its header, save and copy
// buttons and copy feedback.
//
// The view is an output view over the text as it was given (line starts
// indexed off the GUI thread for long texts, only the rows on screen drawn),
// so a result of any size reaches it in the time a screenful costs. It keeps
// the ranges sorted and, for each row it paints, finds the first one that
// meets the row by binary search, so 20,000 marks over a megabyte cost what
// one screenful of them costs. Handing it the text and ranges it already
// shows repaints nothing.

#include <QString>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "Tinkerdesk/Editor/CaretTextEditor.h"
#include "Tinkerdesk/Editor/OutputTextView.h"
#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk {

class CopyButton;
class CopyFlash;
class EditorBox;
class PaneCopiedChip;
class PaneHeader;
class PaneIconButton;

// A range in UTF-16 units of the shown text.
using TextPackRange = CaretTextRange;

// One range as it is painted: its units [start, end) and its colour number
// (its index in the list handed over, which skipped ranges count too).
struct TextPackHighlightSpan {
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::size_t colorIndex = 0;

    friend bool operator==(const TextPackHighlightSpan&, const TextPackHighlightSpan&) = default;
};

// The ranges that can be painted over a text of textLength units, sorted by
// start: empty ones and ones reaching past the end are dropped.
std::vector<TextPackHighlightSpan> textPackPaintableSpans(const std::vector<TextPackRange>& ranges,
                                                          std::int64_t textLength);

class TextPackHighlightTextView final : public OutputTextView {
    Q_OBJECT

public:
    TextPackHighlightTextView(QString text, std::vector<TextPackRange> highlights, QString axLabel,
                              QWidget* parent = nullptr);

    // What the view system's update does: takes a changed text, the current
    // editor font and the label, then paints the ranges (forced when the
    // text changed). A long text keeps the previous text and its marks on
    // screen until its line index is made.
    void updateContent(const QString& text, std::vector<TextPackRange> highlights, const QString& axLabel);

    const std::vector<TextPackRange>& painted() const { return painted_; }
    // The spans the next paint draws from (those of the text on screen).
    const std::vector<TextPackHighlightSpan>& spans() const { return spans_; }
    // Counts the paint steps that took a new list, for the tests.
    int paintPasses() const { return paintPasses_; }

protected:
    void changeEvent(QEvent* event) override;
    void paintRowMarks(QPainter& painter, qsizetype from, qsizetype to,
                       const std::function<QRectF(qsizetype, qsizetype)>& rectOf) override;

private:
    void paintHighlights(std::vector<TextPackRange> highlights, bool force);
    void adoptSpans(std::vector<TextPackHighlightSpan> spans);
    void applyColors();

    std::vector<TextPackRange> painted_;
    std::vector<TextPackHighlightSpan> spans_;
    // The largest end among spans_[0…i]: it never falls, so the first span
    // that can still reach a row is found by binary search too.
    std::vector<std::int64_t> reach_;
    // The spans of a text that waits for its line index.
    std::optional<std::vector<TextPackHighlightSpan>> waiting_;
    int paintPasses_ = 0;
    bool applyingColors_ = false;
};

class TextPackHighlightedOutputPane final : public QWidget {
    Q_OBJECT

public:
    // Past this many UTF-16 units the output is shown without its marks.
    static constexpr qsizetype maxHighlightedUnits = 1'000'000;
    // Past this many units the size detail is counted off the GUI thread.
    static constexpr qsizetype syncSizeUnits = 256 * 1024;

    TextPackHighlightedOutputPane(QString title, QString axLabel, std::optional<Tool> tool = std::nullopt,
                                  QWidget* parent = nullptr);

    void setText(const QString& text);
    void setHighlights(std::vector<TextPackRange> highlights);
    void setTitle(const QString& title, const QString& axLabel);
    const QString& text() const { return text_; }
    const QString& title() const { return title_; }
    int copies() const { return copies_; }

    // The highlights the view is handed: none past maxHighlightedUnits.
    static std::vector<TextPackRange> shownHighlights(const QString& text, const std::vector<TextPackRange>& highlights);

    PaneHeader* header() const { return header_; }
    PaneIconButton* saveButton() const { return save_; }
    CopyButton* copyButton() const { return copy_; }
    TextPackHighlightTextView* textView() const { return view_; }
    EditorBox* editorBox() const { return box_; }

public slots:
    void save();

signals:
    void saveRequested(const QString& text);

private:
    void copied();
    void refresh();
    void countSize();

    QString title_;
    QString axLabel_;
    std::optional<Tool> tool_;
    QString text_;
    std::vector<TextPackRange> highlights_;
    // The size detail shown, and the text it was counted for (or is being
    // counted for: a long text is counted on the pool, and the previous
    // detail stays until it is in).
    std::optional<QString> detail_;
    QString sized_;
    std::uint64_t sizeGeneration_ = 0;
    int copies_ = 0;
    PaneHeader* header_;
    PaneIconButton* save_;
    CopyButton* copy_;
    TextPackHighlightTextView* view_;
    EditorBox* box_;
    CopyFlash* flash_;
    PaneCopiedChip* chip_;
};

}  // namespace tinkerdesk
