// The outline's cells: text formats with find matches and selection, chip
// geometry, type colours, what the painted rows show for hits, recolouring on
// an appearance change without a reload, and light and dark snapshots.

#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "../ScreenSnapshotSupport.h"
#include "JSONTreePaneTestSupport.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/JSONFormatter/JSONOutlineDelegates.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk {
namespace {

using treetests::OutlineFixture;
namespace Style = JSONOutlineStyle;

// Compares each channel on its own with an inclusive limit and ignores alpha. With a tolerance of
// 6, a red of 100 matches 94 to 106.
bool near(const QColor& a, const QColor& b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Pixels of the image inside rect within tolerance of colour.
int countNear(const QImage& image, const QRect& rect, const QColor& colour, int tolerance = 6) {
    int count = 0;
    // Clipping keeps pixelColor() inside the image when a cell reaches past the viewport. A rect
    // wholly outside gives an empty area, so both loops are skipped and the count is 0.
    const QRect area = rect.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (near(image.pixelColor(x, y), colour, tolerance)) ++count;
        }
    }
    return count;
}

// Grabs the viewport and brings it to its logical size, so that rects from visualRect() can be
// used directly as pixel coordinates by countNear().
QImage rendered(QWidget* viewport) {
    QImage image = viewport->grab().toImage();
    // Logical pixels, whatever the screen's ratio.
    return image.scaled(viewport->size()).convertToFormat(QImage::Format_RGB32);
}

// Ranges go in as a flat list of start and length pairs, so {0, 2, 5, 2} means two matches. The
// first format that comes back must cover the whole text in its base colour, and the highlights
// follow it in order.
TEST(JSONOutlineDelegates, TextFormatsMarkMatchesInsideTheText) {
    const QColor text(10, 20, 30);
    const QColor white(Qt::white);
    struct Case {
        const char* name;
        qsizetype length;
        QList<int> ranges;
        std::optional<QColor> selected;
        // Expected (start, length) of the highlighted formats.
        QList<QPair<int, int>> highlighted;
    };
    // The cut cases follow from the text length: with 6 characters the match {4, 4} would end at
    // 8, so 2 remain, while {6, 2} in 4 characters starts past the end and leaves only the base
    // format.
    const std::vector<Case> cases = {
        {"no ranges", 8, {}, std::nullopt, {}},
        {"two matches", 10, {0, 2, 5, 2}, std::nullopt, {{0, 2}, {5, 2}}},
        {"a match past a cut end is shortened", 6, {4, 4}, std::nullopt, {{4, 2}}},
        {"a match wholly past the end is dropped", 4, {6, 2}, std::nullopt, {}},
        {"a selected row keeps the highlight", 5, {1, 3}, white, {{1, 3}}},
        {"empty text", 0, {0, 1}, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        const QList<QTextLayout::FormatRange> formats = Style::textFormats(c.length, text, c.ranges, false, c.selected);
        // Empty text yields no format at all, not even the base one, so the checks on first()
        // below cannot apply to it.
        if (c.length == 0) {
            EXPECT_TRUE(formats.isEmpty()) << c.name;
            continue;
        }
        ASSERT_FALSE(formats.isEmpty()) << c.name;
        EXPECT_EQ(formats.first().start, 0) << c.name;
        EXPECT_EQ(formats.first().length, c.length) << c.name;
        EXPECT_EQ(formats.first().format.foreground().color(), c.selected.value_or(text)) << c.name;
        QList<QPair<int, int>> highlighted;
        // Starts at 1 to step over the base format, so that only highlights are gathered for the
        // comparison.
        for (qsizetype i = 1; i < formats.size(); ++i) {
            const QTextLayout::FormatRange& range = formats[i];
            highlighted << qMakePair(range.start, range.length);
            EXPECT_EQ(range.format.background().color(), Style::findHighlight(false)) << c.name;
            // Matched text is black on the highlight unless the row is selected; then the selected
            // colour wins inside matches too.
            EXPECT_EQ(range.format.foreground().color(), c.selected.value_or(QColor(Qt::black))) << c.name;
        }
        EXPECT_EQ(highlighted, c.highlighted) << c.name;
    }
}

TEST(JSONOutlineDelegates, ChipIsItsTextWidthPlusPaddingAtTheRightEdge) {
    const QString null = QStringLiteral("Null");
    const QSize size = Style::chipSize(null);
    // The text width is rounded up before the 12 points of padding are added, so a fractional
    // advance never cuts into the text.
    EXPECT_EQ(size.width(), static_cast<int>(std::ceil(QFontMetricsF(Style::chipFont()).horizontalAdvance(null))) + 12);
    EXPECT_EQ(size.height(), 16);

    const QRect cell(300, 40, 110, 20);
    const QRect chip = Style::chipRect(cell, null);
    EXPECT_EQ(chip.right(), cell.right() - 4);
    EXPECT_EQ(chip.size(), size);
    // The chip is centred vertically: a cell 20 high leaves 4 points around a chip of 16, so the
    // top is 40 + 2.
    EXPECT_EQ(chip.top(), 42);

    // A column too narrow for the chip keeps it four points in from the left.
    const QRect narrow(300, 40, 30, 20);
    // QRect::right() is left + width - 1, here 329, so the chip runs from 304 to 325. It gives up
    // its text width to keep both margins.
    const QRect squeezed = Style::chipRect(narrow, QStringLiteral("Object · 1200"));
    EXPECT_EQ(squeezed.left(), 304);
    EXPECT_EQ(squeezed.right(), narrow.right() - 4);
}

TEST(JSONOutlineDelegates, TypeColoursComeFromTheSyntaxPalette) {
    const std::vector<std::pair<JSONValueKind, SyntaxKind>> table = {
        {JSONValueKind::object, SyntaxKind::key},       {JSONValueKind::array, SyntaxKind::attribute},
        {JSONValueKind::string, SyntaxKind::string},    {JSONValueKind::number, SyntaxKind::number},
        {JSONValueKind::boolean, SyntaxKind::literal},  {JSONValueKind::null, SyntaxKind::literal},
    };
    // Each kind is checked under both schemes, because the dark flag is passed in and not read
    // from a widget.
    for (const bool dark : {false, true}) {
        for (const auto& [kind, syntax] : table) {
            EXPECT_EQ(Style::typeColor(kind, dark), ChromeStyle::syntaxColor(syntax, dark))
                << static_cast<int>(kind) << " dark " << dark;
        }
    }
    // Containers' compact previews and array indexes are quiet.
    QWidget widget;
    const QColor tertiary = vantrell::VantrellThemeColor::resolve(vantrell::VantrellThemeToken::textTertiary, &widget);
    const QColor secondary = vantrell::VantrellThemeColor::resolve(vantrell::VantrellThemeToken::textSecondary, &widget);
    EXPECT_EQ(Style::valueColor(JSONValueKind::object, &widget), tertiary);
    EXPECT_EQ(Style::valueColor(JSONValueKind::array, &widget), tertiary);
    // Scalars take their type colour as the value colour. The false here expects a plain widget
    // with no palette of its own to count as light.
    EXPECT_EQ(Style::valueColor(JSONValueKind::number, &widget), Style::typeColor(JSONValueKind::number, false));
    EXPECT_EQ(Style::keyColor(false, &widget), secondary);
    EXPECT_EQ(Style::keyColor(true, &widget), ChromeStyle::syntaxColor(SyntaxKind::key, false));
}

TEST(JSONOutlineDelegates, HitsAreMarkedInKeysAndScalarValuesOnly) {
    OutlineFixture f;
    // Each row tests one place for a match: abc in its key, inner in its value, xAB by case, Áb by
    // case and accent, and zz not at all.
    f.feed(R"({"abc":{"inner":"ab"},"list":["xAB","Áb","zz"]})");
    f.tree.setQuery(QStringLiteral("ab"));
    f.settle();
    // Makes sure the object row really is a hit, so that the missing yellow in its preview below
    // comes from the column and not from a row that was never matched.
    ASSERT_TRUE(f.tree.isHit({0}));
    const QImage image = rendered(f.view->viewport());
    const QColor yellow = Style::findHighlight(false);
    const auto cell = [&](const JSONIndexPath& path, int column) {
        return f.view->visualRect(f.items().index(path, column));
    };
    // The object's key is marked, its compact preview is not.
    EXPECT_GT(countNear(image, cell({0}, JSONOutlineItemModel::keyColumn), yellow), 20);
    EXPECT_EQ(countNear(image, cell({0}, JSONOutlineItemModel::valueColumn), yellow), 0);
    // Scalars are marked in the value, ignoring case and diacritics.
    for (const JSONIndexPath& path : {JSONIndexPath{0, 0}, JSONIndexPath{1, 0}, JSONIndexPath{1, 1}}) {
        EXPECT_GT(countNear(image, cell(path, JSONOutlineItemModel::valueColumn), yellow), 20)
            << ::testing::PrintToString(path);
    }
    // The element zz sits beside two hits, which shows that marking goes by row and does not
    // spread to siblings.
    EXPECT_EQ(countNear(image, cell({1, 2}, JSONOutlineItemModel::valueColumn), yellow), 0);
    EXPECT_EQ(countNear(image, cell({1}, JSONOutlineItemModel::typeColumn), yellow), 0);

    // A query of spaces marks nothing.
    f.tree.setQuery(QStringLiteral("   "));
    f.settle();
    EXPECT_EQ(countNear(rendered(f.view->viewport()), f.view->viewport()->rect(), yellow), 0);
}

TEST(JSONOutlineDelegates, FocusedSelectionTakesTheSelectedTextColourAndKeepsMatches) {
    OutlineFixture f;
    f.feed(R"({"alpha":"alpha beta","other":1})");
    f.tree.setQuery(QStringLiteral("alpha"));
    f.settle();
    f.click({0});
    f.view->setFocus();
    // Focus and window activation arrive through the event loop, so both are waited for. The
    // colours below come from the Active palette group, which applies only while the window is
    // active.
    QTRY_VERIFY(f.view->hasFocus() && f.view->isActiveWindow());
    const QRect keyCell = f.view->visualRect(f.items().index({0}, JSONOutlineItemModel::keyColumn));
    const QRect valueCell = f.view->visualRect(f.items().index({0}, JSONOutlineItemModel::valueColumn));
    const QColor selectedText = f.view->palette().color(QPalette::Active, QPalette::HighlightedText);
    const QColor band = f.view->palette().color(QPalette::Active, QPalette::Highlight);
    const QColor yellow = Style::findHighlight(false);

    QImage image = rendered(f.view->viewport());
    // The band fills the cell behind the text, so it is matched closely and in bulk. Glyphs have
    // few pixels of pure colour because of antialiasing, hence the wide tolerance and low
    // threshold for the selected text.
    EXPECT_GT(countNear(image, valueCell, band, 2), 100);
    EXPECT_GT(countNear(image, keyCell, yellow, 2), 20);
    EXPECT_GT(countNear(image, valueCell, selectedText, 40), 0);
    // The whole string is repainted in the selected colour, so not even the unmatched word beta
    // may keep the syntax colour.
    EXPECT_EQ(countNear(image, valueCell, ChromeStyle::syntaxColor(SyntaxKind::string, false), 3), 0);

    // Without the focus the band is quiet and the text keeps its colours.
    f.view->clearFocus();
    QTRY_VERIFY(!f.view->hasFocus());
    image = rendered(f.view->viewport());
    EXPECT_EQ(countNear(image, valueCell, band, 2), 0);
    // The word beta is what shows the string colour here, since the matched alpha is drawn in
    // black on the highlight.
    EXPECT_GT(countNear(image, valueCell, ChromeStyle::syntaxColor(SyntaxKind::string, false), 24), 0);
}

TEST(JSONOutlineDelegates, AppearanceChangeRecoloursWithoutReloading) {
    OutlineFixture f;
    f.feed(R"({"key":"text","n":12})");
    // Attached after feed(), so that a reset caused by loading the document is not counted.
    QSignalSpy resets(&f.items(), &QAbstractItemModel::modelReset);
    const QRect keyCell = f.view->visualRect(f.items().index({0}, JSONOutlineItemModel::keyColumn));
    const QRect stringCell = f.view->visualRect(f.items().index({0}, JSONOutlineItemModel::valueColumn));

    // Going back to light at the end catches a colour that is kept from an earlier pass and not
    // looked up again.
    for (const bool dark : {false, true, false}) {
        // The palette is set on the window and reaches the view by inheritance. The events must be
        // processed before the grab so that the change has been delivered.
        f.window->setPalette(vantrell::VantrellThemeStore::qtPalette(vantrell::VantrellThemeStore::shared().theme(), dark));
        QCoreApplication::processEvents();
        const QImage image = rendered(f.view->viewport());
        EXPECT_GT(countNear(image, keyCell, ChromeStyle::syntaxColor(SyntaxKind::key, dark), 24), 0) << dark;
        EXPECT_GT(countNear(image, stringCell, ChromeStyle::syntaxColor(SyntaxKind::string, dark), 24), 0) << dark;
        // The other scheme's key colour must be gone. The narrow tolerance of 3 keeps blended
        // glyph edges from being taken for it.
        EXPECT_EQ(countNear(image, keyCell, ChromeStyle::syntaxColor(SyntaxKind::key, !dark), 3), 0) << dark;
    }
    EXPECT_EQ(resets.count(), 0);
}

TEST(JSONOutlineDelegates, SnapshotsOfAMixedDocumentLightAndDark) {
    const QString folder = testing::snapshotFolder();
    OutlineFixture f;
    f.feed(treetests::mixedDocument);
    f.tree.setQuery(QStringLiteral("na"));
    f.settle();
    // Selects a nested row and gives the view the focus, so the pictures hold a selection along
    // with the matches for the query.
    f.click({4, 0, 1});
    f.view->setFocus();
    const QSize size(760, 380);
    f.window->setFixedSize(size);
    tinkerdesk::testing::renderBothChecked(f.window.get(), size, QStringLiteral("json-outline"), folder);
    for (const char* scheme : {"light", "dark"}) {
        const QImage shot(QStringLiteral("%1/json-outline-%2.png").arg(folder, QLatin1String(scheme)));
        // QImage is null when a file is missing or cannot be decoded, so this proves that a
        // readable picture was written for each scheme.
        EXPECT_FALSE(shot.isNull()) << scheme;
    }
}

}  // namespace
}  // namespace tinkerdesk
