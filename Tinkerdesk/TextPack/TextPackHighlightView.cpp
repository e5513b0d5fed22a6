#include "Tinkerdesk/TextPack/TextPackHighlightView.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QKeySequence>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/CopyFeedback.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Editor/EditorFileCommands.h"
#include "Tinkerdesk/Editor/EditorSettings.h"
#include "VantrellUI/SoftGlassTokens.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk {

std::vector<TextPackHighlightSpan> textPackPaintableSpans(const std::vector<TextPackRange>& ranges,
                                                          std::int64_t textLength) {
    std::vector<TextPackHighlightSpan> spans;
    spans.reserve(ranges.size());
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const TextPackRange& range = ranges[i];
        if (range.length <= 0 || range.location < 0 || range.location > textLength - range.length) continue;
        spans.push_back({range.location, range.location + range.length, i});
    }
    // Matches arrive in text order as a rule; a list that is not is sorted
    // once here rather than searched on every paint.
    if (!std::is_sorted(spans.begin(), spans.end(), [](const auto& a, const auto& b) { return a.start < b.start; }))
        std::stable_sort(spans.begin(), spans.end(), [](const auto& a, const auto& b) { return a.start < b.start; });
    return spans;
}

// ---------------------------------------------------------------------------
// The text view

TextPackHighlightTextView::TextPackHighlightTextView(QString text, std::vector<TextPackRange> highlights,
                                                     QString axLabel, QWidget* parent)
    : QPlainTextEdit(parent) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    document()->setDocumentMargin(8);
    viewport()->setAutoFillBackground(false);
    setFont(EditorSettings::shared().font(1));
    applyColors();
    shown_ = std::move(text);
    setPlainText(shown_);
    setAccessibleName(axLabel);
    paintHighlights(std::move(highlights), true);
    connect(&EditorSettings::shared(), &EditorSettings::changed, this,
            [this] { updateContent(shown_, painted_, accessibleName()); });
}

void TextPackHighlightTextView::updateContent(const QString& text, std::vector<TextPackRange> highlights,
                                              const QString& axLabel) {
    bool textChanged = false;
    if (text != shown_) {
        shown_ = text;
        setPlainText(shown_);
        textChanged = true;
    }
    const QFont font = EditorSettings::shared().font(1);
    if (this->font() != font) setFont(font);
    if (accessibleName() != axLabel) setAccessibleName(axLabel);
    paintHighlights(std::move(highlights), textChanged);
}

void TextPackHighlightTextView::paintHighlights(std::vector<TextPackRange> highlights, bool force) {
    if (!force && highlights == painted_) return;
    painted_ = std::move(highlights);
    spans_ = textPackPaintableSpans(painted_, shown_.size());
    reach_.resize(spans_.size());
    std::int64_t reach = 0;
    for (std::size_t i = 0; i < spans_.size(); ++i) reach_[i] = reach = std::max(reach, spans_[i].end);
    ++paintPasses_;
    viewport()->update();
}

void TextPackHighlightTextView::paintEvent(QPaintEvent* event) {
    if (!spans_.empty()) {
        QPainter painter(viewport());
        const bool dark = vantrell::VantrellEnvironment::isDark(this);
        const QColor colors[2] = {vantrell::SoftGlass::highlightColor(0, dark).color(),
                                  vantrell::SoftGlass::highlightColor(1, dark).color()};
        const QPointF offset = contentOffset();
        const int bottom = viewport()->height();
        for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
            const QRectF blockRect = blockBoundingGeometry(block).translated(offset);
            if (blockRect.top() > bottom) break;
            if (!block.isVisible()) continue;
            const std::int64_t blockStart = block.position();
            const std::int64_t blockEnd = blockStart + block.length();
            // The first span that may meet the block: spans are sorted by
            // start, and reach_ finds one that began further up.
            auto it = std::lower_bound(spans_.begin(), spans_.end(), blockStart,
                                       [](const TextPackHighlightSpan& s, std::int64_t at) { return s.start < at; });
            std::size_t first = static_cast<std::size_t>(it - spans_.begin());
            while (first > 0 && reach_[first - 1] > blockStart) --first;
            QTextLayout* layout = block.layout();
            if (!layout) continue;
            for (std::size_t i = first; i < spans_.size() && spans_[i].start < blockEnd; ++i) {
                const TextPackHighlightSpan& span = spans_[i];
                if (span.end <= blockStart) continue;
                const int from = static_cast<int>(std::max(span.start, blockStart) - blockStart);
                const int to = static_cast<int>(std::min(span.end, blockEnd) - blockStart);
                const QColor& color = colors[span.colorIndex % 2];
                for (int l = 0; l < layout->lineCount(); ++l) {
                    const QTextLine line = layout->lineAt(l);
                    const int lineStart = line.textStart();
                    const int lineEnd = lineStart + line.textLength();
                    const int a = std::max(from, lineStart);
                    const int b = std::min(to, lineEnd);
                    if (a >= b) continue;
                    const qreal x1 = line.cursorToX(a);
                    const qreal x2 = line.cursorToX(b);
                    const QRectF rect(blockRect.left() + std::min(x1, x2), blockRect.top() + line.y(),
                                      std::abs(x2 - x1), line.height());
                    painter.fillRect(rect, color);
                }
            }
        }
    }
    QPlainTextEdit::paintEvent(event);
}

void TextPackHighlightTextView::applyColors() {
    if (applyingColors_) return;
    applyingColors_ = true;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Text, ChromeStyle::textColor(this));
    palette.setColor(QPalette::Base, Qt::transparent);
    setPalette(palette);
    applyingColors_ = false;
}

void TextPackHighlightTextView::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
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
    refresh();
}

std::vector<TextPackRange> TextPackHighlightedOutputPane::shownHighlights(const QString& text,
                                                                          const std::vector<TextPackRange>& highlights) {
    if (text.size() > maxHighlightedUnits) return {};
    return highlights;
}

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
    header_->setDetail(text_.isEmpty() ? std::nullopt : std::optional<QString>(paneSizeDetail(text_)));
    save_->setEnabled(!text_.isEmpty());
    copy_->setCopyText(text_);
    view_->updateContent(text_, shownHighlights(text_, highlights_), axLabel_);
}

void TextPackHighlightedOutputPane::save() {
    emit saveRequested(text_);
    if (text_.isEmpty()) return;
    EditorFileCommands::saveText(text_, title_, SyntaxLanguage::plain, paneFileTool(tool_), false, window());
}

void TextPackHighlightedOutputPane::copied() {
    ++copies_;
    flash_->setTrigger(copies_);
    chip_->setTrigger(copies_);
}

}  // namespace tinkerdesk
