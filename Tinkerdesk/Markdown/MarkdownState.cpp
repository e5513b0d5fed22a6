/*
 * Holds the text and mode of one Markdown screen and turns that text into parsed blocks and an
 * HTML fragment. `compute` works from an `Inputs` value and touches no member, so it can run away
 * from the object; its result comes back through `setOutput`, which announces it. The free
 * functions are plain rules without state: they cut texts for the preview, count what was left
 * out, and choose markers, indents and alignments.
 */
#include "Tinkerdesk/Markdown/MarkdownState.h"

#include <algorithm>
#include <type_traits>
#include <variant>
#include <utility>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Foundation/StateFields.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"

namespace tinkerdesk {

const QString& MarkdownState::sample() {
    static const QString text = QStringLiteral(
        "# Release notes\n"
        "\n"
        "This release makes **exports faster**, keeps *your settings* across updates, adds a `--quiet` flag and "
        "ships the [user guide](https://example.com/guide).\n"
        "\n"
        "- [x] Faster HTML export\n"
        "- [ ] Offline help\n"
        "  - Search inside the help pages\n"
        "\n"
        "> Upgrading keeps every saved recipe.\n"
        "\n"
        "```sql\n"
        "SELECT name, version FROM releases WHERE shipped = 1;\n"
        "```\n"
        "\n"
        "| Platform | Size |\n"
        "| :------- | ---: |\n"
        "| Linux | 38 MB |\n"
        "| Windows | 41 MB |\n");
    return text;
}

MarkdownState::MarkdownState(QObject* parent) : QObject(parent), input_(sample()) {}

void MarkdownState::setInput(const QString& input) {
    if (!StateFields::assign(input_, input)) return;
    emit changed();
}

// A mode change emits `changed` but not `outputChanged`, so switching tabs does not refill the
// panes or rebuild the preview.
void MarkdownState::setMode(Mode mode) {
    if (!StateFields::assign(mode_, mode)) return;
    emit changed();
}

// The new result is in place before either signal, so slots can read it through `output()`.
// `outputChanged` goes first, so the panes are refilled before `changed` updates what is visible.
// Nothing is compared here: an equal result is announced too.
void MarkdownState::setOutput(MarkdownOutput output) {
    // The old blocks of a large document take a while to free.
    releaseOnPool(std::exchange(output_, std::move(output)));
    emit outputChanged();
    emit changed();
}

std::size_t MarkdownState::inputSize() const { return LiveUTF8::sizeMeasure(input_); }

MarkdownOutput MarkdownState::compute(const Inputs& inputs) {
    const std::string text = LiveUTF8::utf8(inputs.input);
    MarkdownOutput output;
    // The limit counts UTF-8 bytes, so the text is converted first. Over the limit, parsing is
    // skipped and `blocks` and `html` stay empty beside the message.
    if (auto message = ToolLimits::tooLargeMessage(text, ToolLimits::liveInputBytes)) {
        output.tooLargeMessage = std::move(message);
        return output;
    }
    output.blocks = MarkdownTool::blocks(text);
    output.html = MarkdownTool::html(text);
    return output;
}

namespace MarkdownText {

std::optional<QString> blocksDetail(std::size_t count) {
    if (count == 0) return std::nullopt;
    return QString::number(count) + QStringLiteral(" blocks");
}

// For 1000 blocks the minimum is 800, so the line reports 200 more; 800 or fewer give nothing.
std::optional<QString> overflowLine(std::size_t count) {
    return overflowLine(count, std::min(count, previewBlockLimit));
}

std::optional<QString> overflowLine(std::size_t count, std::size_t shown) {
    if (count <= shown) return std::nullopt;
    return QStringLiteral("\u2026 ") + QString::number(count - shown) + QStringLiteral(" more blocks (see the HTML tab)");
}

std::string_view previewText(std::string_view text) {
    if (text.size() <= previewTextLimit) return text;
    // This index is readable because the text is longer than the limit. Bytes of the form 10xxxxxx
    // continue a character, so the cut steps back to where one starts: a 3-byte character
    // beginning at byte 3999 is dropped whole, leaving 3999 bytes.
    std::size_t end = previewTextLimit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

std::size_t previewTextSize(const MarkdownBlock& block) {
    const auto size = [](std::string_view text) { return previewText(text).size(); };
    return std::visit(
        [&](const auto& b) -> std::size_t {
            using B = std::decay_t<decltype(b)>;
            if constexpr (std::is_same_v<B, MarkdownBlock::Table>) {
                std::size_t total = 0;
                for (const std::string& header : b.headers) total += size(header);
                const std::size_t rows = std::min(b.rows.size(), previewTableRowLimit);
                // Cells without a header are left out: under 3 headers, a row of 5 cells adds 3
                // and a row of 2 adds 2.
                for (std::size_t r = 0; r < rows; ++r)
                    for (std::size_t k = 0; k < b.headers.size() && k < b.rows[r].size(); ++k) total += size(b.rows[r][k]);
                return total;
            } else if constexpr (std::is_same_v<B, MarkdownBlock::Rule>) {
                return 0;
            } else {
                return size(b.text);
            }
        },
        block.value);
}

// Levels 1 to 6 give 0 to 5; the clamp keeps a level outside that range within the six heading
// fonts.
int headingFontIndex(int level) { return std::clamp(level - 1, 0, 5); }
int headingSpaceAbove(int level) { return level < 3 ? 6 : 2; }
// Depth 3 gives 54; from depth 10 on the indent stays at 180, so deeper nesting stops moving the
// text.
int listIndent(int depth) { return std::clamp(depth, 0, 10) * 18; }
int quoteBars(int depth) { return std::clamp(depth, 0, 8); }

// A checkbox wins over a number, so an ordered task item shows no number. Bullets alternate:
// filled at depths 0 and 2, hollow at 1 and 3.
Marker marker(std::optional<bool> task, bool ordered, std::int64_t number, int depth) {
    if (task) return {*task ? MarkerKind::checked : MarkerKind::unchecked, QString()};
    if (ordered) return {MarkerKind::number, QString::number(number) + QLatin1Char('.')};
    return {MarkerKind::bullet, depth % 2 == 0 ? QStringLiteral("\u2022") : QStringLiteral("\u25E6")};
}

QString markerSymbol(MarkerKind kind) {
    return kind == MarkerKind::checked ? QStringLiteral("checkmark.square.fill") : QStringLiteral("square");
}

CellAlignment columnAlignment(const std::vector<TableAlignment>& alignments, std::size_t column) {
    if (column >= alignments.size()) return CellAlignment::leading;
    switch (alignments[column]) {
        case TableAlignment::center: return CellAlignment::center;
        case TableAlignment::right: return CellAlignment::trailing;
        default: return CellAlignment::leading;
    }
}

// The view points into `row`, so it must not outlive that row or a change to it.
std::string_view cellText(const std::vector<std::string>& row, std::size_t column) {
    return column < row.size() ? std::string_view(row[column]) : std::string_view();
}

// The heading's level plays no part: a level 3 heading ahead of the first level 1 heading gives
// the title.
std::string exportTitle(const std::vector<MarkdownBlock>& blocks) {
    for (const MarkdownBlock& block : blocks)
        if (const auto* heading = block.as<MarkdownBlock::Heading>()) return heading->text;
    return "Document";
}

}  // namespace MarkdownText

}  // namespace tinkerdesk

#include "moc_MarkdownState.cpp"
