/*
 * Appends a heading label and an empty group box to a settings page and hands the box back to be
 * filled.
 */
#include "Tinkerdesk/Settings/SettingsSection.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

QGroupBox* settingsSection(const QString& header, QVBoxLayout* page, QWidget* parent) {
    namespace Type = vantrell::VantrellType;
    if (page->count() > 0) page->addSpacing(settingsSectionSpacing);
    auto* title = new QLabel(header, parent);
    Type::apply(title, Type::Style::sectionLabel);
    title->setAccessibleName(header);
    page->addWidget(title);
    auto* box = new QGroupBox(parent);
    // The box carries no title, so assistive technologies get the header here.
    box->setAccessibleName(header);
    Type::apply(box, Type::Style::body);
    page->addWidget(box);
    return box;
}

}  // namespace tinkerdesk
