#pragma once
// The text to binary screen: text written as numbers of its UTF-8 bytes,
// UTF-16 units or code points, in binary, octal, decimal or hex, and such
// numbers read back into text. While encoding, a banner offers to decode an
// input whose start already reads as codes.

#include "Tinkerdesk/TextPack/TextPackScreen.h"
#include "Tinkerdesk/TextPack/TextPackScreenText.h"

class QComboBox;
class QPushButton;

namespace tinkerdesk {

class PackOptionsMenu;
class ModeTabs;

class TextBinaryToolView final : public TextPackScreen {
    Q_OBJECT

public:
    explicit TextBinaryToolView(PackToolState& io, QWidget* parent = nullptr);
    TextBinaryToolView(PackToolState& io, vantrell::VantrellDefaults& defaults, QWidget* parent = nullptr);

    const TextBinaryOutcome& result() const { return result_; }
    TextBinarySettings settings() const { return TextBinarySettings::read(defaults()); }
    void swap();
    // "Decode Instead": the detected format, then the decoding direction.
    void decodeInstead();

    ModeTabs* directionTabs() const { return direction_; }
    ModeTabs* formatTabs() const { return format_; }
    QComboBox* unitPicker() const { return unit_; }
    PackOptionsMenu* optionsMenu() const { return options_; }
    ChromeButton* swapButton() const { return swap_; }
    QWidget* banner() const { return banner_; }
    StatusLine* bannerStatus() const { return bannerStatus_; }
    QPushButton* decodeInsteadButton() const { return decodeInstead_; }

public slots:
    void refresh() override;

private:
    TextBinaryOutcome result_;
    ModeTabs* direction_;
    ModeTabs* format_;
    QComboBox* unit_;
    PackOptionsMenu* options_;
    ChromeButton* swap_;
    QWidget* banner_;
    StatusLine* bannerStatus_;
    QPushButton* decodeInstead_;
};

}  // namespace tinkerdesk
