#pragma once
// The split and join screen: splits a text into one item per line, joins
// lines with a delimiter, removes line breaks or adds them after sentences,
// every few words or after a text; split and join turn around with "Swap".

#include <optional>

#include "Tinkerdesk/TextPack/TextPackLineScreenText.h"
#include "Tinkerdesk/TextPack/TextPackScreen.h"

namespace tinkerdesk {

class ChromeButton;
class PackOptionsMenu;
class ModeTabs;
class TextPackField;
class TextPackNumberField;

class SplitJoinToolView final : public TextPackScreen {
    Q_OBJECT

public:
    explicit SplitJoinToolView(PackToolState& io, QWidget* parent = nullptr);
    SplitJoinToolView(PackToolState& io, vantrell::VantrellDefaults& defaults, QWidget* parent = nullptr);

    SplitJoinOptions options() const { return SplitJoinSettings::read(defaults()).options; }
    const SplitJoinOutcome& result() const { return result_; }
    // The output becomes the input, split turned into join and back.
    void swap();

    ModeTabs* modeTabs() const { return modeTabs_; }
    QComboBox* delimiterPicker() const { return delimiter_; }
    TextPackField* customField() const { return custom_; }
    QCheckBox* keepParagraphsToggle() const { return keepParagraphs_; }
    QComboBox* breakPicker() const { return breakPoint_; }
    TextPackNumberField* wordsField() const { return words_; }
    TextPackField* afterField() const { return after_; }
    // The current mode's options menu (split and join only).
    PackOptionsMenu* optionsMenu() const;
    ChromeButton* swapButton() const { return swap_; }

public slots:
    void refresh() override;

private:
    SplitJoinOutcome result_;
    ModeTabs* modeTabs_;
    QComboBox* delimiter_;
    std::optional<SplitJoinMode> delimiterMode_;
    TextPackField* custom_;
    QCheckBox* keepParagraphs_;
    QComboBox* breakPoint_;
    TextPackNumberField* words_;
    TextPackField* after_;
    PackOptionsMenu* splitOptions_;
    PackOptionsMenu* joinOptions_;
    ChromeButton* swap_;
};

}  // namespace tinkerdesk
