/*
 * Shows and edits what the history controller keeps: checkboxes write to the controller's settings
 * store, and labels report its entry count and file. Changes to either the store or the controller
 * lead to refresh(), which redraws everything with signals blocked. Deleting entries goes through
 * a confirmation built by makeConfirmation(), and the controller is called only from that box's
 * click handler. Colours are handled separately by restyle(), which runs when the theme changes or
 * the sensitivity note starts or stops warning. The controller is held by reference and must
 * outlive the page.
 */
#include "Tinkerdesk/Settings/HistorySettingsView.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Foundation/LayoutIntent.h"
#include "Tinkerdesk/Chrome/ReadableColor.h"
#include "Tinkerdesk/History/HistoryController.h"
#include "Tinkerdesk/Chrome/SettingsSection.h"
#include "Tinkerdesk/Foundation/StoredValues.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Type = vantrell::VantrellType;
namespace Text = HistorySettingsText;
using vantrell::VantrellThemeToken;

// The sensitivity note: an explanation whose colour turns orange while it
// warns, so it is coloured here rather than by the hint foreground.
QLabel* warningNote(const QString& text, QWidget* parent) {
    // No colour is set here; restyle() supplies it once the page is built.
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    Type::apply(label, Type::Style::callout);
    return label;
}

}  // namespace

HistorySettingsView::HistorySettingsView(QWidget* parent) : HistorySettingsView(HistoryController::shared(), parent) {}

HistorySettingsView::HistorySettingsView(HistoryController& history, QWidget* parent)
    : QWidget(parent), history_(history) {
    setMinimumHeight(minimumPageHeight);
    auto* page = new QVBoxLayout(this);

    QGroupBox* switches = settingsSection(QStringLiteral("History"), page, this);
    auto* switchesColumn = new QVBoxLayout(switches);
    enabled_ = new QCheckBox(QStringLiteral("Remember recent inputs per tool"), switches);
    restoreSession_ = new QCheckBox(QStringLiteral("Restore each tool's last input at launch"), switches);
    recordSensitive_ = new QCheckBox(QStringLiteral("Also record inputs that look like secrets"), switches);
    note_ = warningNote(Text::neverKept, switches);
    note_->setObjectName(QStringLiteral("sensitivityNote"));
    note_->setToolTip(QString::fromUtf8(
        "Never recorded: anything in JWT Decoder, Password Generator or Hash Generator, and any text containing a "
        "JWT, private key, cloud/API token, bearer token or password=\u2026 assignment."));
    for (QWidget* widget : std::initializer_list<QWidget*>{enabled_, restoreSession_, recordSensitive_, note_})
        switchesColumn->addWidget(widget);

    QGroupBox* storage = settingsSection(QStringLiteral("Storage"), page, this);
    auto* storageForm = new QFormLayout(storage);
    count_ = new QLabel(storage);
    count_->setObjectName(QStringLiteral("storedEntries"));
    storageForm->addRow(QStringLiteral("Stored entries"), count_);
    limits_ = new QLabel(Text::limits, storage);
    limits_->setToolTip(QStringLiteral("Pinned items never expire; they count toward the 4 MB total."));
    storageForm->addRow(QStringLiteral("Limits"), limits_);
    file_ = new QLabel(storage);
    file_->setObjectName(QStringLiteral("historyFile"));
    Type::apply(file_, Type::Style::monoSmall);
    file_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The path must not dictate the page's width. With an ignored size hint and no minimum width
    // the label takes whatever room the form gives it, and fitPath() shortens the text to match.
    file_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    file_->setMinimumWidth(0);
    LayoutIntent::markElidesText(file_);
    storageForm->addRow(QStringLiteral("File"), file_);
    clearAll_ = new QPushButton(QString::fromUtf8("Clear All History\u2026"), storage);
    clearAll_->setObjectName(QStringLiteral("clearAllHistory"));
    // Keeps Enter in a surrounding dialog from pressing this button by default.
    clearAll_->setAutoDefault(false);
    auto* clearRow = new QHBoxLayout;
    clearRow->addWidget(clearAll_);
    clearRow->addStretch();
    storageForm->addRow(clearRow);
    page->addWidget(settingsExplanation(QStringLiteral("Stays on this computer, readable only by you."), this));
    page->addStretch();

    vantrell::VantrellDefaults& defaults = history_.defaults();
    // The user's own clicks only: refresh() sets the boxes with signals
    // blocked, so nothing is written back or asked.
    connect(enabled_, &QCheckBox::clicked, this, [this](bool on) {
        // The setting is stored before any question is asked, so recording stays off whichever
        // answer follows. The question concerns only entries already saved, and with none there is
        // nothing to ask.
        history_.defaults().setValue(Text::enabledKey, on);
        if (!on && !history_.state().entries.empty()) confirmDisable();
    });
    // Switching this off also drops the saved session at once; switching it on only stores the
    // choice.
    connect(restoreSession_, &QCheckBox::clicked, this, [this](bool on) {
        history_.defaults().setValue(Text::restoreSessionKey, on);
        if (!on) history_.clearSession();
    });
    connect(recordSensitive_, &QCheckBox::clicked, this,
            [this](bool on) { history_.defaults().setValue(Text::recordSensitiveKey, on); });
    connect(clearAll_, &QPushButton::clicked, this, &HistorySettingsView::confirmClearAll);
    // Two sources feed the page: the store for the checkboxes, and the controller for the entry
    // count and file.
    connect(&defaults, &vantrell::VantrellDefaults::valueChanged, this, &HistorySettingsView::settingChanged);
    connect(&history_, &HistoryController::changed, this, &HistorySettingsView::refresh);
    // refresh() restyles only when the warning state flips, so the first colouring is requested
    // explicitly afterwards.
    refresh();
    restyle();
}

QString HistorySettingsView::filePath() const {
    return abbreviatedHomePath(QString::fromStdString(history_.fileLocation().string()), QDir::homePath());
}

// Lets through only the keys this page displays, so unrelated settings do not trigger a redraw.
void HistorySettingsView::settingChanged(const QString& key) {
    if (key == Text::enabledKey || key == Text::recordSensitiveKey || key == Text::restoreSessionKey) refresh();
}

// Safe to call repeatedly, since it reads the store and the controller and writes to neither. The
// fallbacks make the first two boxes ticked and the sensitive one unticked when nothing is stored.
void HistorySettingsView::refresh() {
    const vantrell::VantrellDefaults& defaults = history_.defaults();
    const bool enabled = storedBool(defaults, Text::enabledKey, true);
    const bool restore = storedBool(defaults, Text::restoreSessionKey, true);
    const bool sensitive = storedBool(defaults, Text::recordSensitiveKey, false);
    const std::pair<QCheckBox*, bool> toggles[] = {
        {enabled_, enabled}, {restoreSession_, restore}, {recordSensitive_, sensitive}};
    for (const auto& [box, on] : toggles) {
        const QSignalBlocker blocker(box);
        box->setChecked(on);
    }
    // Nothing is kept at all while both are off, so the choice of what is
    // kept has nothing to act on; its stored value stays.
    recordSensitive_->setEnabled(enabled || restore);
    // The note follows the stored choice even while its checkbox is disabled, because that value
    // is kept.
    note_->setText(sensitive ? Text::secretsKept : Text::neverKept);
    // Colour depends on this one flag, so restyling is skipped when it has not changed. The flag
    // must be updated first, because restyle() reads it.
    if (sensitive != noteWarns_) {
        noteWarns_ = sensitive;
        restyle();
    }
    count_->setText(QString::number(history_.state().entries.size()));
    // The full path is kept apart from the label's text, which may be shortened. The tooltip and
    // accessible name carry the whole path for the same reason.
    path_ = filePath();
    file_->setToolTip(path_);
    file_->setAccessibleName(QStringLiteral("File ") + path_);
    fitPath();
}

// Always shortens from path_ and never from the label's current text, so widening the page brings
// hidden parts back. At width 0, or while the page is not visible, the full path is set; at a
// width of 200 on a visible page, a longer path loses its middle and keeps both ends. A path that
// fits is left whole.
void HistorySettingsView::fitPath() {
    const int width = file_->width();
    file_->setText(width > 0 && isVisible() ? file_->fontMetrics().elidedText(path_, Qt::ElideMiddle, width) : path_);
}

void HistorySettingsView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The room for the path changes with the page, so the shortened text is worked out again.
    fitPath();
}

// Closes a confirmation that is still open, so a new question replaces the old one. The box comes
// back without buttons and not yet shown: the caller adds them, connects the click handler and
// then calls open(). It deletes itself on closing, so callers must not keep the pointer.
QMessageBox* HistorySettingsView::makeConfirmation(const QString& title, const QString& message) {
    if (confirmation_) confirmation_->close();
    auto* box = new QMessageBox(this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->setIcon(QMessageBox::Warning);
    box->setTextFormat(Qt::PlainText);
    box->setText(title);
    box->setInformativeText(message);
    confirmation_ = box;
    return box;
}

void HistorySettingsView::confirmDisable() {
    // Read now: the pins may have changed since the tab was built.
    const bool hasPinned = history_.state().hasPinned();
    // The wording depends on pins because the delete button spares pinned items when there are
    // some.
    QMessageBox* box =
        makeConfirmation(Text::disableTitle, hasPinned ? QStringLiteral("Recording is off. Pinned items are kept.")
                                                       : QStringLiteral("Recording is off. Saved inputs stay on this "
                                                                        "computer until you delete them."));
    QPushButton* remove = box->addButton(Text::deleteHistory, QMessageBox::DestructiveRole);
    QPushButton* keep = box->addButton(Text::keep, QMessageBox::RejectRole);
    // Keeping is the answer to both Enter and Escape, so entries are deleted only by a deliberate
    // choice.
    box->setDefaultButton(keep);
    box->setEscapeButton(keep);
    connect(box, &QMessageBox::buttonClicked, this, [this, remove](QAbstractButton* clicked) {
        // Pins are checked again at the click, since they may have changed while the box was open.
        // The argument true keeps pinned items: with one pin among ten entries this calls
        // clearAll(true) and the pin survives, while with no pins it calls clearAll(false) and
        // everything goes.
        if (clicked == remove) history_.clearAll(history_.state().hasPinned());
    });
    box->open();
}

// Offers three answers when something is pinned and two otherwise.
void HistorySettingsView::confirmClearAll() {
    const bool hasPinned = history_.state().hasPinned();
    QMessageBox* box =
        makeConfirmation(Text::clearTitle, hasPinned ? QStringLiteral("Keep your pinned items?") : QString());
    // Stays null when nothing is pinned, which is why the click handler tests the pointer before
    // comparing it.
    QPushButton* butPinned = hasPinned ? box->addButton(Text::clearAllButPinned, QMessageBox::AcceptRole) : nullptr;
    QPushButton* all = box->addButton(Text::clearAll, QMessageBox::DestructiveRole);
    QPushButton* cancel = box->addButton(Text::cancel, QMessageBox::RejectRole);
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    connect(box, &QMessageBox::buttonClicked, this, [this, butPinned, all](QAbstractButton* clicked) {
        // Here the button alone decides about pins: false removes them too, true spares them.
        // Cancel matches neither branch and changes nothing.
        if (clicked == all) history_.clearAll(false);
        else if (butPinned && clicked == butPinned) history_.clearAll(true);
    });
    box->open();
}

void HistorySettingsView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The flag stops a change event raised during restyling from starting another pass.
    if (!restyling_ && ChromeStyle::isRestyle(event)) restyle();
}

// Recomputes the note's colour from the current theme and window background, so it has to run
// again whenever either changes.
void HistorySettingsView::restyle() {
    restyling_ = true;
    const QColor secondary = ChromeStyle::themed(VantrellThemeToken::textSecondary, this);
    const QColor window = palette().color(QPalette::Window);
    // Lightness runs from 0 for black to 1 for white, so a window at 0.2 counts as dark and one at
    // exactly 0.5 as light.
    const bool dark = window.lightnessF() < 0.5;
    // The system orange is near 2:1 on a light window: darkened to read.
    ChromeStyle::setTextColor(note_,
                              noteWarns_ ? ReadableColor::against(ChromeStyle::systemOrange(dark), window) : secondary);
    restyling_ = false;
}

}  // namespace tinkerdesk

#include "moc_HistorySettingsView.cpp"
