/*
 * Builds a single column of titled groups and wires three buttons in the last two of them. Import
 * and export call the settings transfer directly, while a reset passes through confirmReset(),
 * which opens a message box and returns at once; the reset itself runs later, from the box's
 * buttonClicked signal. The transfer is held by reference and must outlive the page, whereas the
 * widgets are freed through Qt's parent tree.
 */
#include "Tinkerdesk/Settings/AdvancedSettingsView.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "Tinkerdesk/Integrations/SettingsTransfer.h"
#include "Tinkerdesk/Scripts/ScriptsFolderSettingsSection.h"
#include "Tinkerdesk/Chrome/SettingsSection.h"
#include "VantrellUpdates/UpdateViews.h"
#include "VantrellUpdates/UpdatesText.h"
#include "VantrellUpdates/VantrellUpdater.h"

namespace tinkerdesk {

namespace Text = AdvancedSettingsText;

// The scripts section is created here without a parent. The constructor delegated to gives it one,
// and that is what frees it later.
AdvancedSettingsView::AdvancedSettingsView(QWidget* parent)
    : AdvancedSettingsView(vantrell::updates::VantrellUpdater::shared(), new ScriptsFolderSettingsSection,
                           SettingsTransfer::shared(), parent) {}

// scripts must not be null, because it is dereferenced while the page is built.
AdvancedSettingsView::AdvancedSettingsView(vantrell::updates::VantrellUpdater& updater,
                                           ScriptsFolderSettingsSection* scripts, SettingsTransfer& transfer,
                                           QWidget* parent)
    : QWidget(parent), transfer_(transfer), scripts_(scripts) {
    setObjectName(QStringLiteral("AdvancedSettingsView"));
    setMinimumHeight(minimumPageHeight);
    auto* page = new QVBoxLayout(this);

    // The updater's and the scripts folder's sections leave their own
    // headers out, so they sit in groups like the tab's other sections.
    QGroupBox* updatesBox = settingsSection(vantrell::updates::UpdatesText::sectionTitle, page, this);
    auto* updatesLayout = new QVBoxLayout(updatesBox);
    updates_ = new vantrell::updates::UpdatesSettingsView(
        &updater, updatesBox, vantrell::updates::UpdatesSettingsView::Placement::inGroupedForm);
    updatesLayout->addWidget(updates_);

    QGroupBox* scriptsBox = settingsSection(ScriptsFolderText::header, page, this);
    auto* scriptsLayout = new QVBoxLayout(scriptsBox);
    // Reparenting moves ownership to the group box, so the section is deleted together with the
    // page.
    scripts_->setParent(scriptsBox);
    scripts_->setPlacement(ScriptsFolderSettingsSection::Placement::inGroupedForm);
    scriptsLayout->addWidget(scripts_);

    QGroupBox* backup = settingsSection(Text::backupHeader, page, this);
    auto* backupForm = new QFormLayout(backup);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    import_ = new QPushButton(Text::importButton, backup);
    export_ = new QPushButton(Text::exportButton, backup);
    buttons->addWidget(import_, 0, Qt::AlignVCenter);
    buttons->addWidget(export_, 0, Qt::AlignVCenter);
    // The stretch takes the leftover width, so both buttons stay at their natural size at the
    // start of the row.
    buttons->addStretch(1);
    backupForm->addRow(Text::settingsFile, buttons);
    backupForm->addRow(settingsExplanation(Text::backupHint, backup));
    connect(import_, &QPushButton::clicked, this, [this] { transfer_.importSettings(); });
    connect(export_, &QPushButton::clicked, this, [this] { transfer_.exportSettings(); });

    QGroupBox* reset = settingsSection(Text::resetHeader, page, this);
    auto* resetForm = new QFormLayout(reset);
    reset_ = new QPushButton(Text::resetButton, reset);
    auto* resetRow = new QHBoxLayout;
    resetRow->addWidget(reset_, 0, Qt::AlignVCenter);
    resetRow->addStretch(1);
    resetForm->addRow(Text::allSettings, resetRow);
    connect(reset_, &QPushButton::clicked, this, &AdvancedSettingsView::confirmReset);

    // Spare height goes below the last group instead of spreading the groups apart.
    page->addStretch(1);
}

void AdvancedSettingsView::confirmReset() {
    // The guarded pointer turns null once the box is deleted, so a repeated request while the box
    // exists raises it instead of stacking a second one.
    if (confirmation_) {
        confirmation_->raise();
        return;
    }
    auto* box = new QMessageBox(QMessageBox::Warning, Text::confirmTitle, Text::confirmTitle, QMessageBox::NoButton,
                                this);
    box->setObjectName(QStringLiteral("resetAllSettingsConfirmation"));
    box->setInformativeText(Text::confirmMessage);
    QPushButton* action = box->addButton(Text::confirmAction, QMessageBox::DestructiveRole);
    QPushButton* cancel = box->addButton(QMessageBox::Cancel);
    // Cancel answers both Enter and Escape, so a stray key press resets nothing.
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Only a click on the destructive button resets. The captured button belongs to the box, and
    // the signal arrives before the box is deleted.
    connect(box, &QMessageBox::buttonClicked, this, [this, action](QAbstractButton* clicked) {
        if (clicked == action) transfer_.resetAllSettings();
    });
    confirmation_ = box;
    box->open();
}

}  // namespace tinkerdesk

#include "moc_AdvancedSettingsView.cpp"
