#include "Tinkerdesk/Home/HomeToolCard.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/ReadableColor.h"
#include "Tinkerdesk/Home/HomeCardStyling.h"
#include "Tinkerdesk/Home/HomeText.h"
#include "Tinkerdesk/Foundation/ShellSymbols.h"
#include "VantrellUI/VantrellAccent.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Type = vantrell::VantrellType;
using vantrell::VantrellThemeColor::resolve;
using vantrell::VantrellThemeToken;
namespace M = HomeCardMetrics;

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QFont titleFont() { return Type::font(Type::Style::headline).resolve(QFont()); }
QFont subtitleFont() { return Type::font(Type::Style::subheadline).resolve(QFont()); }

// Where the title row's parts go in a card of the given rectangle.
struct TitleRow {
    QRectF title;
    QString elidedTitle;
    QPointF badge;   // top-left
    QPointF marker;  // left edge, vertical centre
    QRectF markerArea;
};

qreal textLeft() { return M::padding + M::iconSide + M::iconSpacing; }

TitleRow titleRow(const HomeToolCard& card, const QRectF& bounds) {
    const QFontMetricsF metrics(titleFont());
    const qreal left = bounds.left() + textLeft();
    const qreal right = bounds.right() - M::padding;
    const qreal height = metrics.height();
    const qreal top = bounds.top() + M::padding;
    qreal extras = M::titleTrailingRoom;
    if (card.isNew) extras += M::titleRowSpacing + NewBadge::size().width();
    if (card.match) extras += M::titleRowSpacing + ClipboardMarker::size().width();
    const QString title = qt(tinkerdesk::title(card.tool));
    const qreal room = std::max<qreal>(0, right - left - extras);
    TitleRow row;
    row.elidedTitle = metrics.elidedText(title, Qt::ElideRight, room);
    row.title = QRectF(left, top, std::min(room, metrics.horizontalAdvance(row.elidedTitle)), height);
    qreal x = row.title.right();
    const qreal middle = top + height / 2;
    if (card.isNew) {
        x += M::titleRowSpacing;
        row.badge = QPointF(x, middle - NewBadge::size().height() / 2);
        x += NewBadge::size().width();
    }
    if (card.match) {
        x += M::titleRowSpacing;
        row.marker = QPointF(x, middle);
        row.markerArea = QRectF(x, middle - ClipboardMarker::size().height() / 2, ClipboardMarker::size().width(),
                                ClipboardMarker::size().height());
    }
    return row;
}

// The subtitle on at most two lines, the second cut with an ellipsis.
void drawSubtitle(QPainter& painter, const QString& text, const QRectF& area) {
    const QFont font = subtitleFont();
    const QFontMetricsF metrics(font);
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    if (!first.isValid()) {
        layout.endLayout();
        return;
    }
    first.setLineWidth(area.width());
    QTextLine second = layout.createLine();
    if (second.isValid()) second.setLineWidth(area.width());
    layout.endLayout();
    painter.setFont(font);
    const qreal lineHeight = metrics.lineSpacing();
    const QString firstText = text.mid(first.textStart(), first.textLength()).trimmed();
    painter.drawText(QRectF(area.left(), area.top(), area.width(), lineHeight), Qt::AlignLeft | Qt::AlignTop,
                     firstText);
    if (!second.isValid()) return;
    const QString rest = text.mid(second.textStart()).simplified();
    painter.drawText(QRectF(area.left(), area.top() + lineHeight, area.width(), lineHeight),
                     Qt::AlignLeft | Qt::AlignTop, metrics.elidedText(rest, Qt::ElideRight, area.width()));
}

}  // namespace

QString HomeToolCard::subtitle() const { return HomeText::cardSubtitle(tool, match, showsReason); }
QString HomeToolCard::toolTip() const { return HomeText::cardToolTip(tool, match); }
QString HomeToolCard::accessibilityLabel() const { return HomeText::cardAccessibilityLabel(tool, match, isNew); }
QString HomeToolCard::accessibilityHint() const { return HomeText::cardAccessibilityHint(tool, match, showsReason); }

QColor HomeToolCard::tileColor(bool dark, bool increasedContrast) {
    const QColor card = vantrell::VantrellFlat::card(dark);
    const QColor accent = vantrell::VantrellAccent::tinkerdesk().dark;
    const qreal a = iconFillOpacity(increasedContrast);
    return QColor::fromRgbF(static_cast<float>(accent.redF() * a + card.redF() * (1 - a)),
                            static_cast<float>(accent.greenF() * a + card.greenF() * (1 - a)),
                            static_cast<float>(accent.blueF() * a + card.blueF() * (1 - a)));
}

QColor HomeToolCard::symbolColor(bool dark, bool increasedContrast) {
    return ReadableColor::against(vantrell::VantrellAccent::tinkerdesk().dark, tileColor(dark, increasedContrast),
                                  symbolContrast);
}

QColor HomeToolCard::pinColor(bool dark) {
    return ReadableColor::against(vantrell::VantrellAccent::tinkerdesk().dark, vantrell::VantrellFlat::card(dark),
                                  symbolContrast);
}

qreal HomeToolCard::borderWidth(bool increasedContrast) const {
    if (isFocused) return 2;
    return increasedContrast ? 1 : 0.5;
}

QColor HomeToolCard::borderColor(bool dark, bool increasedContrast) const {
    QColor accent = vantrell::VantrellAccent::tinkerdesk().dark;
    if (isFocused) return accent;
    if (match) {
        accent.setAlphaF(0.5f);
        return accent;
    }
    return ChromeStyle::hairline(dark, increasedContrast);
}

bool operator==(const HomeToolCard& a, const HomeToolCard& b) {
    if (!a.position || !b.position) return false;
    return *a.position == *b.position && a.tool == b.tool && a.match == b.match && a.showsReason == b.showsReason &&
           a.isFocused == b.isFocused && a.isPinned == b.isPinned && a.isNew == b.isNew;
}

namespace HomeCardMetrics {

qreal height() {
    const qreal text = QFontMetricsF(titleFont()).height() + lineSpacing + 2 * QFontMetricsF(subtitleFont()).lineSpacing();
    return 2 * padding + std::max(iconSide, text);
}

QRectF pinRect(const QRectF& card) {
    return QRectF(card.right() - pinInset - pinSide, card.top() + pinInset, pinSide, pinSide);
}

QRectF markerRect(const HomeToolCard& card, const QRectF& bounds) {
    if (!card.match) return {};
    return titleRow(card, bounds).markerArea;
}

}  // namespace HomeCardMetrics

void paintHomeToolCard(QPainter& painter, const QRectF& bounds, const HomeToolCard& card,
                       const HomeCardPaintState& state, const QWidget* context) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(painter.opacity() * HomeCardButtonStyle::opacity(state.pressed));
    if (state.scale != 1) {
        const QPointF centre = bounds.center();
        painter.translate(centre);
        painter.scale(state.scale, state.scale);
        painter.translate(-centre);
    }
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    const QColor accent = vantrell::VantrellAccent::tinkerdesk().dark;

    painter.setPen(Qt::NoPen);
    painter.setBrush(vantrell::VantrellFlat::card(state.dark));
    painter.drawRoundedRect(bounds, M::radius, M::radius);
    const qreal border = card.borderWidth(state.increasedContrast);
    painter.setPen(QPen(card.borderColor(state.dark, state.increasedContrast), border));
    painter.setBrush(Qt::NoBrush);
    const QRectF edge = bounds.adjusted(border / 2, border / 2, -border / 2, -border / 2);
    painter.drawRoundedRect(edge, M::radius - border / 2, M::radius - border / 2);

    const QRectF tile(bounds.left() + M::padding, bounds.top() + M::padding, M::iconSide, M::iconSide);
    QColor tint = accent;
    tint.setAlphaF(static_cast<float>(HomeToolCard::iconFillOpacity(state.increasedContrast)));
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawRoundedRect(tile, M::iconRadius, M::iconRadius);
    const int glyph = static_cast<int>(M::iconGlyph);
    const QPixmap icon = vantrell::VantrellSymbols::pixmap(ShellSymbols::forTool(card.tool), glyph,
                                                          HomeToolCard::symbolColor(state.dark, state.increasedContrast),
                                                          vantrell::VantrellSymbols::Weight::medium, dpr);
    painter.drawPixmap(QRectF(tile.center().x() - M::iconGlyph / 2, tile.center().y() - M::iconGlyph / 2, M::iconGlyph,
                              M::iconGlyph),
                       icon, icon.rect());

    const TitleRow row = titleRow(card, bounds);
    painter.setFont(titleFont());
    painter.setPen(resolve(VantrellThemeToken::text, context));
    painter.drawText(row.title.adjusted(0, 0, 1, 0), Qt::AlignLeft | Qt::AlignVCenter, row.elidedTitle);
    if (card.isNew)
        NewBadge::paint(painter, row.badge, state.dark, state.increasedContrast,
                        resolve(VantrellThemeToken::textSecondary, context));
    if (card.match) ClipboardMarker{*card.match}.paint(painter, row.marker, dpr);

    const qreal subtitleTop = row.title.bottom() + M::lineSpacing;
    const qreal left = bounds.left() + textLeft();
    painter.setPen(resolve(VantrellThemeToken::textSecondary, context));
    drawSubtitle(painter, card.subtitle(),
                 QRectF(left, subtitleTop, bounds.right() - M::padding - left, bounds.bottom() - subtitleTop));

    if (card.showsPin(state.hovering)) {
        const QRectF pin = M::pinRect(bounds);
        const QColor color =
            card.isPinned ? HomeToolCard::pinColor(state.dark) : resolve(VantrellThemeToken::textSecondary, context);
        const int side = static_cast<int>(M::pinGlyph);
        const QPixmap glyphPixmap = vantrell::VantrellSymbols::pixmap(
            card.isPinned ? QStringLiteral("pin.fill") : QStringLiteral("pin"), side, color,
            vantrell::VantrellSymbols::Weight::medium, dpr);
        painter.drawPixmap(QRectF(pin.center().x() - M::pinGlyph / 2, pin.center().y() - M::pinGlyph / 2, M::pinGlyph,
                                  M::pinGlyph),
                           glyphPixmap, glyphPixmap.rect());
    }
    painter.restore();
}

}  // namespace tinkerdesk
