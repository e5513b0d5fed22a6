/*
 * Checks how Markdown blocks become a text document, by building one and inspecting its blocks,
 * fragments, tables and formats. Some tests make the blocks by hand to reach exact sizes, others
 * parse Markdown source first. Together they pin down the limits on blocks, table rows and text,
 * the properties stored on a block for its marker, quote depth or rule, and the refusal to load
 * resources.
 */
#include "Tinkerdesk/Markdown/MarkdownPreview.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <string>
#include <vector>

#include "../../QtWaitsForGTest.h"
#include "Tinkerdesk/Markdown/MarkdownState.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {
namespace {

MarkdownPreviewStyle testStyle() {
    // The style is taken from a widget that lives for this call alone, which requires a running
    // application object.
    QWidget context;
    return MarkdownPreviewStyle::of(&context);
}

std::unique_ptr<QTextDocument> build(const std::vector<MarkdownBlock>& blocks) {
    return MarkdownPreview::buildDocument(blocks, blocks.size(), testStyle());
}

std::vector<MarkdownBlock> paragraphs(std::size_t count) {
    std::vector<MarkdownBlock> blocks;
    // Every text holds exactly one letter p, and the overflow line holds none. The number of p in
    // the document is therefore the number of paragraphs drawn.
    for (std::size_t i = 0; i < count; ++i) blocks.emplace_back(MarkdownBlock::Paragraph{"p" + std::to_string(i)});
    return blocks;
}

QString lastBlockText(const QTextDocument& document) { return document.lastBlock().text(); }

struct Fragments {
    std::vector<QTextFragment> all;
    // Gathers the formatted runs of the whole document in reading order. A fragment refers back to
    // its document, so the document has to outlive this list.
    explicit Fragments(const QTextDocument& document) {
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().isValid()) all.push_back(it.fragment());
    }
};

TEST(MarkdownPreview, EmptyBlocksDrawNothing) {
    const auto document = build({});
    EXPECT_TRUE(document->toPlainText().isEmpty());
}

TEST(MarkdownPreview, TheOverflowLineAppearsPast800Blocks) {
    const struct {
        std::size_t count;
        const char16_t* last;
    } cases[] = {
        {800, u"p799"},
        {801, u"\u2026 1 more blocks (see the HTML tab)"},
        {1000, u"\u2026 200 more blocks (see the HTML tab)"},
    };
    for (const auto& c : cases) {
        const auto document = build(paragraphs(c.count));
        EXPECT_EQ(lastBlockText(*document), QString::fromUtf16(c.last)) << c.count;
        EXPECT_EQ(document->toPlainText().count(QLatin1Char('p')), 800) << "only 800 blocks are drawn";
    }
}

TEST(MarkdownPreview, TablesAreCutAt200RowsAndPaddedToTheHeaders) {
    MarkdownBlock::Table table;
    table.headers = {"A", "B", "C"};
    // One alignment for three headers: the first column is centred and the others must fall back
    // to left.
    table.alignments = {TableAlignment::center};
    // This row has two entries more than there are headers and the next one two fewer, so both
    // cutting and padding are covered.
    table.rows.push_back({"1", "2", "3", "4", "5"});
    table.rows.push_back({"only"});
    while (table.rows.size() < 250) table.rows.push_back({"x", "y", "z"});
    const auto document = build({MarkdownBlock(table)});
    QTextTable* grid = nullptr;
    for (QTextFrame* frame : document->rootFrame()->childFrames())
        if ((grid = qobject_cast<QTextTable*>(frame))) break;
    // The search leaves a null pointer when no child frame is a table, so this has to hold before
    // the grid is used.
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rows(), 201) << "the header and 200 rows";
    EXPECT_EQ(grid->columns(), 3);
    const auto cellText = [grid](int row, int column) {
        const QTextTableCell cell = grid->cellAt(row, column);
        return cell.firstCursorPosition().block().text();
    };
    EXPECT_EQ(cellText(1, 2), QStringLiteral("3")) << "entries past the headers are not shown";
    EXPECT_EQ(cellText(2, 0), QStringLiteral("only"));
    EXPECT_EQ(cellText(2, 1), QString());
    EXPECT_EQ(cellText(2, 2), QString());
    // The mask drops the vertical and other alignment flags, so just the horizontal part is
    // compared.
    EXPECT_EQ(grid->cellAt(0, 0).firstCursorPosition().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    EXPECT_EQ(grid->cellAt(0, 1).firstCursorPosition().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);
    EXPECT_EQ(grid->cellAt(0, 0).firstCursorPosition().charFormat().fontWeight(), QFont::DemiBold);
}

TEST(MarkdownPreview, InlineRunsBecomeFormatsAndNothingLoads) {
    const auto document = build(MarkdownTool::blocks(
        "Some *em* and `code` and [safe](https://e.test) and [bad](javascript:alert(1)).\n\n"
        "![pic](/etc/hosts) <img src=\"file:///etc/hosts\">\n\n"
        "<div><img src=x></div>\n"));
    bool italic = false, safeAnchor = false, badAnchor = false, image = false;
    // The loop runs over a data member of the temporary, which keeps the whole temporary alive
    // until the loop ends.
    for (const QTextFragment& fragment : Fragments(*document).all) {
        const QTextCharFormat format = fragment.charFormat();
        italic = italic || (fragment.text() == QStringLiteral("em") && format.fontItalic());
        if (format.isAnchor()) {
            safeAnchor = safeAnchor || format.anchorHref() == QStringLiteral("https://e.test");
            badAnchor = badAnchor || format.anchorHref().contains(QStringLiteral("javascript"));
        }
        image = image || format.isImageFormat();
    }
    EXPECT_TRUE(italic);
    EXPECT_TRUE(safeAnchor);
    EXPECT_FALSE(badAnchor);
    EXPECT_FALSE(image);
    const QString text = document->toPlainText();
    // Image syntax stays in the text as typed instead of turning into an image.
    EXPECT_TRUE(text.contains(QStringLiteral("![pic](/etc/hosts)")));
    EXPECT_TRUE(text.contains(QStringLiteral("<div><img src=x></div>"))) << "an HTML block is its characters";

    MarkdownPreview preview;
    // Asks for the resource directly, as a document would when it meets an image. Where this local
    // file exists, an invalid result means that the load was refused, not that nothing was found.
    EXPECT_FALSE(preview.loadResource(QTextDocument::ImageResource, QUrl::fromLocalFile(QStringLiteral("/etc/hosts")))
                     .isValid());
}

TEST(MarkdownPreview, BlocksKeepTheirLayoutProperties) {
    const auto document = build(MarkdownTool::blocks("# Title\n\n- [x] done\n\n> > > deep\n\n---\n"));
    // The four parts of the source give one block each, in order: heading, list item, quote, rule.
    // The walk below relies on that.
    QTextBlock block = document->begin();
    const QFont heading = block.charFormat().font();
    EXPECT_EQ(heading.pointSizeF(),
              vantrell::VantrellType::font(vantrell::VantrellType::Style::largeTitle).pointSizeF());
    block = block.next();
    EXPECT_EQ(block.blockFormat().intProperty(MarkdownPreviewProperty::markerKind),
              static_cast<int>(MarkdownText::MarkerKind::checked));
    // The check mark lives in a block property, so the text holds neither brackets nor a bullet.
    EXPECT_EQ(block.text(), QStringLiteral("done"));
    block = block.next();
    EXPECT_EQ(block.blockFormat().intProperty(MarkdownPreviewProperty::quoteDepth), 3);
    block = block.next();
    EXPECT_TRUE(block.blockFormat().boolProperty(MarkdownPreviewProperty::rule));
}

TEST(MarkdownPreview, HugeTextsAreCutSoTheirLayoutCannotStall) {
    // One paragraph of 2 MB: drawn up to the limit, then an ellipsis.
    std::string line;
    while (line.size() < 2'000'000) line += "w\u00E9rd **b** ";
    auto document = build({MarkdownBlock(MarkdownBlock::Paragraph{line})});
    const QString text = document->toPlainText();
    // The limit counts UTF-8 bytes. The added space and ellipsis take 1 + 3 = 4 bytes, which the
    // allowance of 8 covers.
    EXPECT_LE(text.toUtf8().size(), static_cast<qsizetype>(MarkdownText::previewTextLimit + 8));
    EXPECT_TRUE(text.endsWith(QStringLiteral(" \u2026")));
    // The accented letter takes two bytes. A cut between them would leave half a character, which
    // decodes to the replacement character.
    EXPECT_FALSE(text.contains(QChar::ReplacementCharacter)) << "cut on a character boundary";

    // Many long blocks stop at the total, and the line counts the rest.
    std::vector<MarkdownBlock> blocks(300, MarkdownBlock(MarkdownBlock::Code{"", std::string(5000, 'x')}));
    document = build(blocks);
    // Each block is counted at the limit for a single text, so the quotient is how many of the 300
    // are expected to be drawn before the total is used up.
    const std::size_t drawn = MarkdownText::previewTotalTextLimit / MarkdownText::previewTextLimit;
    EXPECT_EQ(lastBlockText(*document), *MarkdownText::overflowLine(300, drawn));
}

TEST(MarkdownPreview, LineBreaksStayInsideTheirBlock) {
    const auto document = build({MarkdownBlock(MarkdownBlock::Paragraph{"one\ntwo"})});
    // The newline becomes a line separator, U+2028, which breaks the line without starting a new
    // block with its own spacing.
    EXPECT_EQ(document->blockCount(), 1);
    EXPECT_EQ(document->begin().text(), QStringLiteral("one\u2028two"));
}

}  // namespace
}  // namespace tinkerdesk
