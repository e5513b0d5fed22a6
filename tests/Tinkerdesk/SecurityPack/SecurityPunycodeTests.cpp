/*
 * Checks the Punycode tool from its pure text helpers up to a rendered screen. The helpers turn a
 * hand-made result into status words, the model picks a direction and converts, and the view shows
 * what the model computed. Screen tests write to the shared pack input, which the model listens
 * to; the result arrives later from a worker pool, so they settle before reading it. Teardown has
 * an order too: the screen goes first, then the pool is waited for, and the app model goes last.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <memory>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "../ScreenSnapshotSupport.h"
#include "SecurityPackScreenTestSupport.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/SecurityPack/SecurityPackScreens.h"
#include "Tinkerdesk/SecurityPack/SecurityPackViews.h"
#include "Tinkerdesk/SecurityPack/SecurityPunycodeModel.h"
#include "Tinkerdesk/SecurityPack/SecurityPunycodeText.h"
#include "Tinkerdesk/SecurityPack/SecurityPunycodeView.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk {

namespace {

namespace Text = SecurityPunycodeText;

// Fills only the three fields that the status texts are tested on; labels stay empty, so a case
// cannot pass or fail because of them.
PunycodeResult resultWith(std::string output, std::optional<std::string> error = std::nullopt,
                          std::vector<std::string> warnings = {}) {
    PunycodeResult result;
    result.output = std::move(output);
    result.error = std::move(error);
    result.warnings = std::move(warnings);
    return result;
}

TEST(SecurityPunycodeText, StatusTexts) {
    struct Case {
        PunycodeResult result;
        // An empty optional means that the text is absent, which is not the same as an empty
        // string: a blank result gives no success text rather than "0 converted".
        std::optional<QString> success;
        std::optional<QString> error;
    };
    const Case cases[] = {
        {resultWith(""), std::nullopt, std::nullopt},
        {resultWith("xn--bcher-kva.example"), QStringLiteral("1 converted"), std::nullopt},
        // Blank lines stay in the output and are not counted.
        {resultWith("a.example\n\nb.example\n"), QStringLiteral("2 converted"), std::nullopt},
        {resultWith("", "Line 2: the domain has an empty label"), std::nullopt,
         QStringLiteral("Line 2: the domain has an empty label")},
        {resultWith("a.example", std::nullopt, {"first warning", "second warning"}), QStringLiteral("1 converted"),
         QStringLiteral("first warning")},
        // The error wins over the warnings and hides the success text.
        {resultWith("a.example", "Line 1: broken", {"a warning"}), std::nullopt, QStringLiteral("Line 1: broken")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result.output);
        EXPECT_EQ(Text::successText(c.result), c.success);
        EXPECT_EQ(Text::errorText(c.result), c.error);
    }
    // The trailing note is a constant and takes no result, so it reads the same beside a success,
    // a warning or an error.
    EXPECT_EQ(Text::trailingText, QStringLiteral("Labels are lower-cased; full UTS #46 mapping isn't applied"));
}

TEST(SecurityPunycodeText, PaneWordsFollowTheDirection) {
    struct Case {
        bool toASCII;
        const char* input;
        const char* inputLabel;
        const char* output;
        const char* outputLabel;
    };
    const Case cases[] = {
        {true, "Domains", "Domains, emails or URLs", "Punycode", "Punycode output"},
        {false, "Punycode", "Punycode domains", "Unicode", "Unicode output"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text::inputTitle(c.toASCII), QString::fromUtf8(c.input));
        EXPECT_EQ(Text::inputAccessibleLabel(c.toASCII), QString::fromUtf8(c.inputLabel));
        EXPECT_EQ(Text::outputTitle(c.toASCII), QString::fromUtf8(c.output));
        EXPECT_EQ(Text::outputAccessibleLabel(c.toASCII), QString::fromUtf8(c.outputLabel));
    }
}

TEST(SecurityPunycodeText, LabelsDetailAndStatus) {
    PunycodeResult result;
    // Without labels there is no detail at all, not a count of 0.
    EXPECT_EQ(Text::labelsDetail(result), std::nullopt);
    // The order is index, Unicode form, ASCII form, whether the label is encoded, and the warning.
    // The flag picks between the two status words below.
    result.labels = {{0, "bücher", "xn--bcher-kva", true, std::nullopt}, {1, "example", "example", false, std::nullopt}};
    EXPECT_EQ(Text::labelsDetail(result), QStringLiteral("first line \u00b7 2"));
    EXPECT_EQ(Text::labelStatus(result.labels[0]), QStringLiteral("Punycode"));
    EXPECT_EQ(Text::labelStatus(result.labels[1]), QStringLiteral("ASCII"));
    // A warning takes the place of the status word: this label is plain ASCII, yet its status
    // reads "too long".
    PunycodeLabel warned{0, "x", "x", false, std::string("too long")};
    EXPECT_EQ(Text::labelStatus(warned), QStringLiteral("too long"));
}

// The prefix counts in either letter case, and text without it leaves the starting direction, to
// ASCII, alone.
TEST(SecurityPunycodeModel, AutomaticDirection) {
    struct Case {
        const char* typed;
        bool toASCIIAfter;
    };
    const Case cases[] = {
        {"xn--bcher-kva.example", false},
        {"XN--BCHER-KVA.EXAMPLE", false},
        {"bücher.example", true},
        // Encoded, but with a character outside ASCII: not switched.
        {"xn--bcher-kva.bücher", true},
        {"plain.example", true},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh state and model, because a switch to Unicode is never undone and
        // would carry over into the next case. The state comes first, since the model is built on
        // it and must be destroyed before it.
        PackToolState base;
        SecurityPunycodeModel model(base);
        base.setInput(QString::fromUtf8(c.typed));
        EXPECT_EQ(model.toASCII(), c.toASCIIAfter) << c.typed;
    }
}

TEST(SecurityPunycodeModel, AutomaticDirectionNeverSwitchesBack) {
    PackToolState base;
    base.setInput(QStringLiteral("xn--bcher-kva.example"));
    // Made over text already there: the first showing switches nothing.
    SecurityPunycodeModel model(base);
    EXPECT_TRUE(model.toASCII());
    model.setToASCII(false);
    // Input that plainly wants encoding still leaves the direction at decoding. Only an explicit
    // change brings it back, so a choice the user made is not overturned while typing.
    base.setInput(QStringLiteral("bücher.example"));
    EXPECT_FALSE(model.toASCII());
}

// Calls the conversion directly, without a screen or the pool, so the result is there on return.
TEST(SecurityPunycodeModel, ComputeConvertsLineByLineAndKeepsTheLimit) {
    PunycodeResult result = SecurityPunycodeModel::compute({QStringLiteral("bücher.example\n\nmünchen.de"), 1, true});
    EXPECT_EQ(result.output, "xn--bcher-kva.example\n\nxn--mnchen-3ya.de");
    // Labels come from the first line alone: "bücher" and "example" make 2, while the two of
    // "münchen.de" would have made 4. The blank line between the domains survives in the output.
    EXPECT_EQ(result.labels.size(), 2u);
    // 2,500,000 ASCII letters are as many bytes, which the message gives as 2.5 MB, counted in
    // decimal megabytes. Input over the limit is refused whole, with an error and no partial
    // output.
    result = SecurityPunycodeModel::compute({QString(2'500'000, QLatin1Char('a')), 1, true});
    ASSERT_TRUE(result.error);
    EXPECT_EQ(*result.error, "Input is 2.5 MB \u2014 the limit for live conversion is 2 MB.");
    EXPECT_TRUE(result.output.empty());
}

// Gives each test its own app model and screen. The base destructor drops the view and waits for
// the pool before the model is destroyed, so tests leave no running work behind.
struct PunycodeScreen : testing::SecurityLiveScreen<SecurityPunycodeView> {
    PunycodeScreen() : SecurityLiveScreen(Tool::punycode) {}
};

// A pasted megabyte without a dot is one label: its cells show its start,
// since eliding a whole megabyte for a one-line cell held the window a second.
TEST(SecurityPunycodeLabelsModel, ALongLabelShowsItsStartInItsCells) {
    SecurityPunycodeLabelsModel model;
    PunycodeLabel label;
    label.unicode = std::string(1'000'000, 'a');
    label.ascii = label.unicode;
    model.setLabels({label});
    for (const int column : {SecurityPunycodeLabelsModel::unicode, SecurityPunycodeLabelsModel::ascii}) {
        const QString shown = model.index(0, column).data().toString();
        // That is at most 1000 characters of the label and the ellipsis checked below. Both
        // columns need the cut, since an ASCII label is equally long in each.
        EXPECT_LE(shown.size(), 1001) << column;
        EXPECT_TRUE(shown.startsWith(QStringLiteral("aaaa"))) << column;
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << column;
    }
}

TEST(SecurityPunycodeView, EmptyInputShowsTheHintAndNothingElse) {
    PunycodeScreen s;
    ASSERT_TRUE(s.view);
    // Nothing was typed, but a compute may be pending from construction; settling first makes the
    // checks read a final state.
    s.settle();
    // The view is never shown here, so isVisible() would be false for every child. isVisibleTo()
    // asks whether the child would show if the view did.
    EXPECT_TRUE(s.view->labelsHint()->isVisibleTo(s.view.get()));
    EXPECT_FALSE(s.view->labelsTable()->isVisibleTo(s.view.get()));
    EXPECT_EQ(s.view->labelsHeader()->detail(), std::nullopt);
    EXPECT_FALSE(s.view->swapButton()->isEnabled());
    EXPECT_EQ(s.view->statusLine()->content().kind, StatusLineContent::Kind::none);
    // The trailing note stays even when the line has no other content.
    EXPECT_EQ(s.view->statusLine()->values().trailing, Text::trailingText);
}

TEST(SecurityPunycodeView, UnicodeDomainConvertsWithItsLabels) {
    PunycodeScreen s;
    s.type(QStringLiteral("bücher.example"));
    EXPECT_EQ(s.state().output().output, "xn--bcher-kva.example");
    EXPECT_EQ(s.view->statusLine()->values().ok, QStringLiteral("1 converted"));
    EXPECT_EQ(s.view->labelsHeader()->detail(), QStringLiteral("first line \u00b7 2"));
    const auto& table = s.view->labelsModel();
    // Stops the test here if rows are missing, because the cell reads below need both of them.
    ASSERT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.index(0, SecurityPunycodeLabelsModel::status).data().toString(), QStringLiteral("Punycode"));
    EXPECT_EQ(table.index(1, SecurityPunycodeLabelsModel::status).data().toString(), QStringLiteral("ASCII"));
    EXPECT_EQ(table.index(0, SecurityPunycodeLabelsModel::ascii).data().toString(), QStringLiteral("xn--bcher-kva"));
    EXPECT_TRUE(s.view->swapButton()->isEnabled());
    EXPECT_FALSE(s.view->working());
    // Ctrl+Shift+C copies the converted lines.
    EXPECT_TRUE(s.view->outputPane()->copyButton()->hasShortcut());
    EXPECT_EQ(s.view->outputPane()->copyButton()->copyText(), QStringLiteral("xn--bcher-kva.example"));
}

// One paste has to move everything that depends on the direction: the model, the selected tab, the
// pane title and the conversion itself.
TEST(SecurityPunycodeView, PastedPunycodeSwitchesToUnicode) {
    PunycodeScreen s;
    s.type(QStringLiteral("xn--bcher-kva.example"));
    EXPECT_FALSE(s.state().toASCII());
    EXPECT_EQ(s.view->modeTabs()->selectedIndex(), 1);
    EXPECT_EQ(s.state().output().output, "bücher.example");
    EXPECT_EQ(s.view->inputPane()->title(), QStringLiteral("Punycode"));
}

// A swap makes the output the new input and turns the direction round, so "bücher.example" becomes
// "xn--bcher-kva.example" read as Punycode, and a second swap undoes both.
TEST(SecurityPunycodeView, SwapTwiceRestoresInputAndDirection) {
    PunycodeScreen s;
    s.type(QStringLiteral("bücher.example"));
    s.view->swapButton()->click();
    // The next swap takes the output of this one, so it must have been computed before the button
    // is clicked again.
    s.settle();
    EXPECT_FALSE(s.state().toASCII());
    EXPECT_EQ(s.io.input(), QStringLiteral("xn--bcher-kva.example"));
    EXPECT_EQ(s.state().output().output, "bücher.example");
    s.view->swapButton()->click();
    s.settle();
    EXPECT_TRUE(s.state().toASCII());
    EXPECT_EQ(s.io.input(), QStringLiteral("bücher.example"));
    EXPECT_EQ(s.state().output().output, "xn--bcher-kva.example");
}

TEST(SecurityPunycodeView, LineErrorsAndTheLongDomainWarning) {
    PunycodeScreen s;
    s.type(QStringLiteral("good.example\nbad..example"));
    EXPECT_EQ(s.view->statusLine()->values().errorText, QStringLiteral("Line 2: the domain has an empty label"));
    EXPECT_EQ(s.view->statusLine()->values().ok, std::nullopt);
    EXPECT_TRUE(s.state().output().output.empty());
    EXPECT_FALSE(s.view->swapButton()->isEnabled());

    s.type(QStringLiteral("xn--zz.example"));  // switches to Unicode, and the label is not Punycode
    ASSERT_FALSE(s.state().toASCII());
    EXPECT_EQ(s.view->statusLine()->values().errorText, QStringLiteral("Line 1: “xn--zz” is not valid Punycode"));

    // The step before switched to Unicode, and typing a plain domain would not switch back, so the
    // direction is set by hand.
    s.state().setToASCII(true);
    QString longDomain;
    // Five labels of 60 letters with their dots make 305 characters, and "example" brings the
    // domain to 312, over 253. Each label stays within 63, so the label warning cannot appear in
    // place of the domain one.
    for (int i = 0; i < 5; ++i) longDomain += QString(60, QLatin1Char('a' + i)) + QLatin1Char('.');
    longDomain += QStringLiteral("example");
    s.type(longDomain);
    EXPECT_EQ(s.view->statusLine()->values().errorText,
              QStringLiteral("Domains longer than 253 characters are not valid in DNS."));
    // A warning leaves the success text standing beside it, whereas an error removes it.
    EXPECT_EQ(s.view->statusLine()->values().ok, QStringLiteral("1 converted"));
}

TEST(SecurityPunycodeView, LabelWarningShowsInItsRow) {
    PunycodeScreen s;
    // 70 letters pass the limit of 63 for a label, while the whole domain has only 78 characters
    // and stays clear of the domain limit.
    s.type(QString(70, QLatin1Char('a')) + QStringLiteral(".example"));
    const auto& table = s.view->labelsModel();
    ASSERT_GE(table.rowCount(), 1);
    const QModelIndex status = table.index(0, SecurityPunycodeLabelsModel::status);
    EXPECT_EQ(status.data(Qt::ToolTipRole).toString(),
              QStringLiteral("Labels longer than 63 characters are not valid in DNS."));
    EXPECT_FALSE(status.data(Qt::DecorationRole).isNull());
    EXPECT_EQ(s.view->statusLine()->values().errorText,
              QStringLiteral("Labels longer than 63 characters are not valid in DNS."));
}

// The working mark is read straight after the input is set, before the event loop runs, because a
// finished result would take it away again.
TEST(SecurityPunycodeView, WorkingOnlyAboveTheWaitThreshold) {
    PunycodeScreen s;
    // Each line is 16 bytes in UTF-8, as "ü" takes two, so the loop stops at 1938 lines or 31008
    // bytes. Size is measured in bytes here, not in characters.
    QString small;
    while (LiveUTF8::utf8Size(small) <= 31000) small += QStringLiteral("bücher.example\n");
    s.io.setInput(small);
    EXPECT_FALSE(s.view->working());
    // Lets the small compute finish, so that the mark seen next can only belong to the large
    // input.
    s.settle();
    // Grows until the first size above the threshold, which puts the input just past the boundary
    // rather than far beyond it.
    QString large = small;
    while (LiveUTF8::utf8Size(large) <= liveComputeWaitThreshold) large += QStringLiteral("münchen.de\n");
    s.io.setInput(large);
    EXPECT_TRUE(s.view->working());
    EXPECT_TRUE(s.view->workingLabel()->isVisibleTo(s.view.get()));
    s.settle();
    EXPECT_FALSE(s.view->working());
    EXPECT_FALSE(s.view->workingLabel()->isVisibleTo(s.view.get()));
}

// The direction has to survive closing and reopening the tool, so the model must belong to the
// pack states and not to the view.
TEST(SecurityPunycodeView, FactoryKeepsTheModelAcrossScreens) {
    testing::ModelEnvironment environment;
    auto model = environment.makeOwnedModel();
    std::unique_ptr<QWidget> first(makeSecurityPackScreen(Tool::punycode, packStates(*model)));
    auto* view = qobject_cast<SecurityPunycodeView*>(first.get());
    ASSERT_TRUE(view);
    view->state().setToASCII(false);
    // The address stays good after the first view is gone, and comparing it proves that the second
    // view got the same object and not an equal copy.
    SecurityPunycodeModel* kept = &view->state();
    first.reset();
    std::unique_ptr<QWidget> second(makeSecurityPackScreen(Tool::punycode, packStates(*model)));
    auto* again = qobject_cast<SecurityPunycodeView*>(second.get());
    ASSERT_TRUE(again);
    EXPECT_EQ(&again->state(), kept);
    EXPECT_FALSE(again->state().toASCII());
    // Two screens were made, but only one custom state was stored.
    EXPECT_EQ(packStates(*model).customCount(), 1u);
    // The screen goes before the wait and the app model after it, the same order as in the live
    // screen's destructor.
    second.reset();
    LiveComputePool::shared().waitForDone();
}

TEST(SecurityPunycodeView, RouterShowsTheScreen) {
    testing::ModelEnvironment environment;
    auto model = environment.makeOwnedModel();
    ToolScreenContext context;
    context.states = model.get();
    std::unique_ptr<QWidget> screen(ToolRouter::makeToolScreen(Tool::punycode, context));
    ASSERT_TRUE(screen);
    // findChild() searches descendants only, so the cast covers a router that returns the view
    // itself without a wrapper.
    EXPECT_TRUE(screen->findChild<SecurityPunycodeView*>() || qobject_cast<SecurityPunycodeView*>(screen.get()));
    screen->resize(900, 600);
    screen->show();
    QCoreApplication::processEvents();
    screen.reset();
    LiveComputePool::shared().waitForDone();
}

TEST(SecurityPunycodeSnapshots, ThreeLinesAndAWarning) {
    const QString folder = testing::snapshotFolder();
    PunycodeScreen s;
    const auto sample = tinkerdesk::sample(Tool::punycode);
    ASSERT_TRUE(sample);
    // Adds a fourth line with an overlong label to the sample's three, so the picture includes a
    // warning.
    QString text = QString::fromStdString(sample->input) + QLatin1Char('\n') + QString(70, QLatin1Char('a')) +
                   QStringLiteral(".example");
    const QSize size(960, 620);
    s.view->setFixedSize(size);
    s.view->show();
    s.type(text);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s.view.get()));
    // The line with the warning is counted like the others, since it was converted all the same.
    EXPECT_EQ(s.view->statusLine()->values().ok, QStringLiteral("4 converted"));
    testing::renderBothThemes(s.view.get(), size, QStringLiteral("security-punycode-warning"), folder);
}

TEST(SecurityPunycodeSnapshots, EmptyInAShortWindow) {
    const QString folder = testing::snapshotFolder();
    PunycodeScreen s;
    const QSize size(860, 520);
    s.view->setFixedSize(size);
    s.view->show();
    s.settle();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s.view.get()));
    // The window is really on screen in this test, so plain isVisible() can be used.
    EXPECT_TRUE(s.view->labelsHint()->isVisible());
    const QWidget* hintText = s.view->labelsHint()->textLabel();
    // The whole hint fits its section: nothing of it is cut off below.
    EXPECT_LE(hintText->mapTo(s.view.get(), QPoint(0, hintText->height())).y(),
              s.view->labelsHint()->parentWidget()->mapTo(s.view.get(), QPoint(0, s.view->labelsHint()->parentWidget()->height())).y());
    // A label squeezed too low could lie inside its section and still cut its text.
    // heightForWidth() is the height that the wrapped text needs at the present width.
    EXPECT_GE(hintText->height(), hintText->heightForWidth(hintText->width()));
    testing::renderBothThemes(s.view.get(), size, QStringLiteral("security-punycode-empty"), folder);
}

}  // namespace

}  // namespace tinkerdesk
