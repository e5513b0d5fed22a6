#pragma once
// The reverse text screen: the input reversed by characters, words, lines or
// the letters of each word, or turned upside down or mirrored, as the user
// types; "Apply to Input" chains one reversal onto the next.

#include "Tinkerdesk/TextPack/TextPackScreen.h"
#include "Tinkerdesk/TextPack/TextPackScreenText.h"

namespace tinkerdesk {

class ModeTabs;

class ReverseTextToolView final : public TextPackScreen {
    Q_OBJECT

public:
    explicit ReverseTextToolView(PackToolState& io, QWidget* parent = nullptr);
    ReverseTextToolView(PackToolState& io, vantrell::VantrellDefaults& defaults, QWidget* parent = nullptr);

    const TextPackOutcome& result() const { return result_; }
    ModeTabs* modeTabs() const { return modeTabs_; }
    ChromeButton* applyButton() const { return apply_; }

public slots:
    void refresh() override;

private:
    TextPackOutcome result_;
    ModeTabs* modeTabs_;
    ChromeButton* apply_;
};

}  // namespace tinkerdesk
