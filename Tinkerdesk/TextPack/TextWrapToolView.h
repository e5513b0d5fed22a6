#pragma once
// The text wrap screen: hard-wraps the input at a column (with a line prefix
// and an indent), or joins hard-wrapped lines back into paragraphs after
// stripping a quote or comment prefix; "Swap" turns the output into the
// input and flips the mode, so a text is re-wrapped at another width in two
// clicks.

#include "Tinkerdesk/TextPack/TextPackLineScreenText.h"
#include "Tinkerdesk/TextPack/TextPackScreen.h"

class QMenu;

namespace tinkerdesk {

class ChromeButton;
class ChromeMenuButton;
class PackOptionsMenu;
class ModeTabs;
class TextPackField;
class TextPackNumberField;

class TextWrapToolView final : public TextPackScreen {
    Q_OBJECT

public:
    explicit TextWrapToolView(PackToolState& io, QWidget* parent = nullptr);
    TextWrapToolView(PackToolState& io, vantrell::VantrellDefaults& defaults, QWidget* parent = nullptr);

    TextWrapOptions options() const { return TextWrapSettings::read(defaults()).options; }
    const TextWrapOutcome& result() const { return result_; }
    // The output becomes the input, in the other mode.
    void swap();

    ModeTabs* modeTabs() const { return modeTabs_; }
    TextPackNumberField* columnField() const { return column_; }
    ChromeMenuButton* commonWidthsMenu() const { return widths_; }
    TextPackField* prefixField() const { return prefix_; }
    // The current mode's options menu.
    PackOptionsMenu* optionsMenu() const {
        return options().mode == TextWrapMode::wrap ? wrapOptions_ : unwrapOptions_;
    }
    ChromeButton* swapButton() const { return swap_; }

public slots:
    void refresh() override;

private:
    TextWrapOutcome result_;
    ModeTabs* modeTabs_;
    TextPackNumberField* column_;
    ChromeMenuButton* widths_;
    TextPackField* prefix_;
    PackOptionsMenu* wrapOptions_;
    PackOptionsMenu* unwrapOptions_;
    ChromeButton* swap_;
};

}  // namespace tinkerdesk
