#pragma once
// The small pieces the preview's summaries share: the capsule badge that
// states a validity, the upper-case section title and the faint dot grid
// laid behind every preview.

#include <QPainterPath>
#include <QString>
#include <QWidget>

#include <vector>

#include "PreviewExtension/Summary/SummaryText.h"

class QLabel;
class QVBoxLayout;
class QPainter;

namespace tinkerdesk::preview {

// A status in a capsule: the text in the chip font at bold weight in its
// colour, on a faint wash of it with a thin border of it. Laid out at its
// ideal size, so it is never wrapped or cut and pushes its neighbours
// instead. The colour is the desktop's standard one for the window's
// appearance, resolved at paint.
class Badge final : public QWidget {
    Q_OBJECT

public:
    static constexpr int horizontalPadding = 8;
    static constexpr int verticalPadding = 3;
    static constexpr qreal fillOpacity = 0.14;
    static constexpr qreal strokeOpacity = 0.4;
    static constexpr qreal strokeWidth = 0.5;

    Badge(QString text, SummaryText::BadgeColor color, QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    SummaryText::BadgeColor badgeColor() const { return color_; }
    // The colour as drawn now.
    QColor color() const;
    static QColor color(SummaryText::BadgeColor color, bool dark);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont textFont() const;

    QString text_;
    SummaryText::BadgeColor color_;
};

// The widget's primary text colour at an opacity, resolved in its
// appearance at each call.
QColor primaryColor(const QWidget* widget, qreal opacity = 1);
// The tertiary text level, as an opacity of the primary one.
inline constexpr qreal tertiaryOpacity = 0.45;

// The section's title in capitals, in the chip font spaced 0.6 apart, in
// the preview's accent.
QLabel* sectionLabel(const QString& title);

// Dots of one diameter on a square grid from the top left, in the primary
// colour at 0.09 opacity: path() gathers them into one shape, and paint()
// draws the same pixels. Clicks pass through it.
class DotGrid final : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal opacity = 0.09;

    DotGrid(qreal spacing, qreal dot, QWidget* parent = nullptr);

    qreal spacing() const { return spacing_; }
    qreal dot() const { return dot_; }
    // The grid's one path over a canvas of this size.
    QPainterPath path(QSizeF size) const { return path(size, spacing_, dot_); }
    static QPainterPath path(QSizeF size, qreal spacing, qreal dot);
    // The grid over the whole surface, for a view that draws it behind its
    // own children.
    static void paint(QPainter& painter, const QWidget* surface, qreal spacing, qreal dot);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal spacing_;
    qreal dot_;
};

// A vertical stack over the owner without margins, its rows spacing apart.
QVBoxLayout* column(QWidget* owner, int spacing);

}  // namespace tinkerdesk::preview
