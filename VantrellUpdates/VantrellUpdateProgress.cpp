/*
 * Walks one dialog through the stages of an update, from download to outcome. The show functions
 * hand their stage and texts to enter, which fills the widgets through setContent and then decides
 * whether the window may appear. Whether the bar or the OK button shows follows from stage_ alone,
 * through isWorking. hiddenDuringWork_ links reject and enter: closing during work sets it, and
 * the next outcome clears it.
 */
#include "VantrellUpdates/VantrellUpdateProgress.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <optional>

#include "VantrellUpdates/UpdateWindowParts.h"
#include "VantrellUpdates/UpdatesText.h"
#include "VantrellUI/VantrellWindows.h"

namespace vantrell::updates {

namespace {

struct StageLook {
    VantrellUpdateProgress::Stage stage;
    const char* symbol;
    std::optional<VantrellSystemColor> tint;  // none: the accent
};

// Needs a row for each Stage, because lookOf dereferences its search result without testing for
// the end.
constexpr std::array<StageLook, 5> stageLooks = {{
    {VantrellUpdateProgress::Stage::downloading, "arrow.down.circle.fill", std::nullopt},
    {VantrellUpdateProgress::Stage::verifying, "arrow.down.circle.fill", std::nullopt},
    {VantrellUpdateProgress::Stage::handedOver, "checkmark.circle.fill", VantrellSystemColor::green},
    {VantrellUpdateProgress::Stage::failed, "exclamationmark.triangle.fill", VantrellSystemColor::orange},
    {VantrellUpdateProgress::Stage::upToDate, "checkmark.circle.fill", VantrellSystemColor::green},
}};

const StageLook& lookOf(VantrellUpdateProgress::Stage stage) {
    return *std::find_if(stageLooks.begin(), stageLooks.end(), [stage](const StageLook& look) { return look.stage == stage; });
}

}  // namespace

VantrellUpdateProgress::VantrellUpdateProgress(const QString& appName, QWidget* parent)
    : QDialog(parent, dialogWindowFlags(Qt::Dialog)), appName_(appName) {
    setObjectName(QStringLiteral("updateProgress"));
    setWindowTitle(UpdatesText::dialogTitle(appName));
    auto* layout = makeUpdateWindowLayout(this);
    const UpdateWindowHeader header = addUpdateWindowHeader(this, layout, QString(), QString(), QString());
    symbol_ = header.symbol;
    headline_ = header.headline;
    detail_ = header.detail;
    bar_ = new QProgressBar(this);
    bar_->setTextVisible(false);
    header.words->addSpacing(6);
    header.words->addWidget(bar_);

    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(UpdatesText::okButton, this);
    ok_->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    layout->addStretch(1);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    setMinimumWidth(440);
    // Calls setContent rather than enter, which would show the window at once. It touches both
    // labels, the symbol, the bar and the button, so it has to come after they are made.
    setContent(Stage::downloading, UpdatesText::downloadingHeadline, UpdatesText::downloadedText(0, 0));
}

// For 1500 of 4000 bytes the whole part is 0 and the rest gives 1500 * 1000 / 4000 = 375. At 4000
// of 4000 the whole part gives 1000 and the rest 0. Clamping keeps a count beyond the total at
// 1000.
int VantrellUpdateProgress::barValue(qint64 received, qint64 total) {
    if (total <= 0) return -1;
    const qint64 clamped = std::clamp<qint64>(received, 0, total);
    // In two steps, so a package of many gigabytes does not overflow.
    return static_cast<int>(clamped / total * barRange + clamped % total * barRange / total);
}

void VantrellUpdateProgress::showDownload(qint64 received, qint64 total) {
    const int value = barValue(received, total);
    if (value < 0) {
        // An empty range puts QProgressBar in its busy state, which claims no amount.
        bar_->setRange(0, 0);
    } else {
        // Set on each report, since an earlier report without a total, or a verifying stage,
        // leaves the range at 0 to 0.
        bar_->setRange(0, barRange);
        bar_->setValue(value);
    }
    enter(Stage::downloading, UpdatesText::downloadingHeadline, UpdatesText::downloadedText(received, total));
}

void VantrellUpdateProgress::showVerifying() {
    // Its length is not known ahead: one pass over the file.
    bar_->setRange(0, 0);
    enter(Stage::verifying, UpdatesText::verifyingHeadline, UpdatesText::verifyingDetail);
}

void VantrellUpdateProgress::showHandedOver(const QString& packagePath) {
    // Only the file name is shown, without its folder.
    enter(Stage::handedOver, UpdatesText::handedOverHeadline,
          UpdatesText::handedOverDetail(QFileInfo(packagePath).fileName()));
}

void VantrellUpdateProgress::showFailure(const QString& message) {
    enter(Stage::failed, UpdatesText::errorHeadline, message);
}

void VantrellUpdateProgress::showUpToDate(const QString& runningVersion) {
    enter(Stage::upToDate, UpdatesText::upToDateHeadline, UpdatesText::upToDateDetail(appName_, runningVersion));
}

void VantrellUpdateProgress::setContent(Stage stage, const QString& headline, const QString& detail) {
    const StageLook& look = lookOf(stage);
    // Must precede the isWorking calls below, which read stage_.
    stage_ = stage;
    symbol_->setSymbol(QString::fromLatin1(look.symbol), look.tint);
    headline_->setText(headline);
    detail_->setText(detail);
    bar_->setAccessibleName(headline);
    bar_->setVisible(isWorking());
    ok_->setVisible(!isWorking());
}

void VantrellUpdateProgress::enter(Stage stage, const QString& headline, const QString& detail) {
    const bool wasVisible = isVisible();
    setContent(stage, headline, detail);
    const bool working = isWorking();
    // An outcome ends the hiding, so it is shown below, and work that follows it shows as well.
    if (!working) hiddenDuringWork_ = false;
    if (hiddenDuringWork_) return;
    if (!wasVisible) {
        // Sized only when about to appear, so reports to an open window leave its size alone.
        adjustSize();
        show();
    }
    // Only an outcome takes the focus; progress reports come often and must not interrupt typing
    // elsewhere.
    if (!working) {
        raise();
        activateWindow();
        ok_->setFocus();
    }
}

// QDialog brings both Escape and the window's close button here. During work the window is only
// hidden, so finished and rejected are not emitted; after an outcome the base class closes it as
// usual.
void VantrellUpdateProgress::reject() {
    if (isWorking()) {
        // Nothing to stop: the work goes on out of sight.
        hiddenDuringWork_ = true;
        hide();
        return;
    }
    QDialog::reject();
}

}  // namespace vantrell::updates

#include "moc_VantrellUpdateProgress.cpp"
