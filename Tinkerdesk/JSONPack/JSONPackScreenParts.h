#pragma once
// Small widget pieces the JSON pack screens share: the screen frame with
// its standard margins, the toolbar pop-up pickers, and the Generate button
// with its Ctrl+R shortcut.

#include <QString>

class QComboBox;
class QPushButton;
class QWidget;

namespace tinkerdesk {

class ToolScreen;

namespace JSONPackScreenParts {

// The tool screen filling the view.
ToolScreen* makeScreen(QWidget* view);
// A toolbar pop-up at its natural size, with its title as accessible name.
QComboBox* makePicker(const QString& title, const QString& help);
// "Generate" with the refresh symbol, answering Ctrl+R anywhere in view.
QPushButton* makeGenerateButton(const QString& title, const QString& help, QWidget* view);
// Selects index in the picker unless it is selected already.
void select(QComboBox* picker, int index);

}  // namespace JSONPackScreenParts

}  // namespace tinkerdesk
