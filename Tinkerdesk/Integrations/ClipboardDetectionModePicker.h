#pragma once
// "Clipboard matches:" and a menu of the three modes (off, suggest tools,
// open automatically when sure), over the two stored flags
// "clipboardDetection" and "clipboardAutoOpen". The Settings window places it.

#include <QWidget>

#include "TinkerdeskKit/Clipboard/ClipboardPolicy.h"

class QComboBox;
class QLabel;

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class AppModel;

class ClipboardDetectionModePicker final : public QWidget {
    Q_OBJECT

public:
    static constexpr int spacing = 8;

    // Shows the stored mode; choosing one stores it (and Off clears what
    // the shared model shows of the clipboard).
    ClipboardDetectionModePicker(vantrell::VantrellDefaults& defaults, AppModel& shared, QWidget* parent = nullptr);

    ClipboardDetectionMode mode() const { return mode_; }
    // As if the user picked the mode from the menu.
    void choose(ClipboardDetectionMode mode);

    QLabel* titleLabel() const { return title_; }
    QComboBox* menu() const { return menu_; }

private:
    void refresh();

    vantrell::VantrellDefaults& defaults_;
    AppModel& shared_;
    ClipboardDetectionMode mode_;
    QLabel* title_;
    QComboBox* menu_;
};

}  // namespace tinkerdesk
