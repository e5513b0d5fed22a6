#pragma once
// The line prefix screen: every line of the input with a prefix, a wrapping
// quote or bracket pair, a suffix and an optional running number, all kept
// as one options record.

#include "Tinkerdesk/TextPack/TextPackLineScreenText.h"
#include "Tinkerdesk/TextPack/TextPackScreen.h"

class QAction;
class QFrame;

namespace tinkerdesk {

class ChromeButton;
class PackOptionsMenu;
class TextPackField;
class TextPackNumberField;

class LinePrefixToolView final : public TextPackScreen {
    Q_OBJECT

public:
    explicit LinePrefixToolView(PackToolState& io, QWidget* parent = nullptr);
    LinePrefixToolView(PackToolState& io, vantrell::VantrellDefaults& defaults, QWidget* parent = nullptr);

    LinePrefixOptions options() const { return readLinePrefixSettings(defaults()); }
    const LinePrefixOutcome& result() const { return result_; }
    void resetOptions();
    void toggleNumbering();

    TextPackField* prefixField() const { return prefix_; }
    QComboBox* wrapPicker() const { return wrap_; }
    TextPackField* suffixField() const { return suffix_; }
    QCheckBox* numberToggle() const { return number_; }
    ChromeButton* numberingButton() const { return numbering_; }
    QFrame* numberingPopover() const { return popover_; }
    TextPackNumberField* startField() const { return start_; }
    TextPackNumberField* stepField() const { return step_; }
    QComboBox* paddingPicker() const { return padding_; }
    TextPackField* separatorField() const { return separator_; }
    PackOptionsMenu* optionsMenu() const { return options_; }
    ChromeButton* applyButton() const { return apply_; }

public slots:
    void refresh() override;

private:
    // Stores the record with one field changed.
    template <class T>
    void setOption(T LinePrefixOptions::*field, T value);

    LinePrefixOutcome result_;
    TextPackField* prefix_;
    QComboBox* wrap_;
    TextPackField* suffix_;
    QCheckBox* number_;
    ChromeButton* numbering_;
    QFrame* popover_;
    TextPackNumberField* start_;
    TextPackNumberField* step_;
    QComboBox* padding_;
    TextPackField* separator_;
    PackOptionsMenu* options_;
    ChromeButton* apply_;
};

}  // namespace tinkerdesk
