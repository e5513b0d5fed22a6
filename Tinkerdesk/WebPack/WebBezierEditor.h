#pragma once
// The curve view of the easing builder: one timing curve from (0, 0) to
// (1, 1) in a unit square with room above and below for overshoot, the two
// control points as round handles on their arms. Each handle is a small
// focusable child: dragging it, or ↑/↓ (and the accessible increase and
// decrease actions) on it, writes the curve through the binding, from which
// the screen's sync regenerates the text.

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include <array>

#include "Tinkerdesk/WebPack/WebBuilderControls.h"
#include "TinkerdeskKit/CSS/CubicBezierEasing.h"

namespace tinkerdesk {

namespace WebBezier {

inline constexpr qreal handleDiameter = 14;
inline constexpr qreal handleBorder = 2.5;
inline constexpr qreal hitGrowth = 6;
inline constexpr qreal hitSide = handleDiameter + 2 * hitGrowth;
inline constexpr double adjustStep = 0.05;

// The plot inside an area: 1.5 times as tall as wide, centred, showing
// vertical values from −0.25 (bottom) to 1.25 (top).
struct Geometry {
    double side = 0;
    double plotHeight = 0;
    double originX = 0;
    double originY = 0;

    double x(double value) const;
    // Values outside −0.25 … 1.25 are drawn at the nearer edge.
    double y(double value) const;
    QPointF point(double vx, double vy) const { return {x(vx), y(vy)}; }
    QPointF start() const { return point(0, 0); }
    QPointF end() const { return point(1, 1); }
    // The unit square, from value 0 to 1 both ways.
    QRectF unitSquare() const;
};

Geometry geometry(QSizeF area);

// The control point of handle 1 or 2.
QPointF handleCentre(const Geometry& geometry, const CubicBezierCurve& curve, int handle);
// The handle whose hit area (the circle grown by 6 on every side) holds the
// location: 2 before 1, since handle 2 lies on top; 0 for none.
int handleAt(const Geometry& geometry, const CubicBezierCurve& curve, QPointF location);

// The values a drag to a location gives: x clamped to 0…1, y to −1…2 (not
// a number gives the lower bound), both rounded half away from zero to two
// decimals.
double dragX(const Geometry& geometry, double lx);
double dragY(const Geometry& geometry, double ly);
// The curve after dragging handle 1 or 2 to the location.
CubicBezierCurve dragged(const CubicBezierCurve& curve, int handle, const Geometry& geometry, QPointF location);
// A vertical value adjusted by delta: clamped to −1…2, two decimals.
double adjusted(double value, double delta);

}  // namespace WebBezier

class WebBezierHandle;

class WebBezierEditor final : public QWidget {
    Q_OBJECT

public:
    explicit WebBezierEditor(WebBinding<CubicBezierCurve> curve, QWidget* parent = nullptr);

    // The plot's geometry in this widget: that of the area inside the inset,
    // moved by it.
    WebBezier::Geometry geometry() const;
    // Room kept free on every edge for the handles that sit on the plot's
    // edges; the screen's padding around the curve. 0 unless set.
    void setInset(int inset);
    int inset() const { return inset_; }
    WebBezierHandle* handle(int index) const { return handles_[std::size_t(index - 1)]; }
    CubicBezierCurve curve() const;

    // Writes the handle's values for a pointer at the location (in this
    // widget's coordinates): its horizontal field, then its vertical one.
    void dragHandle(int handle, QPointF location);
    // The ↑/↓ step of a handle's vertical field.
    void adjustHandle(int handle, double delta);

    QSize sizeHint() const override { return {240, 300}; }
    QSize minimumSizeHint() const override { return {120, 120}; }

public slots:
    // Moves the handles to the bound curve and repaints.
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    WebBinding<CubicBezierCurve> curve_;
    int inset_ = 0;
    std::array<WebBezierHandle*, 2> handles_{};
};

class WebBezierHandle final : public QWidget {
    Q_OBJECT

public:
    WebBezierHandle(WebBezierEditor* editor, int index);

    int index() const { return index_; }
    WebBezierEditor* editor() const { return editor_; }
    // The accessible value, "x 0.25, y 0.1".
    QString valueText() const;
    void increment() { editor_->adjustHandle(index_, WebBezier::adjustStep); }
    void decrement() { editor_->adjustHandle(index_, -WebBezier::adjustStep); }
    // Text and tooltip for the current curve.
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    WebBezierEditor* editor_;
    int index_;
    bool dragging_ = false;
};

}  // namespace tinkerdesk
