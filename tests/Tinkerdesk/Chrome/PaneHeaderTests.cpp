/*
 * Checks the header row above a pane and the small controls used with it: icon buttons, keycaps
 * and key hints. Layout tests show a header, let Qt handle its pending events and only then
 * compare positions, since the geometry isn't settled before. Colour tests resolve the same theme
 * token for the same widget and compare the results, so they hold under any theme. The
 * increased-contrast setting lives in one store shared by the whole process; a scoped guard
 * switches it on, and widgets that already exist are expected to follow it both ways.
 */
#include "Tinkerdesk/Chrome/PaneHeader.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QEnterEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "VantrellUI/VantrellAccessibility.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk {
namespace {

using vantrell::VantrellThemeToken;

// Turns the kit's increased-contrast setting on for one test.
class IncreasedContrast {
public:
    // The setting goes into the shared store, so it reaches widgets made before the guard as well
    // as after it.
    IncreasedContrast() { defaults().setValue(vantrell::VantrellAccessibility::increaseContrastKey, true); }
    // Runs even when a failed ASSERT leaves the test early, so the setting doesn't leak into the
    // next test. It removes the key instead of putting back an earlier value, so guards must not
    // be nested: the inner one's end would switch the setting off for the outer one too.
    ~IncreasedContrast() { defaults().remove(vantrell::VantrellAccessibility::increaseContrastKey); }

private:
    static vantrell::VantrellDefaults& defaults() { return vantrell::VantrellDefaults::standard(); }
};

// The opacity multiplies the token's own alpha and doesn't replace it: a token at 0.8 asked for at
// 0.5 gives 0.4. The widget is passed along because the token is resolved for it.
QColor themed(VantrellThemeToken token, const QWidget* widget, qreal opacity = 1) {
    QColor color = vantrell::VantrellThemeColor::resolve(token, widget);
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

// Sends the enter or leave event straight to the widget and returns once it is handled, so the
// tests depend neither on where the real pointer is nor on the event loop.
void hover(QWidget* widget, bool inside) {
    if (inside) {
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(widget, &leave);
    }
}

TEST(PaneHeader, LaysOutTitleDetailSpacerAndTrailingInOrder) {
    PaneHeader header(QStringLiteral("JSON"), QStringLiteral("2 bytes"));
    auto* menu = new QLabel(QStringLiteral("Mode"));
    auto* paste = new PaneIconButton(QStringLiteral("doc.on.clipboard"), QStringLiteral("Paste"), QStringLiteral("Paste into JSON"));
    auto* clear = new PaneIconButton(QStringLiteral("xmark.circle"), QStringLiteral("Clear"), QStringLiteral("Clear JSON"));
    header.addTrailing(paste);
    header.addTrailing(clear);
    // The menu is added last but at index 0, so the expected order differs from the order of the
    // calls.
    header.insertTrailing(0, menu);
    header.resize(400, 30);
    header.show();
    QCoreApplication::processEvents();

    ASSERT_EQ(header.trailingCount(), 3);
    EXPECT_EQ(header.trailingAt(0), menu);
    EXPECT_EQ(header.trailingAt(1), paste);
    EXPECT_EQ(header.trailingAt(2), clear);
    EXPECT_GE(header.height(), PaneHeader::minimumRowHeight);

    // The labels and buttons sit inside inner containers, so their own x values can't be compared;
    // both helpers translate the edges into the header's coordinates first.
    auto right = [&](QWidget* w) { return w->mapTo(&header, QPoint(w->width(), 0)).x(); };
    auto left = [&](QWidget* w) { return w->mapTo(&header, QPoint(0, 0)).x(); };
    EXPECT_EQ(left(header.titleLabel()), 0);
    EXPECT_EQ(left(header.detailLabel()) - right(header.titleLabel()), PaneHeader::titleSpacing);
    EXPECT_EQ(left(paste) - right(menu), PaneHeader::trailingSpacing);
    EXPECT_EQ(left(clear) - right(paste), PaneHeader::trailingSpacing);
    // The trailing cluster sits at the trailing edge.
    EXPECT_EQ(right(clear), header.width());
    EXPECT_EQ(header.titleToolTip(), QString::fromUtf8("JSON \u00B7 2 bytes"));
    EXPECT_EQ(header.titleBlock()->toolTip(), header.titleToolTip());
    // One heading element for title and detail.
    QAccessibleInterface* heading = QAccessible::queryAccessibleInterface(header.titleBlock());
    // The checks after this one use the pointer, so the test has to stop here if there is no
    // interface.
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->role(), QAccessible::Heading);
    // With no children, the two labels are not offered separately, and a screen reader meets one
    // heading that reads title and detail together.
    EXPECT_EQ(heading->childCount(), 0);
    EXPECT_EQ(heading->text(QAccessible::Name), header.titleToolTip());
}

TEST(PaneHeader, AnAbsentOrEmptyDetailShowsNothing) {
    // An absent detail and one that holds an empty string are different values but must look the
    // same.
    for (const std::optional<QString>& detail : {std::optional<QString>(), std::optional<QString>(QString())}) {
        PaneHeader header(QStringLiteral("Output"), detail);
        header.show();
        // Nothing to show makes no label.
        EXPECT_EQ(header.detailLabel(), nullptr);
        EXPECT_EQ(header.titleToolTip(), QStringLiteral("Output"));
        // No gap after the title: the title block ends with the title.
        QCoreApplication::processEvents();
        // A spacing kept for a missing detail would make the block's preferred width larger than
        // the title's.
        EXPECT_EQ(header.titleBlock()->sizeHint().width(), header.titleLabel()->sizeHint().width());
    }
    PaneHeader header(QStringLiteral("Output"), QStringLiteral("1 KB"));
    // Here the label was already made for "1 KB". Taking the detail away hides that label but
    // keeps it, so the pointer stays valid, unlike in the headers above that never had one.
    header.setDetail(std::nullopt);
    EXPECT_TRUE(header.detailLabel()->isHidden());
}

// A header whose detail or title changes shows and reads as one made with the
// new ones, whatever it showed before, and keeps its title's colour in the
// window it is placed in.
TEST(PaneHeader, AChangedDetailShowsAndReadsAsOneMadeWithIt) {
    // None and empty are kept apart because detail() must return exactly what was set, even though
    // both show nothing.
    const std::optional<QString> none;
    const std::optional<QString> empty = QString();
    const std::optional<QString> some = QStringLiteral("1 KB");
    const std::optional<QString> other = QStringLiteral("2 bytes");
    // The pairs start from a header without a detail, with an empty one and with a visible one, so
    // a label has to be made late, hidden, or given new text.
    const struct {
        std::optional<QString> from;
        std::optional<QString> to;
    } cases[] = {{none, empty}, {empty, none}, {none, some}, {empty, some}, {some, empty}, {some, none}, {some, other}};
    for (const auto& c : cases) {
        const std::string what = c.from.value_or(QStringLiteral("(none)")).toStdString() + " to " +
                                 c.to.value_or(QStringLiteral("(none)")).toStdString();
        // The dark palette is set on the host alone, so a header shows the light title colour only
        // if it takes it from the window it is in.
        QWidget host;
        QPalette dark = host.palette();
        dark.setColor(QPalette::Window, QColor(0x1e, 0x1e, 0x1e));
        dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        host.setPalette(dark);
        // This header is made and changed while it has no parent, and only then moved into the
        // host. The other one is born there with the final detail, and serves as the pattern to
        // match.
        auto* changed = new PaneHeader(QStringLiteral("Input"), c.from);
        changed->setDetail(c.to);
        changed->setParent(&host);
        auto* made = new PaneHeader(QStringLiteral("Input"), c.to, &host);
        // isVisible is true only when every ancestor is shown too, so the host must be on screen
        // before the details are compared.
        host.show();
        EXPECT_EQ(changed->detail(), c.to) << what;
        // A label that was never made and one that is hidden both count as showing nothing, since
        // the two headers may get there in different ways.
        const auto shownDetail = [](const PaneHeader* header) {
            const QLabel* label = header->detailLabel();
            return label && label->isVisible() ? label->text() : QString();
        };
        EXPECT_EQ(shownDetail(changed), shownDetail(made)) << what;
        EXPECT_EQ(changed->titleBlock()->toolTip(), made->titleBlock()->toolTip()) << what;
        EXPECT_EQ(changed->titleBlock()->accessibleName(), made->titleBlock()->accessibleName()) << what;
        EXPECT_EQ(changed->titleLabel()->palette().color(QPalette::WindowText),
                  made->titleLabel()->palette().color(QPalette::WindowText))
            << what;
        // Changing the title must rebuild the spoken name from the detail set earlier: after going
        // from "1 KB" to "2 bytes" it reads "Query · 2 bytes", and with an empty or absent detail
        // just "Query", without a dot.
        changed->setTitle(QStringLiteral("Query"));
        EXPECT_EQ(changed->titleBlock()->accessibleName(),
                  c.to && !c.to->isEmpty() ? QStringLiteral("Query · ") + *c.to : QStringLiteral("Query"))
            << what;
        EXPECT_EQ(changed->titleLabel()->text(), QStringLiteral("Query")) << what;
    }
}

TEST(PaneHeader, ALongTitleTruncatesBeforeTheTrailingButtonsShrink) {
    PaneHeader header(QStringLiteral("A very long pane title that cannot possibly fit into this narrow header row"));
    auto* save = new PaneIconButton(QStringLiteral("square.and.arrow.down"), QStringLiteral("Save…"), QStringLiteral("Save"));
    auto* copy = new PaneIconButton(QStringLiteral("doc.on.doc"), QStringLiteral("Copy"), QStringLiteral("Copy"));
    header.addTrailing(save);
    header.addTrailing(copy);
    // At 160 wide the row is far too narrow for the title, so something has to give way; the
    // checks say it is the title, while both buttons keep their preferred size.
    header.resize(160, 24);
    header.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(save->size(), save->sizeHint());
    EXPECT_EQ(copy->size(), copy->sizeHint());
    const int titleEnd = header.titleBlock()->geometry().right();
    EXPECT_GE(header.trailingCluster()->geometry().left() - titleEnd, PaneHeader::minimumSpacer);
    // Narrower than it would like but at its usual height: the title is cut on one line and not
    // wrapped onto a second.
    EXPECT_LT(header.titleLabel()->width(), header.titleLabel()->sizeHint().width());
    EXPECT_EQ(header.titleLabel()->height(), header.titleLabel()->sizeHint().height());
}

TEST(ChromeButton, WashFollowsHoverPressAndEnabled) {
    struct Case {
        bool enabled, pressed, hovering;
        qreal wash;
    };
    // Disabled outranks everything and gives 0; after that a press gives 0.14 with or without
    // hover, and hover alone gives 0.07.
    for (const Case& c : {Case{true, false, false, 0}, Case{true, false, true, 0.07}, Case{true, true, true, 0.14},
                          Case{true, true, false, 0.14}, Case{false, false, true, 0}, Case{false, true, true, 0}}) {
        EXPECT_DOUBLE_EQ(ChromeButtonStyle::washOpacity(c.enabled, c.pressed, c.hovering), c.wash)
            << c.enabled << c.pressed << c.hovering;
    }

    PaneIconButton button(QStringLiteral("doc.on.doc"), QStringLiteral("Copy"), QStringLiteral("Copy Output"));
    button.show();
    EXPECT_FALSE(button.isHovering());
    hover(&button, true);
    EXPECT_TRUE(button.isHovering());
    EXPECT_DOUBLE_EQ(button.currentWashOpacity(), 0.07);
    button.setDown(true);
    EXPECT_DOUBLE_EQ(button.currentWashOpacity(), 0.14);
    button.setDown(false);
    button.setEnabled(false);
    // No leave event has been sent yet, so this shows that disabling alone takes the wash away.
    EXPECT_DOUBLE_EQ(button.currentWashOpacity(), 0);
    EXPECT_EQ(ChromeButtonStyle::foreground(&button, false), themed(VantrellThemeToken::textTertiary, &button));
    // The leave event goes to a button that is disabled by now, and must still clear its hover
    // state; otherwise the button would come back washed when enabled again.
    hover(&button, false);
    EXPECT_FALSE(button.isHovering());

    // Icon-only buttons are at least 20 by 20; their tooltip and name are the caller's.
    EXPECT_GE(button.sizeHint().width(), ChromeButtonStyle::minimumSide);
    EXPECT_GE(button.sizeHint().height(), ChromeButtonStyle::minimumSide);
    EXPECT_EQ(button.toolTip(), QStringLiteral("Copy"));
    EXPECT_EQ(button.accessibleName(), QStringLiteral("Copy Output"));
}

TEST(ChromeButton, IncreasedContrastBordersEveryButtonInEveryState) {
    PaneIconButton button(QStringLiteral("doc.on.doc"), QStringLiteral("Copy"), QStringLiteral("Copy"));
    button.resize(button.sizeHint());
    // Each call draws the button afresh and reads the leftmost pixel halfway down, where a border
    // would run.
    auto edge = [&] { return button.grab().toImage().pixelColor(0, button.height() / 2); };
    // Taken before the guard below exists, as the borderless colour to compare with.
    const QColor plain = edge();
    // Without the setting the edge is the bare background.
    EXPECT_EQ(plain, button.grab().toImage().pixelColor(1, 1));
    IncreasedContrast contrast;
    // The disabled state is included because its dimmed look must not cost the button its border.
    for (bool enabled : {true, false}) {
        button.setEnabled(enabled);
        EXPECT_NE(edge(), plain) << enabled;
    }
}

TEST(ChromeButton, IconButtonsRunTheirAction) {
    int pane = 0;
    int tool = 0;
    // The actions hold references to the counters, which are declared before the buttons and so
    // outlive them.
    PaneIconButton paneButton(QStringLiteral("folder"), QStringLiteral("Open"), QStringLiteral("Open a file"), [&] { ++pane; });
    ToolIconButton toolButton(QStringLiteral("Swap"), QStringLiteral("arrow.left.arrow.right"), [&] { ++tool; });
    paneButton.click();
    toolButton.click();
    toolButton.click();
    EXPECT_EQ(pane, 1);
    EXPECT_EQ(tool, 2);
    // This button gets a single text, which has to serve as both tooltip and accessible name.
    EXPECT_EQ(toolButton.toolTip(), QStringLiteral("Swap"));
    EXPECT_EQ(toolButton.accessibleName(), QStringLiteral("Swap"));
    EXPECT_EQ(toolButton.sizeHint(), QSize(16, 16));
}

TEST(Keycap, QuietAndProminentKeysUnderStandardAndIncreasedContrast) {
    QWidget host;
    auto* quiet = new Keycap(QStringLiteral("K"), false, &host);
    auto* prominent = new Keycap(QStringLiteral("Ctrl+C"), true, &host);
    // A one-character key is still at least 18 wide and 17 high.
    EXPECT_GE(quiet->sizeHint().width(), Keycap::minimumWidth);
    EXPECT_GE(quiet->sizeHint().height(), Keycap::minimumHeight);
    // Clicks pass through the keycap to whatever lies beneath it.
    EXPECT_TRUE(quiet->testAttribute(Qt::WA_TransparentForMouseEvents));
    // Decorative: left out for assistive technologies.
    QAccessibleInterface* key = QAccessible::queryAccessibleInterface(quiet);
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->state().invisible);
    EXPECT_EQ(key->text(QAccessible::Name), QString());

    EXPECT_EQ(prominent->textColor(), QColor(Qt::white));
    EXPECT_EQ(prominent->fillColor(), ChromeStyle::accent());
    // An alpha of 0 means that the prominent key has no visible border; its fill sets it apart
    // instead.
    EXPECT_EQ(prominent->borderColor().alpha(), 0);
    // QColor stores alpha as a 16-bit integer, so 0.15 comes back as 9830 / 65535, about 0.149996,
    // and an exact comparison would fail.
    EXPECT_NEAR(prominent->shadowColor().alphaF(), 0.15, 0.001);

    EXPECT_EQ(quiet->textColor(), themed(VantrellThemeToken::textSecondary, quiet));
    EXPECT_EQ(quiet->borderColor(), themed(VantrellThemeToken::text, quiet, 0.16));
    EXPECT_DOUBLE_EQ(quiet->borderWidth(), 0.5);
    EXPECT_NEAR(quiet->shadowColor().alphaF(), 0.06, 0.001);
    {
        // The keycap from above is asked again, not a new one, so its colours and border width
        // can't be values fixed when it was made.
        IncreasedContrast contrast;
        EXPECT_EQ(quiet->textColor(), themed(VantrellThemeToken::text, quiet));
        EXPECT_EQ(quiet->borderColor(), themed(VantrellThemeToken::text, quiet, 0.5));
        EXPECT_DOUBLE_EQ(quiet->borderWidth(), 1);
    }
}

TEST(HintForeground, SecondaryAndPrimaryWhenTheUserAsksForMoreContrast) {
    KeyHint hint(QStringLiteral("Ctrl+V"), QStringLiteral("to paste"));
    EXPECT_EQ(hint.keycap()->label(), QStringLiteral("Ctrl+V"));
    // The keycap that a hint makes for itself is of the quiet kind.
    EXPECT_FALSE(hint.keycap()->isProminent());
    EXPECT_EQ(hint.label()->text(), QStringLiteral("to paste"));
    EXPECT_EQ(hint.label()->palette().color(QPalette::WindowText), themed(VantrellThemeToken::textSecondary, &hint));
    {
        // The hint exists before the setting changes, and no events are handled in between, so the
        // palette has to be updated during the change itself.
        IncreasedContrast contrast;
        // The labels that use it follow the setting at once.
        EXPECT_EQ(hint.label()->palette().color(QPalette::WindowText), themed(VantrellThemeToken::text, &hint));
    }
    // The guard has ended with the block above, so the label must have gone back as well.
    EXPECT_EQ(hint.label()->palette().color(QPalette::WindowText), themed(VantrellThemeToken::textSecondary, &hint));
}

}  // namespace
}  // namespace tinkerdesk
