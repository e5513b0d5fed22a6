#pragma once
// The grid builder's live preview: every cell and area overlay painted in
// one widget at the layout's real track sizes, a drag painting the brush
// into the cells under the pointer. A 24 × 24 grid is 576 cells, so the
// cells are not widgets; assistive technology reaches each one as an
// accessible child of the preview.

#include <QColor>
#include <QWidget>

#include <string>

#include "Tinkerdesk/WebPack/WebGridEdits.h"
#include "TinkerdeskKit/CSS/CSSGridBuilder.h"

namespace tinkerdesk {

class WebGridPreview final : public QWidget {
    Q_OBJECT

public:
    explicit WebGridPreview(QWidget* parent = nullptr);

    // Both repaint only when the value differs.
    void setGridLayout(const CSSGridLayout& layout);
    void setBrush(const std::string& brush);
    const CSSGridLayout& gridLayout() const { return layout_; }
    const std::string& brush() const { return brush_; }

    WebGridEdits::Geometry geometry() const;
    // Paints the cell under a point of the widget, as a drag does; true when
    // the layout changed (and painted was emitted).
    bool paintAt(QPointF point);

    // The colour an overlay or chip of a palette slot is drawn in (-1: gray).
    static QColor areaColor(int paletteIndex, bool dark);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A stroke changed one cell: the complete layout to write back.
    void painted(const CSSGridLayout& layout);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void layoutChanged();

    CSSGridLayout layout_;
    std::string brush_ = "header";
    bool dragging_ = false;
};

}  // namespace tinkerdesk
