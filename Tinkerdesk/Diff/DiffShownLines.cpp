#include "Tinkerdesk/Diff/DiffShownLines.h"

#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

#include "Tinkerdesk/Diff/DiffText.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"

namespace tinkerdesk {

using LiveUTF8::qt;

const std::vector<qsizetype>& DiffShownLine::rowStarts(qsizetype perLine) {
    for (const Wrap& wrap : wraps_)
        if (wrap.perLine == perLine) return wrap.starts;
    constexpr std::size_t keptWidths = 3;
    if (wraps_.size() >= keptWidths) wraps_.erase(wraps_.begin());
    wraps_.push_back({perLine, DiffShown::asciiRowStarts(text, perLine)});
    return wraps_.back().starts;
}

bool DiffShownLine::hasRowStarts(qsizetype perLine) const {
    return std::any_of(wraps_.begin(), wraps_.end(), [&](const Wrap& wrap) { return wrap.perLine == perLine; });
}

const DiffShownLine::LaidOut& DiffShownLine::laidOut(const QFont& font, int width) {
    for (const LaidOut& made : laidOut_)
        if (made.width == width) return made;
    constexpr std::size_t keptWidths = 3;
    if (laidOut_.size() >= keptWidths) laidOut_.erase(laidOut_.begin());
    LaidOut made;
    made.width = width;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // A piece at a time, each from a row's start: a line of megabytes laid
    // out whole takes hundreds of megabytes. A row that reaches a piece's
    // end may go on past it, so it starts the next piece instead.
    qreal height = 0;
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = std::min(text.size(), start + layoutPiece);
        while (end < text.size() && text[end].isLowSurrogate()) ++end;
        QTextLayout layout(text.mid(start, end - start), font);
        layout.setTextOption(option);
        layout.setCacheEnabled(false);
        layout.beginLayout();
        qsizetype next = end;
        for (bool first = true;; first = false) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) break;
            line.setLineWidth(width);
            if (!first && end < text.size() && line.textStart() + line.textLength() >= end - start) {
                next = start + line.textStart();
                break;
            }
            made.starts.push_back(start + line.textStart());
            made.tops.push_back(height);
            height += line.height();
        }
        layout.endLayout();
        start = next;
    }
    if (made.starts.empty()) {
        made.starts.push_back(0);
        made.tops.push_back(0);
    }
    made.tops.push_back(height);
    made.height = static_cast<int>(std::ceil(height));
    laidOut_.push_back(std::move(made));
    return laidOut_.back();
}

bool DiffShownLine::hasLaidOut(int width) const {
    return std::any_of(laidOut_.begin(), laidOut_.end(), [&](const LaidOut& made) { return made.width == width; });
}

const DiffShownLine::Columns& DiffShownLine::columns(const QFont& font) {
    if (columns_) return *columns_;
    // Laid out a step at a time: a row of megabytes laid out whole is a
    // second's work, and the code font does not join across the steps.
    Columns made;
    const auto within = [&](qsizetype at) {
        return at < text.size() && (text[at].isLowSurrogate() || text[at].isMark());
    };
    for (qsizetype from = 0; from < text.size();) {
        qsizetype to = std::min(text.size(), from + columnStep);
        while (within(to)) ++to;
        made.starts.push_back(from);
        made.x.push_back(made.width);
        QTextLayout layout(text.mid(from, to - from), font);
        layout.setCacheEnabled(false);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid()) {
            line.setNumColumns(static_cast<int>(to - from));
            made.width += line.naturalTextWidth();
        }
        layout.endLayout();
        from = to;
    }
    columns_ = std::move(made);
    return *columns_;
}

namespace DiffShown {

QString text(const DiffResult& result, const DiffLine& line, bool old, bool unified) {
    // A changed line shows its segments, which make its text.
    if (line.kind != DiffLine::Kind::same && line.segments) {
        QString shown;
        for (const DiffSegment& segment : *line.segments) shown += qt(segment.text);
        return shown;
    }
    return unified ? qt(line.text) : DiffText::cellText(result, line, old);
}

bool isPlainASCII(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7f; });
}

std::vector<qsizetype> asciiRowStarts(const QString& text, qsizetype perLine) {
    std::vector<qsizetype> starts{0};
    perLine = std::max<qsizetype>(1, perLine);
    const auto isSpace = [&](qsizetype at) { return text[at] == u' '; };
    qsizetype start = 0;
    while (text.size() - start > perLine) {
        // The last space that fits ends the row; a word wider than a row is
        // cut where the row is full.
        qsizetype end = start + perLine;
        if (!isSpace(end)) {
            qsizetype space = end - 1;
            while (space > start && !isSpace(space)) --space;
            if (space > start) end = space + 1;
        }
        // Spaces at the break hang at the end of the row above.
        while (end < text.size() && isSpace(end)) ++end;
        if (end >= text.size()) break;
        starts.push_back(end);
        start = end;
    }
    return starts;
}

std::shared_ptr<DiffShownLine> make(const DiffResult& result, const DiffLine& line, bool old, bool unified) {
    auto made = std::make_shared<DiffShownLine>();
    made->line = line.id;
    made->old = old;
    made->unified = unified;
    made->text = text(result, line, old, unified);
    made->ascii = isPlainASCII(made->text);
    return made;
}

DiffShownLines prepare(const DiffResult& result, const DiffWrapping& wrapping, const CancellationToken& token) {
    if (result.error || result.isIdentical()) return {};
    std::vector<const DiffLine*> longest;
    for (const DiffLine& line : result.lines)
        if (line.text.size() >= longLineBytes) longest.push_back(&line);
    const auto count = std::min(longest.size(), preparedLines);
    std::partial_sort(longest.begin(), longest.begin() + static_cast<std::ptrdiff_t>(count), longest.end(),
                      [](const DiffLine* a, const DiffLine* b) { return a->text.size() > b->text.size(); });
    longest.resize(count);

    // A font of the pool's own: a font shares its glyph caches with its copies.
    std::optional<QFont> font;
    if (!wrapping.font.isEmpty()) {
        font.emplace();
        font->fromString(wrapping.font);
    }
    DiffShownLines prepared;
    for (const DiffLine* line : longest) {
        if (token.isCancelled()) return {};
        std::shared_ptr<DiffShownLine> unified = make(result, *line, true, true);
        if (!unified->ascii && font) unified->columns(*font);
        prepared.push_back(unified);
        // An unchanged line fills both cells of its row, a changed one its side's.
        std::vector<bool> cells;
        if (line->kind != DiffLine::Kind::added) cells.push_back(true);
        if (line->kind != DiffLine::Kind::removed) cells.push_back(false);
        for (const bool old : cells) {
            if (token.isCancelled()) return {};
            auto cell = std::make_shared<DiffShownLine>();
            cell->line = unified->line;
            cell->text = unified->text;
            cell->ascii = unified->ascii;
            cell->old = old;
            // The cell's text is mostly the unified row's: shared, not kept twice.
            const bool segmented = line->kind != DiffLine::Kind::same && line->segments;
            if (QString text = segmented ? QString() : DiffShown::text(result, *line, old, false);
                !segmented && text != unified->text) {
                cell->text = std::move(text);
                cell->ascii = isPlainASCII(cell->text);
            }
            for (const DiffWrapCells& width : wrapping.widths) {
                if (token.isCancelled()) return {};
                if (cell->ascii)
                    cell->rowStarts(old ? width.old : width.updated);
                else if (font)
                    cell->laidOut(*font, old ? width.oldWidth : width.newWidth);
            }
            prepared.push_back(std::move(cell));
        }
    }
    return prepared;
}

}  // namespace DiffShown

}  // namespace tinkerdesk
