// The meta tags builder over a model and settings store of its own: the
// stored preview kind, Clear Form, counters at their limits, the og:type
// picker keeping a pasted value, the theme colour well both ways, the checks
// of the empty form, the previews never loading anything, the router's
// screen, and snapshots in both themes.

#include <gtest/gtest.h>

#include <QAbstractItemView>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <vector>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/ColorWell.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "Tinkerdesk/WebPack/WebBuilderControls.h"
#include "Tinkerdesk/WebPack/WebMetaPreviews.h"
#include "Tinkerdesk/WebPack/WebMetaTagsView.h"
#include "Tinkerdesk/WebPack/WebPackScreens.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

using Kind = WebMetaTagsText::PreviewKind;

// Members are destroyed in reverse order, so the view goes first, while the references io and
// builder and the defaults store it was built on are still alive. Keep view last and keep
// environment ahead of model.
struct MetaScreen {
    testing::ModelEnvironment environment;
    OwnedAppModel model = environment.makeOwnedModel();
    PackToolState& io = packStates(*model).state(Tool::metaTags);
    // The builder is looked up by tool and class name in the same states that hold io, so a text
    // put into io reaches the model the tests read here. The lambda makes an empty form when no
    // model is kept yet.
    WebBuilderModel<MetaTagsModel>& builder =
        webBuilderModel<MetaTagsModel>(Tool::metaTags, packStates(*model), "MetaTagsModel", [] { return MetaTagsModel{}; });
    std::unique_ptr<WebMetaTagsView> view;

    MetaScreen() { open(); }
    // A second call puts a new view over the same io, builder and defaults. What the new view
    // still shows must then have come from those, not from the old widget. The old view is deleted
    // only after the new one has been built.
    void open() {
        view = std::make_unique<WebMetaTagsView>(io, builder, *environment.defaults);
        view->resize(1100, 760);
        view->show();
        EXPECT_TRUE(waitUntilShown(view.get()));
        // The search preview can still be missing right after the window is shown, so the event
        // loop is spun until it exists. Tests that use searchPreview() straight after construction
        // rely on this wait.
        QTRY_VERIFY(view->searchPreview() != nullptr);
        QCoreApplication::processEvents();
    }
    // The change is made on a copy and handed over in one setModel call, so several fields can
    // change without the view meeting a half-changed form. Events are processed before returning
    // so that callers can look at the widgets at once.
    void set(std::function<void(MetaTagsModel&)> change) {
        MetaTagsModel next = builder.model();
        change(next);
        builder.setModel(next);
        QCoreApplication::processEvents();
    }
};

// A page described in full but for the image's alt text.
void fillIn(MetaTagsModel& m) {
    // Only these six fields are touched. The others keep what the model had before, so index =
    // false or an alt text set earlier survives this call.
    m.title = "Release notes for the spring update";
    m.description = "Everything that changed this spring, from faster search to a new export dialog.";
    m.url = "https://www.example.org/blog/2026/spring";
    m.image = "https://cdn.example.org/img/card.png";
    m.siteName = "Example Blog";
    m.themeColor = "#3B82F6";
}

TEST(WebMetaTagsView, PreviewKindIsStoredAndRestored) {
    MetaScreen f;
    EXPECT_EQ(f.view->previewKind(), Kind::google);
    EXPECT_EQ(f.view->previewTabs()->selectedIndex(), 0);
    EXPECT_TRUE(f.view->searchPreview()->isVisible());
    f.view->setPreviewKind(Kind::twitter);
    // The store holds the words of the choice, not its number. Renaming the choice would make a
    // stored value unknown, and an unknown value reads as the Google preview, as the end of this
    // test shows.
    EXPECT_EQ(f.environment.defaults->value(QStringLiteral("metaTags.preview")).toString(), QStringLiteral("X / Twitter"));
    // A fresh view must find its tab and its card from the store alone, since nothing else here
    // remembers the kind.
    f.open();
    EXPECT_EQ(f.view->previewTabs()->selectedIndex(), 2);
    EXPECT_TRUE(f.view->socialPreview()->isVisible());
    EXPECT_TRUE(f.view->socialPreview()->twitter());
    // The value is changed behind the open view. Without a reopen or any event processing, the
    // view must already answer with the fallback kind and show the matching preview.
    f.environment.defaults->setValue(QStringLiteral("metaTags.preview"), QStringLiteral("Bing"));
    EXPECT_EQ(f.view->previewKind(), Kind::google);
    EXPECT_TRUE(f.view->searchPreview()->isVisible());
}

TEST(WebMetaTagsView, EmptyFormShowsFourChecksAndClearFormIsDisabled) {
    MetaScreen f;
    EXPECT_FALSE(f.view->clearFormButton()->isEnabled());
    EXPECT_FALSE(f.view->checksSection()->isHidden());
    const auto rows = f.view->checkRows();
    // The four rows are one error, two warnings and one info. The status line sums up the first
    // two kinds as "1 error · 2 warnings" and leaves the info row out of its count.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_TRUE(rows[0]->accessibleName().startsWith(QStringLiteral("error: Title. ")));
    EXPECT_TRUE(rows[2]->accessibleName().startsWith(QStringLiteral("info: URL. ")));
    EXPECT_EQ(f.view->status()->line()->values().errorText, QStringLiteral("1 error · 2 warnings")) << "an error is counted";
    // The ok text stays unset beside an error, and the trailing hint is shown all the same.
    EXPECT_FALSE(f.view->status()->line()->values().ok.has_value());
    EXPECT_EQ(f.view->status()->line()->values().trailing, QStringLiteral("paste a page's <head> to read its tags"));

    // Any difference from a default model enables Clear Form, even a switch with no text typed.
    // Clearing must therefore bring back the whole default model, index included, and not just
    // empty the text fields.
    f.view->indexSwitch()->click();
    EXPECT_FALSE(f.builder.model().index);
    EXPECT_TRUE(f.view->clearFormButton()->isEnabled());
    f.view->clearFormButton()->click();
    EXPECT_EQ(f.builder.model(), MetaTagsModel{});
    // After a clear the form must still be wired to the model: a single typed letter reaches
    // siteName and enables the button again.
    QTest::keyClicks(f.view->siteNameField(), QStringLiteral("E"));
    EXPECT_EQ(f.builder.model().siteName, "E");
    EXPECT_TRUE(f.view->clearFormButton()->isEnabled());
}

// The Checks section shows a row for each issue and no more, hides when
// nothing is left to say and comes back with the rows it needs, in any order
// of edits on the shown screen.
// Put into a shown window and drawn at once, as a tool switch draws its
// first frame, the form is already laid out as it stays: the checks stand
// in their card at their own heights, not a frame later.
TEST(WebMetaTagsView, TheFirstFrameDrawsTheChecksInTheirCard) {
    // The parts are put together by hand because MetaScreen processes events before it returns.
    // That would give a late layout the time to settle and hide what this test looks for.
    testing::ModelEnvironment environment;
    OwnedAppModel model = environment.makeOwnedModel();
    PackToolState& io = packStates(*model).state(Tool::metaTags);
    auto& builder =
        webBuilderModel<MetaTagsModel>(Tool::metaTags, packStates(*model), "MetaTagsModel", [] { return MetaTagsModel{}; });
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    window.resize(1100, 760);
    window.show();
    ASSERT_TRUE(waitUntilShown(&window));
    auto* view = new WebMetaTagsView(io, builder, *environment.defaults);
    layout->addWidget(view);
    view->show();
    // repaint() draws at once, without going back to the event loop, so the positions read next
    // are those of the first frame.
    window.repaint();
    // Positions are taken in the view's coordinates, so a row that moves with its card is noticed
    // as well. A hidden row gives an empty rectangle, whose height of 0 fails the check below.
    const auto rowsAsDrawn = [&] {
        std::vector<QRect> rows;
        for (QWidget* row : view->checkRows())
            rows.push_back(row->isVisible() ? QRect(row->mapTo(view, QPoint()), row->size()) : QRect());
        return rows;
    };
    const std::vector<QRect> first = rowsAsDrawn();
    ASSERT_EQ(first.size(), 4u);
    for (const QRect& row : first) EXPECT_GT(row.height(), 0);
    // From here on, posted layout requests and the late search preview get their turn. None of
    // them may move or resize a row.
    QCoreApplication::processEvents();
    QTRY_VERIFY(view->searchPreview() != nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(rowsAsDrawn(), first);
    // The view was built without a pool of its own, so the shared one is drained before the model
    // and the environment leave scope.
    LiveComputePool::shared().waitForDone();
}

// A check's message is measured from kept boxes: at every width a layout
// asks for, it takes the sizes a label of its own font and text takes, so
// the rows stand where they stood and wrap where they wrapped.
TEST(WebMetaTagsView, ACheckMessageTakesTheSizesOfALabel) {
    MetaScreen f;
    const auto rows = f.view->checkRows();
    ASSERT_FALSE(rows.empty());
    // A row can hold other labels too. The message is told apart by its word wrap, and without one
    // the assertion below stops the test before the pointer is used.
    QLabel* message = nullptr;
    for (QLabel* label : rows.front()->findChildren<QLabel*>())
        if (label->wordWrap()) message = label;
    ASSERT_NE(message, nullptr);
    const QString texts[] = {
        message->text(),
        QStringLiteral("No og:image — shares show a plain link (1200×630 recommended)."),
        QStringLiteral("Short."),
        QStringLiteral("A message of about thirty letters."),
        QStringLiteral("Unbreakable_https://www.example.org/a/very/long/path/without/any/spaces/at/all"),
        QStringLiteral("A message long enough to take several lines at the narrow widths a form column can be given, "
                       "and still more than two lines at the width of a line of eighty average characters."),
        QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD, a line written right to left first"),
    };
    // 0 and 1 are narrower than a letter, QWIDGETSIZE_MAX is the widest a Qt widget can be, and
    // the rest lie on both sides of where the texts wrap.
    const int widths[] = {0, 1, 40, 120, 200, 277, 320, 600, 2000, QWIDGETSIZE_MAX};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        message->setText(text);
        // A plain QLabel with the same font, format, alignment and wrapping is the measure. It is
        // made anew for each text, so no size remembered from the text before can take part in the
        // comparison.
        QLabel reference;
        reference.setFont(message->font());
        reference.setTextFormat(message->textFormat());
        reference.setAlignment(message->alignment());
        reference.setWordWrap(true);
        reference.setText(text);
        EXPECT_EQ(message->sizeHint(), reference.sizeHint());
        EXPECT_EQ(message->minimumSizeHint(), reference.minimumSizeHint());
        // Each width is asked of the same message in turn, so an answer kept from one width must
        // not leak into the next.
        for (const int width : widths) EXPECT_EQ(message->heightForWidth(width), reference.heightForWidth(width)) << width;
    }
}

TEST(WebMetaTagsView, CheckRowsFollowTheIssues) {
    MetaScreen f;
    // The widget tree is searched instead of checkRows(), so a leftover row that is still visible
    // would be caught. Names are cut at the first full stop: "error: Title. …" becomes "error:
    // Title".
    const auto shownChecks = [&] {
        QStringList names;
        for (auto* widget : f.view->checksSection()->findChildren<QWidget*>())
            if (widget->isVisible() && widget->accessibleName().contains(QRegularExpression(QStringLiteral("^(error|warning|info): "))))
                names << widget->accessibleName().section(QLatin1Char('.'), 0, 0);
        return names;
    };
    // fillIn() leaves the alt text open; with it set, the form has no check left to show.
    const auto complete = [](MetaTagsModel& m) {
        fillIn(m);
        m.imageAlt = "The new export dialog";
    };
    // The steps build on each other, each changing the model the last one left. "two left" still
    // lists Robots because index went false one step earlier and complete() does not touch it,
    // while "page.html" turns the URL check from an info into an error.
    const struct {
        const char* name;
        std::function<void(MetaTagsModel&)> change;
        QStringList shown;
    } steps[] = {
        {"empty form", [](MetaTagsModel&) {}, {"error: Title", "warning: Description", "info: URL", "warning: Image"}},
        {"all filled in", complete, {}},
        {"one issue back", [](MetaTagsModel& m) { m.index = false; }, {"info: Robots"}},
        {"cleared", [](MetaTagsModel& m) { m = MetaTagsModel{}; }, {"error: Title", "warning: Description", "info: URL", "warning: Image"}},
        {"five, one more than ever shown",
         [](MetaTagsModel& m) { m.index = false; },
         {"error: Title", "warning: Description", "info: URL", "warning: Image", "info: Robots"}},
        {"two left", [&](MetaTagsModel& m) { complete(m); m.url = "page.html"; }, {"error: URL", "info: Robots"}},
    };
    for (const auto& step : steps) {
        f.set(step.change);
        EXPECT_EQ(shownChecks(), step.shown) << step.name;
        // An empty list must hide the whole section, not leave an empty card behind.
        EXPECT_EQ(f.view->checksSection()->isVisible(), !step.shown.isEmpty()) << step.name;
        EXPECT_EQ(f.view->checkRows().size(), static_cast<std::size_t>(step.shown.size())) << step.name;
    }
}

TEST(WebMetaTagsView, CountersTurnOrangePastTheLimit) {
    MetaScreen f;
    // The orange differs between themes, so the expected colour is asked for with the theme the
    // view really has.
    const bool dark = vantrell::VantrellEnvironment::isDark(f.view.get());
    // Sixty letters and three trailing spaces count as 60: the spaces are not counted, and 60 of
    // 60 is still within the limit, so the colour stays normal.
    f.view->titleField()->setPlainText(QString(60, QLatin1Char('a')) + QStringLiteral("   "));
    EXPECT_EQ(f.view->titleCounter()->text(), QStringLiteral("60 / 60"));
    EXPECT_NE(f.view->titleCounter()->palette().color(QPalette::WindowText), ChromeStyle::systemOrange(dark));
    f.view->titleField()->setPlainText(QString(61, QLatin1Char('a')));
    // The limit warns but does not cut. The model keeps all 61 letters.
    EXPECT_EQ(f.builder.model().title, std::string(61, 'a'));
    EXPECT_EQ(f.view->titleCounter()->text(), QStringLiteral("61 / 60"));
    EXPECT_EQ(f.view->titleCounter()->accessibleName(), QStringLiteral("61 of 60 characters"));
    EXPECT_EQ(f.view->titleCounter()->palette().color(QPalette::WindowText), ChromeStyle::systemOrange(dark));
}

// The form's text fields take the whole row beside their labels, and the
// growing fields show every line up to their most without a scroll bar.
TEST(WebMetaTagsView, FieldsFillTheirRowsAndGrowWithoutABar) {
    MetaScreen f;
    const auto fills = [](QWidget* field) {
        // Up the tree to the form row: the field (or its pair with a counter)
        // reaches the row's trailing edge.
        QWidget* content = field;
        // The climb ends at the direct child of a WebFormRow, or at the topmost widget if there is
        // none. In that case the cast below yields null and the field counts as not filling its
        // row.
        while (content->parentWidget() && !qobject_cast<WebFormRow*>(content->parentWidget()))
            content = content->parentWidget();
        auto* row = qobject_cast<WebFormRow*>(content->parentWidget());
        // Both edges are in the row's own coordinates, since geometry() is relative to the parent,
        // so they can be compared without mapping.
        return row && content->geometry().right() == row->contentsRect().right();
    };
    for (QWidget* field : std::vector<QWidget*>{f.view->titleField(), f.view->descriptionField(), f.view->urlField(),
                                                f.view->imageField(), f.view->imageAltField(),
                                                f.view->siteNameField(), f.view->handleField()})
        EXPECT_TRUE(fills(field)) << field->accessibleName().toStdString();

    WebGrowingField* title = f.view->titleField();
    struct Case {
        QString text;
        bool scrolls;
    };
    // The second text swaps each six letters for "word  ", which gives ten words in the same 60
    // characters, so it can wrap at spaces. Four lines must still fit without a bar; six must not.
    const Case cases[] = {
        {QStringLiteral("Spring"), false},
        {QString(60, QLatin1Char('a')).replace(QRegularExpression(QStringLiteral("a{6}")), QStringLiteral("word  ")), false},
        {QStringLiteral("one\ntwo\nthree\nfour"), false},
        {QStringLiteral("one\ntwo\nthree\nfour\nfive\nsix"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        title->setPlainText(c.text);
        // The new height climbs the form's layouts one posted request at a
        // time, and the editor sets its scroll range after its resize.
        (void)QTest::qWaitFor([&] {
            // The range is waited for only where no bar is expected. A scrolling text keeps a
            // maximum above 0, and waiting for 0 there would use up the full two seconds.
            return title->height() == title->sizeHint().height() &&
                   (c.scrolls || title->verticalScrollBar()->maximum() == 0);
        }, 2000);
        // The result of the wait is dropped on purpose: after a timeout these checks fail and say
        // which value is off.
        EXPECT_EQ(title->height(), title->sizeHint().height());
        EXPECT_EQ(title->verticalScrollBar()->isVisible(), c.scrolls);
        if (!c.scrolls) EXPECT_EQ(title->verticalScrollBar()->maximum(), 0);
    }
}

TEST(WebMetaTagsView, PastedHeadKeepsAnUnknownOgType) {
    MetaScreen f;
    // The text goes in through io, as pasted input does, and is parsed into the builder's model,
    // from which the form fills itself.
    f.io.setInput(QStringLiteral("<title>Film</title>\n<meta property=\"og:type\" content=\"video.movie\">"));
    QCoreApplication::processEvents();
    ASSERT_EQ(f.builder.model().ogType, "video.movie");
    // The six usual choices stay and the unknown type is added behind them as the seventh, at
    // index 6, so the picker can show it without changing the model.
    EXPECT_EQ(f.view->typePicker()->count(), 7);
    EXPECT_EQ(f.view->typePicker()->currentIndex(), 6);
    EXPECT_EQ(f.view->typePicker()->currentText(), QStringLiteral("video.movie"));
    EXPECT_EQ(f.view->titleField()->toPlainText(), QStringLiteral("Film"));
}

// A switch to the screen makes no pop-up list for the og:type picker; the
// picker is still as wide as its choices, a pasted type among them.
TEST(WebMetaTagsView, TheTypePickerMakesItsListWhenOpenedAndIsAsWideAsItsChoices) {
    MetaScreen f;
    QComboBox* picker = f.view->typePicker();
    // findChild() only looks. Calling view() here would itself make the list and spoil the check,
    // which is why view() is used only after the click below.
    EXPECT_EQ(picker->findChild<QAbstractItemView*>(), nullptr);
    const auto asWideAsItsChoices = [picker] {
        // A standard combo box with the same font and items, sized to its contents, gives the
        // expected width. It is built on each call, so it follows the item added by the paste.
        QComboBox reference;
        reference.setSizeAdjustPolicy(QComboBox::AdjustToContents);
        reference.setFont(picker->font());
        for (int i = 0; i < picker->count(); ++i) reference.addItem(picker->itemText(i));
        return picker->sizeHint() == reference.sizeHint();
    };
    EXPECT_TRUE(asWideAsItsChoices());
    f.io.setInput(QStringLiteral("<title>Film</title>\n<meta property=\"og:type\" content=\"video.movie\">"));
    QCoreApplication::processEvents();
    ASSERT_EQ(picker->count(), 7);
    EXPECT_TRUE(asWideAsItsChoices());
    QTest::mouseClick(picker, Qt::LeftButton);
    ASSERT_NE(picker->findChild<QAbstractItemView*>(), nullptr);
    EXPECT_EQ(picker->view()->model()->rowCount(), 7);
    // The pop-up is closed again so that it is not still open when the view is destroyed.
    picker->hidePopup();
}

TEST(WebMetaTagsView, UnreadableHtmlKeepsTheFormAndSaysWhy) {
    MetaScreen f;
    // A title is set first so that there is something a failed parse could wipe out.
    f.set([](MetaTagsModel& m) { m.title = "Kept"; });
    f.io.setInput(QStringLiteral("<p>no tags here</p>"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.builder.parseError().has_value());
    EXPECT_EQ(f.builder.model().title, "Kept");
    EXPECT_EQ(f.view->titleField()->toPlainText(), QStringLiteral("Kept"));
    EXPECT_FALSE(f.view->status()->line()->values().ok.has_value());
    // The status line must carry the parser's own reason, not just the fact that it failed.
    EXPECT_TRUE(f.view->status()->line()->values().errorText->contains(f.builder.parseError().value()));
}

TEST(WebMetaTagsView, ThemeColourWellBothWays) {
    MetaScreen f;
    // With no colour in the model the well shows opaque white, while the model's text stays empty.
    EXPECT_EQ(f.view->themeWell()->well()->color(), QColor::fromRgbF(1, 1, 1, 1));
    // Picking writes upper-case hex into the model, and the text field follows from there.
    f.view->themeWell()->pick(QColor(255, 0, 0));
    EXPECT_EQ(f.builder.model().themeColor, "#FF0000");
    EXPECT_EQ(f.view->themeField()->text(), QStringLiteral("#FF0000"));
    f.view->themeField()->clear();
    // The name is typed letter by letter, so the half-typed "tom" must not be rewritten or dropped
    // on the way. In the end the model keeps the word as typed, while the well shows the colour it
    // names, 255, 99, 71.
    QTest::keyClicks(f.view->themeField(), QStringLiteral("tomato"));
    EXPECT_EQ(f.builder.model().themeColor, "tomato");
    EXPECT_EQ(f.view->themeWell()->well()->color().toRgb(), QColor(255, 99, 71));
}

TEST(WebMetaTagsView, PastedMarkupStaysPlainText) {
    MetaScreen f;
    f.set([](MetaTagsModel& m) {
        // Read as rich text, this title would turn into an image element and its source would be
        // looked up. Each place checked below must show the characters themselves.
        m.title = "<img src=file:///etc/passwd>";
        m.image = "<b>x</b>";
    });
    EXPECT_EQ(f.view->titleField()->toPlainText(), QStringLiteral("<img src=file:///etc/passwd>"));
    // The outer qt tag makes Qt read the tip as rich text, and the escaped angle brackets inside
    // then come out as the typed characters.
    EXPECT_EQ(plainToolTip(QStringLiteral("<b>x</b>")), QStringLiteral("<qt>&lt;b&gt;x&lt;/b&gt;</qt>"));
    EXPECT_EQ(f.view->searchPreview()->accessibleName(), QStringLiteral("Search result preview: <img src=file:///etc/passwd>"));
}

TEST(WebMetaTagsView, SocialCardLayouts) {
    MetaScreen f;
    f.view->setPreviewKind(Kind::twitter);
    f.set([](MetaTagsModel& m) { m.largeImageCard = false; });
    auto* card = f.view->socialPreview();
    // The small card has a fixed 110 by 110 image at its left edge. The large one spans the card
    // at a ratio of 1.91 to 1, so a width of 480 gives a height of about 251.3, hence the
    // tolerance below.
    EXPECT_EQ(card->imageArea(480), QRectF(0, 0, 110, 110));
    f.set([](MetaTagsModel& m) { m.largeImageCard = true; });
    EXPECT_NEAR(card->imageArea(480).height(), 480 / 1.91, 0.01);
    // The title was never set, so the card's name falls back to "Untitled page".
    EXPECT_EQ(card->accessibleName(), QStringLiteral("X card preview: Untitled page"));
}

TEST(WebMetaTagsView, RouterBuildsTheScreen) {
    testing::ModelEnvironment environment;
    auto model = environment.makeOwnedModel();
    ToolScreenContext context;
    // The context holds a bare pointer to the model, and the caller owns the screen returned.
    // Declared after the model, the screen is destroyed before it.
    context.states = model.get();
    std::unique_ptr<QWidget> screen(ToolRouter::makeToolScreen(Tool::metaTags, context));
    ASSERT_NE(qobject_cast<WebMetaTagsView*>(screen.get()), nullptr);
}

TEST(WebMetaTagsView, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    const QSize size(1100, 760);
    {
        // Each picture gets a screen with its own environment, so a preview kind stored for one
        // cannot show up in the next.
        MetaScreen f;
        f.view->setFixedSize(size);
        QCoreApplication::processEvents();
        // Stops before drawing if the checks have not arrived, so a half-built form is not taken
        // for the picture.
        ASSERT_EQ(f.view->checkRows().size(), 4u);
        tinkerdesk::testing::renderBothChecked(f.view.get(), size, QStringLiteral("web-meta-empty"), folder);
    }
    {
        MetaScreen f;
        f.view->setFixedSize(size);
        f.view->setPreviewKind(Kind::social);
        f.set(fillIn);
        tinkerdesk::testing::renderBothChecked(f.view.get(), size, QStringLiteral("web-meta-open-graph"), folder);
    }
    {
        MetaScreen f;
        f.view->setFixedSize(size);
        f.view->setPreviewKind(Kind::twitter);
        f.set([&](MetaTagsModel& m) {
            fillIn(m);
            // The summary card is the layout with the small square image, which the other two
            // pictures do not show.
            m.largeImageCard = false;
            m.twitterHandle = "@example";
        });
        tinkerdesk::testing::renderBothChecked(f.view.get(), size, QStringLiteral("web-meta-x-summary"), folder);
    }
}

}  // namespace
}  // namespace tinkerdesk
