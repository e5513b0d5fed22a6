/*
 * Builds the parts of a settings tab: a header with an empty group box, appended to the page's
 * column, and a wrapped hint label the caller must lay out itself.
 */
#include "Tinkerdesk/Chrome/SettingsSection.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

QGroupBox* settingsSection(const QString& header, QVBoxLayout* page, QWidget* parent) {
    namespace Type = vantrell::VantrellType;
    // The first section gets no gap above it; after one section the count is 2, title and box.
    if (page->count() > 0) page->addSpacing(settingsSectionSpacing);
    auto* title = new QLabel(header, parent);
    Type::apply(title, Type::Style::sectionLabel);
    title->setAccessibleName(header);
    page->addWidget(title);
    auto* box = new QGroupBox(parent);
    // The box has no visible title, so assistive technology gets the header from here.
    box->setAccessibleName(header);
    Type::apply(box, Type::Style::body);
    page->addWidget(box);
    return box;
}

QLabel* settingsExplanation(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    vantrell::VantrellType::apply(label, vantrell::VantrellType::Style::callout);
    HintForeground::apply(label);
    return label;
}

}  // namespace tinkerdesk
