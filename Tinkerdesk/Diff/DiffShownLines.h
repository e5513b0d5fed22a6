#pragma once
// What the diff's rows draw for a long line, made once instead of at every
// paint: its shown text, whether it is plain ASCII and where its wrapped
// rows start at the few widths asked. The longest lines of a result are
// made on the pool with the comparison, for the widths the side-by-side
// list had when it started, so the first paint of a 10 MB line only draws
// the part in sight; the rows make the others as they first paint them.

#include <QFont>
#include <QString>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "TinkerdeskKit/Support/CancellationToken.h"
#include "TinkerdeskKit/Text/DiffResult.h"

namespace tinkerdesk {

struct DiffShownLine {
    int line = 0;  // its index in DiffResult::lines
    bool old = false;
    bool unified = false;
    QString text;
    bool ascii = false;

    // Where the rows of the text start when it wraps at perLine cells; only
    // plain ASCII wraps by counting. The last few widths are kept, since a
    // list that gains its scroll bar asks at two.
    const std::vector<qsizetype>& rowStarts(qsizetype perLine);
    // Whether the rows at perLine are made already.
    bool hasRowStarts(qsizetype perLine) const;

    // Other text is laid out in the font, as a cell lays it out: where each
    // row starts and its top (and after the last, the bottom), and the
    // height of them all, at a width in pixels.
    struct LaidOut {
        int width = 0;
        std::vector<qsizetype> starts;
        std::vector<qreal> tops;
        int height = 0;
    };
    const LaidOut& laidOut(const QFont& font, int width);
    static constexpr qsizetype layoutPiece = 65536;
    bool hasLaidOut(int width) const;
    // And on one unwrapped row: where a step of about columnStep characters
    // starts (never inside a character or before its marks), its x, and
    // the row's width.
    static constexpr qsizetype columnStep = 256;
    struct Columns {
        std::vector<qsizetype> starts;
        std::vector<qreal> x;
        qreal width = 0;
    };
    const Columns& columns(const QFont& font);
    bool hasColumns() const { return columns_.has_value(); }

private:
    struct Wrap {
        qsizetype perLine = 0;
        std::vector<qsizetype> starts;
    };
    std::vector<Wrap> wraps_;
    std::vector<LaidOut> laidOut_;
    std::optional<Columns> columns_;
};

// Owned by the result they were made for; the rows read them on the GUI
// thread only once the result is published.
using DiffShownLines = std::vector<std::shared_ptr<DiffShownLine>>;

// How a side-by-side row's old and new texts wrap at one width of the
// list: in whole cells (plain ASCII) and in pixels (other text).
struct DiffWrapCells {
    qsizetype old = 0;
    qsizetype updated = 0;
    int oldWidth = 0;
    int newWidth = 0;
    friend bool operator==(const DiffWrapCells&, const DiffWrapCells&) = default;
};

// The widths the list may wrap at, and its font as QFont::toString() says
// it, for the pool to lay text out in a font of its own.
struct DiffWrapping {
    QString font;
    std::vector<DiffWrapCells> widths;
};

namespace DiffShown {

// Lines of fewer UTF-8 bytes cost less to make again than to keep.
inline constexpr std::size_t longLineBytes = 16384;
// The longest lines of a result made ahead, each in both layouts.
inline constexpr std::size_t preparedLines = 4;

// The text a cell or unified row draws for a line.
QString text(const DiffResult& result, const DiffLine& line, bool old, bool unified);
// Printable ASCII: one advance of the monospaced font per character, so its
// wrapping can be counted instead of laid out. Tabs, wide characters and
// marks cannot.
bool isPlainASCII(const QString& text);
// Where the rows of a plain ASCII text start when it wraps at perLine
// cells: after the last space that fits (the spaces at a break end the row
// above), a word wider than a row cut where the row is full.
std::vector<qsizetype> asciiRowStarts(const QString& text, qsizetype perLine);

// One line as a layout shows it; its rows are made when asked.
std::shared_ptr<DiffShownLine> make(const DiffResult& result, const DiffLine& line, bool old, bool unified);

// The longest lines of a result that shows rows, in the unified list and
// in each side-by-side cell they fill, wrapped or laid out at each width
// given (text other than plain ASCII only with a font given). Nothing
// for a result without changes, which shows no rows, or once cancelled.
DiffShownLines prepare(const DiffResult& result, const DiffWrapping& wrapping, const CancellationToken& token);

}  // namespace DiffShown

}  // namespace tinkerdesk
