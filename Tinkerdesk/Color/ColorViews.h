#pragma once
// The colour screen's own views: the transparency checkerboard, the large
// swatch, a contrast line with its level badge, the formats card, the code
// card and the colour-vision strip. Each is built once with its rows and
// shows a new colour through setColor(), which recomputes everything it
// shows from the engine; nothing is cached. Only the colour screen and its
// tests include this header.

#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>

#include "TinkerdeskKit/Color/ColorTool.h"
#include "TinkerdeskKit/Color/RGBAColor.h"

class QLabel;
class QPainter;

namespace tinkerdesk {

class Badge;
class DataRow;
class PaneHeader;
class ResultCard;

namespace ColorViews {

// The colour as Qt paints it: sRGB channels, alpha as opacity.
QColor qColor(const RGBAColor& color);

// Grey (white level 0.85) and white squares of 10 points in the shared
// checkerboard pattern (Chrome/Checkerboard.h): whole squares only, so the
// last ones may reach past the edge.
class Checkerboard final : public QWidget {
    Q_OBJECT

public:
    static constexpr int square = 10;

    explicit Checkerboard(QWidget* parent = nullptr);
    // The same pattern from the painter's origin over `size`; the caller clips.
    static void paint(QPainter& painter, QSizeF size);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The colour over a checkerboard with its hex text, or "No colour", in a
// rounded rectangle with a hairline edge. One element for assistive
// technologies.
class Swatch final : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal cornerRadius = 6;

    explicit Swatch(QWidget* parent = nullptr);

    void setColor(const std::optional<RGBAColor>& color);
    const std::optional<RGBAColor>& color() const { return color_; }
    // What is drawn now: the hex text or "No colour", and its colour.
    QString labelText() const;
    QColor labelColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    std::optional<RGBAColor> color_;
};

// The picker's face: a small well of the screen's colour over a
// checkerboard, or the bare checkerboard without a colour.
class PickerButton final : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr qreal cornerRadius = 4;

    explicit PickerButton(QWidget* parent = nullptr);

    void setColor(const std::optional<RGBAColor>& color);
    const std::optional<RGBAColor>& color() const { return color_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    std::optional<RGBAColor> color_;
};

// "4.52:1  on white  [AA]", with the tooltip "WCAG contrast ratio".
class ContrastBadge final : public QWidget {
    Q_OBJECT

public:
    explicit ContrastBadge(QString label, QWidget* parent = nullptr);

    void setRatio(double ratio);
    QLabel* ratioLabel() const { return ratio_; }
    QLabel* captionLabel() const { return label_; }
    Badge* levelBadge() const { return badge_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QLabel* ratio_;
    QLabel* label_;
    Badge* badge_;
};

// The six formats, the nearest Tailwind token and the two reference contrasts.
class FormatsCard final : public QWidget {
    Q_OBJECT

public:
    static constexpr int labelWidth = 72;
    static constexpr int contrastIndent = 88;

    // Made for its first colour: the rows start with its values, not with
    // empty ones laid out only to be replaced.
    FormatsCard(const RGBAColor& color, bool uppercaseHex, QWidget* parent = nullptr);

    void setColor(const RGBAColor& color, bool uppercaseHex);
    ResultCard* card() const { return card_; }
    const std::array<DataRow*, 6>& formatRows() const { return formats_; }
    DataRow* tailwindRow() const { return tailwind_; }
    ContrastBadge* onWhite() const { return onWhite_; }
    ContrastBadge* onBlack() const { return onBlack_; }

private:
    ResultCard* card_;
    std::array<DataRow*, 6> formats_{};
    DataRow* tailwind_;
    ContrastBadge* onWhite_;
    ContrastBadge* onBlack_;
};

// Ten ready-made snippets.
class CodePresetsCard final : public QWidget {
    Q_OBJECT

public:
    static constexpr int labelWidth = 132;

    explicit CodePresetsCard(QWidget* parent = nullptr);

    void setColor(const RGBAColor& color);
    ResultCard* card() const { return card_; }
    const std::array<DataRow*, 10>& rows() const { return rows_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ResultCard* card_;
    std::array<DataRow*, 10> rows_{};
};

// A 32 × 24 tile of the simulated colour with "Aa" in the better text colour.
class SimulationTile final : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal cornerRadius = 4;
    static constexpr qreal borderWidth = 0.5;

    explicit SimulationTile(QWidget* parent = nullptr);

    void setColor(const RGBAColor& color, bool whiteText);
    bool whiteText() const { return whiteText_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    RGBAColor color_;
    bool whiteText_ = true;
};

// "Simulate" and one row per deficiency, in the engine's order.
class SimulationStrip final : public QWidget {
    Q_OBJECT

public:
    struct Row {
        QWidget* row = nullptr;
        SimulationTile* tile = nullptr;
        QLabel* name = nullptr;
        Badge* badge = nullptr;
    };

    explicit SimulationStrip(QWidget* parent = nullptr);

    void setColor(const RGBAColor& color);
    PaneHeader* header() const { return header_; }
    const std::array<Row, 4>& rows() const { return rows_; }

private:
    PaneHeader* header_;
    std::array<Row, 4> rows_{};
};

}  // namespace ColorViews
}  // namespace tinkerdesk
