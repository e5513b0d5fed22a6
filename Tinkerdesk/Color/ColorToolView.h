#pragma once
// The colour converter's screen: a colour typed, pasted or picked as text,
// shown as a large swatch, a status line with its CSS name or hex code and
// opacity, four colour-vision simulations, and either its text formats (with
// the nearest Tailwind token and its contrast on white and black) or ten
// code snippets.
//
// Reading and formatting a colour is cheap, so the screen parses the state's
// text on the GUI thread on every change and sets the values of widgets it
// built once; nothing runs in the background. The formats card, the code
// card and the empty state are each built the first time they show (their
// accessors are null until then): a visit sees one of the three. It keeps one setting of its
// own, the chosen panel, in the defaults store under "color.panel".

#include <QColor>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>

#include "Tinkerdesk/Chrome/ColorConversion.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Color/ColorState.h"
#include "TinkerdeskKit/Color/ColorTool.h"
#include "TinkerdeskKit/Color/RGBAColor.h"
#include "TinkerdeskKit/Support/EnumTable.h"

class QCheckBox;
class QColorDialog;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class ModeTabs;
class QuietEmptyState;
class SampleLink;

namespace ColorViews {
class CodePresetsCard;
class FormatsCard;
class PickerButton;
class SimulationStrip;
class Swatch;
}  // namespace ColorViews

enum class ColorPanel { formats, code };

inline constexpr std::array<EnumRow<ColorPanel>, 2> colorPanelTable{{
    {ColorPanel::formats, "Formats"},
    {ColorPanel::code, "Code"},
}};

inline constexpr std::string_view rawValue(ColorPanel panel) noexcept { return enumRawValue(colorPanelTable, panel); }
inline constexpr std::optional<ColorPanel> colorPanelFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(colorPanelTable, text);
}

// What the screen reads from its text: nothing (blank), a colour, or the
// engine's reason for refusing it.
struct ColorParseResult {
    enum class Kind { absent, color, error };

    Kind kind = Kind::absent;
    RGBAColor color;
    ColorParseError error = ColorParseError::unrecognized;

    // The input trimmed of white space and line breaks, through the engine.
    static ColorParseResult of(const QString& input);
    std::optional<RGBAColor> colorValue() const {
        return kind == Kind::color ? std::optional<RGBAColor>(color) : std::nullopt;
    }
    friend bool operator==(const ColorParseResult&, const ColorParseResult&) = default;
};

class ColorToolView final : public QWidget {
    Q_OBJECT

public:
    static inline const QString panelKey = QStringLiteral("color.panel");
    static constexpr int leftColumnWidth = 200;
    static constexpr int swatchHeight = 144;
    static constexpr int emptyStateHeight = 160;

    // defaults: the store of "color.panel"; nullptr for the standard one.
    explicit ColorToolView(ColorState& state, vantrell::VantrellDefaults* defaults = nullptr, QWidget* parent = nullptr);
    ~ColorToolView() override;

    ColorState& state() const { return state_; }

    // The stored panel; an absent or unknown value reads as formats.
    ColorPanel panel() const;
    void setPanel(ColorPanel panel);

    const ColorParseResult& parsed() const { return parsed_; }
    static StatusLineValues statusValues(const ColorParseResult& parsed);

    // The picker's answer: the hex text of the colour, in the state's case.
    void choosePickedColor(const QColor& color);
    // The "Paste" button, over the given clipboard text.
    void pasteText(const std::optional<QString>& text);
    // Opens the colour dialog (non-blocking) on the screen's colour.
    void openPicker();

    QLineEdit* inputField() const { return input_; }
    ColorViews::PickerButton* pickerButton() const { return picker_; }
    QColorDialog* pickerDialog() const { return dialog_; }
    QPushButton* pasteButton() const { return paste_; }
    ColorViews::Swatch* swatch() const { return swatch_; }
    ColorViews::SimulationStrip* simulationStrip() const { return strip_; }
    ModeTabs* panelTabs() const { return tabs_; }
    QCheckBox* uppercaseToggle() const { return uppercase_; }
    QScrollArea* scrollArea() const { return scroll_; }
    ColorViews::FormatsCard* formatsCard() const { return formats_; }
    ColorViews::CodePresetsCard* codeCard() const { return code_; }
    QuietEmptyState* emptyState() const { return empty_; }
    const std::array<SampleLink*, 3>& sampleLinks() const { return samples_; }
    StatusLine* statusLine() const { return statusLine_; }

public slots:
    void refresh();

protected:
    void changeEvent(QEvent* event) override;

private:
    // The screen's parts, each built once by the constructor.
    QWidget* buildInputRow();
    QWidget* buildMainRow();
    QWidget* buildSwatchColumn();
    QWidget* buildPanelColumn();
    StatusLine* buildStatusLine();
    // The panel's parts, each built once when it first shows, in this order
    // in the scroll area.
    void ensureFormats(const RGBAColor& color);
    void ensureCode();
    void ensureEmptyState();

    void recolor();

    ColorState& state_;
    vantrell::VantrellDefaults& defaults_;
    ColorParseResult parsed_;
    QLineEdit* input_;
    ColorViews::PickerButton* picker_;
    QColorDialog* dialog_ = nullptr;  // made on first use, a child of the screen
    QPushButton* paste_;
    ColorViews::Swatch* swatch_;
    ColorViews::SimulationStrip* strip_;
    ModeTabs* tabs_;
    QCheckBox* uppercase_;
    QScrollArea* scroll_;
    QVBoxLayout* panelStack_;
    ColorViews::FormatsCard* formats_ = nullptr;
    ColorViews::CodePresetsCard* code_ = nullptr;
    QuietEmptyState* empty_ = nullptr;
    std::array<SampleLink*, 3> samples_{};
    StatusLine* statusLine_;
};

}  // namespace tinkerdesk
