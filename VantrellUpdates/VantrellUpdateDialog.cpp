/*
 * Builds the window that offers one update and turns whatever closes it into a single
 * UpdateChoice. The buttons go through choose(), while Escape and closing the window go through
 * done(). Both share answered_, so whichever runs first emits chosen and a later pass just closes.
 * presentUpdateDialog() wires that signal to a callback and shows the window.
 */
#include "VantrellUpdates/VantrellUpdateDialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "VantrellUpdates/UpdateWindowParts.h"
#include "VantrellUpdates/UpdatesText.h"
#include "VantrellUI/VantrellComponents.h"
#include "VantrellUI/VantrellTypography.h"
#include "VantrellUI/VantrellWindows.h"

namespace vantrell::updates {

VantrellUpdateDialog::VantrellUpdateDialog(const VantrellUpdateOffer& offer, QWidget* parent)
    : QDialog(parent, dialogWindowFlags(Qt::Dialog)) {
    setObjectName(QStringLiteral("updateDialog"));
    setWindowTitle(UpdatesText::dialogTitle(offer.appName));
    auto* layout = makeUpdateWindowLayout(this);
    const UpdateWindowHeader header =
        addUpdateWindowHeader(this, layout, QStringLiteral("arrow.down.circle.fill"), UpdatesText::dialogHeadline(offer.appName),
                              UpdatesText::dialogVersions(offer.appName, offer.newVersion, offer.currentVersion));
    versions_ = header.detail;

    auto* notesLabel = new VantrellSecondaryLabel(UpdatesText::releaseNotesLabel, VantrellSecondaryLabel::secondaryOpacity, this);
    VantrellType::apply(notesLabel, VantrellType::Style::subheadline);
    layout->addWidget(notesLabel);
    notes_ = new QPlainTextEdit(this);
    notes_->setReadOnly(true);
    // Notes of nothing but whitespace count as none and give the placeholder; other notes are
    // shown untrimmed, with their own indentation and blank lines.
    notes_->setPlainText(offer.releaseNotes.trimmed().isEmpty() ? UpdatesText::noReleaseNotes : offer.releaseNotes);
    notes_->setAccessibleName(UpdatesText::releaseNotesLabel);
    VantrellType::apply(notes_, VantrellType::Style::body);
    layout->addWidget(notes_, 1);

    auto* buttons = new QHBoxLayout;
    skip_ = new QPushButton(UpdatesText::skipThisVersion, this);
    remind_ = new QPushButton(UpdatesText::remindMeLater, this);
    install_ = new QPushButton(UpdatesText::installUpdate, this);
    // Enter presses Install unless another button has the focus.
    install_->setDefault(true);
    buttons->addWidget(skip_);
    buttons->addStretch(1);
    buttons->addWidget(remind_);
    buttons->addWidget(install_);
    layout->addLayout(buttons);

    connect(install_, &QPushButton::clicked, this, [this] { choose(UpdateChoice::install); });
    connect(remind_, &QPushButton::clicked, this, [this] { choose(UpdateChoice::remindLater); });
    connect(skip_, &QPushButton::clicked, this, [this] { choose(UpdateChoice::skip); });
    resize(520, 380);
}

void VantrellUpdateDialog::choose(UpdateChoice choice) {
    // answered_ is set before the signal goes out, so a slot that closes the dialog in response
    // cannot cause a second answer through done().
    if (!answered_) {
        answered_ = true;
        emit chosen(choice);
    }
    // Calls the base class directly, as the answer is already out. Skip and remind both end as
    // Rejected, so the result code cannot tell them apart; chosen can.
    QDialog::done(choice == UpdateChoice::install ? Accepted : Rejected);
}

void VantrellUpdateDialog::done(int result) {
    // Escape and the window's close button land here without a choice.
    if (!answered_) {
        answered_ = true;
        emit chosen(UpdateChoice::remindLater);
    }
    QDialog::done(result);
}

VantrellUpdateDialog* presentUpdateDialog(const FeedItem& item, const QString& runningVersion,
                                          std::function<void(UpdateChoice)> reply, QWidget* parent) {
    const QString appName = QGuiApplication::applicationDisplayName();
    auto* dialog = new VantrellUpdateDialog({appName, item.displayVersion, runningVersion, item.releaseNotes}, parent);
    // The returned pointer is good only until the dialog closes; a caller that keeps it longer
    // needs a QPointer.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &VantrellUpdateDialog::chosen, dialog, [reply = std::move(reply)](UpdateChoice choice) {
        // Runs while the dialog is still open, because chosen is emitted before QDialog::done().
        // An empty reply is allowed.
        if (reply) reply(choice);
    });
    dialog->open();
    return dialog;
}

}  // namespace vantrell::updates

#include "moc_VantrellUpdateDialog.cpp"
