/*
 * Supplies the drawing and layout parts that the summaries share: a capsule badge, section labels,
 * a dotted background and a column without margins. Badge and grid resolve their colours while
 * painting, so they follow the theme on the next repaint, whereas a section label fixes its accent
 * when it is made. The badge measures and draws with one font, and the grid takes its dot
 * positions from one function for both the path and the direct drawing.
 */
#include "PreviewExtension/Summary/PreviewPieces.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

#include "PreviewExtension/Views/PreviewStyle.h"
#include "VantrellUI/VantrellSystemColors.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk::preview {

namespace {

using SummaryText::BadgeColor;
using vantrell::VantrellSystemColor;

// There is no default case, so a compiler can warn when a new badge colour is not handled. The
// return after the switch covers a value outside the enumeration.
VantrellSystemColor systemColor(BadgeColor color) {
    switch (color) {
        case BadgeColor::red: return VantrellSystemColor::red;
        case BadgeColor::orange: return VantrellSystemColor::orange;
        case BadgeColor::green: return VantrellSystemColor::green;
        case BadgeColor::gray: return VantrellSystemColor::gray;
    }
    return VantrellSystemColor::gray;
}

// Multiplies with the alpha the colour already has instead of replacing it: 0.5 at an opacity of
// 0.08 becomes 0.04.
QColor withOpacity(QColor color, qreal opacity) {
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

}  // namespace

// Resolved for the given widget at the moment of the call, so call it while painting rather than
// keeping the result.
QColor primaryColor(const QWidget* widget, qreal opacity) {
    return withOpacity(vantrell::VantrellThemeColor::resolve(vantrell::VantrellThemeToken::text, widget), opacity);
}

// --- Badge

Badge::Badge(QString text, BadgeColor color, QWidget* parent) : QWidget(parent), text_(std::move(text)), color_(color) {
    // Fixed both ways: the capsule hugs its text and a layout may not stretch it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFont(textFont());
    setAccessibleName(text_);
}

QColor Badge::color(BadgeColor color, bool dark) { return vantrell::VantrellSystemColors::color(systemColor(color), dark); }

// Asks for dark or light on each call, which is why paintEvent calls it again instead of storing a
// colour.
QColor Badge::color() const { return color(color_, vantrell::VantrellEnvironment::isDark(this)); }

// Used for measuring and for painting; if the two differed, the text would no longer fit the
// capsule.
QFont Badge::textFont() const {
    QFont font = PreviewStyle::chipFont();
    font.setWeight(QFont::Bold);
    return font;
}

QSize Badge::sizeHint() const {
    const QFontMetricsF metrics(textFont());
    // Rounded up before the padding is added, so that a fraction of a pixel does not cut the last
    // letter: an advance of 30.2 counts as 31.
    return QSize(static_cast<int>(std::ceil(metrics.horizontalAdvance(text_))) + 2 * horizontalPadding,
                 static_cast<int>(std::ceil(metrics.height())) + 2 * verticalPadding);
}

// The same as the preferred size, because the text is neither wrapped nor shortened.
QSize Badge::minimumSizeHint() const { return sizeHint(); }

void Badge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor shown = color();
    const QRectF bounds = QRectF(rect());
    // Half the height as radius makes the short ends full half circles.
    const qreal radius = bounds.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(shown, fillOpacity));
    painter.drawRoundedRect(bounds, radius, radius);
    // Stroked on the inner border: the line lies inside the capsule.
    const QRectF inner = bounds.adjusted(strokeWidth / 2, strokeWidth / 2, -strokeWidth / 2, -strokeWidth / 2);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(withOpacity(shown, strokeOpacity), strokeWidth));
    painter.drawRoundedRect(inner, inner.height() / 2, inner.height() / 2);
    // The text comes last, in the full colour, over the faint fill of the same colour.
    painter.setFont(textFont());
    painter.setPen(shown);
    painter.drawText(bounds, Qt::AlignCenter | Qt::TextSingleLine, text_);
}

// --- Section label

QLabel* sectionLabel(const QString& title) {
    auto* label = new QLabel(SummaryText::sectionLabelText(title));
    QFont font = PreviewStyle::chipFont();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, PreviewStyle::previewAccent());
    label->setPalette(palette);
    label->setTextFormat(Qt::PlainText);
    // Takes the text as displayed, after sectionLabelText has changed it, not the title passed in.
    label->setAccessibleName(label->text());
    return label;
}

// --- Dot grid

DotGrid::DotGrid(qreal spacing, qreal dot, QWidget* parent) : QWidget(parent), spacing_(spacing), dot_(dot) {
    // The grid is decoration: clicks go through to what lies beneath, and with no system
    // background only the dots are drawn over it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

// Each centre becomes a box reaching half a dot to every side: with a dot of 2, the centre (10,
// 10) gives the square from 9 to 11.
QPainterPath DotGrid::path(QSizeF size, qreal spacing, qreal dot) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const QPointF& centre : SummaryText::dotCentres(size.width(), size.height(), spacing))
        path.addEllipse(QRectF(centre.x() - dot / 2, centre.y() - dot / 2, dot, dot));
    return path;
}

void DotGrid::paint(QPainter& painter, const QWidget* surface, qreal spacing, qreal dot) {
    // The same dots as path(), drawn one by one: the raster engine fills
    // thousands of small ellipses given one at a time some twenty times
    // faster than the same ellipses as one path, which took most of the
    // first frame of a window. They never overlap, so the result is the same.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(primaryColor(surface, opacity));
    // The surface supplies both the colour and the area, so another widget can draw the dots as
    // its own background without a DotGrid child.
    const QSize size = surface->size();
    for (const QPointF& centre : SummaryText::dotCentres(size.width(), size.height(), spacing))
        painter.drawEllipse(QRectF(centre.x() - dot / 2, centre.y() - dot / 2, dot, dot));
    painter.restore();
}

void DotGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, this, spacing_, dot_);
}

// Installs the layout on the owner, which must not have one yet, since Qt refuses a second. The
// margins are cleared because columns are nested here, and the style's default margins would add
// up at each level.
QVBoxLayout* column(QWidget* owner, int spacing) {
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

}  // namespace tinkerdesk::preview

#include "moc_PreviewPieces.cpp"
