/*
 * Checks the diff tool's state object, from its defaults and setters to the comparison computed
 * from a snapshot of its inputs. Most tests call the static compute on state.inputs() directly, so
 * they need neither pool nor event loop. The snapshot test instead attaches the live helper and
 * lets the shared pool and posted events settle before it reads the task's generation. The later
 * tests cover the longest lines that arrive already wrapped or laid out, and check them against
 * the same work done from scratch.
 */
#include "Tinkerdesk/Diff/DiffState.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QSignalSpy>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>
#include <tuple>
#include <QTest>

#include "../../EventLoopWaits.h"
#include "Tinkerdesk/LiveCompute/CancellableCompute.h"

namespace tinkerdesk {
namespace {

static_assert(CancellableLiveTool<DiffState>, "the diff state is a cancellable live tool");

// Runs the comparison on the calling thread with a token nobody cancels. The result is only
// returned, not stored with setOutput, so state.output() is no guide to it.
DiffResult computeNow(const DiffState& state) {
    const CancellationToken token;
    return DiffState::compute(state.inputs(), token);
}

// The order matters: a finished worker hands its result over as a posted event, so the pool has to
// be idle before the events are delivered. Delivering first could miss a result that is posted a
// moment later.
void settle() {
    LiveComputePool::shared().waitForDone();
    deliverPostedEvents();
}

TEST(DiffState, ANewStateStartsEmptyIgnoringLineEndings) {
    DiffState state;
    EXPECT_TRUE(state.left().isEmpty());
    EXPECT_TRUE(state.right().isEmpty());
    EXPECT_TRUE(state.ignoreLineEndings());
    EXPECT_FALSE(state.ignoreWhitespace());
    EXPECT_FALSE(state.ignoreCase());
    EXPECT_EQ(state.granularity(), DiffGranularity::character);
    EXPECT_EQ(state.layout(), DiffLayout::unified);
    EXPECT_EQ(state.leftLabel(), QStringLiteral("Original"));
    EXPECT_EQ(state.rightLabel(), QStringLiteral("Changed"));
    EXPECT_EQ(state.output(), DiffResult::empty());

    // Both sides hold the same two lines and differ in their terminators alone, so the option by
    // itself decides between identical and changed.
    state.setLeft(QStringLiteral("one\ntwo\n"));
    state.setRight(QStringLiteral("one\r\ntwo\r\n"));
    EXPECT_TRUE(computeNow(state).isIdentical()) << "CRLF and LF compare alike by default";
    state.setIgnoreLineEndings(false);
    EXPECT_FALSE(computeNow(state).isIdentical());
}

// Whether an edit starts a new comparison is read from the helper's task generation, which moves
// when the snapshot's key changes. Each edit sets a value other than the current one, so a setter
// that skips equal values cannot hide a missing recompute.
TEST(DiffState, OnlyTextsAndOptionsKeyTheSnapshot) {
    using Edit = std::function<void(DiffState&)>;
    const struct {
        const char* what;
        Edit edit;
        bool recomputes;
    } cases[] = {
        {"left", [](DiffState& s) { s.setLeft(QStringLiteral("x")); }, true},
        {"right", [](DiffState& s) { s.setRight(QStringLiteral("x")); }, true},
        {"whitespace", [](DiffState& s) { s.setIgnoreWhitespace(true); }, true},
        {"case", [](DiffState& s) { s.setIgnoreCase(true); }, true},
        {"line endings", [](DiffState& s) { s.setIgnoreLineEndings(false); }, true},
        {"granularity", [](DiffState& s) { s.setGranularity(DiffGranularity::word); }, true},
        {"layout", [](DiffState& s) { s.setLayout(DiffLayout::sideBySide); }, false},
        {"left label", [](DiffState& s) { s.setLeftLabel(QStringLiteral("Before")); }, false},
        {"right label", [](DiffState& s) { s.setRightLabel(QStringLiteral("After")); }, false},
        // A new width of the list is read with the next change, and starts nothing.
        {"wrap widths",
         [](DiffState& s) {
             // The layout is changed along with the widths, and the layout case above already
             // shows that this alone starts nothing. The expected false therefore covers the new
             // widths as well.
             s.setWrapWidths([] { return DiffWrapping{{}, {{12, 13}}}; });
             s.setLayout(DiffLayout::sideBySide);
         },
         false},
    };
    // A fresh state and helper for each case keep one edit from affecting the next. The first
    // settle() finishes the run for the starting texts, so a later change of generation can come
    // only from the edit.
    for (const auto& c : cases) {
        DiffState state;
        state.setLeft(QStringLiteral("a\nb\n"));
        state.setRight(QStringLiteral("a\nc\n"));
        auto* helper = cancellableCompute(state, &state);
        settle();
        const quint64 before = helper->task().generation();
        c.edit(state);
        settle();
        EXPECT_EQ(helper->task().generation() != before, c.recomputes) << c.what;
    }
}

// The limit applies to the sum of both sides: 16000 + 16000 = 32000 still runs without waiting,
// and one more character, 32001, makes it wait, though neither side is near that size alone.
TEST(DiffState, TheSizeMeasureAddsBothSides) {
    DiffState state;
    state.setLeft(QString(16000, QLatin1Char('a')));
    state.setRight(QString(16000, QLatin1Char('b')));
    EXPECT_EQ(state.inputSize(), 32000u);
    EXPECT_FALSE(liveComputeWaits(state.inputSize()));
    state.setRight(QString(16001, QLatin1Char('b')));
    EXPECT_TRUE(liveComputeWaits(state.inputSize()));
}

// Only the left label is set, so the default "Changed" has to travel to the left and "Before" to
// the right. Options belong to no side and stay as they were.
TEST(DiffState, SwappingExchangesTextsAndNames) {
    DiffState state;
    state.setLeft(QStringLiteral("old"));
    state.setRight(QStringLiteral("new"));
    state.setLeftLabel(QStringLiteral("Before"));
    state.setIgnoreCase(true);
    state.swapSides();
    EXPECT_EQ(state.left(), QStringLiteral("new"));
    EXPECT_EQ(state.right(), QStringLiteral("old"));
    EXPECT_EQ(state.leftLabel(), QStringLiteral("Changed"));
    EXPECT_EQ(state.rightLabel(), QStringLiteral("Before"));
    EXPECT_TRUE(state.ignoreCase());
}

// The token is cancelled before the run starts. The two texts differ, so an uncancelled run would
// return lines.
TEST(DiffState, ACancelledComparisonGivesTheEmptyResult) {
    DiffState state;
    state.setLeft(QStringLiteral("a\n"));
    state.setRight(QStringLiteral("b\n"));
    CancellationToken token;
    token.cancel();
    EXPECT_TRUE(DiffState::compute(state.inputs(), token).lines.empty());
}

// The longest lines come with the comparison as the rows draw them: in the
// unified list and in each side-by-side cell they fill, wrapped (or, other
// than plain ASCII, laid out in the list's font) at each width the list
// asked for. A result that shows no rows comes with none.
TEST(DiffState, TheLongestLinesComeWithTheComparisonReadyToDraw) {
    const QString words = QStringLiteral("wrapped words ").repeated(1300);  // over 16 KB
    // Pads the 18200 characters of words (14 times 1300) with a few more, which gives lines of
    // distinct, known lengths.
    const auto longer = [&](int extra) { return words + QString(extra, QLatin1Char('x')); };
    // The line, whether the old side's, whether the unified list's.
    using Shown = std::tuple<int, bool, bool>;
    const struct {
        const char* name;
        QString left;
        QString right;
        std::vector<Shown> shown;
    } cases[] = {
        {"a removed line", words + QStringLiteral("\n"), QStringLiteral("short\n"), {{0, true, true}, {0, true, false}}},
        {"a line of other text, laid out", QString::fromUtf8("w\u00F6rds \u6F22 ").repeated(2000) + QStringLiteral("\n"),
         QStringLiteral("short\n"), {{0, true, true}, {0, true, false}}},
        {"an unchanged line fills both cells", words + QStringLiteral("\na\n"), words + QStringLiteral("\nb\n"),
         {{0, true, true}, {0, true, false}, {0, false, false}}},
        {"a changed pair", words + QStringLiteral("a\n"), words + QStringLiteral("b\n"),
         {{0, true, true}, {0, true, false}, {1, true, true}, {1, false, false}}},
        {"the longest four of five",
         QStringList{longer(1), longer(5), longer(2), longer(4), longer(3)}.join(QLatin1Char('\n')),
         QStringLiteral("short\n"),
         {{1, true, true}, {1, true, false}, {3, true, true}, {3, true, false}, {4, true, true}, {4, true, false},
          {2, true, true}, {2, true, false}}},
        {"short lines", QStringLiteral("a\n"), QStringLiteral("b\n"), {}},
        {"no changes", words, words, {}},
        {"too large to compare", QString(10'000'001, QLatin1Char('a')), QStringLiteral("b"), {}},
    };
    // The two sides differ within each width, so a cell count or pixel width tells which side a
    // line was prepared for.
    const std::vector<DiffWrapCells> widths{{60, 61, 480, 488}, {57, 58, 456, 464}};
    QFont font;
    font.setPixelSize(13);
    for (const auto& c : cases) {
        DiffState state;
        state.setLeft(c.left);
        state.setRight(c.right);
        // The callback holds references to font and widths, which are declared outside the loop
        // and so outlive the state. It has to be set before inputs() is called, because compute
        // sees nothing but the snapshot.
        state.setWrapWidths([&] { return DiffWrapping{font.toString(), widths}; });
        const CancellationToken token;
        const DiffOutput output = DiffState::compute(state.inputs(), token);
        std::vector<Shown> shown;
        for (const std::shared_ptr<DiffShownLine>& line : output.shownLines) {
            shown.push_back({line->line, line->old, line->unified});
            const DiffLine& of = output.lines.at(static_cast<std::size_t>(line->line));
            const QString text = DiffShown::text(output, of, line->old, line->unified);
            EXPECT_EQ(line->text, text) << c.name << ", line " << line->line;
            EXPECT_EQ(line->ascii, DiffShown::isPlainASCII(text)) << c.name;
            if (line->unified) {
                // The widths concern side-by-side cells only, so a unified entry is done after
                // this check. Column data is expected just for text that is not plain ASCII.
                EXPECT_EQ(line->hasColumns(), !line->ascii) << c.name;
                continue;
            }
            for (const DiffWrapCells& width : widths) {
                if (!line->ascii) {
                    // As the rows would lay it out themselves.
                    const int pixels = line->old ? width.oldWidth : width.newWidth;
                    // Asserted before laidOut() is called, because that method also lays out on
                    // demand, as the fresh line below shows. Equal results alone would not prove
                    // that the layout came with the comparison.
                    ASSERT_TRUE(line->hasLaidOut(pixels)) << c.name << " at " << pixels;
                    DiffShownLine own;
                    own.text = text;
                    EXPECT_EQ(line->laidOut(font, pixels).starts, own.laidOut(font, pixels).starts) << c.name;
                    EXPECT_EQ(line->laidOut(font, pixels).height, own.laidOut(font, pixels).height) << c.name;
                    continue;
                }
                // Plain ASCII wraps by a count of character cells, so no font or pixel width is
                // involved.
                const qsizetype cells = line->old ? width.old : width.updated;
                ASSERT_TRUE(line->hasRowStarts(cells)) << c.name << ", line " << line->line << " at " << cells;
                EXPECT_EQ(line->rowStarts(cells), DiffShown::asciiRowStarts(text, cells)) << c.name;
            }
        }
        EXPECT_EQ(shown, c.shown) << c.name;
    }
    // A cancelled comparison makes none either.
    DiffState state;
    state.setLeft(words + QStringLiteral("\n"));
    CancellationToken cancelled;
    cancelled.cancel();
    EXPECT_TRUE(DiffState::compute(state.inputs(), cancelled).shownLines.empty());
}

// A line of other text than plain ASCII is laid out a piece at a time; its
// rows start, and it is as tall, as where the whole line laid out at once
// puts them, across the pieces' ends too.
TEST(DiffState, ALongLineLaidOutInPiecesWrapsAsTheWholeLine) {
    QFont font;
    font.setPixelSize(13);
    // One repeat is 34 UTF-16 units, the emoji taking two of them, and there are layoutPiece / 10
    // repeats, so the text is about 3.4 pieces long. The assertion below makes sure that at least
    // two piece ends are crossed.
    const QString text = QString::fromUtf8("w\u00F6rds \u6F22\u5B57 \U0001F600 longwordwithoutspaces ")
                             .repeated(3 * DiffShownLine::layoutPiece / 30);
    ASSERT_GT(text.size(), 2 * DiffShownLine::layoutPiece);
    for (const int width : {90, 333, 1200}) {
        QTextLayout whole(text, font);
        QTextOption option;
        // Breaks between words where it can and inside a word that is wider than the row. The
        // reference needs the same rule as the pieces, or the row starts would differ for that
        // reason alone.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        whole.setTextOption(option);
        whole.beginLayout();
        std::vector<qsizetype> starts;
        qreal height = 0;
        for (QTextLine line = whole.createLine(); line.isValid(); line = whole.createLine()) {
            // Setting the width is what breaks the row, so its height is read afterwards, and the
            // next createLine() goes on from where this row ended.
            line.setLineWidth(width);
            starts.push_back(line.textStart());
            height += line.height();
        }
        whole.endLayout();
        DiffShownLine shown;
        shown.text = text;
        const DiffShownLine::LaidOut& pieces = shown.laidOut(font, width);
        EXPECT_EQ(pieces.starts, starts) << "at " << width;
        // Heights are added as fractions and rounded up once: three rows of 15.5 give 47, where
        // rounding each row would give 48.
        EXPECT_EQ(pieces.height, static_cast<int>(std::ceil(height))) << "at " << width;
    }
}

// Each layout survives the trip through its raw value. The lookup is exact, so a capitalised word
// gives no layout instead of a default.
TEST(DiffState, LayoutsReadBackFromTheirRawValuesOnly) {
    for (DiffLayout layout : allDiffLayouts) EXPECT_EQ(diffLayout(rawValue(layout)), layout);
    EXPECT_EQ(title(DiffLayout::sideBySide), "Side by Side");
    EXPECT_FALSE(diffLayout("Unified"));
}

}  // namespace
}  // namespace tinkerdesk
