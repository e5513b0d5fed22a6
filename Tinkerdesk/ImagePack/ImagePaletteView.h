#pragma once
// The palette screen: one image in, its dominant colours out, as a
// proportional bar and a list of swatches whose hex, rgb() and hsl() values
// copy on a click; the palette copies as CSS variables and saves as CSS,
// SCSS, JSON, a GIMP palette or an Apple colour list. A run starts for each
// new image or count, on the pool, and supersedes the one before.

#include <QAbstractButton>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

#include "Tinkerdesk/ImagePack/ImagePaletteState.h"

class QLabel;
class QMenu;
class QScrollArea;
class QSpinBox;
class QStackedWidget;

namespace tinkerdesk {

class AdaptiveSplit;
class ChromeMenuButton;
class CopyButton;
class ImageDropZone;
class ImagePreviewCanvas;
class LiveComputeTask;
class PaneHeader;
class QuietEmptyState;
class StatusLine;
class ToolBarRow;
class WorkingLabel;

namespace ImagePaletteViews {

// The palette as one bar: each colour as wide as its share, at least one
// point. Hidden from accessibility.
class ProportionBar final : public QWidget {
    Q_OBJECT

public:
    static constexpr int barHeight = 24;
    static constexpr qreal radius = 4;

    explicit ProportionBar(QWidget* parent = nullptr);
    void setColors(std::vector<ImagePaletteColor> colors);
    // The rectangles drawn, in palette order, for a width.
    static std::vector<QRectF> segments(const std::vector<ImagePaletteColor>& colors, qreal width);

    QSize sizeHint() const override { return {200, barHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<ImagePaletteColor> colors_;
};

class Swatch final : public QWidget {
    Q_OBJECT

public:
    explicit Swatch(QWidget* parent = nullptr);
    void setColor(const QColor& color);
    QSize sizeHint() const override { return {32, 24}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};

// A value that copies on a click: its text in the small mono style, leading
// aligned in a fixed width.
class ValueButton final : public QAbstractButton {
    Q_OBJECT

public:
    explicit ValueButton(int width, QWidget* parent = nullptr);
    void setValue(const QString& value);
    const QString& value() const { return value_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int width_;
    QString value_;
};

class SwatchRow final : public QWidget {
    Q_OBJECT

public:
    explicit SwatchRow(QWidget* parent = nullptr);
    void setColor(const ImagePaletteColor& color);

    ValueButton* hexButton() const { return hex_; }
    ValueButton* rgbButton() const { return rgb_; }
    ValueButton* hslButton() const { return hsl_; }
    QLabel* percentLabel() const { return percent_; }

signals:
    void copyRequested(const QString& value);

private:
    Swatch* swatch_;
    ValueButton* hex_;
    ValueButton* rgb_;
    ValueButton* hsl_;
    QLabel* percent_;
};

// The rounded panel the palette or its empty state sits on.
class Panel final : public QWidget {
    Q_OBJECT

public:
    explicit Panel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ImagePaletteViews

class ImagePaletteView final : public QWidget {
    Q_OBJECT

public:
    ImagePaletteView(ImagePaletteState& state, ImageBatchState& batch, QWidget* parent = nullptr);
    ~ImagePaletteView() override;

    ImagePaletteState& state() const { return state_; }

    // One run for the current key, superseding the one in flight.
    void extractPalette();
    void copyValue(const QString& value);
    void exportText(ImagePaletteFormat format);
    void exportColorList();

    QSpinBox* countStepper() const { return count_; }
    WorkingLabel* workingLabel() const { return workingLabel_; }
    ChromeMenuButton* exportButton() const { return export_; }
    QMenu* exportMenu() const { return exportMenu_; }
    CopyButton* copyCSSButton() const { return copyCSS_; }
    PaneHeader* paletteHeader() const { return paletteHeader_; }
    QuietEmptyState* emptyState() const { return empty_; }
    ImagePaletteViews::ProportionBar* proportionBar() const { return bar_; }
    // The rows shown now, in palette order.
    std::vector<ImagePaletteViews::SwatchRow*> shownRows() const;
    ImagePreviewCanvas* canvas() const { return canvas_; }
    StatusLine* statusLine() const { return status_; }

public slots:
    void refresh();

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    AdaptiveSplit* buildPanes();
    StatusLine* buildStatusLine();

    void inputsChanged();

    ImagePaletteState& state_;
    ImageBatchState& batch_;
    std::optional<ImagePaletteState::Key> key_;
    LiveComputeTask* task_;
    // The palette the rows and the copy text show, so a refresh that keeps
    // it touches none of them.
    std::optional<std::vector<ImagePaletteColor>> shown_;

    QSpinBox* count_;
    WorkingLabel* workingLabel_;
    ChromeMenuButton* export_;
    QMenu* exportMenu_;
    CopyButton* copyCSS_;
    QStackedWidget* imageStack_;
    ImageDropZone* dropZone_;
    ImagePreviewCanvas* canvas_;
    PaneHeader* paletteHeader_;
    QuietEmptyState* empty_;
    QWidget* colorsBox_;
    ImagePaletteViews::ProportionBar* bar_;
    std::array<ImagePaletteViews::SwatchRow*, ImagePalette::maxCount> rows_{};
    StatusLine* status_;
};

}  // namespace tinkerdesk
