/*
 * Checks how syntax tokens become the coloured runs drawn over a text, first as plain data and
 * then inside the widgets that show them. A token has a start, a length and a kind, counted in
 * UTF-16 units; highlightedCode turns a list of them into runs in text order that don't overlap.
 * The view tests hand that result to a CodeTextView or a CodeBlock and read back its runs, colours
 * and text. They create widgets, so they need a running QApplication.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTextDocument>

#include "Tinkerdesk/Editor/EditorFindBar.h"

#include "PreviewExtension/Views/CodeTextView.h"
#include "PreviewExtension/Views/HighlightedCode.h"
#include "TinkerdeskKit/Text/SyntaxPalette.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk {
namespace {

using Runs = std::vector<SyntaxToken>;

SyntaxToken token(std::int32_t location, std::int32_t length, SyntaxKind kind) { return {location, length, kind}; }

// "a😀b": the emoji is a surrogate pair, so the text is four units long.
const QString surrogateText = QStringLiteral("a\U0001F600b");

TEST(HighlightedCode, AppliesTokensByUnitsSkipsBadOnesAndLetTheLaterWin) {
    // The table's offsets rest on this size: the emoji takes units 1 and 2 and b is unit 3, so a
    // token fits only while its start plus its length is at most 4.
    ASSERT_EQ(surrogateText.size(), 4);
    const struct {
        const char* name;
        // The order given matters, as a later token wins over an earlier one. A start of 2 with
        // the largest 32-bit length must be skipped too, though adding the two in 32 bits would
        // overflow.
        Runs tokens;
        // Expected in text order whatever the order of the tokens: a string at 0 to 2 and then a
        // number at 2 to 3 leave the string units 0 and 1 only.
        Runs runs;
    } cases[] = {
        {"no tokens", {}, {}},
        {"the pair is two units", {token(1, 2, SyntaxKind::string)}, {token(1, 2, SyntaxKind::string)}},
        {"ends exactly at the end", {token(3, 1, SyntaxKind::number)}, {token(3, 1, SyntaxKind::number)}},
        {"past the end is skipped, the rest applies",
         {token(3, 2, SyntaxKind::number), token(0, 1, SyntaxKind::key)},
         {token(0, 1, SyntaxKind::key)}},
        {"negative location", {token(-1, 2, SyntaxKind::key)}, {}},
        {"empty and negative lengths", {token(1, 0, SyntaxKind::key), token(1, -3, SyntaxKind::key)}, {}},
        {"a length that would overflow",
         {token(2, std::numeric_limits<std::int32_t>::max(), SyntaxKind::key)},
         {}},
        {"the later token owns the overlap",
         {token(0, 3, SyntaxKind::string), token(2, 2, SyntaxKind::number)},
         {token(0, 2, SyntaxKind::string), token(2, 2, SyntaxKind::number)}},
        {"a later token inside an earlier one splits it",
         {token(0, 4, SyntaxKind::string), token(1, 2, SyntaxKind::comment)},
         {token(0, 1, SyntaxKind::string), token(1, 2, SyntaxKind::comment), token(3, 1, SyntaxKind::string)}},
        {"an earlier token under a later one disappears",
         {token(1, 2, SyntaxKind::key), token(0, 4, SyntaxKind::literal)},
         {token(0, 4, SyntaxKind::literal)}},
        {"touching tokens of one kind make one run",
         {token(0, 1, SyntaxKind::key), token(1, 2, SyntaxKind::key)},
         {token(0, 3, SyntaxKind::key)}},
        {"touching across a skipped token still make one run",
         {token(0, 1, SyntaxKind::key), token(9, 1, SyntaxKind::number), token(1, 1, SyntaxKind::key),
          token(3, 1, SyntaxKind::key)},
         {token(0, 2, SyntaxKind::key), token(3, 1, SyntaxKind::key)}},
        {"in order, apart, of different kinds",
         {token(0, 1, SyntaxKind::key), token(1, 2, SyntaxKind::string), token(3, 1, SyntaxKind::key)},
         {token(0, 1, SyntaxKind::key), token(1, 2, SyntaxKind::string), token(3, 1, SyntaxKind::key)}},
        {"out of order but apart",
         {token(3, 1, SyntaxKind::number), token(0, 1, SyntaxKind::key)},
         {token(0, 1, SyntaxKind::key), token(3, 1, SyntaxKind::number)}},
    };
    for (const auto& c : cases) {
        const HighlightedCode code = highlightedCode(surrogateText, c.tokens);
        EXPECT_EQ(code.text, surrogateText) << c.name;
        EXPECT_EQ(code.runs, c.runs) << c.name;
        // Given up rather than lent, the tokens make the same runs.
        Runs given = c.tokens;
        // The copy is needed because the cases are const: moving from c.tokens itself would give a
        // const rvalue, which can't be emptied, so nothing would really be given up.
        const HighlightedCode taken = highlightedCode(surrogateText, std::move(given));
        EXPECT_EQ(taken.text, surrogateText) << c.name;
        EXPECT_EQ(taken.runs, c.runs) << c.name;
    }
    // With no text even a one-unit token at 0 ends past the end, so it is skipped like the others.
    EXPECT_TRUE(highlightedCode(QString(), Runs{token(0, 1, SyntaxKind::key)}).runs.empty());
}

TEST(HighlightedCode, BuilderCodeCountsUnitsOfItsUTF8Text) {
    QuickLookCode code;
    code.text = "\"\xF0\x9F\x98\x80\": 1";  // "😀": 1
    // Nine bytes, but seven units: the key with its quotes is units 0 to 3 and the digit is unit
    // 6. Counted in bytes, a length of 4 would end inside the emoji.
    code.tokens = {token(0, 4, SyntaxKind::key), token(6, 1, SyntaxKind::number)};
    const HighlightedCode highlighted = highlightedCode(code);
    EXPECT_EQ(highlighted.text.size(), 7);
    EXPECT_EQ(highlighted.runs, (Runs{token(0, 4, SyntaxKind::key), token(6, 1, SyntaxKind::number)}));

    // Taking the code gives the same and leaves it without text or tokens.
    const HighlightedCode taken = highlightedCode(std::move(code));
    EXPECT_EQ(taken.text, highlighted.text);
    EXPECT_EQ(taken.runs, highlighted.runs);
    // A moved-from standard string may hold anything, so being empty is something highlightedCode
    // itself has to ensure.
    EXPECT_TRUE(code.text.empty());
    EXPECT_TRUE(code.tokens.empty());
}

TEST(HighlightedCode, ColoursFollowThePaletteAndTheAppearance) {
    for (const bool dark : {false, true}) {
        for (const SyntaxKind kind : {SyntaxKind::key, SyntaxKind::string, SyntaxKind::number, SyntaxKind::keyword}) {
            const std::optional<SyntaxPalette::RGB> rgb = SyntaxPalette::rgb(kind, dark);
            // Must stop the test here, as the optional is dereferenced below.
            ASSERT_TRUE(rgb);
            const QColor colour = syntaxColor(kind, dark);
            // The tolerance lets rounding in QColor pass: one 8-bit step is about 0.004, while
            // three steps, about 0.012, already fail.
            EXPECT_NEAR(colour.redF(), rgb->red, 0.01);
            EXPECT_NEAR(colour.greenF(), rgb->green, 0.01);
            EXPECT_NEAR(colour.blueF(), rgb->blue, 0.01);
            EXPECT_EQ(colour.alphaF(), 1.0f);
        }
        // A kind without a palette colour is drawn as label text.
        EXPECT_EQ(syntaxColor(SyntaxKind::comment, dark),
                  vantrell::VantrellThemeColor::color(vantrell::VantrellThemeToken::text, dark));
    }
    // The loop would also pass if both the palette and syntaxColor ignored the appearance; this
    // comparison would not.
    EXPECT_NE(syntaxColor(SyntaxKind::key, false), syntaxColor(SyntaxKind::key, true));
}

TEST(CodeTextView, ShowsTheTextReadOnlyWithItsRuns) {
    const HighlightedCode code = highlightedCode(surrogateText, {token(1, 2, SyntaxKind::string)});
    CodeTextView view(code, QStringLiteral("JSON contents"));
    view.resize(400, 200);
    CodeRunsView* text = view.textView();
    EXPECT_EQ(text->text(), surrogateText);
    EXPECT_EQ(text->tokens(), code.runs);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->accessibleName(), QStringLiteral("JSON contents"));
    // Read-only rules out edits but must leave selecting available.
    EXPECT_TRUE(text->heldCommandEnabled(EditorTextView::EditCommand::selectAll));
}

TEST(CodeTextView, ColoursFollowTheAppearanceWithoutARebuild) {
    CodeTextView view(highlightedCode(QStringLiteral("{\"a\": 1}"), {token(1, 3, SyntaxKind::key)}), QStringLiteral("JSON contents"));
    const vantrell::VantrellTheme& theme = vantrell::VantrellThemeStore::shared().theme();
    // Going back to light at the end shows that the colours follow a change in both directions and
    // that none stays from the dark pass.
    for (const bool dark : {false, true, false}) {
        // Only the outer view gets the palette. The text view inside has to pick it up from there,
        // with no new call to highlightedCode.
        view.setPalette(vantrell::VantrellThemeStore::qtPalette(theme, dark));
        EXPECT_EQ(view.textView()->tokenColour(SyntaxKind::key), syntaxColor(SyntaxKind::key, dark)) << dark;
        // Here a comment takes the secondary text colour, unlike syntaxColor, which gives it the
        // plain label colour.
        EXPECT_EQ(view.textView()->tokenColour(SyntaxKind::comment),
                  vantrell::VantrellThemeColor::resolve(vantrell::VantrellThemeToken::textSecondary, view.textView()))
            << dark;
    }
}

TEST(CodeTextView, ControlFOpensTheFindBar) {
    CodeTextView view(highlightedCode(QStringLiteral("alpha beta alpha"), {}), QStringLiteral("JSON contents"));
    view.resize(400, 200);
    view.show();
    // A widget has focus only in the active window, so showing and activating come before
    // setFocus.
    QApplication::setActiveWindow(&view);
    view.textView()->setFocus();
    QTRY_VERIFY(view.textView()->hasFocus());
    EXPECT_FALSE(view.findBar()->isVisible());
    QTest::keyClick(view.textView(), Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY(view.findBar()->isVisible());
    view.findBar()->setQuery(QStringLiteral("alpha"));
    // The matches start at units 0 and 11. The check is repeated while events run, so the search
    // may finish after setQuery returns.
    QTRY_COMPARE(view.findBar()->matches().size(), std::size_t(2));
}

TEST(CodeTextView, ALongTextKeepsItsRunsOnceIndexed) {
    // Past the size indexed at once, the text arrives later; the given runs
    // must still be the ones drawn.
    QString text(OutputTextView::syncIndexLimit + 10, u'x');
    const HighlightedCode code = highlightedCode(text, {token(5, 3, SyntaxKind::number)});
    CodeTextView view(code, QStringLiteral("YAML contents"));
    // Read any sooner, the tokens could be right and still be replaced when the late text arrives.
    QTRY_VERIFY(!view.textView()->publishing());
    EXPECT_EQ(view.textView()->tokens(), code.runs);
}

TEST(CodeBlock, KeepsTheRunsColoursAndTheWholeTextEscaped) {
    const HighlightedCode code = highlightedCode(QStringLiteral("{\"a<b\": 1}"), {token(1, 6, SyntaxKind::key), token(9, 1, SyntaxKind::number)});
    CodeBlock block(code, QStringLiteral("Payload"));
    EXPECT_EQ(block.accessibleName(), QStringLiteral("Payload"));
    // The description carries the plain code, so assistive tools don't read out the markup.
    EXPECT_EQ(block.accessibleDescription(), code.text);
    const QString html = block.text();
    // HexArgb writes the colour as #aarrggbb, so the HTML must spell it that way too; a plain
    // #rrggbb would not be found.
    EXPECT_TRUE(html.contains(codeColor(SyntaxKind::key, &block).name(QColor::HexArgb))) << html.toStdString();
    EXPECT_TRUE(html.contains(codeColor(SyntaxKind::number, &block).name(QColor::HexArgb))) << html.toStdString();
    // The text's own markup characters stay text.
    EXPECT_TRUE(html.contains(QStringLiteral("a&lt;b"))) << html.toStdString();
    // Reading the HTML back as rich text shows that no character is lost or added between the
    // runs, including the space after the colon.
    QTextDocument shown;
    shown.setHtml(html);
    EXPECT_EQ(shown.toPlainText(), code.text);
}

}  // namespace
}  // namespace tinkerdesk
