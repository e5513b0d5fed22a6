#pragma once
// The slugify screen: every line of the input as a URL slug or as a file
// name safe on the common desktop file systems.

#include "Tinkerdesk/TextPack/TextPackScreen.h"
#include "Tinkerdesk/TextPack/TextPackScreenText.h"

class QAction;
class QCheckBox;
class QComboBox;

namespace tinkerdesk {

class PackOptionsMenu;
class ModeTabs;

class SlugifyToolView final : public TextPackScreen {
    Q_OBJECT

public:
    explicit SlugifyToolView(PackToolState& io, QWidget* parent = nullptr);
    SlugifyToolView(PackToolState& io, vantrell::VantrellDefaults& defaults, QWidget* parent = nullptr);

    const SlugifyOutcome& result() const { return result_; }
    SlugOptions options() const { return SlugifySettings::read(defaults()).options; }
    // Stores a new style and mends a separator the style has no choice for.
    void setStyle(SlugStyle style);

    ModeTabs* styleTabs() const { return style_; }
    QComboBox* separatorPicker() const { return separator_; }
    QCheckBox* lowercaseToggle() const { return lowercase_; }
    PackOptionsMenu* optionsMenu() const { return options_; }

public slots:
    void refresh() override;

private:
    SlugifyOutcome result_;
    ModeTabs* style_;
    QComboBox* separator_;
    std::optional<SlugStyle> separatorStyle_;
    QCheckBox* lowercase_;
    PackOptionsMenu* options_;
    QAction* stopWords_;
    QAction* spellSymbols_;
};

}  // namespace tinkerdesk
