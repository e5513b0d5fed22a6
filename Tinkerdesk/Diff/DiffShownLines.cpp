#include "Tinkerdesk/Diff/DiffShownLines.h"

#include <algorithm>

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

DiffShownLines prepare(const DiffResult& result, const std::vector<DiffWrapCells>& widths,
                       const CancellationToken& token) {
    if (result.error || result.isIdentical()) return {};
    std::vector<const DiffLine*> longest;
    for (const DiffLine& line : result.lines)
        if (line.text.size() >= longLineBytes) longest.push_back(&line);
    const auto count = std::min(longest.size(), preparedLines);
    std::partial_sort(longest.begin(), longest.begin() + static_cast<std::ptrdiff_t>(count), longest.end(),
                      [](const DiffLine* a, const DiffLine* b) { return a->text.size() > b->text.size(); });
    longest.resize(count);

    DiffShownLines prepared;
    for (const DiffLine* line : longest) {
        if (token.isCancelled()) return {};
        std::shared_ptr<DiffShownLine> unified = make(result, *line, true, true);
        prepared.push_back(unified);
        // An unchanged line fills both cells of its row, a changed one its side's.
        std::vector<bool> cells;
        if (line->kind != DiffLine::Kind::added) cells.push_back(true);
        if (line->kind != DiffLine::Kind::removed) cells.push_back(false);
        for (const bool old : cells) {
            if (token.isCancelled()) return {};
            auto cell = std::make_shared<DiffShownLine>(*unified);
            cell->unified = false;
            cell->old = old;
            // The cell's text is mostly the unified row's: shared, not kept twice.
            const bool segmented = line->kind != DiffLine::Kind::same && line->segments;
            if (QString text = segmented ? QString() : DiffShown::text(result, *line, old, false);
                !segmented && text != unified->text) {
                cell->text = std::move(text);
                cell->ascii = isPlainASCII(cell->text);
            }
            if (cell->ascii)
                for (const DiffWrapCells& width : widths) cell->rowStarts(old ? width.old : width.updated);
            prepared.push_back(std::move(cell));
        }
    }
    return prepared;
}

}  // namespace DiffShown

}  // namespace tinkerdesk
