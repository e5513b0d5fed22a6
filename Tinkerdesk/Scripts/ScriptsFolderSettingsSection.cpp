/*
 * Shows which folder the user scripts come from and lets the user change it. The constructor
 * builds the widgets once, layOut places them, and refresh fills them in from the settings store,
 * so the widgets must exist before either of the other two runs. Choosing a folder and going back
 * to the default both end in store, which writes the setting, refreshes the section and reloads
 * the scripts. The store is read afresh each time; the one thing kept here is shortened_, the path
 * text that fitPath cuts to the label's current width.
 */
#include "Tinkerdesk/Scripts/ScriptsFolderSettingsSection.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Tinkerdesk/Core/AppServices.h"
#include "Tinkerdesk/Core/UserScriptService.h"
#include "Tinkerdesk/Chrome/FileReveal.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Core/ScriptsFolder.h"
#include "Tinkerdesk/Foundation/StoredValues.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = ScriptsFolderText;
using Type = vantrell::VantrellType::Style;

namespace {

// Orange that keeps 4.5:1 on the window in either appearance.
QColor warningColor(const QWidget* widget) {
    // A window lightness below one half counts as dark: #202020 is about 0.13 and gets the light
    // orange, #F0F0F0 is about 0.94 and gets the dark one.
    const bool dark = widget->palette().color(QPalette::Window).lightnessF() < 0.5;
    return dark ? QColor(0xFF, 0xA9, 0x4D) : QColor(0xA8, 0x4A, 0x00);
}

// Blocks in a modal dialog until the user answers. Cancelling and an empty selection both give
// nullopt, so a value returned from here is never an empty string.
std::optional<QString> chooseWithDialog(QWidget* parent, const QString& start) {
    QFileDialog dialog(parent, Text::dialogTitle, start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setLabelText(QFileDialog::Accept, Text::dialogAccept);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.front().isEmpty()) return std::nullopt;
    return chosen.front();
}

// The button has no parent yet; the caller must give it one. The fixed size policy keeps it at its
// own size when the row grows.
QPushButton* makeButton(const QString& title) {
    auto* button = new QPushButton(title);
    button->setAccessibleName(title);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

}  // namespace

ScriptsFolderSettingsSection::ScriptsFolderSettingsSection(QWidget* parent)
    : ScriptsFolderSettingsSection(vantrell::VantrellDefaults::standard(), applicationSupportFolder(),
                                   appService<UserScriptService>(), parent) {}

// The store and the script service are held by reference, so both must outlive the section. The
// other constructor passes the application's own; this one works over whichever it is given.
ScriptsFolderSettingsSection::ScriptsFolderSettingsSection(vantrell::VantrellDefaults& defaults,
                                                           std::filesystem::path supportFolder, UserScriptService& scripts,
                                                           QWidget* parent)
    : QWidget(parent), defaults_(defaults), supportFolder_(std::move(supportFolder)), scripts_(scripts),
      chooser_(&chooseWithDialog) {
    header_ = new QLabel(Text::header, this);
    vantrell::VantrellType::apply(header_, Type::headline);
    ChromeAccessibility::present(header_, ChromeAccessibility::Presentation::heading);
    header_->setAccessibleName(Text::header);

    buildFolderRow();
    buildButtons();
    buildNote();
    layOut();

    // With this as the context object, the connection ends with the section. It also catches
    // writes made elsewhere, and since refresh only reads the setting, running it again after
    // store has done so does no harm.
    connect(&defaults_, &vantrell::VantrellDefaults::valueChanged, this, [this](const QString& key) {
        if (key == scriptsFolderKey) refresh();
    });
    refresh();
}

void ScriptsFolderSettingsSection::buildFolderRow() {
    rowLabel_ = new QLabel(Text::rowLabel, this);
    vantrell::VantrellType::apply(rowLabel_, Type::body);
    path_ = new QLabel(this);
    vantrell::VantrellType::apply(path_, Type::monoSmall);
    path_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Ignored keeps the text's width out of the layout. Otherwise a long path would widen the
    // section, and the path is itself cut to the width the label gets.
    path_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Without a hint from the text the label could shrink to nothing, so it keeps at least this
    // much.
    path_->setMinimumWidth(80);
    rowLabel_->setBuddy(path_);
}

void ScriptsFolderSettingsSection::buildButtons() {
    choose_ = makeButton(Text::choose);
    show_ = makeButton(Text::showInFileManager);
    useDefault_ = makeButton(Text::useDefault);
    // Owned by the section and not by a layout, so the buttons survive when layOut deletes the
    // layout around them.
    for (QPushButton* button : {choose_, show_, useDefault_}) button->setParent(this);
    connect(choose_, &QPushButton::clicked, this, &ScriptsFolderSettingsSection::chooseFolder);
    connect(show_, &QPushButton::clicked, this, &ScriptsFolderSettingsSection::showFolder);
    connect(useDefault_, &QPushButton::clicked, this, &ScriptsFolderSettingsSection::useDefaultFolder);
}

void ScriptsFolderSettingsSection::buildNote() {
    warningRow_ = new QWidget(this);
    auto* warningLayout = new QHBoxLayout(warningRow_);
    warningLayout->setContentsMargins(0, 0, 0, 0);
    warningLayout->setSpacing(4);
    auto* icon = new QLabel;
    // refresh finds the icon by this object name, as no member points to it; the two strings must
    // stay the same.
    icon->setObjectName(QStringLiteral("warningIcon"));
    ChromeAccessibility::hide(icon);
    warningLayout->addWidget(icon);
    warning_ = new QLabel(Text::missing);
    vantrell::VantrellType::apply(warning_, Type::callout);
    warning_->setWordWrap(true);
    warningLayout->addWidget(warning_, 1);
    note_ = new QLabel(Text::boopNote, this);
    vantrell::VantrellType::apply(note_, Type::callout);
    note_->setToolTip(Text::boopHelp);
    note_->setWordWrap(true);
    HintForeground::apply(note_);
}

void ScriptsFolderSettingsSection::setPlacement(Placement placement) {
    if (placement == placement_) return;
    placement_ = placement;
    layOut();
}

// A widget takes only one top-level layout, so the old one has to go before a new one is set on
// this. The button row is deleted along with it and is therefore built again for both placements.
// On the first call layout() is null and the delete does nothing.
void ScriptsFolderSettingsSection::layOut() {
    // The widgets stay; only the layout that places them is made again.
    delete layout();
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(choose_, 0, Qt::AlignVCenter);
    buttons->addWidget(show_, 0, Qt::AlignVCenter);
    buttons->addWidget(useDefault_, 0, Qt::AlignVCenter);
    buttons->addStretch(1);
    if (placement_ == Placement::inGroupedForm) {
        // The header gets no place in the form, so it must be hidden, or it would stay visible
        // outside the layout.
        header_->hide();
        auto* form = new QFormLayout(this);
        form->setContentsMargins(0, 0, 0, 0);
        form->addRow(rowLabel_, path_);
        form->addRow(buttons);
        // The note and the warning share one row of their own layout: a
        // form row whose widget was hidden when the form first laid it out
        // keeps no height when the widget is shown later, so a folder that
        // went missing while the window was closed showed no warning.
        auto* notes = new QVBoxLayout;
        notes->setContentsMargins(0, 0, 0, 0);
        notes->addWidget(warningRow_);
        notes->addWidget(note_);
        form->addRow(notes);
        return;
    }
    // Brings the header back after a time in a grouped form.
    header_->show();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(header_);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(rowLabel_);
    row->addWidget(path_, 1);
    layout->addLayout(row);
    layout->addLayout(buttons);
    layout->addWidget(warningRow_);
    layout->addWidget(note_);
}

QString ScriptsFolderSettingsSection::folderPath() const {
    return QString::fromStdString(storedText(defaults_, scriptsFolderKey).value_or(std::string()));
}

// An empty setting is not a missing folder: it means that the default is wanted, and no warning is
// due.
bool ScriptsFolderSettingsSection::isFolderMissing() const {
    return !folderPath().isEmpty() && !configuredScriptsFolder(defaults_);
}

// With "/srv/scripts" stored and present the result is that text as stored; with the same text but
// no such folder, or with nothing stored, it is the default under supportFolder_.
QString ScriptsFolderSettingsSection::shownPath() const {
    const QString stored = folderPath();
    if (!stored.isEmpty() && !isFolderMissing()) return stored;
    return QString::fromStdString(defaultScriptsFolder(supportFolder_).string());
}

void ScriptsFolderSettingsSection::refresh() {
    shortened_ = abbreviatedHomePath(shownPath());
    // The tooltip and the accessible name carry the whole shortened path, since the label may show
    // only its two ends.
    path_->setToolTip(shortened_);
    path_->setAccessibleName(Text::rowLabel + QLatin1Char(' ') + shortened_);
    fitPath();
    // Tests the stored text and not whether the folder exists, so a setting that names a lost
    // folder can still be cleared.
    useDefault_->setVisible(!folderPath().isEmpty());
    const bool missing = isFolderMissing();
    // Exactly one of the warning and the note is visible at a time.
    warningRow_->setVisible(missing);
    note_->setVisible(!missing);
    if (missing) {
        // The colour is worked out at each refresh with a warning, so it follows the palette in
        // force at that moment.
        const QColor orange = warningColor(this);
        QPalette palette = warning_->palette();
        palette.setColor(QPalette::WindowText, orange);
        warning_->setPalette(palette);
        if (auto* icon = warningRow_->findChild<QLabel*>(QStringLiteral("warningIcon")))
            icon->setPixmap(vantrell::VantrellSymbols::pixmap(QStringLiteral("exclamationmark.triangle.fill"), 14, orange,
                                                              vantrell::VantrellSymbols::Weight::regular,
                                                              devicePixelRatioF()));
    }
}

void ScriptsFolderSettingsSection::fitPath() {
    // Before the label has a width, 1 << 20 (1048576 pixels) stands in, which leaves the path
    // practically uncut. The cut starts from shortened_ and not from the label's own text, so
    // widening the window brings the hidden middle back.
    const int width = std::max(0, path_->width());
    path_->setText(path_->fontMetrics().elidedText(shortened_, Qt::ElideMiddle, width > 0 ? width : 1 << 20));
}

void ScriptsFolderSettingsSection::chooseFolder() {
    // setFolderChooser can install an empty function, and calling one throws, hence the test; it
    // then counts as a cancelled choice. The chooser starts in the folder in effect, which is the
    // default when the stored one is gone.
    const std::optional<QString> chosen =
        chooser_ ? chooser_(window(), QString::fromStdString(effectiveScriptsFolder(defaults_, supportFolder_).string()))
                 : std::nullopt;
    if (!chosen || chosen->isEmpty()) return;
    // Stored absolute and tidied: "/srv/scripts/../lib/" becomes "/srv/lib".
    store(QDir::cleanPath(QFileInfo(*chosen).absoluteFilePath()));
}

void ScriptsFolderSettingsSection::showFolder() {
    FileReveal::showFiles({QString::fromStdString(effectiveScriptsFolder(defaults_, supportFolder_).string())});
}

// An empty string is how the setting says "no folder chosen".
void ScriptsFolderSettingsSection::useDefaultFolder() { store(QString()); }

// The value is written first because refresh reads it back from the store.
void ScriptsFolderSettingsSection::store(const QString& path) {
    defaults_.setValue(scriptsFolderKey, path);
    refresh();
    scripts_.reloadScripts();
}

void ScriptsFolderSettingsSection::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

// Qt lets the layout handle the resize before this handler runs, so path_ already has its new
// width.
void ScriptsFolderSettingsSection::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitPath();
}

}  // namespace tinkerdesk

#include "moc_ScriptsFolderSettingsSection.cpp"
