#pragma once
// The flexbox builder's live preview: the container's dashed outline and
// one box per item, placed by the engine's flex solver at the offered size.
// The boxes are small focusable buttons (at most twelve), so each is
// reachable by Tab and a screen reader; a click or Space selects the item.

#include <QAbstractButton>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include <array>
#include <vector>

#include "TinkerdeskKit/CSS/FlexboxBuilder.h"
#include "TinkerdeskKit/CSS/FlexLayout.h"

namespace tinkerdesk {

namespace WebFlexPreviewGeometry {
// Natural sizes of boxes 1 to 12, in points.
inline constexpr std::array<FlexboxBuilder::Size, 12> naturalSizeTable{{
    {64, 40}, {88, 56}, {52, 32}, {104, 48}, {72, 64}, {60, 36},
    {96, 44}, {56, 52}, {80, 36}, {68, 60}, {92, 40}, {60, 48},
}};
// The first min(count, 12) natural sizes.
std::vector<FlexboxBuilder::Size> naturalSizes(int count);
// One frame per drawn item, in item order, a negative extent counting as 0.
std::vector<QRectF> boxes(const FlexLayout& layout, QSizeF area);
// 0.85 for the selected box, otherwise 0.35 + 0.04 × (index mod 5).
double fillOpacity(int index, int selected);
// The index of the topmost box (the later one) under the point, or -1.
int boxAt(const std::vector<QRectF>& boxes, QPointF point);
}  // namespace WebFlexPreviewGeometry

class WebFlexBox final : public QAbstractButton {
    Q_OBJECT

public:
    WebFlexBox(int index, QWidget* parent);
    int index() const { return index_; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    QSize sizeHint() const override { return {}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int index_;
    bool selected_ = false;
};

class WebFlexPreview final : public QWidget {
    Q_OBJECT

public:
    explicit WebFlexPreview(QWidget* parent = nullptr);

    void setFlex(const FlexLayout& layout, int selected);
    const FlexLayout& flex() const { return layout_; }
    int selected() const { return selected_; }
    // The box widget of item index (hidden ones beyond the item count).
    WebFlexBox* box(int index) const;

    QSize sizeHint() const override { return {420, 240}; }
    QSize minimumSizeHint() const override { return {120, 80}; }

signals:
    // A box was clicked (or pressed with Space); the screen selects it.
    void boxChosen(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    FlexLayout layout_;
    int selected_ = 0;
    std::array<WebFlexBox*, FlexLayout::maxItems> boxes_{};
};

}  // namespace tinkerdesk
