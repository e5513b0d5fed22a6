#pragma once
// The whitespace screen: a checklist of twelve clean-ups (line endings,
// odd spaces, zero-width characters, smart punctuation, tabs, trimming and
// blank lines), each ticked one showing how many changes it made.

#include <array>

#include "Tinkerdesk/Chrome/TextPackControls.h"
#include "Tinkerdesk/TextPack/TextPackLineScreenText.h"
#include "Tinkerdesk/TextPack/TextPackScreen.h"

class QLabel;

namespace tinkerdesk {

class ChromeButton;
class ChromeMenuButton;
class DisclosureSection;

class WhitespaceToolView final : public TextPackScreen {
    Q_OBJECT

public:
    explicit WhitespaceToolView(PackToolState& io, QWidget* parent = nullptr);
    WhitespaceToolView(PackToolState& io, vantrell::VantrellDefaults& defaults, QWidget* parent = nullptr);

    WhitespaceSettings settings() const { return WhitespaceSettings::read(defaults()); }
    const WhitespaceOutcome& result() const { return result_; }
    void setFix(WhitespaceFix fix, bool on);

    QLabel* selectionLabel() const { return selection_; }
    QComboBox* tabWidthPicker() const { return tabWidth_; }
    ChromeMenuButton* presetsMenu() const { return presets_; }
    ChromeButton* applyButton() const { return apply_; }
    DisclosureSection* checklist() const { return section_; }
    QCheckBox* fixBox(WhitespaceFix fix) const { return checklist_.row(static_cast<std::size_t>(fix)).box; }
    QLabel* fixCount(WhitespaceFix fix) const { return checklist_.row(static_cast<std::size_t>(fix)).count; }
    QWidget* fixRow(WhitespaceFix fix) const { return checklist_.row(static_cast<std::size_t>(fix)).view; }

public slots:
    void refresh() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The counts' colours are the theme's: a theme change colours them anew.
    void changeEvent(QEvent* event) override;

private:
    QWidget* makeChecklist();

    WhitespaceOutcome result_;
    QLabel* selection_;
    QComboBox* tabWidth_;
    ChromeMenuButton* presets_;
    ChromeButton* apply_;
    DisclosureSection* section_;
    TextPackChecklist checklist_;
};

}  // namespace tinkerdesk
