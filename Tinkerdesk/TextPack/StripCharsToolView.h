#pragma once
// The strip characters screen: chosen kinds of characters (markup,
// punctuation, symbols, emoji, accents, digits, non-ASCII, invisible
// characters, line breaks, typed characters) removed from the input, with a
// checklist of the kinds that shows how many of each went.

#include <array>

#include "Tinkerdesk/Chrome/TextPackControls.h"
#include "Tinkerdesk/TextPack/TextPackScreen.h"
#include "Tinkerdesk/TextPack/TextPackScreenText.h"

class QCheckBox;
class QLabel;

namespace tinkerdesk {

class DisclosureSection;
class TextPackField;

class StripCharsToolView final : public TextPackScreen {
    Q_OBJECT

public:
    explicit StripCharsToolView(PackToolState& io, QWidget* parent = nullptr);
    StripCharsToolView(PackToolState& io, vantrell::VantrellDefaults& defaults, QWidget* parent = nullptr);

    const StripOutcome& result() const { return result_; }
    StripCharsSettings settings() const { return StripCharsSettings::read(defaults()); }
    void setKind(StripCharsKind kind, bool on);

    QLabel* selectionLabel() const { return selection_; }
    QCheckBox* tidyToggle() const { return tidy_; }
    ChromeButton* applyButton() const { return apply_; }
    DisclosureSection* checklist() const { return section_; }
    QCheckBox* kindBox(StripCharsKind kind) const { return checklist_.row(static_cast<std::size_t>(kind)).box; }
    QLabel* kindCount(StripCharsKind kind) const { return checklist_.row(static_cast<std::size_t>(kind)).count; }
    TextPackField* customField() const { return custom_; }

public slots:
    void refresh() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The counts' colours are the theme's: a theme change colours them anew.
    void changeEvent(QEvent* event) override;

private:
    QWidget* makeChecklist();

    StripOutcome result_;
    QLabel* selection_;
    QCheckBox* tidy_;
    ChromeButton* apply_;
    DisclosureSection* section_;
    TextPackChecklist checklist_;
    TextPackField* custom_ = nullptr;
};

}  // namespace tinkerdesk
