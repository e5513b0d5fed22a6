// The application model's clipboard check: the guards of an automatic check
// (switched off, nothing new, the application's own write, concealed
// contents), what a forced check does instead, the text the selected tool
// already has open, and what text and images publish.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QThreadPool>

#include <functional>

#include "AppModelTestSupport.h"
#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/Core/WorkQueues.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "TinkerdeskKit/Clipboard/ClipboardPrivacy.h"

namespace tinkerdesk {
namespace {

// Runs AppModel::detectClipboard against the real application clipboard and sorts what it did into
// three outcomes. The guard rows share one parameterised body: it copies the text, lets the row
// arrange the model or clipboard, seeds an earlier detection, runs the check and compares. The
// seed is what tells a check that stopped from one that emptied the list. The separate tests cover
// an empty clipboard, a picture and two overlapping checks. The clipboard and the concealed texts
// outlive a single model, so the order of clearing, copying and arranging matters, and results
// that may arrive later are polled for.
const QString jsonText = QStringLiteral("{\"name\": \"Ada\", \"languages\": [\"en\", \"fr\"], \"age\": 36}");

// What a detection from an earlier check looks like; a guard that stops
// leaves it in place.
Detection earlier() { return Detection(DetectionKind::url, Tool::url, 0.5, "earlier", "https://example.com"); }

// A picture as another application offers it: PNG bytes.
void copyPictureElsewhere(int side) {
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // The clipboard takes ownership of the QMimeData in setMimeData, so it is not deleted here.
    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/png"), bytes);
    QGuiApplication::clipboard()->setMimeData(data);
}

void copyElsewhere(const QString& text, bool concealed = false) {
    auto* data = new QMimeData;
    data->setText(text);
    // The marker travels in the same QMimeData as the text, so both arrive in a single clipboard
    // change.
    if (concealed) data->setData(Pasteboard::concealedType, QByteArray());
    QGuiApplication::clipboard()->setMimeData(data);
}

enum class Outcome {
    untouched,   // no run started; the earlier detections stay
    cleared,     // the detections are emptied
    classified,  // the JSON text's detections are published
};

// One row of the guard table. arrange runs after the JSON text is copied and before the earlier
// detection is seeded, so it may replace the clipboard or prepare the model.
struct GuardCase {
    const char* name;
    std::optional<bool> detectionSetting;  // nullopt: never stored
    std::function<void(AppModel&)> arrange;
    bool force;
    Outcome outcome;
    bool recordsCount;       // lastCheckedChangeCount becomes the clipboard's
    bool registersConcealed; // the text joins the concealed texts
};

class ClipboardDetectionGuards : public ::testing::TestWithParam<GuardCase> {};

TEST_P(ClipboardDetectionGuards, StopOrClassifyAsTheCheckAllows) {
    const GuardCase& c = GetParam();
    testing::ModelEnvironment env;
    // Stored before the model is made; with nullopt the key stays absent, which is the state the
    // NeverStoredMeansOn row is about.
    if (c.detectionSetting) env.defaults->setValue(QStringLiteral("clipboardDetection"), *c.detectionSetting);
    std::unique_ptr<AppModel> model = env.makeModel();
    // A text registered by an earlier test would otherwise still match in the concealed check at
    // the end.
    Pasteboard::forgetConcealedTexts();
    copyElsewhere(jsonText);
    c.arrange(*model);
    // Seeded after arrange, so that nothing a row does to the selection or input can change the
    // starting detections.
    model->setDetections({earlier()});
    // Both numbers are read after arrange, because checkedOnce moves the recorded count itself.
    const qint64 countBefore = model->lastCheckedChangeCount();
    const qint64 generationBefore = model->detectionGeneration();

    model->detectClipboard(c.force);

    // SwitchedOff is the one row that expects the old count to stay. The rows that find nothing
    // new, an own write or concealed contents still record the clipboard's count.
    EXPECT_EQ(model->lastCheckedChangeCount(), c.recordsCount ? Pasteboard::changeCount() : countBefore);
    switch (c.outcome) {
    case Outcome::untouched:
        // The generation is the real proof here: a run that had just started would not have
        // replaced the detections yet, so comparing the list alone could pass too early.
        EXPECT_EQ(model->detectionGeneration(), generationBefore) << "no run started";
        EXPECT_EQ(model->detections(), std::vector<Detection>{earlier()});
        break;
    case Outcome::cleared:
        QTRY_VERIFY(model->detections().empty());
        EXPECT_EQ(model->suggestion(), std::nullopt);
        break;
    case Outcome::classified:
        // Waiting for a list that is not empty would succeed at once on the seeded URL detection,
        // so the wait also asks for the JSON kind.
        QTRY_VERIFY(!model->detections().empty() && model->detections().front().kind == DetectionKind::json);
        EXPECT_LE(model->detections().size(), 3U);
        ASSERT_TRUE(model->suggestion().has_value());
        EXPECT_EQ(model->suggestion()->kind, ClipboardSuggestion::Kind::json);
        EXPECT_EQ(model->suggestion()->tool, Tool::json);
        break;
    }
    // Of all the rows, ConcealedForced alone expects a match: an automatic check of the same
    // concealed text leaves it unregistered.
    EXPECT_EQ(Pasteboard::concealedTexts().matches(jsonText.toStdString()), c.registersConcealed);
    Pasteboard::forgetConcealedTexts();
}

const auto nothing = [](AppModel&) {};
const auto checkedOnce = [](AppModel& model) { model.setLastCheckedChangeCount(Pasteboard::changeCount()); };
// A failed ASSERT_TRUE returns from this lambda only; the test body goes on, but the failure is
// still recorded.
const auto ownCopy = [](AppModel&) { ASSERT_TRUE(Pasteboard::copy(jsonText, false)); };
const auto concealedCopy = [](AppModel&) { copyElsewhere(jsonText, true); };
// The JSON formatter is on screen with the same text and a line break.
const auto alreadyOpen = [](AppModel& model) {
    // The open text differs from the clipboard's by a final line break and still has to count as
    // the same text.
    model.setSelection(Tool::json);
    model.setInput(jsonText + QLatin1Char('\n'), Tool::json);
};
// Counterpart to alreadyOpen: the text is identical, but the selected tool is not the one the
// detection would open, so the check still classifies.
const auto otherToolOpen = [](AppModel& model) {
    model.setSelection(Tool::base64);
    model.setInput(jsonText, Tool::base64);
};

INSTANTIATE_TEST_SUITE_P(
    Checks, ClipboardDetectionGuards,
    ::testing::Values(
        GuardCase{"SwitchedOff", false, nothing, false, Outcome::cleared, false, false},
        GuardCase{"SwitchedOffButForced", false, nothing, true, Outcome::classified, true, false},
        GuardCase{"NeverStoredMeansOn", std::nullopt, nothing, false, Outcome::classified, true, false},
        GuardCase{"UnchangedCount", true, checkedOnce, false, Outcome::untouched, true, false},
        GuardCase{"UnchangedCountForced", true, checkedOnce, true, Outcome::classified, true, false},
        GuardCase{"OwnWrite", true, ownCopy, false, Outcome::untouched, true, false},
        GuardCase{"OwnWriteForced", true, ownCopy, true, Outcome::classified, true, false},
        GuardCase{"Concealed", true, concealedCopy, false, Outcome::cleared, true, false},
        GuardCase{"ConcealedForced", true, concealedCopy, true, Outcome::classified, true, true},
        GuardCase{"TextAlreadyOpen", true, alreadyOpen, false, Outcome::cleared, true, false},
        GuardCase{"TextOpenInAnotherTool", true, otherToolOpen, false, Outcome::classified, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The list is read right after the call, without polling, so this path has to empty it before
// detectClipboard returns.
TEST(ClipboardDetection, WithoutTextOrPictureTheDetectionsEmptyAtOnce) {
    testing::ModelEnvironment env;
    std::unique_ptr<AppModel> model = env.makeModel();
    QGuiApplication::clipboard()->clear();
    model->setDetections({earlier()});
    model->detectClipboard(true);
    EXPECT_TRUE(model->detections().empty());
    // An empty text counts as none.
    copyElsewhere(QString());
    // Seeded again because the first check has already emptied the list.
    model->setDetections({earlier()});
    model->detectClipboard(true);
    EXPECT_TRUE(model->detections().empty());
}

TEST(ClipboardDetection, APictureWithoutCodesClearsTheDetectionsAndNeverSuggests) {
    testing::ModelEnvironment env;
    std::unique_ptr<AppModel> model = env.makeModel();
    copyPictureElsewhere(64);
    model->setDetections({earlier()});
    // Clearing alone would look like the case without contents; the generation going up by one
    // shows that a run was really started for the picture.
    const qint64 generation = model->detectionGeneration();
    model->detectClipboard(true);
    EXPECT_EQ(model->detectionGeneration(), generation + 1) << "the picture is decoded off the GUI thread";
    QTRY_VERIFY(model->detections().empty());
    EXPECT_EQ(model->suggestion(), std::nullopt);
}

TEST(ClipboardDetection, OnlyTheNewestCheckPublishes) {
    testing::ModelEnvironment env;
    std::unique_ptr<AppModel> model = env.makeModel();
    // A picture first, then a text: the picture's result, whenever it
    // comes, must not replace the text's.
    copyPictureElsewhere(800);
    const qint64 generation = model->detectionGeneration();
    model->detectClipboard(true);
    // Without a started picture run there would be nothing to compete with the text, and the rest
    // of the test would pass without proving anything.
    ASSERT_EQ(model->detectionGeneration(), generation + 1) << "the picture's run started";
    copyElsewhere(jsonText);
    model->detectClipboard(true);
    QTRY_VERIFY(!model->detections().empty());
    // The text's result may arrive while the picture is still being decoded. Both pools are
    // drained first and the posted events delivered after that, so a late picture result has had
    // its chance to overwrite the list before it is read again.
    backgroundPool().waitForDone();
    LiveComputePool::shared().waitForDone();
    deliverPostedEvents();
    ASSERT_FALSE(model->detections().empty());
    EXPECT_EQ(model->detections().front().kind, DetectionKind::json);
    EXPECT_TRUE(model->suggestion().has_value());
}

}  // namespace
}  // namespace tinkerdesk
