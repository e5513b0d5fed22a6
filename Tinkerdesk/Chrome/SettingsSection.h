#pragma once

#include <QString>

class QGroupBox;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace tinkerdesk {

// Every settings tab is a column of sections: a header above a grouped box
// that holds the rows. One helper keeps the tabs' spacing and type alike.
QGroupBox* settingsSection(const QString& header, QVBoxLayout* page, QWidget* parent);

// An explanatory text under a row: wrapped callout type in the hint
// foreground, which follows light, dark and increased contrast.
QLabel* settingsExplanation(const QString& text, QWidget* parent);

// The space between two sections of one tab.
inline constexpr int settingsSectionSpacing = 8;

}  // namespace tinkerdesk
