#pragma once
// The colour shades screen: one base colour typed, picked or pasted, the
// palette derived from it in one of five kinds (the OKLCH 50–950 scale,
// tints, shades, tones or a harmony) as a grid of swatches that copy their
// hex value, and the same palette as code in one of five export formats.
//
// Nothing here runs in the background: the palette of one colour is a few
// microseconds of arithmetic, derived again when the text or a setting
// changes (never on paint) and shown in widgets made once.

#include <QAbstractButton>
#include <QWidget>

#include <optional>
#include <vector>

#include "Tinkerdesk/WebPack/WebShadesText.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QScrollArea;
class QSpinBox;

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class ToolBarRow;

class AdaptiveSplit;
class ChromeButton;
class ModeTabs;
class OutputPane;
class PackToolState;
class PaneHeader;
class QuietEmptyState;
class StatusLine;
class WebColorWell;

// One swatch: its colour, name and hex value, a dot when it is the base
// colour; a click copies the hex value and shows "Copied" for a second.
class WebSwatchTile final : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int minimumWidth = 88;
    static constexpr int minimumHeight = 64;
    static constexpr int padding = 8;
    static constexpr qreal cornerRadius = 6;
    static constexpr int copiedMilliseconds = 1000;

    explicit WebSwatchTile(QWidget* parent = nullptr);

    // A swatch of another name starts the tile fresh (not copied); one of
    // the same name keeps its state.
    void setSwatch(const ColorShadesSwatch& swatch, bool isBase);
    const ColorShadesSwatch& swatch() const { return swatch_; }
    bool isBase() const { return isBase_; }
    bool isCopied() const { return copied_; }
    bool isHovering() const { return hovering_; }
    const QString& hex() const { return hex_; }
    // The second line as drawn now: the hex text, or "Copied".
    QString shownValue() const;
    QColor textColor() const;
    QColor borderColor() const;
    qreal borderWidth() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void copy();

    ColorShadesSwatch swatch_;
    QString hex_;
    bool isBase_ = false;
    bool copied_ = false;
    bool hovering_ = false;
    // Raised when the tile starts showing another swatch, so that resets
    // scheduled for the old one leave the new one alone.
    quint64 generation_ = 0;
};

// The tiles in as many columns of at least 88 points as fit, 8 apart.
class WebSwatchGrid final : public QWidget {
    Q_OBJECT

public:
    static constexpr int maxTiles = 20;
    static constexpr int spacing = 8;
    static constexpr int verticalPadding = 4;

    explicit WebSwatchGrid(QWidget* parent = nullptr);

    // Tiles are made as needed, up to maxTiles, and kept; spare ones hide.
    void setSwatches(const std::vector<ColorShadesSwatch>& swatches, const std::optional<RGBAColor>& base);
    int shownCount() const { return shown_; }
    WebSwatchTile* tile(int index) const;
    const std::vector<WebSwatchTile*>& tiles() const { return tiles_; }
    static int columns(int width);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    std::vector<WebSwatchTile*> tiles_;
    int shown_ = 0;
};

class WebShadesView final : public QWidget {
    Q_OBJECT

public:
    using ShadeSet = WebShades::ShadeSet;
    static constexpr int sideBySideWidth = 560;

    WebShadesView(PackToolState& pack, vantrell::VantrellDefaults& defaults, QWidget* parent = nullptr);
    ~WebShadesView() override;

    PackToolState& pack() const { return pack_; }

    // The settings as stored (a text matching no case reads as the default).
    ShadeSet set() const;
    int steps() const;
    ColorShadesHarmony harmony() const;
    bool pin500() const;
    ColorShadesExport exportFormat() const;
    QString tokenName() const;
    WebShades::PaletteOptions options() const;

    // What the screen last derived.
    const WebShades::ParsedBase& parsedBase() const { return parsed_; }
    const std::vector<ColorShadesSwatch>& swatches() const { return swatches_; }
    const QString& exportText() const { return exportText_; }
    // How many times the palette was derived.
    int derivations() const { return derivations_; }

    // The Paste button: the clipboard's text, trimmed, becomes the input.
    void pasteColour();

    QLineEdit* baseField() const { return field_; }
    WebColorWell* colourWell() const { return well_; }
    ChromeButton* pasteButton() const { return paste_; }
    ModeTabs* setTabs() const { return tabs_; }
    QCheckBox* pinToggle() const { return pin_; }
    QSpinBox* stepsStepper() const { return steps_; }
    QComboBox* harmonyPicker() const { return harmony_; }
    AdaptiveSplit* split() const { return split_; }
    PaneHeader* swatchesHeader() const { return swatchesHeader_; }
    QScrollArea* swatchScroll() const { return scroll_; }
    WebSwatchGrid* grid() const { return grid_; }
    QWidget* emptyBox() const { return emptyBox_; }
    QuietEmptyState* emptyState() const { return empty_; }
    QComboBox* exportPicker() const { return export_; }
    QLineEdit* nameField() const { return name_; }
    OutputPane* exportPane() const { return output_; }
    StatusLine* status() const { return status_; }

public slots:
    void refresh();

private:
    // The screen's parts, each built once by the constructor.
    QWidget* buildInputRow();
    ToolBarRow* buildToolbar();
    QWidget* buildSwatchPane();
    QWidget* buildExportPane();
    void settingChanged(const QString& key);
    void showControls();

    PackToolState& pack_;
    vantrell::VantrellDefaults& defaults_;
    WebShades::ParsedBase parsed_;
    std::vector<ColorShadesSwatch> swatches_;
    QString exportText_;
    int derivations_ = 0;

    QLineEdit* field_ = nullptr;
    WebColorWell* well_ = nullptr;
    ChromeButton* paste_ = nullptr;
    ModeTabs* tabs_ = nullptr;
    QCheckBox* pin_ = nullptr;
    QSpinBox* steps_ = nullptr;
    QComboBox* harmony_ = nullptr;
    AdaptiveSplit* split_ = nullptr;
    PaneHeader* swatchesHeader_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    WebSwatchGrid* grid_ = nullptr;
    QWidget* emptyBox_ = nullptr;
    QuietEmptyState* empty_ = nullptr;
    QComboBox* export_ = nullptr;
    QLineEdit* name_ = nullptr;
    OutputPane* output_ = nullptr;
    StatusLine* status_ = nullptr;
};

}  // namespace tinkerdesk
