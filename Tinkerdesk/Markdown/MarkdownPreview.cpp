/*
 * Turns Markdown blocks into a QTextDocument and paints around it what a text document cannot
 * express. setBlocks keeps the blocks to show, rebuild gives copies of them and a snapshot of the
 * style to a task, and showDocument swaps the finished document in. Builder writes the text,
 * reserves room with margins and leaves custom properties on blocks and frames; paintEvent reads
 * these to draw boxes, bars, markers and rules. Both sides use the same spacing constants, so a
 * change to one has to suit the other.
 */
#include "Tinkerdesk/Markdown/MarkdownPreview.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <utility>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Markdown/MarkdownState.h"
#include "TinkerdeskKit/Web/MarkdownInline.h"
#include "VantrellUI/VantrellAccent.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

using vantrell::VantrellType::Style;
namespace Property = MarkdownPreviewProperty;

// One block keeps its line breaks as line separators, so a paragraph, an
// item or a quote stays one block with one marker or set of bars.
QString blockText(std::string_view text) {
    QString out = LiveUTF8::qt(text);
    out.replace(QLatin1Char('\n'), QChar::LineSeparator);
    // The \n of a \r\n pair has already become the separator, so dropping the \r leaves one break,
    // not two.
    out.remove(QLatin1Char('\r'));
    return out;
}

// Inserts the ellipsis after a text the preview cut.
void markCut(QTextCursor& cursor, std::string_view text, std::string_view shown, const MarkdownPreviewStyle& style) {
    // Compares lengths only, so shown has to be a cut of this very text and not a converted copy.
    if (shown.size() == text.size()) return;
    QTextCharFormat format;
    format.setForeground(style.secondary);
    cursor.insertText(QStringLiteral(" \u2026"), format);
}

void insertRuns(QTextCursor& cursor, std::string_view fullText, const QTextCharFormat& base,
                const MarkdownPreviewStyle& style) {
    // Cutting comes before parsing, so the inline parser does no work on text the preview leaves
    // out.
    const std::string_view text = MarkdownText::previewText(fullText);
    for (const MarkdownRun& run : MarkdownInline::runs(text)) {
        QTextCharFormat format = base;
        if (run.strong) format.setFontWeight(QFont::Bold);
        if (run.emphasis) format.setFontItalic(true);
        if (run.strikethrough) format.setFontStrikeOut(true);
        if (run.code) {
            // Takes over the font family alone, so inline code keeps the size and weight of the
            // heading, paragraph or cell around it.
            format.setFontFamilies(style.mono.families());
            format.setFontFixedPitch(true);
            format.setBackground(style.codeFill);
        }
        // Comes after the other marks so that the accent replaces the base colour. The tooltip
        // shows the address, since the visible text may say something else.
        if (run.link) {
            format.setAnchor(true);
            format.setAnchorHref(LiveUTF8::qt(*run.link));
            format.setForeground(style.accent);
            format.setFontUnderline(true);
            format.setToolTip(LiveUTF8::qt(*run.link));
        }
        cursor.insertText(blockText(run.text), format);
    }
    markCut(cursor, fullText, text, style);
}

QTextCharFormat fontFormat(const QFont& font, const QColor& color) {
    QTextCharFormat format;
    // FontPropertiesAll writes even the properties the font never set explicitly, so nothing of
    // the document's default font shows through.
    format.setFont(font, QTextCharFormat::FontPropertiesAll);
    format.setForeground(color);
    return format;
}

Qt::Alignment cellAlignment(MarkdownText::CellAlignment alignment) {
    switch (alignment) {
        case MarkdownText::CellAlignment::center: return Qt::AlignHCenter;
        case MarkdownText::CellAlignment::trailing: return Qt::AlignRight;
        default: return Qt::AlignLeft;
    }
}

// Appends blocks through one cursor that stands at the document's end between calls. Whether a
// block gets a gap above, and whether it fills an existing empty block or starts a new one,
// depends on what was added before, so the blocks must be added in reading order.
class Builder {
public:
    Builder(QTextDocument& document, const MarkdownPreviewStyle& style) : style_(style), cursor_(&document) {}

    // The type held by the variant selects one of the private add overloads below.
    void add(const MarkdownBlock& block) { std::visit([this](const auto& b) { add(b); }, block.value); }

    void overflow(const QString& line) {
        next(spaced(), fontFormat(style_.subheadline, style_.secondary));
        cursor_.insertText(line);
    }

private:
    QTextBlockFormat spaced(int extra = 0) const {
        QTextBlockFormat format;
        // The first block shown gets no gap, but extra counts in either case: a heading with 6
        // extra gets 6 at the top of the document and blockSpacing + 6 further down.
        format.setTopMargin((first_ ? 0 : MarkdownPreview::blockSpacing) + extra);
        return format;
    }

    // Starts the next block; the first one and the one after a table or a
    // code box already exist and are only formatted.
    void next(const QTextBlockFormat& format, const QTextCharFormat& charFormat) {
        if (reuse_) {
            // After a box the box's own bottom margin is the spacing.
            QTextBlockFormat after = format;
            // Leaves just the extra: for a heading with 6 above, blockSpacing + 6 - blockSpacing =
            // 6 is added to the box's own margin. At the start of the document spaced added no
            // gap, so there is none to take off.
            if (!first_) after.setTopMargin(format.topMargin() - MarkdownPreview::blockSpacing);
            cursor_.setBlockFormat(after);
            // insertBlock would set both formats at once; an existing block needs them one by one,
            // the block's for its empty state and the cursor's for the text that follows.
            cursor_.setBlockCharFormat(charFormat);
            cursor_.setCharFormat(charFormat);
            reuse_ = false;
        } else {
            cursor_.insertBlock(format, charFormat);
        }
        first_ = false;
    }

    // A frame cannot open a document: an empty block stays before it, and
    // takes no height when the frame is the first thing shown.
    // Returns the top margin the box takes.
    int collapseLeadingBlock() {
        // After ordinary text the cursor's block holds that text, so it stays untouched and the
        // frame brings the spacing itself. At the start or after another box the block is empty:
        // it is flattened and the frame gets no top margin, since the box above already left its
        // gap. This reads reuse_, so callers clear the flag only afterwards.
        const bool afterBox = reuse_ && !first_;
        if (!first_ && !afterBox) return MarkdownPreview::blockSpacing;
        QTextBlockFormat none;
        none.setLineHeight(0, QTextBlockFormat::FixedHeight);
        cursor_.setBlockFormat(none);
        // An empty block still takes a height from its character format, so the font shrinks along
        // with the line height.
        QFont tiny = style_.body;
        tiny.setPixelSize(1);
        cursor_.setBlockCharFormat(fontFormat(tiny, style_.primary));
        return 0;
    }

    void leaveInsertedFrame() {
        // Inserting a frame leaves the cursor inside it and an empty block behind it. Moving to
        // the end reaches that block, and reuse_ lets the next text fill it instead of leaving a
        // blank line.
        cursor_.movePosition(QTextCursor::End);
        reuse_ = true;
    }

    QTextCharFormat body() const { return fontFormat(style_.body, style_.primary); }

    void add(const MarkdownBlock::Heading& heading) {
        const int level = heading.level;
        // headingFontIndex has to give 0 to 5, the six fonts that MarkdownPreviewStyle::of fills
        // in.
        next(spaced(MarkdownText::headingSpaceAbove(level)),
             fontFormat(style_.headings[static_cast<std::size_t>(MarkdownText::headingFontIndex(level))],
                        style_.primary));
        insertRuns(cursor_, heading.text, cursor_.charFormat(), style_);
    }

    void add(const MarkdownBlock::Paragraph& paragraph) {
        next(spaced(), body());
        insertRuns(cursor_, paragraph.text, body(), style_);
    }

    void add(const MarkdownBlock::Code& code) {
        // The rounded fill behind it is painted under the document.
        QTextFrameFormat frame;
        // paintEvent finds the boxes to fill by this property, which also tells them from tables,
        // the other frames in the document.
        frame.setProperty(Property::codeBox, true);
        frame.setPadding(MarkdownPreview::codePadding);
        frame.setBorder(0);
        frame.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        // Must run before insertFrame, because it formats the block the cursor stands in, and that
        // is still the one in front of the frame.
        frame.setTopMargin(collapseLeadingBlock());
        frame.setBottomMargin(MarkdownPreview::blockSpacing);
        reuse_ = false;
        cursor_.insertFrame(frame);
        QTextBlockFormat inside;
        if (!code.language.empty()) {
            cursor_.setBlockFormat(inside);
            cursor_.setBlockCharFormat(fontFormat(style_.monoSmall, style_.secondary));
            cursor_.insertText(blockText(MarkdownText::previewText(code.language)),
                               fontFormat(style_.monoSmall, style_.secondary));
            // Sets the code off from the language caption; code without a caption starts right at
            // the frame's padding.
            inside.setTopMargin(4);
            cursor_.insertBlock(inside, fontFormat(style_.mono, style_.primary));
        } else {
            cursor_.setBlockFormat(inside);
        }
        std::string_view text = code.text;
        // The newline that ends the last line would show as an empty line below it: "a\nb\n" is
        // meant as two lines, not three. Only one is dropped, so blank lines within the code's own
        // text remain.
        if (text.ends_with('\n')) text.remove_suffix(1);
        const std::string_view shown = MarkdownText::previewText(text);
        cursor_.insertText(blockText(shown), fontFormat(style_.mono, style_.primary));
        // Compared with the text after its newline was dropped; measured against code.text, each
        // block ending in a newline would get an ellipsis.
        markCut(cursor_, text, shown, style_);
        first_ = false;
        leaveInsertedFrame();
    }

    void add(const MarkdownBlock::Quote& quote) {
        const int bars = MarkdownText::quoteBars(quote.depth);
        QTextBlockFormat format = spaced();
        // Makes room for the bars, which are painted and not part of the text. Two bars move the
        // text by two steps of barWidth + barSpacing, and paintEvent counts back from the text by
        // the same step.
        format.setLeftMargin(bars * (MarkdownPreview::barWidth + MarkdownPreview::barSpacing));
        format.setProperty(Property::quoteDepth, bars);
        next(format, fontFormat(style_.body, style_.secondary));
        insertRuns(cursor_, quote.text, fontFormat(style_.body, style_.secondary), style_);
    }

    void add(const MarkdownBlock::ListItem& item) {
        const MarkdownText::Marker marker = MarkdownText::marker(item.task, item.ordered, item.number, item.depth);
        QTextBlockFormat format = spaced();
        // Reserves the indent, the marker column and the gap. The marker is painted there from the
        // two properties below, so selecting or copying the item does not include it.
        format.setLeftMargin(MarkdownText::listIndent(item.depth) + MarkdownPreview::markerWidth +
                             MarkdownPreview::markerSpacing);
        format.setProperty(Property::markerKind, static_cast<int>(marker.kind));
        format.setProperty(Property::markerText, marker.text);
        next(format, body());
        insertRuns(cursor_, item.text, body(), style_);
    }

    void add(const MarkdownBlock::Table& table) {
        // The headers alone decide the number of columns, so surplus cells of a longer row are not
        // shown. A table without headers still needs one column.
        const int columns = std::max<int>(1, static_cast<int>(table.headers.size()));
        const std::size_t shownRows = std::min(table.rows.size(), MarkdownText::previewTableRowLimit);
        QTextTableFormat format;
        format.setCellSpacing(0);
        format.setCellPadding(0);
        // The outline and the header's divider are painted over the
        // document (a rounded rectangle is no frame border).
        format.setBorder(0);
        format.setPadding(0);
        format.setHeaderRowCount(1);
        format.setTopMargin(collapseLeadingBlock());
        format.setBottomMargin(MarkdownPreview::blockSpacing);
        reuse_ = false;
        // One row more than the data for the header, so data row 0 lies in grid row 1 and lastRow
        // equals shownRows.
        QTextTable* grid = cursor_.insertTable(static_cast<int>(shownRows) + 1, columns, format);
        const int lastRow = static_cast<int>(shownRows);
        const QTextCharFormat cellFont = fontFormat(style_.callout, style_.primary);
        QTextCharFormat headerFont = cellFont;
        headerFont.setFontWeight(QFont::DemiBold);
        auto fill = [&](int row, int column, std::string_view text, const QTextCharFormat& font) {
            QTextTableCell cell = grid->cellAt(row, column);
            QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
            // Columns 14 apart, rows 4, the grid 8 inside its outline.
            cellFormat.setLeftPadding(column == 0 ? MarkdownPreview::tableInset : 7);
            cellFormat.setRightPadding(column == columns - 1 ? MarkdownPreview::tableInset : 7);
            // Facing paddings add up: 4 + 6 = 10 between the header and the first data row, where
            // the divider goes, and 2 + 2 = 4 between data rows.
            cellFormat.setTopPadding(row == 0 ? MarkdownPreview::tableInset : row == 1 ? 6 : 2);
            // The last row is tested first because in a table without data rows row 0 is both
            // header and last, and needs the outer inset below it.
            cellFormat.setBottomPadding(row == lastRow ? MarkdownPreview::tableInset : row == 0 ? 4 : 2);
            QTextCursor place = cell.firstCursorPosition();
            QTextBlockFormat alignment;
            alignment.setAlignment(
                cellAlignment(MarkdownText::columnAlignment(table.alignments, static_cast<std::size_t>(column))));
            place.setBlockFormat(alignment);
            // The cell's own format lives in the character format of its
            // first block, so it is set after the block and never through
            // the block's character format.
            cell.setFormat(cellFormat);
            place = cell.firstCursorPosition();
            insertRuns(place, text, font, style_);
        };
        for (int column = 0; column < columns; ++column)
            fill(0, column, MarkdownText::cellText(table.headers, static_cast<std::size_t>(column)), headerFont);
        for (std::size_t row = 0; row < shownRows; ++row)
            for (int column = 0; column < columns; ++column)
                fill(static_cast<int>(row) + 1, column,
                     MarkdownText::cellText(table.rows[row], static_cast<std::size_t>(column)), cellFont);
        first_ = false;
        leaveInsertedFrame();
    }

    void add(const MarkdownBlock::HTML& html) {
        next(spaced(), fontFormat(style_.monoSmall, style_.secondary));
        const std::string_view shown = MarkdownText::previewText(html.text);
        // insertText takes plain characters, so the HTML appears as its source and is not
        // interpreted. The format comes from the cursor, as set by next.
        cursor_.insertText(blockText(shown));
        markCut(cursor_, html.text, shown, style_);
    }

    void add(const MarkdownBlock::Rule&) {
        // A rule is an empty block 1 high with 4 extra above and below; the line itself is painted
        // by paintEvent, which knows the block by its property.
        QTextBlockFormat format = spaced(4);
        format.setBottomMargin(4);
        format.setLineHeight(1, QTextBlockFormat::FixedHeight);
        format.setProperty(Property::rule, true);
        QFont tiny = style_.body;
        tiny.setPixelSize(1);
        next(format, fontFormat(tiny, style_.primary));
    }

    // Only a reference, so the style has to outlive the builder.
    const MarkdownPreviewStyle& style_;
    QTextCursor cursor_;
    // True until something has been added; until then spaced leaves out the gap above.
    bool first_ = true;
    // True while the cursor stands in an empty block that the next one should fill: the block each
    // new document starts with, or the one behind a frame.
    bool reuse_ = true;
};

}  // namespace

// Gathers fonts and colours as values, so that a build needs neither the widget nor the theme. The
// call itself reads the widget and therefore belongs on the GUI thread.
MarkdownPreviewStyle MarkdownPreviewStyle::of(const QWidget* widget) {
    MarkdownPreviewStyle style;
    const Style headingStyles[] = {Style::largeTitle, Style::title, Style::title2, Style::title3, Style::headline};
    for (std::size_t i = 0; i < 5; ++i) style.headings[i] = vantrell::VantrellType::font(headingStyles[i]);
    style.headings[5] = vantrell::VantrellType::font(Style::callout);
    style.headings[5].setWeight(QFont::DemiBold);
    style.body = widget->font();
    style.mono = vantrell::VantrellType::font(Style::mono);
    style.monoSmall = vantrell::VantrellType::font(Style::monoSmall);
    style.callout = vantrell::VantrellType::font(Style::callout);
    style.subheadline = vantrell::VantrellType::font(Style::subheadline);
    style.primary = ChromeStyle::textColor(widget);
    style.secondary = ChromeStyle::themed(vantrell::VantrellThemeToken::textSecondary, widget);
    // The theme's accent, which keeps links and markers readable in dark.
    style.accent = ChromeStyle::themed(vantrell::VantrellThemeToken::accent, widget);
    style.hairline = ChromeStyle::hairline(widget);
    style.codeFill = style.primary;
    // The same 6 per cent of the text colour that paintEvent uses for code boxes, so inline code
    // and boxes match.
    style.codeFill.setAlphaF(0.06f);
    return style;
}

MarkdownPreview::MarkdownPreview(QWidget* parent)
    : QTextBrowser(parent), build_(std::make_unique<LiveComputeTask>()) {
    // With both settings off the browser follows no link itself and only emits anchorClicked,
    // which leaves the decision to the handler below.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
    setFrameShape(QFrame::NoFrame);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard |
                            Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setAccessibleName(MarkdownText::previewTitle);
    connect(this, &QTextBrowser::anchorClicked, this, [](const QUrl& url) {
        // Only the runs' own links carry an anchor, but the address is
        // checked again at the moment it would be opened.
        if (const auto link = MarkdownInline::openableLink(url.toString(QUrl::FullyEncoded).toStdString()))
            QDesktopServices::openUrl(QUrl(LiveUTF8::qt(*link)));
    });
}

MarkdownPreview::~MarkdownPreview() {
    // document_ is a member and is destroyed before the QTextBrowser base, so the browser has to
    // let go of it first.
    setDocument(nullptr);
}

bool MarkdownPreview::isBuilding() const { return build_->isPending(); }

// Answers each request with nothing, so images or style sheets named in a document are not loaded.
QVariant MarkdownPreview::loadResource(int, const QUrl&) { return {}; }

void MarkdownPreview::setBlocks(const std::vector<MarkdownBlock>& blocks) {
    // Keeps the full count although only the blocks within the limit are copied, so that the
    // overflow line can account for the rest.
    total_ = blocks.size();
    const std::size_t shown = std::min(blocks.size(), MarkdownText::previewBlockLimit);
    blocks_.assign(blocks.begin(), blocks.begin() + static_cast<std::ptrdiff_t>(shown));
    rebuild();
}

void MarkdownPreview::rebuild() {
    const MarkdownPreviewStyle style = MarkdownPreviewStyle::of(this);
    // Read here for use in the task: a QObject can be moved only from the thread it lives in, so
    // the task itself must hand the finished document over to this one.
    QThread* gui = thread();
    build_->run(0,
                [blocks = blocks_, total = total_, style, gui] {
                    std::unique_ptr<QTextDocument> document = buildDocument(blocks, total, style);
                    document->moveToThread(gui);
                    return document;
                },
                [this, count = blocks_.size()](std::unique_ptr<QTextDocument> document) {
                    // count was captured along with the blocks, because blocks_ may hold a newer
                    // list by the time the document arrives.
                    showDocument(std::move(document), count);
                });
}

void MarkdownPreview::showDocument(std::unique_ptr<QTextDocument> document, std::size_t count) {
    // The old document has to outlive setDocument, which still detaches the browser from it. Only
    // then is it given up, with deleteLater, as code further up the call stack may still be using
    // it.
    std::unique_ptr<QTextDocument> old = std::exchange(document_, std::move(document));
    setDocument(document_.get());
    if (old) old.release()->deleteLater();
    blockCount_ = count;
    // Raised before the signal, so listeners already see the new state; changeEvent also uses it
    // to tell whether there is anything to restyle.
    ++shown_;
    viewport()->update();
    emit documentShown();
}

std::unique_ptr<QTextDocument> MarkdownPreview::buildDocument(const std::vector<MarkdownBlock>& blocks,
                                                              std::size_t totalCount,
                                                              const MarkdownPreviewStyle& style) {
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    document->setDocumentMargin(padding);
    document->setDefaultFont(style.body);
    // No blocks give an empty document, without an overflow line.
    if (blocks.empty()) return document;
    Builder builder(*document, style);
    const std::size_t limit = std::min(blocks.size(), MarkdownText::previewBlockLimit);
    std::size_t shown = 0;
    std::size_t text = 0;
    // The first block is taken however long it is, and the total is checked before each further
    // one, so the last may exceed the limit. With a limit of 100 and blocks of 60, 60 and 60, two
    // are shown: 60 is below it, 120 is not.
    while (shown < limit && (shown == 0 || text < MarkdownText::previewTotalTextLimit)) {
        builder.add(blocks[shown]);
        text += MarkdownText::previewTextSize(blocks[shown]);
        ++shown;
    }
    // The list from setBlocks is already cut, so the true number comes from totalCount; the
    // maximum covers a total smaller than the list itself.
    if (const auto line = MarkdownText::overflowLine(std::max(totalCount, blocks.size()), shown)) builder.overflow(*line);
    return document;
}

void MarkdownPreview::changeEvent(QEvent* event) {
    QTextBrowser::changeEvent(event);
    // The colours are part of the document, so a new appearance builds it
    // again (a build under way would still bring the old ones).
    if (ChromeStyle::isRestyle(event) && (shown_ > 0 || isBuilding())) rebuild();
}

// Paints in three layers: the code boxes' fills, the browser's own text and selection over them,
// and last the table lines, rules, bars and markers.
void MarkdownPreview::paintEvent(QPaintEvent* event) {
    QTextDocument* doc = document();
    // The decorations rest on properties that Builder sets, so any other document, such as the
    // browser's own before the first build, is painted plainly.
    if (!doc || !document_ || doc != document_.get()) {
        QTextBrowser::paintEvent(event);
        return;
    }
    // Turns document coordinates into viewport ones: scrolled down by 300, a box at 350 is painted
    // at 50.
    const QPointF scrolled(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    // Asking for a block's place lays the document out up to it, so only
    // the boxes of the visible range are looked at: the rest of a long
    // document is laid out a step at a time, not in this paint.
    const int firstVisible = cursorForPosition(QPoint(0, 0)).position();
    const int lastVisible = cursorForPosition(QPoint(viewport()->width() - 1, viewport()->height() - 1)).position();
    {
        // Code boxes: a rounded fill of the primary colour under the text.
        QPainter under(viewport());
        under.setRenderHint(QPainter::Antialiasing);
        under.setPen(Qt::NoPen);
        QColor fill = ChromeStyle::textColor(this);
        fill.setAlphaF(0.06f);
        under.setBrush(fill);
        QAbstractTextDocumentLayout* layout = doc->documentLayout();
        const qreal top = -scrolled.y();
        const qreal bottom = top + viewport()->height();
        for (QTextFrame* frame : doc->rootFrame()->childFrames()) {
            // Relies on the frames coming in document order: the first one past the visible range
            // ends the search. One position of slack keeps frames that just touch the range.
            if (frame->firstPosition() > lastVisible + 1) break;
            if (frame->lastPosition() < firstVisible - 1) continue;
            if (!frame->frameFormat().boolProperty(Property::codeBox)) continue;
            // The block rectangles cover only the text, so the box is widened by codePadding above
            // and below, the padding the frame was given in Builder.
            const QRectF first = layout->blockBoundingRect(frame->firstCursorPosition().block());
            const QRectF last = layout->blockBoundingRect(frame->lastCursorPosition().block());
            if (last.bottom() < top) continue;
            if (first.top() > bottom) break;
            const QRectF box(QPointF(doc->documentMargin(), first.top() - codePadding),
                             QPointF(doc->textWidth() - doc->documentMargin(), last.bottom() + codePadding));
            under.drawRoundedRect(box.translated(scrolled), 6, 6);
        }
    }
    QTextBrowser::paintEvent(event);
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF offset(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    const qreal top = -offset.y();
    const qreal bottom = top + viewport()->height();
    const QColor accent = ChromeStyle::themed(vantrell::VantrellThemeToken::accent, this);
    const QColor secondary = ChromeStyle::themed(vantrell::VantrellThemeToken::textSecondary, this);
    const QColor hairline = ChromeStyle::hairline(this);
    QColor bar = accent;
    bar.setAlphaF(0.6f);
    QTextFrame* root = doc->rootFrame();
    QAbstractTextDocumentLayout* documentLayout = doc->documentLayout();
    for (QTextFrame* frame : root->childFrames()) {
        if (frame->firstPosition() > lastVisible + 1) break;
        if (frame->lastPosition() < firstVisible - 1) continue;
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table) continue;
        // insertRuns keeps a cell's text in one block, so the first block's rectangle stands for
        // all of the cell's text, without its padding.
        const auto cellRect = [&](int row, int column) {
            return documentLayout->blockBoundingRect(table->cellAt(row, column).firstCursorPosition().block());
        };
        const int lastRow = table->rows() - 1;
        const int lastColumn = table->columns() - 1;
        const QRectF topLeft = cellRect(0, 0);
        const QRectF bottomRight = cellRect(lastRow, lastColumn);
        qreal right = bottomRight.right();
        for (int column = 0; column <= lastColumn; ++column) right = std::max(right, cellRect(0, column).right());
        // A cell may wrap onto more lines than its neighbours, so the tallest one in the last row
        // sets the lower edge.
        qreal lowest = bottomRight.bottom();
        for (int column = 0; column <= lastColumn; ++column) lowest = std::max(lowest, cellRect(lastRow, column).bottom());
        // Adds back the tableInset that Builder gave the outer cells as padding, which leads from
        // the text to the grid's edge.
        const QRectF outline(QPointF(topLeft.left() - tableInset, topLeft.top() - tableInset),
                             QPointF(right + tableInset, lowest + tableInset));
        if (outline.bottom() < top || outline.top() > bottom) continue;
        painter.setPen(QPen(hairline, 1));
        painter.setBrush(Qt::NoBrush);
        // A pen 1 wide is centred on its path; half a pixel inwards, it covers whole pixels
        // instead of blurring over two.
        painter.drawRoundedRect(outline.adjusted(0.5, 0.5, -0.5, -0.5).translated(offset), 6, 6);
        if (lastRow > 0) {
            qreal headerBottom = 0;
            for (int column = 0; column <= lastColumn; ++column)
                headerBottom = std::max(headerBottom, cellRect(0, column).bottom());
            qreal rowTop = cellRect(1, 0).top();
            for (int column = 0; column <= lastColumn; ++column) rowTop = std::min(rowTop, cellRect(1, column).top());
            // Places the divider midway between the lowest header text and the highest text of the
            // first data row: 40 and 50 give 45. Rounding keeps the line on a whole coordinate.
            const qreal y = std::round((headerBottom + rowTop) / 2);
            painter.fillRect(QRectF(outline.left() + tableInset, y, outline.width() - 2 * tableInset, 1).translated(offset),
                             hairline);
        }
    }
    for (auto it = root->begin(); !it.atEnd(); ++it) {
        const QTextBlock block = it.currentBlock();
        // At a frame the iterator has no valid block, so the contents of code boxes and tables are
        // passed over here.
        if (!block.isValid()) continue;
        QTextLayout* layout = block.layout();
        // A block that has not been laid out has no lines, and the first line is needed below.
        if (!layout || layout->lineCount() == 0) continue;
        const QRectF bounds = layout->boundingRect().translated(layout->position());
        if (bounds.bottom() < top) continue;
        if (bounds.top() > bottom) break;
        const QTextBlockFormat format = block.blockFormat();
        const QTextLine line = layout->lineAt(0);
        // Where the text really starts, the block's left margin included; bars and markers are
        // placed leftwards from here.
        const qreal textLeft = layout->position().x() + line.x();
        const qreal firstTop = layout->position().y() + line.y();
        if (format.hasProperty(Property::rule)) {
            const qreal y = layout->position().y() + line.y() + line.height() / 2;
            painter.fillRect(QRectF(doc->documentMargin(), y, doc->textWidth() - 2 * doc->documentMargin(), 1)
                                 .translated(offset),
                             hairline);
        }
        if (format.hasProperty(Property::quoteDepth)) {
            const int bars = format.intProperty(Property::quoteDepth);
            // Runs from the first line to the end of the block, so the bars stand beside each
            // wrapped line.
            const qreal height = bounds.bottom() - firstTop;
            for (int i = 0; i < bars; ++i) {
                // With two bars, the first stands two steps left of the text and the second one
                // step, which leaves barSpacing between the last bar and the text.
                const qreal x = textLeft - (bars - i) * (barWidth + barSpacing);
                painter.fillRect(QRectF(x, firstTop, barWidth, height).translated(offset), bar);
            }
        }
        if (format.hasProperty(Property::markerKind)) {
            const auto kind = static_cast<MarkdownText::MarkerKind>(format.intProperty(Property::markerKind));
            // Only as high as the first line, so the marker of a wrapped item stays at its top.
            const QRectF box(textLeft - markerSpacing - markerWidth, firstTop, markerWidth, line.height());
            const QRectF placed = box.translated(offset);
            if (kind == MarkdownText::MarkerKind::checked || kind == MarkdownText::MarkerKind::unchecked) {
                const int side = 14;
                const QColor color = kind == MarkdownText::MarkerKind::checked ? accent : secondary;
                const QPixmap icon =
                    vantrell::VantrellSymbols::pixmap(MarkdownText::markerSymbol(kind), side, color);
                const QPointF at(placed.right() - side, placed.center().y() - side / 2.0);
                // Draws the whole pixmap into a square of 14, whatever its own resolution.
                painter.drawPixmap(QRectF(at, QSizeF(side, side)), icon, QRectF(icon.rect()));
            } else {
                const bool number = kind == MarkdownText::MarkerKind::number;
                painter.setFont(number ? vantrell::VantrellType::font(Style::mono) : font());
                painter.setPen(number ? secondary : accent);
                // Uses the ascent of the item's first line, so that the marker shares its baseline
                // even when drawn in another font.
                const qreal baseline = placed.top() + line.ascent();
                const QFontMetricsF metrics(painter.font());
                const QString text = format.stringProperty(Property::markerText);
                // Aligned to the right of its column, so a longer number grows leftwards and the
                // gap to the text stays the same.
                painter.drawText(QPointF(placed.right() - metrics.horizontalAdvance(text), baseline), text);
            }
        }
    }
}

}  // namespace tinkerdesk

#include "moc_MarkdownPreview.cpp"
