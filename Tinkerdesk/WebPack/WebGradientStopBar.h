#pragma once
// The gradient builder's stop bar: the stops drawn from 0 % to 100 % over a
// checkerboard, one round handle per stop. A press on a handle selects it
// and drags it; a click on the track adds a stop there. Stops may be many
// (text can bring thousands), so the handles are painted in this one widget
// and exposed to assistive technologies as its adjustable children.

#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <vector>

#include "TinkerdeskKit/CSS/CSSGradientBuilder.h"

class QAccessibleInterface;

namespace tinkerdesk {

namespace WebStopBarGeometry {
inline constexpr qreal height = 40;
inline constexpr qreal trackHeight = 20;
inline constexpr qreal margin = 6;
inline constexpr qreal handleDiameter = 14;
inline constexpr qreal handleCentreY = 30;
inline constexpr qreal trackRadius = 4;
inline constexpr qreal cell = 6;
// Handles beyond this many (in stored order) are neither drawn, hit nor
// exposed; the selected one always is. Text can bring twenty thousand
// stops, which would make every repaint and every hit test crawl.
inline constexpr int maxHandles = 400;

// max(available − 12, 1); not a number gives 1.
double usableWidth(double available);
// The track in the bar's coordinates: x from 6 to 6 + w, y from 0 to 20.
QRectF track(double w);
// The centre of a stop's handle; positions outside 0…100 sit at the ends.
QPointF handleCentre(double position, double w);
// A click at x in the track's own coordinates (0…w): the stop's position.
double clickPercent(double trackX, double w);
// A drag at x in the bar's coordinates: (x − 6) / w × 100, rounded half
// away from zero, held within 0…100 (not a number is 0).
double dragPercent(double barX, double w);
// The handles drawn, in drawing order (later above earlier).
std::vector<int> drawnHandles(int count, int selected);
// The topmost drawn handle whose circle holds the point, or -1.
int handleAt(const CSSGradient& gradient, int selected, double w, QPointF point);
}  // namespace WebStopBarGeometry

class WebGradientStopBar final : public QWidget {
    Q_OBJECT

public:
    explicit WebGradientStopBar(QWidget* parent = nullptr);
    ~WebGradientStopBar() override;

    void setGradient(const CSSGradient& gradient, int selected);
    const CSSGradient& gradient() const { return gradient_; }
    int selected() const { return selected_; }
    double usableWidth() const { return WebStopBarGeometry::usableWidth(width()); }

    // What assistive technologies do to a handle.
    void selectHandle(int index);
    void nudgeHandle(int index, int direction);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The accessible element of a drawn handle (tests and the bar's own
    // accessible interface); nullptr for one not drawn.
    QAccessibleInterface* handleInterface(int index);
    // Indices of the handles exposed, in drawing order.
    const std::vector<int>& exposedHandles() const { return drawn_; }

signals:
    // The bar changed the gradient (a new stop, a drag, a nudge); the
    // screen writes both into its model.
    void edited(const CSSGradient& gradient, int selected);
    // Only the selection changed.
    void selectionChosen(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void dropHandleInterfaces();

    CSSGradient gradient_;
    int selected_ = 0;
    int dragging_ = -1;
    std::vector<int> drawn_;
    std::vector<QAccessibleInterface*> interfaces_;
};

}  // namespace tinkerdesk
