/*
 * Paints coloured marks behind ranges of a read-only text, and sets that view in a pane with a
 * size detail and save and copy buttons. Each pane setter returns early on equal values, otherwise
 * stores them and calls refresh(), which pushes the whole state to the header, the buttons and the
 * view. The view turns ranges into sorted spans and a running maximum of their ends, which row
 * painting searches. Spans for a text that is still publishing are held back until the published
 * signal.
 */
#include "Tinkerdesk/TextPack/TextPackHighlightView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeySequence>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QScrollBar>
#include <QThreadPool>
#include <QVBoxLayout>

#include <algorithm>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/CopyFeedback.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Core/WorkQueues.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Editor/EditorFileCommands.h"
#include "Tinkerdesk/Editor/EditorSettings.h"
#include "VantrellUI/SoftGlassTokens.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk {

// With textLength 10, {8,2}, {9,2} and {0,3} give [0,3) with colour 2, then [8,10) with colour 0:
// the middle range is dropped, yet its index stays used.
std::vector<TextPackHighlightSpan> textPackPaintableSpans(const std::vector<TextPackRange>& ranges,
                                                          std::int64_t textLength) {
    std::vector<TextPackHighlightSpan> spans;
    spans.reserve(ranges.size());
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const TextPackRange& range = ranges[i];
        // The end is tested by subtraction because location + length could overflow on huge
        // values. Once this passes, the sum below is at most textLength.
        if (range.length <= 0 || range.location < 0 || range.location > textLength - range.length) continue;
        spans.push_back({range.location, range.location + range.length, i});
    }
    // Matches arrive in text order as a rule; a list that is not is sorted
    // once here rather than searched on every paint.
    if (!std::is_sorted(spans.begin(), spans.end(), [](const auto& a, const auto& b) { return a.start < b.start; }))
        std::stable_sort(spans.begin(), spans.end(), [](const auto& a, const auto& b) { return a.start < b.start; });
    // Spans with the same start keep their list order, so the later one is painted on top.
    return spans;
}

// ---------------------------------------------------------------------------
// The text view

TextPackHighlightTextView::TextPackHighlightTextView(QString text, std::vector<TextPackRange> highlights,
                                                     QString axLabel, QWidget* parent)
    : OutputTextView(parent) {
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWrapsLines(true);
    viewport()->setAutoFillBackground(false);
    setFont(EditorSettings::shared().font(1));
    applyColors();
    // A long text's marks wait with it, so the text on screen never shows
    // another text's marks.
    connect(this, &OutputTextView::published, this, [this] {
        if (waiting_ && !publishing()) {
            adoptSpans(std::move(*waiting_));
            waiting_.reset();
        }
    });
    // The text goes in before the ranges, since paintHighlights() reads text() for its bounds and
    // publishing() to decide whether the spans wait.
    setText(text);
    setAccessibleName(axLabel);
    paintHighlights(std::move(highlights), true);
    // Hands back the text, ranges and label already held, so only the font can differ.
    connect(&EditorSettings::shared(), &EditorSettings::changed, this,
            [this] { updateContent(this->text(), painted_, accessibleName()); });
}

void TextPackHighlightTextView::updateContent(const QString& text, std::vector<TextPackRange> highlights,
                                              const QString& axLabel) {
    bool textChanged = false;
    if (text != this->text()) {
        setText(text);
        textChanged = true;
    }
    const QFont font = EditorSettings::shared().font(1);
    if (this->font() != font) setFont(font);
    if (accessibleName() != axLabel) setAccessibleName(axLabel);
    // A new text forces the pass even when the ranges are equal, because they were checked against
    // the old length: {5,3} is dropped for 6 units but fits in 10.
    paintHighlights(std::move(highlights), textChanged);
}

void TextPackHighlightTextView::paintHighlights(std::vector<TextPackRange> highlights, bool force) {
    if (!force && highlights == painted_) return;
    painted_ = std::move(highlights);
    std::vector<TextPackHighlightSpan> spans = textPackPaintableSpans(painted_, text().size());
    if (publishing()) {
        waiting_ = std::move(spans);
    } else {
        // Clears spans left from an earlier wait, or the next published signal would put them over
        // this text.
        waiting_.reset();
        adoptSpans(std::move(spans));
    }
    ++paintPasses_;
}

// Spans [0,10), [2,4) and [12,15) give reach_ 10, 10, 15. The two vectors must stay the same
// length, as paintRowMarks() uses an index found in one on the other.
void TextPackHighlightTextView::adoptSpans(std::vector<TextPackHighlightSpan> spans) {
    spans_ = std::move(spans);
    reach_.resize(spans_.size());
    std::int64_t reach = 0;
    for (std::size_t i = 0; i < spans_.size(); ++i) reach_[i] = reach = std::max(reach, spans_[i].end);
    viewport()->update();
}

void TextPackHighlightTextView::paintRowMarks(QPainter& painter, qsizetype from, qsizetype to,
                                              const std::function<QRectF(qsizetype, qsizetype)>& rectOf) {
    if (spans_.empty() || from >= to) return;
    const bool dark = vantrell::VantrellEnvironment::isDark(this);
    // Spans before the first whose reach passes the row's start all end
    // before it.
    const auto first = std::upper_bound(reach_.begin(), reach_.end(), std::int64_t(from));
    // For a row [5,9) over those three spans the search starts at [0,10), the test below skips
    // [2,4), and the loop stops at [12,15), whose start is past the row.
    for (std::size_t i = std::size_t(first - reach_.begin()); i < spans_.size() && spans_[i].start < to; ++i) {
        const TextPackHighlightSpan& span = spans_[i];
        if (span.end <= from) continue;
        // The span is passed whole, not cut to the row. Two colours alternate by list index, so
        // spans 0 and 2 look alike.
        painter.fillRect(rectOf(qsizetype(span.start), qsizetype(span.end)),
                         vantrell::SoftGlass::highlightColor(span.colorIndex % 2, dark).color());
    }
}

// Setting colours can itself raise a palette change, which comes back here through changeEvent().
// The flag ends that loop.
void TextPackHighlightTextView::applyColors() {
    if (applyingColors_) return;
    applyingColors_ = true;
    ChromeStyle::setEditorTextColors(this);
    applyingColors_ = false;
}

void TextPackHighlightTextView::changeEvent(QEvent* event) {
    OutputTextView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) applyColors();
}

// ---------------------------------------------------------------------------
// The output pane

TextPackHighlightedOutputPane::TextPackHighlightedOutputPane(QString title, QString axLabel, std::optional<Tool> tool,
                                                             QWidget* parent)
    : QWidget(parent), title_(std::move(title)), axLabel_(std::move(axLabel)), tool_(tool) {
    header_ = new PaneHeader(title_, std::nullopt, this);
    const QString saveHelp =
        QStringLiteral("Save… (%1)").arg(QKeySequence(QKeySequence::Save).toString(QKeySequence::NativeText));
    save_ = new PaneIconButton(QStringLiteral("square.and.arrow.down"), saveHelp, QStringLiteral("Save ") + axLabel_,
                               [this] { save(); });
    copy_ = new CopyButton(text_, false, axLabel_, true, [this] { copied(); });
    header_->addTrailing(save_);
    header_->addTrailing(copy_);

    view_ = new TextPackHighlightTextView(QString(), {}, axLabel_);
    box_ = new EditorBox(view_, this);
    box_->setAccessibleName(axLabel_);
    flash_ = new CopyFlash(box_, copies_);
    chip_ = new PaneCopiedChip(box_, copies_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(header_);
    column->addWidget(box_, 1);
    // Must come last: refresh() uses the header, both buttons and the view, whose pointers have no
    // value before they are created.
    refresh();
}

std::vector<TextPackRange> TextPackHighlightedOutputPane::shownHighlights(const QString& text,
                                                                          const std::vector<TextPackRange>& highlights) {
    // A text of exactly 1,000,000 units still gets its marks.
    if (text.size() > maxHighlightedUnits) return {};
    return highlights;
}

// Text and highlights arrive by separate calls, so a refresh may pair a new text with the old
// ranges. Those that reach past its end are dropped on the way to painting.
void TextPackHighlightedOutputPane::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    refresh();
}

void TextPackHighlightedOutputPane::setHighlights(std::vector<TextPackRange> highlights) {
    if (highlights == highlights_) return;
    highlights_ = std::move(highlights);
    refresh();
}

void TextPackHighlightedOutputPane::setTitle(const QString& title, const QString& axLabel) {
    if (title == title_ && axLabel == axLabel_) return;
    title_ = title;
    axLabel_ = axLabel;
    header_->setTitle(title_);
    save_->setAccessibleName(QStringLiteral("Save ") + axLabel_);
    copy_->setAxName(axLabel_);
    box_->setAccessibleName(axLabel_);
    refresh();
}

void TextPackHighlightedOutputPane::refresh() {
    countSize();
    save_->setEnabled(!text_.isEmpty());
    copy_->setCopyText(text_);
    view_->updateContent(text_, shownHighlights(text_, highlights_), axLabel_);
}

void TextPackHighlightedOutputPane::countSize() {
    // A shared buffer is never written in place: the same buffer is the
    // same text.
    if (text_.constData() == sized_.constData() && text_.size() == sized_.size()) return;
    // This copy keeps the buffer alive, so its address can't be reused by another text and the
    // pointer test above stays valid.
    sized_ = text_;
    // Raised for short texts too, so that a count still running for an earlier long text is
    // discarded when it comes in.
    const std::uint64_t generation = ++sizeGeneration_;
    if (text_.size() <= syncSizeUnits) {
        detail_ = text_.isEmpty() ? std::nullopt : std::optional<QString>(paneSizeDetail(text_));
        header_->setDetail(detail_);
        return;
    }
    QPointer<TextPackHighlightedOutputPane> self(this);
    backgroundPool().start([self, text = text_, generation] {
        QString detail = paneSizeDetail(text);
        // Posted to qApp because the pane may be gone by now. The worker only carries self; it is
        // tested and used on the GUI thread.
        QMetaObject::invokeMethod(
            qApp,
            [self, detail = std::move(detail), generation] {
                // A newer text supersedes this count.
                if (!self || self->sizeGeneration_ != generation) return;
                self->detail_ = detail;
                self->header_->setDetail(detail);
            },
            Qt::QueuedConnection);
    });
}

void TextPackHighlightedOutputPane::save() {
    // Emitted before the empty check, so listeners hear of a save request even when there is
    // nothing to write.
    emit saveRequested(text_);
    if (text_.isEmpty()) return;
    EditorFileCommands::saveText(text_, title_, SyntaxLanguage::plain, paneFileTool(tool_), false, window());
}

void TextPackHighlightedOutputPane::copied() {
    // The growing count gives the flash and the chip a new trigger value on every copy, even of
    // the same text.
    ++copies_;
    flash_->setTrigger(copies_);
    chip_->setTrigger(copies_);
}

}  // namespace tinkerdesk

#include "moc_TextPackHighlightView.cpp"
