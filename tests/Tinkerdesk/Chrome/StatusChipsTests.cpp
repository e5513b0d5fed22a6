// Status chips (tones, one-line text, hugging size, accessibility), the
// empty hint (whole, and without its symbol in a short pane, as the quiet
// empty state) and the empty state (texts, centring, the 360 block, the
// action), and the hover and row washes following the pointer; light and
// dark snapshots of a chip row and an empty state.

#include "../../EventLoopWaits.h"
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusChips.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>
#include <string>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk {
namespace {

using Tone = StatusChip::Tone;

// Sends the enter or leave event with sendEvent, which delivers it before returning, so a test can
// check the wash on its next line without moving a real pointer or running the event loop. The
// events sit on the stack because sendEvent, unlike postEvent, takes no ownership of them.
void hover(QWidget* widget, bool inside) {
    if (inside) {
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(widget, &leave);
    }
}

TEST(StatusChip, EachToneHasItsColourOnAFourteenPercentWashOfIt) {
    // Parent of each chip below. Every chip is declared later than its parent, so it is destroyed
    // first and detaches itself; the parent never deletes a stack object.
    QWidget context;
    // The scheme is read from the same widget that the chips hang under, so the expected colours
    // hold whether the test runs in light or dark.
    const bool dark = vantrell::VantrellEnvironment::isDark(&context);
    struct Case {
        Tone tone;
        QColor colour;
    };
    for (const Case& c : {Case{Tone::success, ChromeStyle::systemGreen(dark)},
                          Case{Tone::failure, ChromeStyle::systemRed(dark)},
                          Case{Tone::warning, ChromeStyle::systemOrange(dark)},
                          Case{Tone::neutral, vantrell::VantrellThemeColor::resolve(
                                                  vantrell::VantrellThemeToken::textSecondary, &context)}}) {
        StatusChip chip(QStringLiteral("Signature verified"), QStringLiteral("checkmark.seal"), c.tone, &context);
        EXPECT_EQ(chip.foreground(), c.colour);
        // rgb() reports the colour as opaque, so this compares the three channels alone; the
        // transparency is checked on its own next.
        EXPECT_EQ(chip.wash().rgb(), c.colour.rgb());
        // The wash scales the tone's own alpha: an opaque colour gives 0.14, one at half strength
        // would give 0.07. The tolerance takes in rounding to 8 bits, where 0.14 becomes 36/255,
        // about 0.141.
        EXPECT_NEAR(chip.wash().alphaF(), c.colour.alphaF() * 0.14, 0.005);
    }
}

TEST(StatusChip, HugsItsTextOnOneLineAndIsReadAsItsText) {
    StatusChip chip(QStringLiteral("Invalid signature"), QStringLiteral("xmark.circle.fill"), Tone::failure);
    const QFontMetrics metrics = chip.fontMetrics();
    // Taken while the text is short, and used again further down to show that a long text leaves
    // the height as it was.
    const QSize hint = chip.sizeHint();
    EXPECT_EQ(hint.height(), metrics.height() + 2 * StatusChip::verticalPadding);
    // Strictly wider than the text and its padding, because the symbol needs room as well.
    EXPECT_GT(hint.width(), metrics.horizontalAdvance(chip.text()) + 2 * StatusChip::horizontalPadding);
    EXPECT_EQ(chip.accessibleName(), QStringLiteral("Invalid signature"));

    chip.setText(QStringLiteral("The token expired a long time ago and cannot be trusted any more"));
    // 160 is far too narrow for this sentence, which forces the cut. The height comes from the new
    // hint, so its match with the old one shows that the chip did not wrap to a second line.
    chip.resize(160, chip.sizeHint().height());
    // U+2026 is the ellipsis. shownText() is what fits in the chip, while text() stays whole and
    // is what a screen reader gets.
    EXPECT_TRUE(chip.shownText().endsWith(QChar(0x2026)));
    EXPECT_EQ(chip.height(), hint.height());
    EXPECT_EQ(chip.accessibleName(), chip.text());
    // Tones compare by case; a new tone only recolours.
    chip.setTone(Tone::warning);
    EXPECT_EQ(chip.tone(), Tone::warning);
}

TEST(EmptyHint, SitsInTheMiddleOfATallPaneAndIsReadAsItsText) {
    QWidget pane;
    auto* layout = new QVBoxLayout(&pane);
    // Without this the layout's default margins would make the hint smaller than the pane, and the
    // size comparison below would fail.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* hint = new EmptyHint(QStringLiteral("Paste JSON to see it formatted"), QStringLiteral("doc.on.clipboard"));
    layout->addWidget(hint);
    pane.resize(400, 800);
    pane.show();
    EXPECT_EQ(hint->size(), pane.size());
    // Midpoint of the block that runs from the symbol's top to the text's bottom. In a pane 800
    // high, a block from 360 to 440 gives 400.
    const int middle = (hint->symbolLabel()->geometry().top() + hint->textLabel()->geometry().bottom()) / 2;
    EXPECT_NEAR(middle, 400, 20);
    EXPECT_EQ(hint->accessibleName(), QStringLiteral("Paste JSON to see it formatted"));
    EXPECT_TRUE(isHiddenFromAccessibility(hint->symbolLabel()));
    // Assistive technologies find nothing there: no role, no name, invisible.
    QAccessibleInterface* symbol = QAccessible::queryAccessibleInterface(hint->symbolLabel());
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->role(), QAccessible::NoRole);
    EXPECT_TRUE(symbol->state().invisible);
    EXPECT_TRUE(symbol->text(QAccessible::Name).isEmpty());
    EXPECT_EQ(symbol->childCount(), 0);
    // Masked, so that a vertical alignment flag set beside the horizontal one does not matter.
    EXPECT_EQ(hint->textLabel()->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
}

// A pane at the smallest window is shorter than a whole placeholder (the
// empty hint, the quiet empty state with or without an action): the symbol
// goes and the texts and the action still show whole, nothing cut or piled;
// a tall pane keeps the symbol.
TEST(ShortRoomCompaction, APlaceholderInAShortPaneDropsItsSymbolAndKeepsTheRestWhole) {
    // One row per kind of placeholder. The two functions hide the differing constructors and
    // symbol accessors, so a single loop can check every kind.
    struct Placeholder {
        const char* name;
        // The pane becomes the parent and so owns the result; the loop has nothing to delete.
        std::function<QWidget*(QWidget* pane)> make;
        // The static casts in these getters hold only because each is handed the widget that its
        // own entry's make returned. Keep the pair together when adding an entry.
        std::function<QLabel*(QWidget*)> symbol;
    };
    const Placeholder placeholders[] = {
        {"empty hint",
         [](QWidget* pane) {
             return new EmptyHint(QStringLiteral("Paste a list into A and B"), QStringLiteral("list.bullet.indent"),
                                  pane);
         },
         [](QWidget* w) { return static_cast<EmptyHint*>(w)->symbolLabel(); }},
        {"quiet empty state",
         [](QWidget* pane) {
             return new QuietEmptyState(QStringLiteral("checkmark.circle"), QStringLiteral("Nothing was overwritten"),
                                        pane);
         },
         [](QWidget* w) { return static_cast<QuietEmptyState*>(w)->symbolView(); }},
        {"quiet empty state with an action",
         [](QWidget* pane) {
             // The button makes this the tallest of the three, yet it has to fit the same short
             // rooms.
             auto* empty = new QuietEmptyState(QStringLiteral("tablecells"), QStringLiteral("Paste a CSV file"), pane);
             empty->addAction(new QPushButton(QStringLiteral("Open\u2026")));
             return empty;
         },
         [](QWidget* w) { return static_cast<QuietEmptyState*>(w)->symbolView(); }},
    };
    // One room with space for everything and two without: a narrow one, where the text may need to
    // wrap, and a wide one that is lower still.
    const struct {
        QSize room;
        bool symbol;
    } rooms[] = {{{400, 300}, true}, {{136, 75}, false}, {{300, 50}, false}};
    for (const Placeholder& placeholder : placeholders)
        for (const auto& c : rooms) {
            // A fresh pane for each of the nine combinations, so a symbol dropped in one room
            // cannot affect the next.
            QWidget pane;
            pane.resize(c.room);
            // Laid over a pane as the screens lay it: given its geometry.
            QWidget* shown = placeholder.make(&pane);
            shown->setGeometry(pane.rect());
            pane.show();
            // isVisible() is true only when the ancestors are shown too, so the symbol check means
            // nothing until the pane is up.
            ASSERT_TRUE(waitUntilShown(&pane));
            // Qt posts layout requests instead of handling them at once. Delivering them here lets
            // the texts settle into their final places before they are measured.
            deliverPostedEvents();
            const std::string where = std::string(placeholder.name) + " at " + std::to_string(c.room.width()) + "x" +
                                      std::to_string(c.room.height());
            EXPECT_EQ(placeholder.symbol(shown)->isVisible(), c.symbol) << where;
            // ADD_FAILURE does not end the test, so one run reports every finding in every room,
            // each with its case, such as "empty hint at 136x75".
            for (const auto& finding : testing::layoutFindings(shown))
                ADD_FAILURE() << where << ": " << finding.rule.toStdString() << ": " << finding.widget.toStdString()
                              << ": " << finding.detail.toStdString();
        }
}

TEST(ToolEmptyState, ShowsTheHintOnlyWhenGivenAndNeverGrowsWiderThan360) {
    // Made without a parent and never shown by the test itself. That it counts as visible below
    // means the empty state has taken it into its own widget tree.
    auto* button = new QPushButton(QStringLiteral("Open Settings…"));
    ToolEmptyState state(QStringLiteral("rectangle.dashed"), QStringLiteral("Screen recording is off"), std::nullopt,
                         button);
    // Much wider than the block may become, so the width limit is really put to work.
    state.resize(900, 600);
    state.show();
    EXPECT_FALSE(state.hintLabel()->isVisible());
    EXPECT_TRUE(state.titleLabel()->isVisible());
    EXPECT_EQ(state.action(), button);
    EXPECT_TRUE(button->isVisible());
    EXPECT_GT(button->y(), state.titleLabel()->geometry().bottom());

    state.setHint(QStringLiteral("Tinkerdesk needs permission to read the screen. Allow it in the desktop's "
                                 "privacy settings, then come back and try again."));
    // The hint arrives while the widget is already on screen; the relayout it causes is posted and
    // has to run before the sizes are read.
    QApplication::processEvents();
    EXPECT_TRUE(state.hintLabel()->isVisible());
    EXPECT_LE(state.block()->width(), ToolEmptyState::maximumBlockWidth);
    // Taller than one line of its font, so the text has wrapped inside the block and not widened
    // it.
    EXPECT_GT(state.hintLabel()->height(), state.hintLabel()->fontMetrics().height());
    // Centred in the width offered.
    const QRect block = state.block()->geometry();
    // The tolerance covers whole-pixel rounding: a block 360 wide in 900 spans 270 to 629, whose
    // centre is 449 against the expected 450.
    EXPECT_NEAR(block.center().x(), state.width() / 2, 2);
    // The action stays its own element; the symbol is not announced.
    EXPECT_EQ(button->accessibleName(), QString());
    EXPECT_EQ(button->text(), QStringLiteral("Open Settings…"));
    EXPECT_TRUE(isHiddenFromAccessibility(state.symbolLabel()));
    EXPECT_FALSE(isHiddenFromAccessibility(button));
}

TEST(HoverHighlight, WashesWhileThePointerIsOverAndClearsWhenItLeaves) {
    // Never shown. The events go straight to the tile, so the highlight can be tested without a
    // window on screen.
    QWidget tile;
    tile.resize(80, 40);
    auto* highlight = HoverHighlight::apply(&tile);
    EXPECT_FALSE(highlight->isHovering());
    EXPECT_EQ(highlight->fill().alpha(), 0);
    hover(&tile, true);
    EXPECT_TRUE(highlight->isHovering());
    EXPECT_EQ(highlight->fill().rgb(), ChromeStyle::accent().rgb());
    EXPECT_NEAR(highlight->fill().alphaF(), 0.1, 0.005);
    hover(&tile, false);
    EXPECT_FALSE(highlight->isHovering());
    EXPECT_EQ(highlight->fill().alpha(), 0);
}

TEST(RowHighlight, SelectionWinsOverHoverAndRowsLeftBehindAreClear) {
    QWidget list;
    auto* layout = new QVBoxLayout(&list);
    std::vector<RowHighlight*> rows;
    // Row 2 starts out selected; the other three are plain.
    for (int i = 0; i < 4; ++i) {
        auto* row = new QLabel(QStringLiteral("Row %1").arg(i));
        layout->addWidget(row);
        rows.push_back(RowHighlight::apply(row, i == 2));
    }
    list.show();
    // The static fill() takes selected first, then hovering, and gives the colour without needing
    // a row. The three results are 12 percent of the accent, 5 percent for hover, and nothing.
    const QColor selected = RowHighlight::fill(true, false, &list);
    EXPECT_NEAR(selected.alphaF(), 0.12, 0.005);
    EXPECT_EQ(selected.rgb(), ChromeStyle::accent().rgb());
    EXPECT_NEAR(RowHighlight::fill(false, true, &list).alphaF(), 0.05, 0.005);
    EXPECT_EQ(RowHighlight::fill(false, false, &list).alpha(), 0);

    // The pointer sweeps across every row and leaves the list.
    for (int i = 0; i < 4; ++i) {
        // Each highlight is a child object of the row it was applied to, so parent() leads back to
        // the widget.
        QWidget* row = qobject_cast<QWidget*>(rows[static_cast<std::size_t>(i)]->parent());
        hover(row, true);
        // Checked while the pointer is still over the row, the one moment when hover could replace
        // the selection colour.
        if (i == 2) {
            EXPECT_EQ(rows[2]->fill(), selected);
        }
        hover(row, false);
    }
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(rows[static_cast<std::size_t>(i)]->isHovering()) << i;
    EXPECT_EQ(rows[2]->fill(), selected);
    EXPECT_EQ(rows[1]->fill().alpha(), 0);

    rows[2]->setSelected(false);
    EXPECT_EQ(rows[2]->fill().alpha(), 0);

    // The wash is painted behind the row's content.
    QWidget* row = qobject_cast<QWidget*>(rows[0]->parent());
    rows[0]->setSelected(true);
    QImage image(row->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    // DrawChildren without DrawWindowBackground keeps the row's ordinary background out of the
    // image, so a pixel that is no longer white was painted by the row or its children.
    row->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_NE(image.pixelColor(row->width() - 3, row->height() / 2), QColor(Qt::white));
}

TEST(StatusChips, SnapshotsOfAChipRowAndAnEmptyStateInLightAndDark) {
    const QString folder = testing::snapshotFolder();

    QWidget chips;
    auto* row = new QHBoxLayout(&chips);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(8);
    row->addWidget(new StatusChip(QStringLiteral("Signature verified"), QStringLiteral("checkmark.seal"),
                                  Tone::success));
    row->addWidget(new StatusChip(QStringLiteral("Invalid signature"), QStringLiteral("xmark.circle.fill"), Tone::failure));
    row->addWidget(new StatusChip(QStringLiteral("Expires in 2 minutes"), QStringLiteral("clock"), Tone::warning));
    row->addWidget(new StatusChip(QStringLiteral("HS256"), QStringLiteral("key"), Tone::neutral));
    // The stretch takes the spare width, so the chips keep their hugging size and are not pulled
    // apart.
    row->addStretch(1);
    const QSize chipSize(560, 48);
    chips.setFixedSize(chipSize);

    QWidget empty;
    auto* split = new QHBoxLayout(&empty);
    split->setContentsMargins(0, 0, 0, 0);
    split->addWidget(new EmptyHint(QStringLiteral("Paste or type JSON to format it"), QStringLiteral("doc.on.clipboard")));
    split->addWidget(new ToolEmptyState(
        QStringLiteral("rectangle.dashed"), QStringLiteral("Screen recording is off"),
        QStringLiteral("Tinkerdesk needs permission to read the screen. Allow it in the desktop's privacy settings."),
        new QPushButton(QStringLiteral("Open Settings…"))));
    const QSize emptySize(760, 320);
    // Fixed, so the image has a known size to be compared with.
    empty.setFixedSize(emptySize);

    // Both pointers are QWidget*, which gives the two tuples one type; an initializer list needs
    // that.
    for (const auto& [view, size, name] :
         {std::tuple{&chips, chipSize, QStringLiteral("chrome-status-chips")},
          std::tuple{&empty, emptySize, QStringLiteral("chrome-empty-states")}}) {
        tinkerdesk::testing::renderBothChecked(view, size, name, folder);
        // Reads the saved images back. A file that is absent or unreadable loads as a null image
        // of size 0x0 and fails here too.
        for (const char* scheme : {"-light.png", "-dark.png"})
            EXPECT_EQ(QImage(folder + QLatin1Char('/') + name + QLatin1String(scheme)).size(), size) << scheme;
    }
}

}  // namespace
}  // namespace tinkerdesk
