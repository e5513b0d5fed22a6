/*
 * Checks the status line from its plain rule up to the laid-out widget. statusLineContent()
 * reduces four optional values (success text, located error, plain error, trailing hint) to one
 * main message and the sentence a screen reader gets, and setValues() brings the same values into
 * the widget. The tests feed values in and read the result back from the child widgets, the
 * accessible name and the geometry. Since the widget makes its parts as values call for them,
 * several tests take one line through a series of values or sizes and check it after each step.
 */
#include "Tinkerdesk/Chrome/StatusLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <QAccessible>
#include <QLabel>
#include <QVBoxLayout>

#include "../LayoutCheck.h"

namespace tinkerdesk {
namespace {

using Kind = StatusLineContent::Kind;

TEST(StatusLine, MainSlotPrecedence) {
    const SourceError located{"Unexpected token", 12, 5};
    struct Case {
        const char* name;
        // Filled in the order success, located error, plain error, trailing hint; the same order
        // serves all the tests here.
        StatusLineValues values;
        // Filled in the order kind, location, message, spoken label.
        StatusLineContent expected;
    };
    // Together the rows fix the ranking: located error, plain error, success, none. The trailing
    // hint stands outside it, so a hint alone still yields an empty content.
    const Case cases[] = {
        {"a located error wins over success",
         {QStringLiteral("Valid JSON"), located, std::nullopt, std::nullopt},
         {Kind::locatedError, QStringLiteral("Ln 12, Col 5"), QStringLiteral("Unexpected token"),
          QStringLiteral("Error at line 12, column 5: Unexpected token")}},
        {"a located error wins over a plain one",
         {std::nullopt, located, QStringLiteral("Other"), std::nullopt},
         {Kind::locatedError, QStringLiteral("Ln 12, Col 5"), QStringLiteral("Unexpected token"),
          QStringLiteral("Error at line 12, column 5: Unexpected token")}},
        {"a plain error wins over success and shows no location",
         {QStringLiteral("Valid"), std::nullopt, QStringLiteral("Not a number."), std::nullopt},
         {Kind::error, {}, QStringLiteral("Not a number."), QStringLiteral("Error: Not a number.")}},
        {"success alone",
         {QStringLiteral("3 keys"), std::nullopt, std::nullopt, QStringLiteral("2 KB")},
         {Kind::success, {}, QStringLiteral("3 keys"), QStringLiteral("3 keys")}},
        {"the trailing hint is never announced",
         {std::nullopt, std::nullopt, std::nullopt, QStringLiteral("2 KB")},
         {Kind::none, {}, {}, {}}},
    };
    // Compares the whole content at once, so a right message with a wrong spoken label fails as
    // well.
    for (const Case& c : cases) EXPECT_EQ(statusLineContent(c.values), c.expected) << c.name;
}

TEST(StatusLine, WidgetShowsOnlyTheWinningSlot) {
    StatusLine line;
    line.resize(600, 18);
    line.setValues({QStringLiteral("Valid"), SourceError{"Bad key", 3, 7}, std::nullopt, std::nullopt});
    EXPECT_EQ(line.accessibleName(), QStringLiteral("Error at line 3, column 7: Bad key"));
    const auto labels = line.findChildren<QLabel*>();
    bool locationShown = false;
    for (const QLabel* label : labels) {
        // The losing text must not sit on any label, not even a hidden one.
        EXPECT_NE(label->text(), QStringLiteral("Valid"));
        // The line is never shown, so isVisible() would be false for every label. isVisibleTo()
        // asks whether the label would appear once the line does.
        if (label->isVisibleTo(&line) && label->text() == QStringLiteral("Ln 3, Col 7")) locationShown = true;
    }
    EXPECT_TRUE(locationShown);
}

// The error message's sizes are kept from one line to the next: at every
// width a layout asks for, each text takes the sizes a selectable label of
// its own takes, whatever texts and widths were measured before.
TEST(StatusLine, AnErrorMessageTakesTheSizesOfALabel) {
    // A short text, one with a separator outside ASCII, one that must wrap, and one with no space
    // to break at: the shapes for which a label's size calculation differs most.
    const QString texts[] = {
        QStringLiteral("Not a number."),
        QStringLiteral("1 error · 2 warnings"),
        QStringLiteral("Unexpected token after the value: a message long enough to wrap at the narrow widths a "
                       "screen gives its status line, and to run past its two lines."),
        QStringLiteral("Unbreakable_https://www.example.org/a/very/long/path/without/any/spaces"),
    };
    // From widths narrower than a single letter up to QWIDGETSIZE_MAX, the largest size Qt allows
    // a widget.
    const int widths[] = {0, 1, 60, 150, 333, 817, 2000, QWIDGETSIZE_MAX};
    // Twice over, so that the second round finds every size kept.
    for (int round = 0; round < 2; ++round)
        for (const QString& text : texts) {
            SCOPED_TRACE(text.toStdString());
            // A new line for each text in each round, so whatever is kept from the first round
            // must live outside the line itself.
            StatusLine line;
            line.setValues({std::nullopt, std::nullopt, text, std::nullopt});
            // The message has no accessor here, so it is found by its text; the assertion then
            // ends the test before a null pointer could be used.
            QLabel* message = nullptr;
            for (QLabel* label : line.findChildren<QLabel*>())
                if (label->text() == text) message = label;
            ASSERT_NE(message, nullptr);
            QLabel reference;
            // The reference must agree with the message in everything that bears on size: font,
            // wrapping, height limit, and plain text so that Qt does not guess at markup.
            // Selectable text counts too, because QLabel then lays it out by a different route.
            reference.setFont(message->font());
            reference.setWordWrap(true);
            reference.setTextFormat(Qt::PlainText);
            reference.setTextInteractionFlags(Qt::TextSelectableByMouse);
            reference.setMaximumHeight(message->maximumHeight());
            reference.setText(text);
            EXPECT_EQ(message->sizeHint(), reference.sizeHint());
            EXPECT_EQ(message->minimumSizeHint(), reference.minimumSizeHint());
            // Eight widths for four texts in two rounds, 64 heights in all.
            for (const int width : widths)
                EXPECT_EQ(message->heightForWidth(width), reference.heightForWidth(width)) << width;
        }
}

// The success and the error mark are told apart by colour as well as by
// shape, so each must stand out from the window in both themes.
TEST(StatusLine, MarksStandOutInBothThemes) {
    const struct {
        const char* name;
        StatusLineValues values;
    } cases[] = {
        {"success mark", {QStringLiteral("Valid"), std::nullopt, std::nullopt, std::nullopt}},
        {"error mark", {std::nullopt, std::nullopt, QStringLiteral("Bad key"), std::nullopt}},
    };
    for (const auto& c : cases) {
        // One line goes through both themes, light first, so the dark check also covers a line
        // that had already been set up for light.
        StatusLine line;
        line.setValues(c.values);
        for (const bool dark : {false, true})
            testing::expectSoundLayout(&line, QSize(400, 24), dark, QString::fromLatin1(c.name));
    }
}

// The parts are made as values first need them, in any order, and still sit
// in one order in the row: the mark, the location, the message or success
// text, and the hint at the far end.
TEST(StatusLine, PartsMadeLateTakeTheirPlaceInTheRow) {
    // The value sets that the steps below draw on. They differ in which parts they call for, so
    // the order of the steps decides the order in which parts come into being.
    const StatusLineValues success{QStringLiteral("Valid"), std::nullopt, std::nullopt, std::nullopt};
    const StatusLineValues hinted{QStringLiteral("Valid"), std::nullopt, std::nullopt, QStringLiteral("2 KB")};
    const StatusLineValues hintOnly{std::nullopt, std::nullopt, std::nullopt, QStringLiteral("2 KB")};
    const StatusLineValues located{std::nullopt, SourceError{"Bad key", 3, 7}, std::nullopt, QStringLiteral("2 KB")};
    const StatusLineValues plain{std::nullopt, std::nullopt, QStringLiteral("Not a number."), std::nullopt};
    // Each step's row as the user reads it, left to right.
    struct Step {
        StatusLineValues values;
        // The shown parts joined with " | ", the mark standing as the word "mark".
        const char* row;
    };
    const Step successStep{success, "mark | Valid"};
    const Step hintedStep{hinted, "mark | Valid | 2 KB"};
    const Step hintOnlyStep{hintOnly, "2 KB"};
    const Step locatedStep{located, "mark | Ln 3, Col 7 | Bad key | 2 KB"};
    const Step plainStep{plain, "mark | Not a number."};
    // Each case makes the parts in another order. In the second, for example, the hint exists
    // before the mark and the text, and still has to end up to the right of both.
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"success, then a hint, then a located error", {successStep, hintedStep, locatedStep}},
        {"a hint alone, then success, then a located error", {hintOnlyStep, hintedStep, locatedStep}},
        {"a plain error, then a located one with a hint", {plainStep, locatedStep}},
        {"a located error, then success with a hint", {locatedStep, hintedStep}},
    };
    for (const auto& c : cases) {
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        // One line per case, not per step: parts left from earlier steps have to stay in use, hide
        // or make way for later ones. The column layout hands it to the window, which deletes it.
        auto* line = new StatusLine;
        column->addWidget(line);
        window.resize(800, 40);
        window.show();
        for (const Step& step : c.steps) {
            line->setValues(step.values);
            // New values only request a layout, which would run later from the event loop.
            // Activating it now makes the x positions below current.
            line->layout()->activate();
            // Every part shown, left to right, must be the next in the order.
            QList<QWidget*> shown;
            // Direct children only, so that a widget nested inside a part is not counted as a part
            // of its own.
            for (QWidget* part : line->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (part->isVisible()) shown.append(part);
            // findChildren() does not report positions, so the parts are sorted by x to get the
            // order the user sees.
            std::sort(shown.begin(), shown.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
            QStringList seen;
            for (QWidget* part : shown) {
                const auto* label = qobject_cast<QLabel*>(part);
                // A label that holds a picture is the mark. Other labels are read by their text,
                // and a part that is not a label by its tool tip.
                if (label && !label->pixmap().isNull()) seen << QStringLiteral("mark");
                else if (label) seen << label->text();
                else seen << part->toolTip();
            }
            EXPECT_EQ(seen.join(QStringLiteral(" | ")).toStdString(), step.row) << c.name;
        }
    }
}

TEST(StatusLine, KeepsItsHeightWhenEmpty) {
    StatusLine line;
    line.show();
    // No values have been set, so adjustSize() has no text to go by and the height must come from
    // the line's own minimum.
    line.adjustSize();
    EXPECT_GE(line.height(), StatusLine::minimumLineHeight);
    EXPECT_EQ(line.accessibleName(), QString());
}

TEST(StatusLine, TrailingHintShowsWholeOrNotAtAll) {
    StatusLine line;
    line.setValues({QStringLiteral("Formatted"), std::nullopt, std::nullopt, QStringLiteral("12 lines · 2 KB")});
    line.show();
    line.resize(800, 18);
    EXPECT_TRUE(line.isTrailingShown());
    // Too narrow for the success text and the hint together, so the hint has to go as a whole.
    // Widening again afterwards shows that it is not lost for good.
    line.resize(60, 18);
    EXPECT_FALSE(line.isTrailingShown());
    line.resize(800, 18);
    EXPECT_TRUE(line.isTrailingShown());

    // Only a hint: it needs no room beside a main slot.
    line.setValues({std::nullopt, std::nullopt, std::nullopt, QStringLiteral("hint")});
    // The main slot is empty now, so the hint has all 200 pixels to itself.
    line.resize(200, 18);
    EXPECT_TRUE(line.isTrailingShown());
}

// A line made apart and then placed in a dark window takes the colours and
// mark of one made there, and says the same to a screen reader: a change of
// palette renews the colours and leaves the words alone.
TEST(StatusLine, PlacedInAWindowItMatchesOneMadeThere) {
    const struct {
        const char* name;
        StatusLineValues values;
    } cases[] = {
        {"success with a hint", {QStringLiteral("Valid"), std::nullopt, std::nullopt, QStringLiteral("2 KB")}},
        {"located error", {std::nullopt, SourceError{"Bad key", 3, 7}, std::nullopt, std::nullopt}},
        {"plain error", {std::nullopt, std::nullopt, QStringLiteral("Not a number."), std::nullopt}},
        {"nothing", {}},
    };
    for (const auto& c : cases) {
        QWidget host;
        QPalette dark = host.palette();
        dark.setColor(QPalette::Window, QColor(0x1e, 0x1e, 0x1e));
        dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        // Set before either line joins the host, so "made" is dark from its birth, while "placed"
        // is filled without a parent and meets the dark palette only when the column takes it in.
        host.setPalette(dark);
        auto* column = new QVBoxLayout(&host);
        auto* made = new StatusLine(&host);
        made->setValues(c.values);
        auto* placed = new StatusLine;
        placed->setValues(c.values);
        column->addWidget(made);
        column->addWidget(placed);
        host.resize(600, 80);
        host.show();

        // Measured against the plain rule first, since two lines that were wrong in the same way
        // would still match each other.
        EXPECT_EQ(placed->accessibleName(), statusLineContent(c.values).accessibleLabel) << c.name;
        EXPECT_EQ(placed->accessibleName(), made->accessibleName()) << c.name;
        const auto madeParts = made->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        const auto placedParts = placed->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // The loop pairs the parts by index, so it must stop here if the counts differ. Equal
        // values create the parts in the same order, which makes the pairs meaningful.
        ASSERT_EQ(madeParts.size(), placedParts.size()) << c.name;
        for (qsizetype i = 0; i < madeParts.size(); ++i) {
            const QWidget* m = madeParts[i];
            const QWidget* p = placedParts[i];
            EXPECT_EQ(p->palette().color(QPalette::WindowText), m->palette().color(QPalette::WindowText))
                << c.name << ", part " << i;
            EXPECT_EQ(p->isVisible(), m->isVisible()) << c.name << ", part " << i;
            EXPECT_EQ(p->toolTip(), m->toolTip()) << c.name << ", part " << i;
            // The parts carry no name of their own; what a reader hears for each is compared
            // through the accessibility interface below.
            EXPECT_EQ(p->accessibleName(), QString()) << c.name << ", part " << i;
            // The query takes a non-const object, hence the cast; nothing is changed through it.
            QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(p));
            QAccessibleInterface* expected = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(m));
            ASSERT_TRUE(reader && expected) << c.name;
            EXPECT_EQ(reader->text(QAccessible::Name), expected->text(QAccessible::Name)) << c.name << ", part " << i;
            EXPECT_EQ(reader->role(), expected->role()) << c.name << ", part " << i;
            // The mark's colour is baked into its pixels, so comparing palettes would miss a mark
            // still drawn for the light window.
            if (const auto* mark = qobject_cast<const QLabel*>(m); mark && !mark->pixmap().isNull()) {
                const auto* placedMark = qobject_cast<const QLabel*>(p);
                EXPECT_EQ(placedMark->pixmap().toImage(), mark->pixmap().toImage()) << c.name << ", part " << i;
            }
        }
    }
}

}  // namespace
}  // namespace tinkerdesk
