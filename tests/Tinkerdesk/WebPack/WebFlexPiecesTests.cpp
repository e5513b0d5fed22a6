// The flexbox builder's drawn pieces and words: the preview's natural sizes,
// box frames, opacities and hit test; the basis field's acceptance rules and
// its outside-change rule; the keyword picker's order; the status words.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QMenu>
#include <QTest>

#include "Tinkerdesk/WebPack/WebBasisField.h"
#include "Tinkerdesk/WebPack/WebFlexPreview.h"
#include "Tinkerdesk/WebPack/WebFlexboxText.h"
#include "Tinkerdesk/WebPack/WebKeywordPicker.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {
namespace {

namespace Geo = WebFlexPreviewGeometry;

// Items and container keep their default values, so tests change only what they are about. The
// count must not be negative, since the cast would turn it into a huge size.
FlexLayout layoutWith(int items) {
    FlexLayout l;
    l.items.assign(std::size_t(items), FlexItem{});
    return l;
}

// The sizes come from a fixed table of twelve, and a request takes that many entries from its
// start. Zero and negative counts give an empty list, and 40 is cut to 12.
TEST(WebFlexPreviewGeometry, NaturalSizesTakeTheFirstEntriesUpToTwelve) {
    EXPECT_TRUE(Geo::naturalSizes(0).empty());
    EXPECT_TRUE(Geo::naturalSizes(-3).empty());
    const auto four = Geo::naturalSizes(4);
    ASSERT_EQ(four.size(), 4u);
    EXPECT_EQ(four[1].width, 88);
    EXPECT_EQ(four[1].height, 56);
    EXPECT_EQ(four[3].width, 104);
    EXPECT_EQ(Geo::naturalSizes(40).size(), 12u);
    EXPECT_EQ(Geo::naturalSizes(12).back().height, 48);
}

TEST(WebFlexPreviewGeometry, FourDefaultItemsInARowSitAtTheirNaturalWidths) {
    const auto boxes = Geo::boxes(layoutWith(4), QSizeF(600, 200));
    ASSERT_EQ(boxes.size(), 4u);
    // flex-start, 8-point column gap, natural widths; stretch fills the height.
    EXPECT_DOUBLE_EQ(boxes[0].x(), 0);
    EXPECT_DOUBLE_EQ(boxes[0].width(), 64);
    // Each box starts where the one before it ends plus the gap: 64 + 8 = 72, then 72 + 88 + 8 =
    // 168.
    EXPECT_DOUBLE_EQ(boxes[1].x(), 72);
    EXPECT_DOUBLE_EQ(boxes[2].x(), 72 + 88 + 8);
    EXPECT_DOUBLE_EQ(boxes[3].width(), 104);
    for (const QRectF& b : boxes) EXPECT_GE(b.height(), 0);
}

// Twelve items leave eleven gaps, 11 × 64 = 704 points in an area with no width at all. The space
// left for the boxes is far below zero, yet no width or height may be.
TEST(WebFlexPreviewGeometry, NoNegativeExtentsEvenInATinyArea) {
    FlexLayout l = layoutWith(12);
    l.container.columnGap = 64;
    for (const QRectF& b : Geo::boxes(l, QSizeF(0, 0))) {
        EXPECT_GE(b.width(), 0);
        EXPECT_GE(b.height(), 0);
    }
}

// An unselected box gets 0.35 + 0.04 × (index mod 5), so index 4 has 0.51, index 5 starts again at
// 0.35 and index 11 has 0.39. The selected box has 0.85 whatever its index, and a selection of −1
// means that none is strong.
TEST(WebFlexPreviewGeometry, OpacityCyclesEveryFiveAndTheSelectedIsStrong) {
    struct Case {
        int index, selected;
        double opacity;
    };
    for (const Case c : {Case{0, 0, 0.85}, Case{1, 0, 0.39}, Case{2, 0, 0.43}, Case{3, 0, 0.47}, Case{4, 0, 0.51},
                         Case{5, 0, 0.35}, Case{5, 5, 0.85}, Case{0, 2, 0.35}, Case{11, -1, 0.39}})
        EXPECT_NEAR(Geo::fillOpacity(c.index, c.selected), c.opacity, 1e-12) << c.index << " " << c.selected;
}

TEST(WebFlexPreviewGeometry, HitTestFindsTheTopmostBox) {
    // The first two boxes share the strip from x = 40 to 50, which is where the second probe
    // lands. A point in no box, or an empty list, gives −1.
    const std::vector<QRectF> boxes{{0, 0, 50, 50}, {40, 0, 50, 50}, {200, 0, 10, 10}};
    EXPECT_EQ(Geo::boxAt(boxes, {10, 10}), 0);
    EXPECT_EQ(Geo::boxAt(boxes, {45, 10}), 1);  // overlap: the later box is drawn above
    EXPECT_EQ(Geo::boxAt(boxes, {150, 10}), -1);
    EXPECT_EQ(Geo::boxAt({}, {0, 0}), -1);
}

TEST(WebFlexPreview, BoxesFollowTheItemsAndAClickChoosesOne) {
    WebFlexPreview preview;
    preview.resize(500, 200);
    preview.setFlex(layoutWith(4), 0);
    preview.show();
    int visible = 0;
    // box(i) can be asked for each index up to maxItems, whatever the item count; boxes without an
    // item are hidden rather than missing.
    for (int i = 0; i < FlexLayout::maxItems; ++i) visible += preview.box(i)->isVisibleTo(&preview) ? 1 : 0;
    EXPECT_EQ(visible, 4);
    EXPECT_TRUE(preview.box(0)->isSelected());
    EXPECT_EQ(preview.box(2)->accessibleName(), QStringLiteral("Item 3"));
    EXPECT_TRUE(preview.box(2)->toolTip().contains(QStringLiteral("Item 3: flex 0 1 auto")));
    QSignalSpy chosen(&preview, &WebFlexPreview::boxChosen);
    QTest::mouseClick(preview.box(2), Qt::LeftButton);
    ASSERT_EQ(chosen.size(), 1);
    // The signal carries the zero-based index, while the name and tooltip count from one, so "Item
    // 3" reports 2.
    EXPECT_EQ(chosen[0][0].toInt(), 2);

    // A second setFlex must hide the boxes that lost their item and move the selection, which is
    // also reported to assistive tools.
    preview.setFlex(layoutWith(2), 1);
    EXPECT_FALSE(preview.box(2)->isVisibleTo(&preview));
    EXPECT_TRUE(preview.box(1)->isSelected());
    EXPECT_FALSE(preview.box(0)->isSelected());
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(preview.box(1));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->state().selected);
}

// Text is trimmed and lowercased, then must be auto, 0, or a number directly followed by % or px.
// So "10" fails for want of a unit and "12 px" for its inner space. Blank text is neither
// acceptable nor invalid, which lets a field be empty without turning red. The value comes back
// even for refused text, and a number keeps its written form: "1e2%" doesn't become "100%".
TEST(WebBasisRules, AcceptsAutoZeroPercentAndPixelsOnly) {
    struct Case {
        const char* text;
        bool acceptable, invalid;
        const char* value;
    };
    const Case cases[] = {
        {"25%", true, false, "25%"},       {"0", true, false, "0"},          {"AUTO", true, false, "auto"},
        {" 12.5px ", true, false, "12.5px"}, {"\t 50PX \t", true, false, "50px"}, {"-10px", true, false, "-10px"},
        {"1e2%", true, false, "1e2%"},     {"2rem", false, true, "2rem"},    {"abc", false, true, "abc"},
        {"%", false, true, "%"},           {"px", false, true, "px"},        {"12 px", false, true, "12 px"},
        {"10", false, true, "10"},         {"5vw", false, true, "5vw"},      {"", false, false, ""},
        {"   ", false, false, ""},         {"content", false, true, "content"}, {"nanpx", false, true, "nanpx"},
    };
    for (const Case& c : cases) {
        const WebBasisRules::Check r = WebBasisRules::check(QString::fromUtf8(c.text));
        EXPECT_EQ(r.acceptable, c.acceptable) << c.text;
        EXPECT_EQ(r.invalid, c.invalid) << c.text;
        EXPECT_EQ(r.value, QString::fromUtf8(c.value)) << c.text;
    }
}

TEST(WebBasisField, StoresOnlyAcceptedTextOnReturnAndFollowsOutsideChanges) {
    WebBasisField field;
    // Counts what the field hands out. The setBasis call below comes from outside and must not be
    // echoed as an edit, so the count is still 0 after it.
    QSignalSpy stored(&field, &WebBasisField::basisEdited);
    field.setBasis(QStringLiteral("auto"));
    EXPECT_EQ(field.text(), QStringLiteral("auto"));

    // The second argument tells whether Return was pressed. Without it the text is only checked;
    // with it, acceptable text is stored as well.
    field.enter(QStringLiteral("abc"), false);  // red at once, before Return
    EXPECT_TRUE(field.isInvalid());
    EXPECT_EQ(stored.size(), 0);
    field.enter(QStringLiteral("2rem"), true);
    EXPECT_TRUE(field.isInvalid());
    EXPECT_EQ(stored.size(), 0);
    // Empty text on Return clears the red but stores nothing, so the item keeps its basis.
    field.enter(QString(), true);
    EXPECT_FALSE(field.isInvalid());
    EXPECT_EQ(stored.size(), 0);
    field.enter(QStringLiteral(" 50PX "), true);
    ASSERT_EQ(stored.size(), 1);
    // The stored text is the cleaned value, not what was typed.
    EXPECT_EQ(stored[0][0].toString(), QStringLiteral("50px"));

    // The menu stores at once and clears the red.
    field.enter(QStringLiteral("zz"), false);
    ASSERT_TRUE(field.isInvalid());
    const auto actions = field.menuButton()->menu()->actions();
    ASSERT_EQ(actions.size(), 6);
    EXPECT_EQ(actions.last()->text(), QStringLiteral("160px"));
    actions.last()->trigger();
    EXPECT_FALSE(field.isInvalid());
    EXPECT_EQ(stored.last()[0].toString(), QStringLiteral("160px"));

    // Another item's basis replaces an unaccepted text and clears the red.
    field.enter(QStringLiteral("oops"), false);
    field.setBasis(QStringLiteral("120px"));
    EXPECT_EQ(field.text(), QStringLiteral("120px"));
    EXPECT_FALSE(field.isInvalid());
}

TEST(WebKeywordPicker, ListsTheTableInOrderAndMapsBack) {
    WebKeywordPicker picker(QStringLiteral("align-content"), WebFlexboxText::keywords(flexAlignContentTable));
    ASSERT_EQ(picker.combo()->count(), 8);
    EXPECT_EQ(picker.combo()->itemText(0), QStringLiteral("normal"));
    EXPECT_EQ(picker.combo()->itemText(7), QStringLiteral("stretch"));
    EXPECT_EQ(picker.combo()->accessibleName(), QStringLiteral("align-content"));
    // The table's position is the link between the combo box and the enum, so keywordIndex and
    // keywordAt must undo each other. An index past the end, such as 99, falls back to a valid
    // keyword instead of reading outside the table.
    EXPECT_EQ(keywordIndex(flexAlignContentTable, FlexAlignContent::spaceAround), 5);
    EXPECT_EQ(keywordAt(flexAlignContentTable, 5), FlexAlignContent::spaceAround);
    EXPECT_EQ(keywordAt(flexAlignSelfTable, 99), FlexAlignSelf::autoAlign);
    QSignalSpy chosen(&picker, &WebKeywordPicker::chosen);
    // Setting the index from code is silent, so a view can refresh the picker without its own
    // update coming back as a user's choice.
    picker.setIndex(3);
    EXPECT_EQ(chosen.size(), 0);
    EXPECT_EQ(picker.index(), 3);
}

// The picker is as wide as Qt's own policy makes one over the same items in
// the same small mono font, and in that font; its pop-up list is made only
// when it is opened, and then holds every keyword.
TEST(WebKeywordPicker, TakesItsKeywordsWidthAndBuildsItsListWhenOpened) {
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    const QStringList keywords = WebFlexboxText::keywords(flexAlignContentTable);
    auto* picker = new WebKeywordPicker(QStringLiteral("align-content"), keywords);
    auto* reference = new QComboBox;
    const QFont small = vantrell::VantrellType::font(vantrell::VantrellType::Style::monoSmall);
    for (int i = 0; i < keywords.size(); ++i) {
        reference->addItem(keywords[i]);
        // The items carry the small font too, so the reference measures and draws them as the
        // picker should.
        reference->setItemData(i, small, Qt::FontRole);
    }
    reference->setFont(small);
    reference->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Adding the widgets to the row makes the window their parent, and it deletes them at the end.
    row->addWidget(picker);
    row->addWidget(reference);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QComboBox* combo = picker->combo();
    // findChild only looks. Calling view() here would create the list itself and make the check
    // meaningless, so view() is used only after the click.
    EXPECT_EQ(combo->findChild<QAbstractItemView*>(), nullptr);
    EXPECT_EQ(combo->font(), small);
    EXPECT_EQ(combo->sizeHint(), reference->sizeHint());

    QTest::mouseClick(combo, Qt::LeftButton);
    ASSERT_NE(combo->findChild<QAbstractItemView*>(), nullptr);
    EXPECT_EQ(combo->view()->model()->rowCount(), keywords.size());
    EXPECT_EQ(combo->view()->font(), small);
    // Closes the pop-up before the window it belongs to is destroyed.
    combo->hidePopup();
}

TEST(WebFlexboxText, Words) {
    FlexLayout l = layoutWith(1);
    // The summary doesn't change its wording for a single item.
    EXPECT_EQ(WebFlexboxText::summary(l), QStringLiteral("row · nowrap · 1 items"));
    // A fresh layout also puts direction and wrap back to their defaults before they are set
    // below.
    l = layoutWith(4);
    l.container.direction = FlexDirection::columnReverse;
    l.container.wrap = FlexWrap::wrapReverse;
    EXPECT_EQ(WebFlexboxText::summary(l), QStringLiteral("column-reverse · wrap-reverse · 4 items"));
    EXPECT_EQ(WebFlexboxText::itemCountLabel(4), QStringLiteral("4 Items"));
    EXPECT_EQ(WebFlexboxText::itemCountHelp(), QStringLiteral("Number of boxes (1–12)"));
    EXPECT_EQ(WebFlexboxText::itemTitle(1), QStringLiteral("Item 2"));
    FlexItem item;
    item.grow = 1;
    item.shrink = 0.5;
    item.basis = "120px";
    // The numbers follow the order of the CSS flex shorthand: grow, shrink, basis. A default item
    // reads 0 1 auto.
    EXPECT_EQ(WebFlexboxText::boxHelp(1, item), QStringLiteral("Item 2: flex 1 0.5 120px"));
    EXPECT_EQ(WebFlexboxText::boxHelp(2, FlexItem{}), QStringLiteral("Item 3: flex 0 1 auto"));
}

}  // namespace
}  // namespace tinkerdesk
