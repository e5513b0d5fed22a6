#pragma once
// The line filter screen: keeps or removes the lines that contain, start
// with, end with or equal a text (or any of several), match a pattern or are
// blank; or, in its second mode, removes repeated words.

#include "Tinkerdesk/TextPack/TextPackLineScreenText.h"
#include "Tinkerdesk/TextPack/TextPackScreen.h"

namespace tinkerdesk {

class ChromeButton;
class ModeTabs;
class TextPackField;
class TextPackFlagToggle;

class LineFilterToolView final : public TextPackScreen {
    Q_OBJECT

public:
    explicit LineFilterToolView(PackToolState& io, QWidget* parent = nullptr);
    LineFilterToolView(PackToolState& io, vantrell::VantrellDefaults& defaults, QWidget* parent = nullptr);

    LineFilterSettings settings() const { return LineFilterSettings::read(defaults()); }
    const LineFilterOutcome& result() const { return result_; }

    ModeTabs* modeTabs() const { return modeTabs_; }
    ModeTabs* keepTabs() const { return keepTabs_; }
    QComboBox* scopePicker() const { return scope_; }
    QComboBox* matchPicker() const { return match_; }
    TextPackField* queryField() const { return query_; }
    TextPackFlagToggle* caseToggle() const { return case_; }
    TextPackFlagToggle* anyOfToggle() const { return anyOf_; }
    ChromeButton* applyButton() const { return apply_; }

public slots:
    void refresh() override;

private:
    LineFilterOutcome result_;
    ModeTabs* modeTabs_;
    ModeTabs* keepTabs_;
    QComboBox* scope_;
    QComboBox* match_;
    TextPackField* query_;
    TextPackFlagToggle* case_;
    TextPackFlagToggle* anyOf_;
    ChromeButton* apply_;
};

}  // namespace tinkerdesk
