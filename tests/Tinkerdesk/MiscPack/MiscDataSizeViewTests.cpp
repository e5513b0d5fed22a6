// The data size screen over its state and the two stored transfer texts:
// which body shows, its texts, the unit cards side by side or stacked, the
// transfer rows as the fields are typed in, the router's case and
// snapshots in light and dark.

#include <gtest/gtest.h>

#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <memory>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Chrome/FirstFitStack.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/MiscPack/MiscDataSizeView.h"
#include "Tinkerdesk/MiscPack/MiscPackSettings.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

using Body = MiscSingleValueScreen::Body;

// Members are destroyed in reverse order, so the view goes before the state and the defaults it
// was built over, and the temporary folder goes last, once nothing uses its settings file. Each
// test that makes one starts with an empty store of its own.
struct SizeScreen {
    QTemporaryDir dir;
    vantrell::VantrellDefaults defaults{
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)};
    PackToolState state;
    std::unique_ptr<MiscDataSizeView> view;

    // The view is built in the body and then given a fixed locale, because the expected texts hold
    // commas as digit separators and would differ under the computer's own locale.
    SizeScreen() {
        view = std::make_unique<MiscDataSizeView>(state, defaults);
        view->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        view->resize(900, 640);
    }
    // QLineEdit emits textEdited for a user's edits but not for setText, so the signal is sent by
    // hand after the text is in place. With setText alone the test would not act like typing.
    void typeIn(MiscLabeledField* field, const QString& text) {
        field->field()->setText(text);
        emit field->field()->textEdited(text);
    }
};

TEST(MiscDataSizeView, BlankInputShowsTheSamples) {
    SizeScreen s;
    s.view->show();
    EXPECT_EQ(s.view->body(), Body::empty);
    EXPECT_EQ(s.view->emptyState()->title(), QStringLiteral("Enter a size \u2014 bytes, KB, MiB, GB, bits\u2026"));
    EXPECT_FALSE(s.view->statusLine()->isVisible());
    EXPECT_EQ(s.view->inputField()->field()->accessibleName(), QStringLiteral("Data size"));
    EXPECT_EQ(s.view->inputField()->field()->placeholderText(), QStringLiteral("1.5 GB, 512 MiB, 8 Mbit or 1048576"));
    // Spaces and a line break count as blank, so this must leave the samples up and not turn into
    // a failure.
    s.state.setInput(QStringLiteral("  \n "));
    EXPECT_EQ(s.view->body(), Body::empty);
    const QList<SampleLink*> samples = s.view->emptyState()->findChildren<SampleLink*>();
    // An assertion that stops the test, since the lines below index the list.
    ASSERT_EQ(samples.size(), 3);
    EXPECT_EQ(samples[0]->text(), QStringLiteral("1.5 GB"));
    // The sample's click goes through the state and back to the view. 1073741824 is 1024 x 1024 x
    // 1024, so the caption reads exactly 1 GiB, while in powers of 1000 it is 1.073741824 GB,
    // shown as 1.07.
    samples[2]->click();
    EXPECT_EQ(s.state.input(), QStringLiteral("1073741824"));
    EXPECT_EQ(s.view->headline()->value(), QStringLiteral("1,073,741,824 bytes"));
    EXPECT_EQ(s.view->headline()->caption(), QStringLiteral("1.07 GB \u00b7 1 GiB"));
}

TEST(MiscDataSizeView, AParsedSizeFillsTheCardsAndTheCalculator) {
    SizeScreen s;
    s.view->show();
    s.state.setInput(QStringLiteral("1.5 GB"));
    ASSERT_EQ(s.view->body(), Body::result);
    EXPECT_EQ(s.view->headline()->value(), QStringLiteral("1,500,000,000 bytes"));
    EXPECT_EQ(s.view->headline()->accessibleName(), QStringLiteral("Size in bytes"));
    // The expected rows come from the same engine the screen uses, so this checks that the cards
    // show its rows completely and in order. It does not check the numbers themselves.
    const DataSizeRows rows = DataSizeTool::rows(*DataSizeTool::parse("1.5 GB"));
    // The order here is the card index: 0 is SI, 1 is IEC and 2 is bits. The titles below follow
    // the same order.
    const std::vector<DataSizeRow>* lists[] = {&rows.si, &rows.iec, &rows.bits};
    const char* titles[] = {"SI", "IEC", "Bits"};
    for (int card = 0; card < 3; ++card) {
        EXPECT_EQ(s.view->unitCard(card)->header()->title(), QString::fromUtf8(titles[card]));
        const std::vector<DataRow*>& shown = s.view->unitRows(card);
        // The sizes must match before the loop, which uses one index for both lists.
        ASSERT_EQ(shown.size(), lists[card]->size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i]->label(), QString::fromStdString((*lists[card])[i].symbol));
            EXPECT_EQ(shown[i]->value(), QString::fromStdString((*lists[card])[i].value));
            EXPECT_TRUE(shown[i]->isCode());
        }
    }
    // 1.5 GB is 12,000,000,000 bits, and at the preset 100 Mbps that takes 120 seconds, so 2m.
    EXPECT_EQ(s.view->takesRow()->value(), QStringLiteral("2m"));
    EXPECT_EQ(s.view->takesRow()->info(), QStringLiteral("Raw line rate \u2014 real transfers add protocol overhead"));
    // The same 12,000,000,000 bits over the preset 10 minutes, or 600 seconds, need 20,000,000
    // bits a second, which is 2.5 MB/s after dividing by 8.
    EXPECT_EQ(s.view->needsRow()->value(), QStringLiteral("20 Mbit/s \u00b7 2.5 MB/s"));
    // Nothing has been stored in this test, so both field texts are the presets. The last check
    // makes sure that showing the bandwidth preset did not save it.
    EXPECT_EQ(s.view->bandwidthField()->field()->text(), QStringLiteral("100 Mbps"));
    EXPECT_EQ(s.view->durationField()->field()->text(), QStringLiteral("10 min"));
    EXPECT_EQ(s.view->statusLine()->values().ok, QStringLiteral("Read as 1.5 GB"));
    EXPECT_EQ(s.view->statusLine()->values().trailing, QStringLiteral("SI = 1000\u207f \u00b7 IEC = 1024\u207f"));
    EXPECT_FALSE(s.defaults.isStored(MiscPackKeys::dataSizeBandwidth)) << "showing writes nothing";
}

TEST(MiscDataSizeView, TheTransferFieldsWriteThroughAndNeverReplaceTheResult) {
    SizeScreen s;
    s.view->show();
    // One exabyte is 8 x 10^18 bits. At 1 bit a second that is over 200 billion years, which
    // drives the time row to its upper limit instead of a long number.
    s.state.setInput(QStringLiteral("1 EB"));
    s.typeIn(s.view->bandwidthField(), QStringLiteral("1 bit/s"));
    EXPECT_EQ(s.defaults.value(MiscPackKeys::dataSizeBandwidth).toString(), QStringLiteral("1 bit/s"));
    EXPECT_EQ(s.view->takesRow()->value(), QStringLiteral("more than 10000y"));
    s.typeIn(s.view->bandwidthField(), QStringLiteral("fast"));
    EXPECT_EQ(s.view->takesRow()->value(), QStringLiteral("Can\u2019t read \u201cfast\u201d"));
    // An emptied field is not an error: the row's value is empty, and its value view puts the
    // placeholder text there instead.
    s.typeIn(s.view->bandwidthField(), QString());
    EXPECT_EQ(s.view->takesRow()->value(), QString());
    EXPECT_EQ(s.view->takesRow()->valueView()->text(), DataRow::emptyValue);
    // A duration of zero would mean dividing by zero, so it is reported like a text that cannot be
    // read.
    s.typeIn(s.view->durationField(), QStringLiteral("0"));
    EXPECT_EQ(s.view->needsRow()->value(), QStringLiteral("Can\u2019t read \u201c0\u201d"));
    // After an unreadable rate, a blank rate and a zero duration the size result still stands.
    // Trouble in the transfer fields stays inside their own rows.
    EXPECT_EQ(s.view->body(), Body::result);
    // Another window's write shows here at once.
    s.defaults.setValue(MiscPackKeys::dataSizeDuration, QStringLiteral("1h"));
    // No field was touched here: the new value went straight into the store, and the field and its
    // row must both follow it.
    EXPECT_EQ(s.view->durationField()->field()->text(), QStringLiteral("1h"));
    EXPECT_FALSE(s.view->needsRow()->value().startsWith(QStringLiteral("Can")));
}

TEST(MiscDataSizeView, FailuresShowTheMessageInTheErrorLineAndTheStatusLine) {
    SizeScreen s;
    s.view->show();
    // Three kinds of failure: a word, a text that some number parsers take as infinity, and 4,001
    // digits in a row.
    for (const QString& input : {QStringLiteral("lots"), QStringLiteral("inf"), QString(4001, QLatin1Char('1'))}) {
        s.state.setInput(input);
        // Only the first ten characters go into the failure text, so the long input does not flood
        // the log.
        ASSERT_EQ(s.view->body(), Body::failure) << input.left(10).toStdString();
        EXPECT_FALSE(s.view->errorLine()->message().isEmpty());
        // Both places must show one and the same message, so the test compares them with each
        // other and does not repeat the wording.
        EXPECT_EQ(s.view->statusLine()->values().errorText, s.view->errorLine()->message());
        EXPECT_EQ(s.view->statusLine()->values().trailing, QStringLiteral("B = bytes \u00b7 b = bits \u00b7 KiB = 1024"));
    }
    EXPECT_EQ(s.state.input().size(), 4001) << "the state keeps the whole paste";
}

TEST(MiscDataSizeView, TheUnitCardsStackWhenThreeDoNotFit) {
    SizeScreen s;
    s.state.setInput(QStringLiteral("4 GiB"));
    s.view->resize(1100, 700);
    s.view->show();
    // The arrangement depends on the width the layout really gets, so the window has to be up
    // before it is checked.
    ASSERT_TRUE(waitUntilShown(s.view.get()));
    // The change of arrangement may come only after events have run, so the check is repeated
    // until it holds or times out. Index 0 is side by side and index 1 is stacked.
    QTRY_COMPARE(s.view->unitCards()->currentIndex(), 0);
    s.view->resize(560, 700);
    QTRY_COMPARE(s.view->unitCards()->currentIndex(), 1);
    // Every card is in the arrangement shown, and the rows kept their values.
    for (int card = 0; card < 3; ++card) {
        // The cards are moved into the arrangement on show and not built twice, so the parent
        // widget tells whether a card came along. One left behind would be hidden with the other
        // arrangement.
        EXPECT_EQ(s.view->unitCard(card)->parentWidget(), s.view->unitCards()->currentArrangement());
        EXPECT_TRUE(s.view->unitCard(card)->isVisible());
    }
    EXPECT_EQ(s.view->unitRows(1).front()->value(), QString::fromStdString(
        DataSizeTool::rows(*DataSizeTool::parse("4 GiB")).iec.front().value));
    // Widening again checks the way back, since the cards have to be moved a second time.
    s.view->resize(1100, 700);
    QTRY_COMPARE(s.view->unitCards()->currentIndex(), 0);
    EXPECT_EQ(s.view->unitCard(2)->parentWidget(), s.view->unitCards()->currentArrangement());
}

// Twenty-five digits do not fit a card's column beside two others: the
// rows of a new size take the lines their values need.
TEST(MiscDataSizeView, ALongerValueGrowsItsRowInPlace) {
    SizeScreen s;
    s.view->resize(850, 700);
    s.view->show();
    ASSERT_TRUE(waitUntilShown(s.view.get()));
    // The short size is laid out first, so the longer one below has to grow rows that already have
    // a height. Setting only the long size would not test that.
    s.state.setInput(QStringLiteral("1.5 GB"));
    deliverPostedEvents();
    s.state.setInput(QStringLiteral("1 EB"));
    deliverPostedEvents();
    // The row heights matter only while the cards are side by side and narrow. Were they stacked,
    // the values would have more width and the checks below would prove little.
    ASSERT_EQ(s.view->unitCards()->currentIndex(), 0);
    for (int card = 0; card < 3; ++card) {
        DataRow* first = s.view->unitRows(card).front();
        DataRowValue* value = first->valueView();
        // The label must be exactly as tall as its wrapped text needs at its present width, and
        // the row must be at least as tall as the label, or lines would be cut off.
        EXPECT_EQ(value->height(), value->heightForWidth(value->width())) << first->label().toStdString();
        EXPECT_GE(first->height(), value->height()) << first->label().toStdString();
    }
}

TEST(MiscDataSizeView, TheRouterBuildsItOverTheWindowsTextState) {
    testing::ModelEnvironment environment;
    auto model = environment.makeOwnedModel();
    // The text is put into the model before the screen exists, so the result below can only come
    // from that shared state. 8 Mbit is 8,000,000 bits, or 1,000,000 bytes.
    packStates(*model).state(Tool::dataSize).setInput(QStringLiteral("8 Mbit"));
    ToolScreenContext context;
    context.states = model.get();
    // The model is declared earlier, so it outlives this screen, which is destroyed first.
    std::unique_ptr<QWidget> screen(ToolRouter::makeToolScreen(Tool::dataSize, context));
    // The cast gives null if the router made another kind of screen, and the assertion then stops
    // the test before the pointer is used.
    auto* view = qobject_cast<MiscDataSizeView*>(screen.get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->body(), Body::result);
    EXPECT_EQ(view->headline()->value(), QStringLiteral("1,000,000 bytes"));
}

TEST(MiscDataSizeView, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    const struct {
        const char* input;
        QSize size;
        const char* name;
    } cases[] = {
        {"1.5 GB", QSize(960, 640), "misc-datasize-1.5GB"},
        {"1.5 GB", QSize(600, 900), "misc-datasize-narrow"},
        {"", QSize(800, 480), "misc-datasize-empty"},
        {"12 parsecs", QSize(800, 480), "misc-datasize-error"},
    };
    for (const auto& c : cases) {
        // A new screen for each picture, so no text or setting carries over from the case before.
        SizeScreen s;
        s.state.setInput(QString::fromUtf8(c.input));
        // The fixed size replaces the one set by the fixture and keeps the window at the size
        // passed to the renderer.
        s.view->setFixedSize(c.size);
        s.view->show();
        ASSERT_TRUE(waitUntilShown(s.view.get()));
        tinkerdesk::testing::renderBothThemes(s.view.get(), c.size, QString::fromUtf8(c.name), folder);
    }
}

}  // namespace
}  // namespace tinkerdesk
