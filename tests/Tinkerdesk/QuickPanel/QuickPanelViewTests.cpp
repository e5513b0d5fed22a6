/*
 * Drives the quick panel's card through its widgets and key presses, and checks what it shows and
 * which callbacks run. A Card joins a Panel, which owns the state and records the copy, open and
 * close calls, to a QuickPanelView built over that state. Built from a text, a card gets its
 * show-time evaluation from the engines; built from a Given, it takes the evaluation and
 * detections as they stand. A newly chosen action or recipe runs in a pool and its outcome arrives
 * later, so tests call settle() before they read the new result. The last test renders a picture
 * pair for each of several card states.
 */
#include "Tinkerdesk/QuickPanel/QuickPanelView.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QPlainTextEdit>
#include <QToolButton>

#include "../ScreenSnapshotSupport.h"
#include "QuickPanelTestSupport.h"
#include "Tinkerdesk/Chrome/DetectionStrip.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/QuickPanel/QuickPanelText.h"
#include "VantrellUI/SoftGlassControls.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellTitles.h"

namespace tinkerdesk {
namespace {

using testing::Panel;
using testing::recipe;

// A show-time evaluation made up for the test.
struct Given {
    QString clipboard;
    QuickEvaluation evaluation;
    std::vector<Recipe> recipes = {};
    // An empty list here means that there are no detections. It is still passed on as a given
    // value, so the Panel does not rank the clipboard itself.
    std::vector<Detection> detections = {};
};

// A card over a panel, shown so that its layout and keys are live.
struct Card {
    // Must stay declared before the view: members are destroyed in reverse order, and the view is
    // built over the state that the panel owns. The Panel cannot be copied because its callbacks
    // hold its address, so a Card is built in place too.
    Panel panel;
    std::unique_ptr<QuickPanelView> view;

    // Takes whatever a Panel can be built from. Without the constraint, Card(Given{...}) would
    // choose this template, as Given&& binds better than const Given&, and would then fail to
    // compile at the Panel.
    template <class... Args>
        requires std::constructible_from<Panel, Args...>
    explicit Card(Args&&... args) : panel(std::forward<Args>(args)...) {
        show();
    }
    explicit Card(const Given& given);
    // Builds the view only once the state exists. The wait matters to nearly all the checks below,
    // since isVisible() on a child widget is false until its window is shown.
    void show() {
        view = std::make_unique<QuickPanelView>(*panel.state);
        view->show();
        EXPECT_TRUE(waitUntilShown(view.get()));
    }
    // The second delivery gives a turn to events that were posted while the first ones were
    // handled, before a test reads the widgets.
    void settle() {
        panel.settle();
        deliverPostedEvents();
    }
    // The press goes straight to the view and is handled before sendEvent returns, so a test needs
    // no keyboard focus. Only a press is sent, with no release.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(view.get(), &press);
    }
    // Sends one press per character with no usable key code, so the view has to work from the
    // event's text. Unlike Panel::type, this goes through the view's own key handling and not
    // directly to the state.
    void type(const QString& keys) {
        for (const QChar c : keys) key(Qt::Key_unknown, Qt::NoModifier, QString(c));
    }
};

// Every optional argument is filled, so neither the evaluation nor the ranking runs. Concealed is
// fixed to false; a test of concealed text uses the other constructor.
Card::Card(const Given& given)
    : panel(given.clipboard, given.recipes, false, given.detections, given.evaluation) {
    show();
}

// A result with a title, an output and three detail rows, made by hand so that the tests using it
// do not depend on what a decoder reports.
QuickResult resultWithDetails() {
    QuickResult result;
    result.tool = Tool::base64;
    result.title = "Base64-decoded";
    result.output = "{\"user\":\"ada\",\"admin\":true}";
    result.details = {{"Bytes", "28"}, {"Encoding", "UTF-8"}, {"Alphabet", "standard"}};
    return result;
}

TEST(QuickPanelView, AnEmptyClipboard) {
    // The braces are needed: Card card(QString()) would declare a function.
    Card card{QString()};
    QuickPanelView& view = *card.view;
    EXPECT_EQ(view.previewLabel()->text(), QStringLiteral("—"));
    EXPECT_FALSE(view.openButton()->isEnabled());
    EXPECT_FALSE(view.copyButton()->isEnabled());
    EXPECT_EQ(view.iconSymbol(), QStringLiteral("wand.and.stars"));
    EXPECT_EQ(view.titleLabel()->text(), QStringLiteral("Tinkerdesk Quick Panel"));
    EXPECT_EQ(view.subtitleLabel()->text(), QuickPanelText::defaultSubtitle());
    EXPECT_TRUE(view.messageBlock()->isVisible());
    EXPECT_FALSE(view.resultView()->isVisible());
    EXPECT_EQ(view.messageTitle()->text(), QStringLiteral("The clipboard is empty."));
    // With no recipes the button does not exist at all, so callers have to test the pointer and
    // not its visibility.
    EXPECT_EQ(view.recipesButton(), nullptr);
    EXPECT_FALSE(view.detectionsRow()->isVisible());
    // Neither key does anything with its button disabled.
    card.key(Qt::Key_Return);
    // The text is the control character that Ctrl+O yields: O is the 15th letter and 0x0f is 15.
    card.key(Qt::Key_O, Qt::ControlModifier, QStringLiteral("\x0f"));
    EXPECT_TRUE(card.panel.copied.empty());
    EXPECT_TRUE(card.panel.opened.empty());
    card.key(Qt::Key_Escape);
    EXPECT_EQ(card.panel.closed, 1);
}

TEST(QuickPanelView, AResultWithDetailsAndTheKeysOnIt) {
    // The evaluation is given, so the clipboard text is not decoded here.
    Card card(Given{QStringLiteral("eyJ1c2VyIjoiYWRhIiwiYWRtaW4iOnRydWV9"), QuickEvaluation::of(resultWithDetails())});
    QuickPanelView& view = *card.view;
    EXPECT_EQ(view.iconSymbol(), QString::fromUtf8(symbol(Tool::base64)));
    EXPECT_EQ(view.titleLabel()->text(), QStringLiteral("Base64-decoded"));
    EXPECT_EQ(view.subtitleLabel()->text(), QString::fromUtf8(title(Tool::base64)));
    EXPECT_EQ(view.outputShownText(), QStringLiteral("{\"user\":\"ada\",\"admin\":true}"));
    EXPECT_FALSE(view.moreLabel()->isVisible());
    // A short output leaves the text box lower than its cap; the long output below reaches it
    // exactly.
    EXPECT_LT(view.outputText()->height(), QuickPanelView::maxOutputHeight);
    EXPECT_TRUE(view.detailsGrid()->isVisible());
    EXPECT_TRUE(view.copyButton()->isEnabled());
    EXPECT_TRUE(view.openButton()->isEnabled());
    EXPECT_EQ(view.picker()->currentText(), QStringLiteral("Auto-detect"));
    card.key(Qt::Key_Return);
    // Comparing the whole list checks the text and also that copy ran just once.
    EXPECT_EQ(card.panel.copied, std::vector<QString>{QStringLiteral("{\"user\":\"ada\",\"admin\":true}")});
    // This time the event carries no text, so the shortcut has to be recognised by its key and
    // modifier.
    card.key(Qt::Key_O, Qt::ControlModifier);
    // Stops the test here if nothing was opened, as reading element 0 of an empty vector is
    // undefined.
    ASSERT_EQ(card.panel.opened.size(), 1u);
    EXPECT_EQ(card.panel.opened[0].tool, Tool::base64);
}

TEST(QuickPanelView, PickerItemsAndRecipesMenu) {
    const Recipe first = recipe("Shout", {TransformID::upper});
    const Recipe second = recipe("Whisper", {TransformID::lower});
    Card card(QStringLiteral("Hello"), std::vector<Recipe>{first, second});
    QComboBox* picker = card.view->picker();
    ASSERT_EQ(picker->count(), 27);  // 26 actions and the separator after Auto-detect
    EXPECT_EQ(picker->itemText(0), QStringLiteral("Auto-detect"));
    // The separator takes up index 1 and carries no data. The other 25 actions therefore sit at 2
    // to 26, which makes 26 the last index.
    EXPECT_FALSE(picker->itemData(1).isValid());
    EXPECT_EQ(picker->itemText(26), QStringLiteral("JSON → TypeScript Types"));
    EXPECT_EQ(picker->accessibleName(), QStringLiteral("Transform"));
    QToolButton* recipes = card.view->recipesButton();
    ASSERT_NE(recipes, nullptr);
    EXPECT_EQ(recipes->accessibleName(), QStringLiteral("Recipes"));
    EXPECT_EQ(recipes->toolTip(), QStringLiteral("Run a saved recipe on the clipboard"));
    const QList<QAction*> items = recipes->menu()->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[1]->text(), QStringLiteral("Whisper"));

    // Leaves letters in the type-ahead so that choosing from the menu has something to clear. The
    // row is checked before settle(), so it must vanish at once and not when the run ends.
    card.type(QStringLiteral("sn"));
    items[1]->trigger();
    EXPECT_FALSE(card.view->typeAheadRow()->isVisible());
    card.settle();
    EXPECT_EQ(card.view->titleLabel()->text(), QStringLiteral("Whisper"));
    EXPECT_TRUE(card.view->titleMark()->isVisible());
    EXPECT_EQ(card.view->outputShownText(), QStringLiteral("hello"));
}

TEST(QuickPanelView, TypeAheadRowAndTheDimmedResult) {
    Card card(QStringLiteral("aGVsbG8gd29ybGQ="));
    QuickPanelView& view = *card.view;
    // The text is Base64 for "hello world", so automatic detection gives a result at show time.
    // Without an old result there would be nothing to dim.
    ASSERT_TRUE(view.resultView()->isVisible());
    const QString automaticTitle = view.titleLabel()->text();
    card.type(QStringLiteral("b"));
    EXPECT_TRUE(view.typeAheadRow()->isVisible());
    EXPECT_EQ(view.typeAheadText()->text(), QStringLiteral("b"));
    // Compared with the state's own choice, so the test does not fix which action "b" picks.
    EXPECT_EQ(view.typeAheadChoice()->text(), card.panel.state->choiceTitle());
    EXPECT_EQ(view.typeAheadRow()->accessibleName(),
              QStringLiteral("Type-ahead b, picks ") + card.panel.state->choiceTitle());
    // Until the new run ends the old result stays, dimmed, under its header.
    EXPECT_EQ(view.resultOpacity(), 0.5);
    EXPECT_EQ(view.titleLabel()->text(), automaticTitle);
    // The output on show still belongs to the previous choice, so it must not be copied under the
    // new one.
    EXPECT_FALSE(view.copyButton()->isEnabled());
    EXPECT_FALSE(view.detectionsRow()->isVisible());
    // No events are delivered between the key press and this call, so the dimmed state can be
    // checked even if the worker has already finished.
    card.settle();
    EXPECT_EQ(view.resultOpacity(), 1.0);
    EXPECT_TRUE(view.copyButton()->isEnabled());

    // One Backspace empties the one-letter type-ahead, and the choice falls back to Auto-detect.
    card.key(Qt::Key_Backspace);
    EXPECT_FALSE(view.typeAheadRow()->isVisible());
    EXPECT_EQ(view.picker()->currentText(), QStringLiteral("Auto-detect"));
    // Ctrl-modified letters never reach the type-ahead.
    card.key(Qt::Key_B, Qt::ControlModifier, QStringLiteral("b"));
    EXPECT_FALSE(view.typeAheadRow()->isVisible());
    card.settle();
}

TEST(QuickPanelView, DetectionButtons) {
    const std::vector<Detection> detections{
        {DetectionKind::json, Tool::json, 0.9, "braces", "{}"},
        {DetectionKind::json, Tool::jsonTable, 0.6, "an array", "{}"},
        {DetectionKind::json, Tool::yaml, 0.5, "also YAML", "{}"},
        {DetectionKind::json, Tool::findReplace, 0.4, "words", "{}"},
    };
    Card card(Given{QStringLiteral("{}"), QuickEvaluation::unrecognised(), {}, detections});
    QuickPanelView& view = *card.view;
    ASSERT_TRUE(view.detectionsRow()->isVisible());
    // A title with "&" binds no mnemonic and shows as written.
    ASSERT_EQ(view.detectionButtons().size(), 4u);
    QAbstractButton* ampersand = view.detectionButtons()[3];
    // In a button's text a lone "&" marks a mnemonic and "&&" shows as one "&". The raw text may
    // thus differ from the title, so the next check compares it through shownTitle.
    EXPECT_TRUE(QKeySequence::mnemonic(ampersand->text()).isEmpty()) << ampersand->text().toStdString();
    EXPECT_EQ(vantrell::shownTitle(ampersand->text()), QString::fromUtf8(title(Tool::findReplace)));
    ASSERT_NE(view.detectionPill(), nullptr);
    EXPECT_EQ(view.detectionPill()->label(), QString::fromUtf8(label(DetectionKind::json)));
    // The accessible name holds both the tool's title and the reason, while the tooltip holds the
    // reason alone.
    EXPECT_EQ(view.detectionButtons()[1]->accessibleName(),
              QStringLiteral("Open ") + QString::fromUtf8(title(Tool::jsonTable)) + QStringLiteral(": an array"));
    EXPECT_EQ(view.detectionButtons()[2]->toolTip(), QStringLiteral("also YAML"));
    view.detectionButtons()[2]->click();
    ASSERT_EQ(card.panel.opened.size(), 1u);
    EXPECT_EQ(card.panel.opened[0].tool, Tool::yaml);
    EXPECT_TRUE(card.panel.opened[0].detect);

    // Emits the signal of a user's pick, which setting the index from code would not send.
    // findData looks the item up by action, so the separator need not be counted.
    view.picker()->activated(view.picker()->findData(int(QuickAction::upper)));
    EXPECT_FALSE(view.detectionsRow()->isVisible());
    card.settle();
}

TEST(QuickPanelView, ALongOutputIsCutAndCopiedWhole) {
    QuickResult result;
    result.tool = Tool::textCase;
    result.title = "UPPERCASE";
    result.output = std::string(25'000, 'X');
    Card card(Given{QStringLiteral("x"), QuickEvaluation::of(result)});
    QuickPanelView& view = *card.view;
    EXPECT_TRUE(view.moreLabel()->isVisible());
    // 25,000 characters less the 20,000 shown leave 5,000, given as 5 KB.
    EXPECT_EQ(view.moreLabel()->text(), QStringLiteral("… 5 KB more — Return copies everything"));
    EXPECT_EQ(view.outputShownText().size(), 20'000);
    EXPECT_EQ(view.outputText()->height(), QuickPanelView::maxOutputHeight);
    // Key_Enter is the keypad's key and distinct from Key_Return in Qt; both have to copy.
    card.key(Qt::Key_Enter);
    ASSERT_EQ(card.panel.copied.size(), 1u);
    // All 25,000 characters arrive, so the copy comes from the result and not from the shortened
    // text on the card.
    EXPECT_EQ(card.panel.copied[0].size(), 25'000);
}

TEST(QuickPanelView, AnEmptyOutputDrawsOneSpaceAndCannotBeCopied) {
    QuickResult result = resultWithDetails();
    result.output.clear();
    Card card(Given{QStringLiteral("x"), QuickEvaluation::of(result)});
    // The space exists only on the card. The result's output is still empty, which is why copying
    // is off.
    EXPECT_EQ(card.view->outputShownText(), QStringLiteral(" "));
    EXPECT_FALSE(card.view->copyButton()->isEnabled());
}

TEST(QuickPanelView, ARecipeWithAFailedStep) {
    // Trimming leaves "{not json" as it is, so the JSON step is the first to fail. Steps are
    // counted from 1 in the message, hence "Step 2".
    const Recipe broken = recipe("Broken", {TransformID::trimLines, TransformID::jsonPretty, TransformID::upper});
    Card card(QStringLiteral("{not json"), std::vector<Recipe>{broken});
    // Looks the recipe up by its id, which the copy handed to the panel shares.
    card.panel.state->chooseRecipe(broken.id);
    card.settle();
    QuickPanelView& view = *card.view;
    EXPECT_TRUE(view.errorLabel()->isVisible());
    EXPECT_TRUE(view.errorLabel()->message().startsWith(QStringLiteral("Step 2: ")));
    // A failure hides the output box but keeps the details.
    EXPECT_FALSE(view.outputBox()->isVisible());
    EXPECT_TRUE(view.detailsGrid()->isVisible());
    EXPECT_FALSE(view.copyButton()->isEnabled());
    card.key(Qt::Key_Return);
    EXPECT_TRUE(card.panel.copied.empty());
}

TEST(QuickPanelView, ConcealedTextShowsOnlyItsLengthUntilShown) {
    Card card(QStringLiteral("hunter2"), std::vector<Recipe>{}, true);
    // Upper-casing keeps the length at 7, so the preview and the output show the same concealed
    // line.
    card.panel.state->setPickerAction(QuickAction::upper);
    card.settle();
    QuickPanelView& view = *card.view;
    EXPECT_EQ(view.previewLabel()->text(), QStringLiteral("Concealed text · 7 characters"));
    EXPECT_EQ(view.outputShownText(), QStringLiteral("Concealed text · 7 characters"));
    EXPECT_TRUE(view.showConcealedButton()->isVisible());
    // Concealing affects only what is drawn: Return copies the real output while it is still
    // hidden.
    card.key(Qt::Key_Return);
    EXPECT_EQ(card.panel.copied, std::vector<QString>{QStringLiteral("HUNTER2")});

    // One click reveals the preview and the output together, and the button then goes away.
    view.showConcealedButton()->click();
    EXPECT_EQ(view.previewLabel()->text(), QStringLiteral("hunter2"));
    EXPECT_EQ(view.outputShownText(), QStringLiteral("HUNTER2"));
    EXPECT_FALSE(view.showConcealedButton()->isVisible());
}

// Every text the card shows now: its visible labels and buttons, and the
// tooltips of its visible widgets.
QStringList visibleTexts(const QuickPanelView& view) {
    QStringList texts;
    // The search covers nested children at every depth. Only labels, buttons and tooltips are
    // gathered; text in edits and combo boxes is not.
    for (const QWidget* widget : view.findChildren<QWidget*>()) {
        if (!widget->isVisible()) continue;
        if (const auto* label = qobject_cast<const QLabel*>(widget)) texts << label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) texts << button->text();
        if (!widget->toolTip().isEmpty()) texts << widget->toolTip();
    }
    return texts;
}

// The mark is drawn: a picture with something in it.
bool drawsAMark(const QLabel* mark) {
    if (!mark->isVisible()) return false;
    const QImage image = mark->pixmap().toImage();
    // One pixel that is not fully transparent is enough. A missing pixmap gives an image of height
    // 0, so the loop never runs and the answer is false.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) return true;
    return false;
}

TEST(QuickPanelView, ARecipeIsMarkedWithTheKitsLinkIconNotAGlyphFontsMayLack) {
    // The kit draws the mark from its own icon set, whatever fonts there are.
    ASSERT_TRUE(vantrell::VantrellSymbols::has(QuickPanelText::recipeSymbol()));
    // No action title holds a "z", so the type-ahead picks the recipe.
    const Recipe zephyr = recipe("Zephyr", {TransformID::upper});
    Card card(QStringLiteral("Hello"), std::vector<Recipe>{zephyr});
    QuickPanelView& view = *card.view;
    EXPECT_FALSE(view.titleMark()->isVisible());

    card.type(QStringLiteral("zep"));
    ASSERT_TRUE(view.typeAheadRow()->isVisible());
    EXPECT_EQ(view.typeAheadChoice()->text(), QStringLiteral("Zephyr"));
    // The type-ahead row carries its mark as soon as the letters are typed, while the title gets
    // its own only after the run has settled.
    EXPECT_TRUE(drawsAMark(view.typeAheadMark()));
    card.settle();
    EXPECT_EQ(view.titleLabel()->text(), QStringLiteral("Zephyr"));
    EXPECT_TRUE(drawsAMark(view.titleMark()));
    EXPECT_EQ(view.outputShownText(), QStringLiteral("HELLO"));
    for (const QString& text : visibleTexts(view)) EXPECT_FALSE(text.contains(u'⛓')) << text.toStdString();
    // Read out, the row still names the recipe as its title does.
    EXPECT_EQ(view.typeAheadRow()->accessibleName(),
              QStringLiteral("Type-ahead zep, picks ") + card.panel.state->choiceTitle());

    // Back on an action, neither row carries the mark.
    card.key(Qt::Key_Backspace);
    card.key(Qt::Key_Backspace);
    card.key(Qt::Key_Backspace);
    card.settle();
    EXPECT_FALSE(view.typeAheadRow()->isVisible());
    EXPECT_FALSE(view.titleMark()->isVisible());
    card.type(QStringLiteral("up"));
    EXPECT_FALSE(view.typeAheadMark()->isVisible());
    card.settle();
}

TEST(QuickPanelView, ThePreviewShowsAtMostTwoWholeLinesOfTheClipboard) {
    QString manyLines;
    for (int i = 1; i <= 40; ++i) manyLines += QStringLiteral("line %1\n").arg(i);
    QString oneLongLine;
    for (int i = 0; i < 60; ++i) oneLongLine += QStringLiteral("word%1 ").arg(i);
    struct Case {
        const char* what;
        QString clipboard;
        // Left empty where the break depends on the font's widths; such cases get only the general
        // checks.
        QStringList expected;  // the lines shown, when the font does not decide them
    };
    const Case cases[] = {
        {"many short lines", manyLines, {QStringLiteral("line 1"), QStringLiteral("line 2…")}},
        {"one line longer than the box", oneLongLine, {}},
        {"long lines broken by newlines", oneLongLine + QStringLiteral("\n") + oneLongLine, {}},
        {"markup is shown as it is", QStringLiteral("<b>bold</b>\n<i>x</i>\n<u>y</u>"),
         {QStringLiteral("<b>bold</b>"), QStringLiteral("<i>x</i>…")}},
        {"two lines whole", QStringLiteral("first\nsecond"), {QStringLiteral("first"), QStringLiteral("second")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Card card{c.clipboard};
        const QLabel* preview = card.view->previewLabel();
        // Measured with the label's own font, so the limits hold whatever font the machine has.
        const QFontMetrics metrics(preview->font());
        // Left to detect the format itself, a QLabel could render the "<b>" case as rich text.
        EXPECT_EQ(preview->textFormat(), Qt::PlainText);
        // The box is two lines high even when the text needs fewer.
        EXPECT_EQ(preview->height(), 2 * metrics.lineSpacing());
        const QStringList lines = preview->text().split(QLatin1Char('\n'));
        // split() returns at least one element, even for an empty text, so lines.front() below is
        // valid.
        EXPECT_LE(lines.size(), 2);
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), preview->contentsRect().width()) << line.toStdString();
        // Drops the ellipsis and outer spaces, then requires the first line to be the start of the
        // clipboard. remove() changes its string, so it works on a copy.
        EXPECT_TRUE(c.clipboard.startsWith(QString(lines.front()).remove(QChar(0x2026)).trimmed()))
            << lines.front().toStdString();
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(lines, c.expected);
        }
    }
}

TEST(QuickPanelView, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    const Recipe broken = recipe("Tidy JSON", {TransformID::trimLines, TransformID::jsonPretty, TransformID::upper});
    const std::vector<Detection> detections{
        {DetectionKind::base64, Tool::base64, 0.9, "Base64 alphabet, padded", "x"},
        {DetectionKind::base64, Tool::jwt, 0.4, "three parts", "x"},
    };
    // Cases with no action still need a callable, since calling an empty std::function throws.
    const std::function<void(Card&)> nothing = [](Card&) {};
    const struct {
        const char* name;
        Given given;
        std::function<void(Card&)> act;
    } cases[] = {
        {"quick-panel-result",
         {QStringLiteral("eyJ1c2VyIjoiYWRhIiwiYWRtaW4iOnRydWV9"), QuickEvaluation::of(resultWithDetails()), {broken},
          detections},
         nothing},
        {"quick-panel-too-large", {QStringLiteral("x"), QuickEvaluation::tooLarge(1'000'001)}, nothing},
        {"quick-panel-empty", {QString(), QuickEvaluation::empty()}, nothing},
        {"quick-panel-unrecognised", {QStringLiteral("zz"), QuickEvaluation::unrecognised()}, nothing},
        {"quick-panel-type-ahead", {QStringLiteral("hello world"), QuickEvaluation::unrecognised()},
         [](Card& card) {
             card.type(QStringLiteral("snake"));
             card.settle();
         }},
        {"quick-panel-failed-step", {QStringLiteral("{not json"), QuickEvaluation::unrecognised(), {broken}},
         [&](Card& card) {
             // The recipe is also in this case's Given, so the state can find its id.
             card.panel.state->chooseRecipe(broken.id);
             card.settle();
         }},
    };
    for (const auto& c : cases) {
        Card card(c.given);
        c.act(card);
        // Cases that do nothing have not settled, so pending events are delivered here, before the
        // size is read.
        deliverPostedEvents();
        // Asked for after the action, because the content on show can change the height the card
        // wants.
        const QSize size = card.view->sizeHint();
        tinkerdesk::testing::renderBothChecked(card.view.get(), size, QString::fromUtf8(c.name), folder);
    }
}

}  // namespace
}  // namespace tinkerdesk
