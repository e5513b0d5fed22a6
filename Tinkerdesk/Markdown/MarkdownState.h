#pragma once
// The Markdown tool's state: the text, how the screen shows it and the last
// result (the parsed blocks and the HTML fragment). One lives in each
// AppModel and starts with a sample document that uses every block kind
// the preview draws. Nothing is stored.

#include <QObject>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Support/EnumTable.h"
#include "TinkerdeskKit/Web/MarkdownTool.h"

namespace tinkerdesk {

struct MarkdownOutput {
    std::vector<MarkdownBlock> blocks;
    std::string html;
    // Why a text over the live limit shows nothing: the size message, so a
    // pasted 3 MB file does not look like an empty document.
    std::optional<std::string> tooLargeMessage;

    friend bool operator==(const MarkdownOutput&, const MarkdownOutput&) = default;
};

class MarkdownState final : public QObject {
    Q_OBJECT

public:
    enum class Mode { preview, html, split };
    static constexpr std::array<EnumRow<Mode>, 3> modeTable = {{
        {Mode::preview, "Preview"},
        {Mode::html, "HTML"},
        {Mode::split, "Split"},
    }};
    static constexpr std::array<Mode, 3> allModes = {Mode::preview, Mode::html, Mode::split};
    static constexpr std::string_view rawValue(Mode mode) noexcept { return enumRawValue(modeTable, mode); }
    static constexpr std::optional<Mode> mode(std::string_view rawValue) noexcept {
        return enumFromRawValue(modeTable, rawValue);
    }

    // The mode only changes what the screen shows, so it is no input.
    struct Inputs {
        QString input;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    using Output = MarkdownOutput;

    explicit MarkdownState(QObject* parent = nullptr);

    static const QString& sample();

    const QString& input() const { return input_; }
    void setInput(const QString& input);
    Mode mode() const { return mode_; }
    void setMode(Mode mode);

    const MarkdownOutput& output() const { return output_; }
    void setOutput(MarkdownOutput output);

    Inputs inputs() const { return {input_}; }
    std::size_t inputSize() const;
    static MarkdownOutput compute(const Inputs& inputs);

signals:
    void changed();
    void outputChanged();

private:
    QString input_;
    Mode mode_ = Mode::split;
    MarkdownOutput output_;
};

// The screen's and the preview's words and layout rules.
namespace MarkdownText {

// "12 blocks" ("1 blocks" too); nothing without blocks.
std::optional<QString> blocksDetail(std::size_t count);
// The line under a preview cut at previewBlockLimit, or nothing.
inline constexpr std::size_t previewBlockLimit = 800;
std::optional<QString> overflowLine(std::size_t count);
// The same when only `shown` blocks were drawn.
std::optional<QString> overflowLine(std::size_t count, std::size_t shown);
// A text is laid out as one paragraph at once, on the GUI thread: one of
// megabytes would stall it for seconds. So the preview draws at most this
// many bytes of any one text, followed by an ellipsis, and stops drawing
// blocks once their texts reach the total (the overflow line then counts
// every block left out). The HTML tab shows everything.
inline constexpr std::size_t previewTextLimit = 4000;
inline constexpr std::size_t previewTotalTextLimit = 100'000;
// The text up to previewTextLimit bytes, cut on a character boundary.
std::string_view previewText(std::string_view text);
// The bytes of a block's texts as the preview draws them.
std::size_t previewTextSize(const MarkdownBlock& block);
// Rows of a table drawn in the preview; longer tables are cut.
inline constexpr std::size_t previewTableRowLimit = 200;

// Index into the heading fonts (largeTitle, title, title2, title3,
// headline, semibold callout) and the space above a heading.
int headingFontIndex(int level);
int headingSpaceAbove(int level);
// The list item's indent and the quote's bar count.
int listIndent(int depth);
int quoteBars(int depth);

enum class MarkerKind { checked, unchecked, number, bullet };
struct Marker {
    MarkerKind kind;
    QString text;  // "3.", "•", "◦"; empty for the checkboxes
    friend bool operator==(const Marker&, const Marker&) = default;
};
Marker marker(std::optional<bool> task, bool ordered, std::int64_t number, int depth);
// The symbol of a checkbox marker.
QString markerSymbol(MarkerKind kind);

enum class CellAlignment { leading, center, trailing };
CellAlignment columnAlignment(const std::vector<TableAlignment>& alignments, std::size_t column);
// The cell of a row under header column; empty past the row's end.
std::string_view cellText(const std::vector<std::string>& row, std::size_t column);

// The exported page's title: the first heading's text as written, else
// "Document".
std::string exportTitle(const std::vector<MarkdownBlock>& blocks);

inline const QString modeLabel = QStringLiteral("Mode");
inline const QString exportTitleText = QStringLiteral("Export HTML\u2026");
inline const QString exportSymbol = QStringLiteral("square.and.arrow.up");
inline const QString exportName = QStringLiteral("Document.html");
inline const QString exportFilter = QStringLiteral("HTML (*.html *.htm)");
inline const QString inputTitle = QStringLiteral("Markdown");
inline const QString inputAccessibleLabel = QStringLiteral("Markdown input");
inline const QString htmlTitle = QStringLiteral("HTML");
inline const QString htmlAccessibleLabel = QStringLiteral("Rendered HTML");
inline const QString previewTitle = QStringLiteral("Preview");
inline const QString copyName = QStringLiteral("rendered HTML");

}  // namespace MarkdownText

}  // namespace tinkerdesk
