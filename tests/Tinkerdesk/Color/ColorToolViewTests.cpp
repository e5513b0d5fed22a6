// The colour screen offscreen: the first blue, blank and unreadable input
// with their empty states, the sample links, the panel setting and its
// storage, paste and the picker's answer, inputs that must not break it, the
// views' values and the router's case, and snapshots in light and dark.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>

#include <memory>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Chrome/Badge.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Color/ColorState.h"
#include "Tinkerdesk/Color/ColorToolView.h"
#include "Tinkerdesk/Color/ColorViews.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "VantrellUI/KeptText.h"
#include "VantrellUI/SoftSegmentedControl.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

// Members are destroyed in reverse order, so the screen goes before the state it refers to and the
// environment that holds its defaults. Keep the screen last. Each test makes its own fixture, so a
// panel stored by one test does not reach the next.
struct ScreenFixture {
    testing::ModelEnvironment environment;
    ColorState state;
    std::unique_ptr<ColorToolView> screen = std::make_unique<ColorToolView>(state, environment.defaults.get());

    // QLineEdit emits textEdited only for edits by the user, not for setText, so the signal is
    // sent by hand to make the change count as typing.
    void type(const QString& text) {
        screen->inputField()->setText(text);
        emit screen->inputField()->textEdited(text);
    }
    const StatusLineValues& status() const { return screen->statusLine()->values(); }
    // A part not built yet is not shown.
    bool shown(const QWidget* widget) const { return widget && widget->isVisibleTo(screen.get()); }
};

TEST(ColorToolView, FirstUseShowsTheBlueParsedInUpperCase) {
    ScreenFixture f;
    EXPECT_EQ(f.screen->inputField()->text(), QStringLiteral("#3478F6"));
    EXPECT_EQ(f.screen->parsed().kind, ColorParseResult::Kind::color);
    EXPECT_EQ(f.screen->panel(), ColorPanel::formats);
    EXPECT_EQ(f.status().ok, QStringLiteral("#3478F6"));
    EXPECT_EQ(f.status().trailing, std::nullopt);
    EXPECT_TRUE(f.shown(f.screen->statusLine()));
    EXPECT_EQ(f.screen->swatch()->labelText(), QStringLiteral("#3478F6"));
    EXPECT_EQ(f.screen->swatch()->accessibleName(), QStringLiteral("Colour swatch, #3478F6"));
    EXPECT_TRUE(f.shown(f.screen->simulationStrip()));
    EXPECT_TRUE(f.shown(f.screen->formatsCard()));
    EXPECT_FALSE(f.shown(f.screen->codeCard()));
    EXPECT_FALSE(f.shown(f.screen->emptyState()));
    EXPECT_TRUE(f.shown(f.screen->uppercaseToggle()));
    EXPECT_TRUE(f.screen->uppercaseToggle()->isChecked());

    const auto& rows = f.screen->formatsCard()->formatRows();
    const char* labels[] = {"HEX", "RGB", "HSL", "HSB", "SwiftUI", "NSColor"};
    // The loop is bounded by the rows alone, so the labels array has to grow with them.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->label(), QString::fromUtf8(labels[i]));
        EXPECT_FALSE(rows[i]->value().isEmpty()) << labels[i];
        EXPECT_TRUE(rows[i]->isCode());
    }
    EXPECT_EQ(rows[0]->value(), QStringLiteral("#3478F6"));
    EXPECT_FALSE(f.screen->formatsCard()->tailwindRow()->value().isEmpty());
    EXPECT_TRUE(f.screen->formatsCard()->tailwindRow()->info()->startsWith(QStringLiteral("Nearest Tailwind v3 colour")));
    // The card is made for its first colour: its contrast lines too.
    EXPECT_EQ(f.screen->formatsCard()->onWhite()->ratioLabel()->text(), QStringLiteral("4.07:1"));
    EXPECT_EQ(f.screen->formatsCard()->onWhite()->levelBadge()->text(), QStringLiteral("AA Large"));
    // The two ratios check each other: contrast on white times contrast on black is 1.05 / 0.05 =
    // 21 for any colour, and 4.07 times 5.16 is 21.0.
    EXPECT_EQ(f.screen->formatsCard()->onBlack()->ratioLabel()->text(), QStringLiteral("5.16:1"));
    EXPECT_EQ(f.screen->formatsCard()->onBlack()->levelBadge()->text(), QStringLiteral("AA"));

    // Simulation rows in the engine's order, each a tooltip and one element.
    const char* names[] = {"Protanopia", "Deuteranopia", "Tritanopia", "Achromatopsia"};
    const auto& simulations = f.screen->simulationStrip()->rows();
    EXPECT_EQ(f.screen->simulationStrip()->header()->title(), QStringLiteral("Simulate"));
    for (std::size_t i = 0; i < simulations.size(); ++i) {
        EXPECT_EQ(simulations[i].name->text(), QString::fromUtf8(names[i]));
        EXPECT_TRUE(simulations[i].row->accessibleName().startsWith(QString::fromUtf8(names[i]) + QStringLiteral(": #")));
        // The spoken name ends with the level in the row's badge, so the two cannot drift apart.
        EXPECT_TRUE(simulations[i].row->accessibleName().endsWith(simulations[i].badge->text()));
        EXPECT_TRUE(simulations[i].row->toolTip().contains(QStringLiteral(" text")));
    }
}

TEST(ColorToolView, BlankInputOffersSamplesAndUnreadableInputDoesNot) {
    ScreenFixture f;
    // Spaces and line breaks alone count as absent, not as an error: the status line disappears
    // instead of reporting an unknown colour.
    f.type(QStringLiteral("  \n \n "));
    EXPECT_EQ(f.screen->parsed().kind, ColorParseResult::Kind::absent);
    EXPECT_FALSE(f.shown(f.screen->statusLine()));
    EXPECT_EQ(f.screen->swatch()->labelText(), QStringLiteral("No colour"));
    EXPECT_EQ(f.screen->swatch()->accessibleName(), QStringLiteral("No colour"));
    EXPECT_FALSE(f.shown(f.screen->simulationStrip()));
    EXPECT_FALSE(f.shown(f.screen->formatsCard()));
    EXPECT_TRUE(f.shown(f.screen->emptyState()));
    EXPECT_EQ(f.screen->emptyState()->title(), QStringLiteral("Enter or pick a colour"));
    const char* samples[] = {"#3B81FD", "oklch(70% 0.15 150)", "rebeccapurple"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(f.shown(f.screen->sampleLinks()[i]));
        EXPECT_EQ(f.screen->sampleLinks()[i]->text(), QString::fromUtf8(samples[i]));
    }
    // A sample goes the whole way round: the click writes the state, and the field, the status and
    // the cards follow from it.
    f.screen->sampleLinks()[2]->click();
    EXPECT_EQ(f.state.input(), QStringLiteral("rebeccapurple"));
    EXPECT_EQ(f.screen->inputField()->text(), QStringLiteral("rebeccapurple"));
    EXPECT_EQ(f.status().ok, QStringLiteral("CSS name: rebeccapurple"));
    EXPECT_FALSE(f.shown(f.screen->emptyState()));

    // Unreadable text uses the same empty state under another title, and the status line comes
    // back to carry the error.
    f.type(QStringLiteral("bicycle"));
    EXPECT_EQ(f.screen->parsed().kind, ColorParseResult::Kind::error);
    EXPECT_TRUE(f.shown(f.screen->statusLine()));
    EXPECT_EQ(f.status().errorText, QStringLiteral("Not a recognised colour."));
    EXPECT_EQ(f.status().ok, std::nullopt);
    EXPECT_EQ(f.status().trailing, std::nullopt);
    EXPECT_EQ(f.screen->emptyState()->title(), QStringLiteral("Unknown colour"));
    // The links were built and shown for the blank input above, so this checks that they are
    // hidden again and not merely never made.
    for (SampleLink* link : f.screen->sampleLinks()) EXPECT_FALSE(f.shown(link));
    EXPECT_EQ(f.screen->swatch()->labelText(), QStringLiteral("No colour"));
    EXPECT_FALSE(f.shown(f.screen->simulationStrip()));
}

TEST(ColorToolView, TranslucentColoursShowTheirOpacityAndTheStatusIgnoresTheToggle) {
    ScreenFixture f;
    f.type(QStringLiteral("rgb(102 51 153 / 0.5)"));
    EXPECT_EQ(f.status().trailing, QStringLiteral("50% opacity"));
    f.type(QStringLiteral("#12ab34"));
    // The toggle starts checked, so one click turns it off. Only the hex row of the formats card
    // follows it; the status and the swatch label keep upper case.
    f.screen->uppercaseToggle()->click();
    EXPECT_FALSE(f.state.uppercaseHex());
    EXPECT_EQ(f.status().ok, QStringLiteral("#12AB34"));
    // The opacity text of the previous colour has to be cleared when an opaque one follows.
    EXPECT_EQ(f.status().trailing, std::nullopt);
    EXPECT_EQ(f.screen->swatch()->labelText(), QStringLiteral("#12AB34"));
    EXPECT_EQ(f.screen->formatsCard()->formatRows()[0]->value(), QStringLiteral("#12ab34"));
    f.type(QStringLiteral("#FFFFFF"));
    EXPECT_EQ(f.screen->formatsCard()->onWhite()->ratioLabel()->text(), QStringLiteral("1.00:1"));
    EXPECT_EQ(f.screen->formatsCard()->onWhite()->levelBadge()->text(), QStringLiteral("Fail"));
    EXPECT_EQ(f.screen->formatsCard()->onBlack()->ratioLabel()->text(), QStringLiteral("21.00:1"));
    EXPECT_EQ(f.screen->formatsCard()->onBlack()->levelBadge()->text(), QStringLiteral("AAA"));
    EXPECT_EQ(f.screen->formatsCard()->onBlack()->levelBadge()->tint(), Badge::Tint::green);
    EXPECT_EQ(f.screen->formatsCard()->tailwindRow()->value(), QStringLiteral("white"));
    EXPECT_EQ(f.screen->formatsCard()->tailwindRow()->info(), QStringLiteral("Exact match in the Tailwind v3 palette"));
    EXPECT_EQ(f.screen->swatch()->labelColor(), QColor(Qt::black));
    f.type(QStringLiteral("#000"));
    EXPECT_EQ(f.screen->swatch()->labelColor(), QColor(Qt::white));
}

TEST(ColorToolView, TheCodePanelIsStoredAndHidesTheToggle) {
    ScreenFixture f;
    // Built once: the same rows before and after a switch.
    auto* formats = f.screen->formatsCard();
    // Goes through the real segment rather than setPanel, so the tab's own connection is tested
    // along with the storing.
    f.screen->panelTabs()->control()->segment(1)->click();
    EXPECT_EQ(f.screen->panel(), ColorPanel::code);
    EXPECT_EQ(f.environment.defaults->string(ColorToolView::panelKey), QStringLiteral("Code"));
    EXPECT_FALSE(f.shown(f.screen->uppercaseToggle()));
    EXPECT_TRUE(f.shown(f.screen->codeCard()));
    EXPECT_FALSE(f.shown(f.screen->formatsCard()));
    // Switching hides the formats card but keeps the object, so pointers to its rows stay good
    // across a switch.
    EXPECT_EQ(f.screen->formatsCard(), formats);
    const auto& rows = f.screen->codeCard()->rows();
    EXPECT_EQ(rows[0]->label(), QStringLiteral("UIColor"));
    EXPECT_EQ(rows[9]->label(), QStringLiteral("CSS display-p3"));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_FALSE(rows[i]->value().isEmpty()) << i;
        // Only the last of the rows, CSS display-p3, has an info text.
        EXPECT_EQ(rows[i]->info().has_value(), i == 9) << i;
    }

    // A new screen over the same store opens on the code card.
    ColorToolView again(f.state, f.environment.defaults.get());
    // Nothing but the stored value tells the second screen which panel to open, so this proves
    // that it is read at construction.
    EXPECT_EQ(again.panel(), ColorPanel::code);
    EXPECT_EQ(again.panelTabs()->selectedIndex(), 1);
    EXPECT_FALSE(again.uppercaseToggle()->isVisibleTo(&again));
    EXPECT_TRUE(again.codeCard()->isVisibleTo(&again));

    // A panel chosen in one screen shows in the other.
    f.screen->setPanel(ColorPanel::formats);
    // No event loop runs after the panel is set, so the change has to reach the other screen
    // through the shared defaults before setPanel returns.
    EXPECT_TRUE(again.formatsCard()->isVisibleTo(&again));

    // A stored value that is no panel reads as formats.
    f.environment.defaults->setValue(ColorToolView::panelKey, QStringLiteral("Sideways"));
    EXPECT_EQ(f.screen->panel(), ColorPanel::formats);
    // The value was written straight to the store, so the screen has to follow the change from
    // code back to formats by itself, tabs included.
    EXPECT_TRUE(f.shown(f.screen->formatsCard()));
    EXPECT_EQ(f.screen->panelTabs()->selectedIndex(), 0);
}

// The code card and the empty state wait until they first show, then take
// their places under the formats card.
TEST(ColorToolView, EachPanelPartIsBuiltWhenItFirstShows) {
    ScreenFixture f;
    EXPECT_TRUE(f.shown(f.screen->formatsCard()));
    EXPECT_EQ(f.screen->codeCard(), nullptr);
    EXPECT_EQ(f.screen->emptyState(), nullptr);

    // Blank input is what first calls for the empty state; the code card must stay unbuilt, as
    // line by line nothing has asked for it yet.
    f.type(QString());
    // An ASSERT, since the checks after it would go through a null pointer if the part were
    // missing.
    ASSERT_NE(f.screen->emptyState(), nullptr);
    EXPECT_TRUE(f.shown(f.screen->emptyState()));
    for (SampleLink* link : f.screen->sampleLinks()) EXPECT_TRUE(f.shown(link));
    EXPECT_EQ(f.screen->codeCard(), nullptr);

    // The panel is chosen while there is no colour, so the code card has something to show only
    // once the next input parses.
    f.screen->setPanel(ColorPanel::code);
    f.type(QStringLiteral("#ffffff"));
    ASSERT_NE(f.screen->codeCard(), nullptr);
    EXPECT_TRUE(f.shown(f.screen->codeCard()));
    EXPECT_FALSE(f.shown(f.screen->emptyState()));
    EXPECT_FALSE(f.screen->codeCard()->rows()[0]->value().isEmpty());

    QLayout* stack = f.screen->scrollArea()->widget()->layout();
    // The empty state was built before the code card here, yet must come after it. Appending each
    // part as it is made would swap them, so positions have to be independent of the order of
    // building.
    const int formats = stack->indexOf(f.screen->formatsCard());
    const int code = stack->indexOf(f.screen->codeCard());
    const int empty = stack->indexOf(f.screen->emptyState());
    EXPECT_EQ(formats, 0);
    EXPECT_EQ(code, formats + 1);
    EXPECT_EQ(empty, code + 1);
    // Three parts at 0, 1 and 2 plus the stretch make a count of 4. A part added behind the
    // stretch would change which item closes the layout.
    EXPECT_EQ(stack->count(), empty + 2);  // the closing stretch last
}

TEST(ColorToolView, PasteTrimsAndNoTextLeavesTheInput) {
    ScreenFixture f;
    QGuiApplication::clipboard()->setText(QStringLiteral("  #12AB34\n"));
    f.screen->pasteButton()->click();
    EXPECT_EQ(f.state.input(), QStringLiteral("#12AB34"));
    // Setting an image replaces the clipboard's content, so the text is gone and the next paste
    // finds none.
    QGuiApplication::clipboard()->setImage(QImage(2, 2, QImage::Format_RGB32));
    f.screen->pasteButton()->click();
    EXPECT_EQ(f.state.input(), QStringLiteral("#12AB34"));
    // The clipboard is shared by the whole process, so it is emptied for the tests that follow.
    QGuiApplication::clipboard()->clear();
}

TEST(ColorToolView, PickedColoursAreWrittenInTheChosenCase) {
    ScreenFixture f;
    // An invalid QColor is Qt's way of saying that nothing was picked, so it must turn into no
    // colour rather than black.
    EXPECT_EQ(rgbaColor(QColor()), std::nullopt);
    const std::optional<RGBAColor> picked = rgbaColor(QColor::fromRgb(0x12, 0xAB, 0x34));
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->r8(), 0x12);
    EXPECT_EQ(picked->a8(), 255);
    // Other specs are converted to their sRGB components.
    EXPECT_EQ(rgbaColor(QColor::fromHsvF(0, 1, 1))->r8(), 255);

    f.state.setUppercaseHex(false);
    // The picked colour becomes hex text in the input, written in the toggle's case, and takes the
    // same path as typed text from there. Opaque gives six digits; alpha 0x80 below adds two.
    f.screen->choosePickedColor(QColor::fromRgb(0x12, 0xAB, 0x34));
    EXPECT_EQ(f.state.input(), QStringLiteral("#12ab34"));
    f.state.setUppercaseHex(true);
    f.screen->choosePickedColor(QColor::fromRgb(0x12, 0xAB, 0x34, 0x80));
    EXPECT_EQ(f.state.input(), QStringLiteral("#12AB3480"));
    // An invalid colour leaves the input as it was.
    f.screen->choosePickedColor(QColor());
    EXPECT_EQ(f.state.input(), QStringLiteral("#12AB3480"));
    // The button shows the colour parsed from the input, not a copy of its own that could fall
    // behind.
    EXPECT_EQ(f.screen->pickerButton()->color(), f.screen->parsed().colorValue());
    EXPECT_EQ(f.screen->pickerButton()->toolTip(), QStringLiteral("Pick a colour, including from the screen"));
    EXPECT_EQ(f.screen->pickerButton()->accessibleName(), QStringLiteral("Pick colour"));

    // The dialog opens without blocking and offers alpha.
    f.screen->openPicker();
    // Reaching this line at all shows that openPicker returned with the dialog still unanswered.
    ASSERT_NE(f.screen->pickerDialog(), nullptr);
    EXPECT_TRUE(f.screen->pickerDialog()->testOption(QColorDialog::ShowAlphaChannel));
    // The dialog starts from the current input, alpha included, not from the last picked or a
    // default colour.
    EXPECT_EQ(f.screen->pickerDialog()->currentColor().rgba(), qRgba(0x12, 0xAB, 0x34, 0x80));
    // Stands in for the user's answer by sending the dialog's signal. The colour is opaque, so the
    // earlier alpha digits vanish from the input.
    emit f.screen->pickerDialog()->colorSelected(QColor::fromRgb(1, 2, 3));
    EXPECT_EQ(f.state.input(), QStringLiteral("#010203"));
    f.screen->pickerDialog()->reject();
}

TEST(ColorToolView, BadInputsKeepTheScreenStanding) {
    ScreenFixture f;
    // 32767 is QLineEdit's default maximum length, so these are the longest texts the field takes
    // uncut. The run of opening brackets would go one level deeper per character in a parser that
    // recurses on them.
    const QString inputs[] = {QStringLiteral("#12345"), QStringLiteral("rgb(300, -1, 2)"),
                              QString(32767, QLatin1Char('f')), QString(32767, QLatin1Char('('))};
    for (const QString& input : inputs) {
        f.type(input);
        EXPECT_EQ(f.state.input(), input);
        // The test does not settle which inputs are errors. It asks that the status agrees with
        // the parse: the error text for an error, an ok text otherwise.
        if (f.screen->parsed().kind == ColorParseResult::Kind::error)
            EXPECT_EQ(f.status().errorText, QStringLiteral("Not a recognised colour.")) << input.left(20).toStdString();
        else
            EXPECT_TRUE(f.status().ok) << input.left(20).toStdString();
    }
}

TEST(ColorToolView, RouterMakesTheColourScreen) {
    // Declared first so that it outlives the model and the screen, which depend on it.
    testing::ModelEnvironment environment;
    auto model = environment.makeOwnedModel();
    ToolScreenContext context;
    context.states = model.get();
    // The router returns a bare pointer without a parent, so the test takes ownership.
    std::unique_ptr<QWidget> screen(ToolRouter::makeToolScreen(Tool::color, context));
    auto* view = qobject_cast<ColorToolView*>(screen.get());
    ASSERT_NE(view, nullptr);
    // Compares addresses: the view must work on the model's own state, as edits to a copy would be
    // lost.
    EXPECT_EQ(&view->state(), &stateOf<ColorState>(*model, Tool::color));
    view->setPanel(ColorPanel::code);
    // The context was given only the model, so the write landing here shows that the screen uses
    // the model's defaults.
    EXPECT_EQ(environment.defaults->string(ColorToolView::panelKey), QStringLiteral("Code"));
}

TEST(ColorViews, CheckerboardPaintsWholeSquares) {
    // Neither side is a multiple of 10, so the last column and row are cut. The red fill would
    // show through at any checked pixel left unpainted.
    QImage image(25, 15, QImage::Format_RGB32);
    image.fill(Qt::red);
    {
        // The painter has its own scope, so painting has ended before the pixels are read.
        QPainter painter(&image);
        ColorViews::Checkerboard::paint(painter, QSizeF(25, 15));
    }
    const QRgb grey = QColor::fromRgbF(0.85f, 0.85f, 0.85f).rgb();
    const QRgb white = qRgb(255, 255, 255);
    // A square is grey when its column and row numbers add up to an even number: (24, 0) is column
    // 2, row 0, and (10, 14) is column 1, row 1, both grey, while (10, 0) is column 1, row 0, and
    // white.
    EXPECT_EQ(image.pixel(0, 0), grey);
    EXPECT_EQ(image.pixel(9, 9), grey);
    EXPECT_EQ(image.pixel(10, 0), white);
    EXPECT_EQ(image.pixel(24, 0), grey);  // the third square, cut by the edge
    EXPECT_EQ(image.pixel(0, 10), white);  // odd rows start at 10
    EXPECT_EQ(image.pixel(10, 14), grey);
}

// The two flags choose among four results: unchanged, 0.65 of each channel, half of each channel,
// or a fifth of the way to white. For the green channel 199, 0.65 gives about 129; for red 52, the
// last gives 52 + 203 * 0.2, about 93.
TEST(ColorViews, BadgeTextDarkensInLightWindows) {
    const QColor green(52, 199, 89);
    EXPECT_EQ(Badge::textColor(green, true, false), green);
    const QColor light = Badge::textColor(green, false, false);
    // The tolerance is about half a step of an 8-bit channel, which leaves room for rounding
    // inside QColor but not for another factor.
    EXPECT_NEAR(light.redF(), green.redF() * 0.65, 0.002);
    EXPECT_NEAR(light.greenF(), green.greenF() * 0.65, 0.002);
    const QColor strong = Badge::textColor(green, false, true);
    EXPECT_NEAR(strong.greenF(), green.greenF() * 0.5, 0.002);
    const QColor brighter = Badge::textColor(green, true, true);
    EXPECT_NEAR(brighter.redF(), green.redF() + (1 - green.redF()) * 0.2, 0.002);
    Badge badge(QStringLiteral("AA"), Badge::Tint::green);
    EXPECT_EQ(badge.accessibleName(), QStringLiteral("AA"));
    EXPECT_NEAR(badge.fillColor().alphaF(), 0.15, 0.01);
}

// The swatch's label, the tiles' "Aa", the simulation names and the
// contrast lines are measured and drawn from the kept texts: the screen must
// size and draw them exactly as with every text going to Qt, drawn a second
// time (from the store) too, with a colour, a translucent one and none.
TEST(ColorToolView, DrawsItsTextsAsQtDraws) {
    const QString inputs[] = {QStringLiteral("#3478F6"), QStringLiteral("rgb(102 51 153 / 0.5)"), QString()};
    const auto drawn = [](ScreenFixture& f, qreal pixelRatio) {
        // The image is sized in device pixels: 820 by 640 at ratio 2 is 1640 by 1280. Setting the
        // ratio on it then lets the screen draw in its usual coordinates.
        QImage image(f.screen->size() * pixelRatio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(pixelRatio);
        // A new QImage holds undefined pixels, so without the fill two equal drawings could differ
        // wherever the screen paints nothing.
        image.fill(Qt::white);
        f.screen->render(&image);
        return image;
    };
    for (const QString& input : inputs) {
        for (const qreal ratio : {1.0, 2.0}) {
            SCOPED_TRACE(input.toStdString() + " at " + std::to_string(ratio));
            const auto shown = [&](bool keeping) {
                // The switch is global and texts are also measured during building and layout, so
                // it is set before the screen is made, not just before drawing.
                vantrell::KeptText::setKeeping(keeping);
                auto f = std::make_unique<ScreenFixture>();
                f->type(input);
                // No part takes the focus, so no caret blinks between the two drawings.
                for (QWidget* child : f->screen->findChildren<QWidget*>()) child->setFocusPolicy(Qt::NoFocus);
                // A fixed size gives both screens the same layout, without which the images could
                // not be compared pixel by pixel.
                f->screen->setFixedSize(820, 640);
                f->screen->show();
                EXPECT_TRUE(waitUntilShown(f->screen.get()));
                return f;
            };
            const std::unique_ptr<ScreenFixture> plain = shown(false);
            // Has to be drawn before the kept screen is made, because that turns keeping on for
            // the plain one too. Keeping also stays on after the test.
            const QImage expected = drawn(*plain, ratio);
            const std::unique_ptr<ScreenFixture> kept = shown(true);
            vantrell::KeptText::setKeeping(true);
            EXPECT_EQ(drawn(*kept, ratio), expected);
            // The second drawing finds texts that the first may have just put in the store, so a
            // fault in reading them back would show only here.
            EXPECT_EQ(drawn(*kept, ratio), expected) << "drawn again";
        }
    }
}

TEST(ColorToolView, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    const QSize size(820, 640);
    // An ASSERT in a lambda leaves only the lambda, so a screen that fails to show loses its own
    // images while the other snapshots still run.
    const auto snap = [&](ScreenFixture& f, const QString& name) {
        f.screen->setFixedSize(size);
        f.screen->show();
        ASSERT_TRUE(waitUntilShown(f.screen.get()));
        testing::renderBothThemes(f.screen.get(), size, name, folder);
    };
    {
        // Each snapshot gets a new fixture, so neither the stored panel nor the input of the one
        // before shows up in it.
        ScreenFixture f;
        snap(f, QStringLiteral("color-formats"));
    }
    {
        ScreenFixture f;
        f.screen->setPanel(ColorPanel::code);
        snap(f, QStringLiteral("color-code"));
    }
    {
        ScreenFixture f;
        f.type(QStringLiteral("rgb(102 51 153 / 0.5)"));
        snap(f, QStringLiteral("color-translucent"));
    }
    {
        ScreenFixture f;
        f.type(QStringLiteral("bicycle"));
        snap(f, QStringLiteral("color-unknown"));
    }
    {
        ScreenFixture f;
        f.type(QString());
        snap(f, QStringLiteral("color-empty"));
    }
}

}  // namespace
}  // namespace tinkerdesk
