/*
 * Shows the stored clipboard mode in a labelled combo box and writes the user's pick back to the
 * two flags. A pick goes through choose(), which stores it, reads it back and redraws; a flag
 * changed elsewhere arrives by valueChanged and ends in the same refresh(). mode_ is a copy of
 * what the flags stand for, and the combo box follows it.
 */
#include "Tinkerdesk/Integrations/ClipboardDetectionModePicker.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "Tinkerdesk/Integrations/ClipboardAutoOpen.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {

namespace Text = ClipboardAutoOpenText;

ClipboardDetectionModePicker::ClipboardDetectionModePicker(vantrell::VantrellDefaults& defaults, AppModel& shared,
                                                           QWidget* parent)
    : QWidget(parent), defaults_(defaults), shared_(shared),
      mode_(ClipboardDetectionSettings::storedMode(defaults)) {
    setObjectName(QStringLiteral("ClipboardDetectionModePicker"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    title_ = new QLabel(Text::pickerTitle, this);
    row->addWidget(title_, 0, Qt::AlignVCenter);
    menu_ = new QComboBox(this);
    for (ClipboardDetectionMode mode : allClipboardDetectionModes())
        menu_->addItem(Text::modeTitle(mode), static_cast<int>(mode));
    menu_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    menu_->setAccessibleName(Text::pickerTitle);
    title_->setBuddy(menu_);
    row->addWidget(menu_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    refresh();
    // activated fires for the user's picks and not for setCurrentIndex(), so refresh() cannot come
    // back here and store the mode again.
    connect(menu_, &QComboBox::activated, this, [this](int index) {
        choose(static_cast<ClipboardDetectionMode>(menu_->itemData(index).toInt()));
    });
    // Another window (or an import) changing a flag shows here at once.
    connect(&defaults_, &vantrell::VantrellDefaults::valueChanged, this, [this](const QString& key) {
        if (key != ClipboardDetectionSettings::detectionKey && key != ClipboardDetectionSettings::autoOpenKey) return;
        mode_ = ClipboardDetectionSettings::storedMode(defaults_);
        refresh();
    });
}

void ClipboardDetectionModePicker::choose(ClipboardDetectionMode mode) {
    mode_ = mode;
    ClipboardDetectionSettings::choose(mode, defaults_, shared_);
    // The two flags are written one after the other, so a valueChanged in between can leave mode_
    // on a mixed pair; this last read settles it.
    mode_ = ClipboardDetectionSettings::storedMode(defaults_);
    refresh();
}

void ClipboardDetectionModePicker::refresh() {
    const int index = menu_->findData(static_cast<int>(mode_));
    if (index != menu_->currentIndex()) menu_->setCurrentIndex(index);
    menu_->setAccessibleDescription(Text::modeHint(mode_));
}

}  // namespace tinkerdesk

#include "moc_ClipboardDetectionModePicker.cpp"
