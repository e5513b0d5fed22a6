#include "Tinkerdesk/Home/HomeToolCard.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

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

// How a card's title and subtitle fit their room: the title cut to one
// line, the subtitle broken into two. A grid draws the same cards again on
// every visit, and shaping and breaking the same texts is most of what the
// text of a card costs, so each fit is kept per text, room and font.
struct TextFit {
    int lines = 0;   // the subtitle's lines drawn
    QString first;   // the title as cut, or the subtitle's first line
    QString second;  // the subtitle's second line, cut
    qreal width = 0; // the cut title's advance
};

enum class FitKind : char { title = 't', subtitle = 's' };

struct TextFitCache {
    // Two texts per tool in a few widths; a new font or many resizes start over.
    static constexpr qsizetype capacity = 2048;
    QHash<QString, TextFit> fits;
    int made = 0;
};

TextFitCache& fitCache() {
    static TextFitCache cache;
    return cache;
}

template <class Make>
const TextFit& fitted(FitKind kind, const QString& text, qreal room, const QFont& font, Make make) {
    TextFitCache& cache = fitCache();
    const QString key = QChar(static_cast<char16_t>(kind)) + QString::number(room, 'g', 10) + QLatin1Char('|') +
                        font.key() + QLatin1Char('|') + text;
    if (const auto found = cache.fits.constFind(key); found != cache.fits.constEnd()) return *found;
    if (cache.fits.size() >= TextFitCache::capacity) cache.fits.clear();
    ++cache.made;
    return *cache.fits.insert(key, make());
}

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
    const TextFit& fit = fitted(FitKind::title, title, room, titleFont(), [&] {
        TextFit made;
        made.first = metrics.elidedText(title, Qt::ElideRight, room);
        made.width = metrics.horizontalAdvance(made.first);
        return made;
    });
    row.elidedTitle = fit.first;
    row.title = QRectF(left, top, std::min(room, fit.width), height);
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
    const TextFit& fit = fitted(FitKind::subtitle, text, area.width(), font, [&] {
        TextFit made;
        QTextLayout layout(text, font);
        layout.beginLayout();
        QTextLine first = layout.createLine();
        if (!first.isValid()) {
            layout.endLayout();
            return made;
        }
        made.lines = 1;
        first.setLineWidth(area.width());
        QTextLine second = layout.createLine();
        if (second.isValid()) second.setLineWidth(area.width());
        layout.endLayout();
        made.first = text.mid(first.textStart(), first.textLength()).trimmed();
        if (second.isValid()) {
            made.lines = 2;
            made.second = metrics.elidedText(text.mid(second.textStart()).simplified(), Qt::ElideRight, area.width());
        }
        return made;
    });
    if (fit.lines == 0) return;
    painter.setFont(font);
    const qreal lineHeight = metrics.lineSpacing();
    painter.drawText(QRectF(area.left(), area.top(), area.width(), lineHeight), Qt::AlignLeft | Qt::AlignTop,
                     fit.first);
    if (fit.lines < 2) return;
    painter.drawText(QRectF(area.left(), area.top() + lineHeight, area.width(), lineHeight),
                     Qt::AlignLeft | Qt::AlignTop, fit.second);
}

// The card's plate: its fill, its border and the icon tile's tint, the
// shapes every card draws alike. Antialiased rounded outlines are the
// costliest part of a card, and a grid draws dozens of plates that look the
// same, so a plate is drawn once into a picture and copied after that.
struct HomeCardPlate {
    QColor fill;
    QColor border;
    qreal borderWidth = 0;
    QColor tint;
};

void drawPlate(QPainter& painter, const QRectF& bounds, const HomeCardPlate& plate) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(plate.fill);
    painter.drawRoundedRect(bounds, M::radius, M::radius);
    const qreal border = plate.borderWidth;
    painter.setPen(QPen(plate.border, border));
    painter.setBrush(Qt::NoBrush);
    const QRectF edge = bounds.adjusted(border / 2, border / 2, -border / 2, -border / 2);
    painter.drawRoundedRect(edge, M::radius - border / 2, M::radius - border / 2);
    const QRectF tile(bounds.left() + M::padding, bounds.top() + M::padding, M::iconSide, M::iconSide);
    painter.setPen(Qt::NoPen);
    painter.setBrush(plate.tint);
    painter.drawRoundedRect(tile, M::iconRadius, M::iconRadius);
}

struct PlateKey {
    QSize pixels;
    qreal dpr = 1;
    QRgb fill = 0;
    QRgb border = 0;
    qreal borderWidth = 0;
    QRgb tint = 0;
    friend bool operator==(const PlateKey&, const PlateKey&) = default;
};

struct PlateCache {
    // Few looks exist at once (rest, focused, matched, in each theme); a
    // theme or size change starts the cache over once it is full.
    static constexpr std::size_t capacity = 16;
    std::vector<std::pair<PlateKey, QPixmap>> plates;
    int builds = 0;
};

PlateCache& plateCache() {
    static PlateCache cache;
    return cache;
}

bool isWhole(qreal value) { return std::abs(value - std::round(value)) < 1e-6; }

// The size in device pixels of `bounds` when it sits on whole device pixels
// with no rotation, scaling beyond the device's, or fading (a lifted or
// pressed card): there a copied picture matches drawing in place.
std::optional<QSize> wholePixels(const QPainter& painter, const QRectF& bounds) {
    if (!painter.device() || painter.opacity() != 1) return std::nullopt;
    const qreal dpr = painter.device()->devicePixelRatioF();
    const QTransform device = painter.deviceTransform();
    if (device.type() > QTransform::TxScale || std::abs(device.m11() - dpr) > 1e-6 ||
        std::abs(device.m22() - dpr) > 1e-6)
        return std::nullopt;
    const QPointF origin = device.map(bounds.topLeft());
    const QSizeF size = bounds.size() * dpr;
    if (!isWhole(origin.x()) || !isWhole(origin.y()) || !isWhole(size.width()) || !isWhole(size.height()) ||
        size.isEmpty())
        return std::nullopt;
    return size.toSize();
}

// A transparent picture of `pixels` and a pixel of room all round:
// antialiased edges that lie on a pixel boundary touch the pixel beyond it.
// `draw` gets the painter and the rectangle to fill.
template <class Draw>
QPixmap drawnPicture(QSize pixels, qreal dpr, const QSizeF& size, Draw draw) {
    QPixmap picture(pixels + QSize(2, 2));
    picture.setDevicePixelRatio(dpr);
    picture.fill(Qt::transparent);
    QPainter inside(&picture);
    draw(inside, QRectF(QPointF(1 / dpr, 1 / dpr), size));
    inside.end();
    return picture;
}

void drawPicture(QPainter& painter, const QRectF& bounds, const QPixmap& picture) {
    const qreal dpr = picture.devicePixelRatio();
    painter.drawPixmap(bounds.topLeft() - QPointF(1 / dpr, 1 / dpr), picture);
}

// Draws the plate from the cache where the card sits on whole device
// pixels; false leaves the drawing to the caller.
bool drawCachedPlate(QPainter& painter, const QRectF& bounds, const HomeCardPlate& plate) {
    const std::optional<QSize> pixels = wholePixels(painter, bounds);
    if (!pixels) return false;
    const qreal dpr = painter.device()->devicePixelRatioF();
    const PlateKey key{*pixels, dpr, plate.fill.rgba(), plate.border.rgba(), plate.borderWidth, plate.tint.rgba()};
    PlateCache& cache = plateCache();
    auto found = std::find_if(cache.plates.begin(), cache.plates.end(),
                              [&key](const auto& entry) { return entry.first == key; });
    if (found == cache.plates.end()) {
        if (cache.plates.size() >= PlateCache::capacity) cache.plates.clear();
        auto draw = [&plate](QPainter& inside, const QRectF& at) {
            inside.setRenderHint(QPainter::Antialiasing);
            drawPlate(inside, at, plate);
        };
        cache.plates.emplace_back(key, drawnPicture(key.pixels, dpr, bounds.size(), draw));
        ++cache.builds;
        found = std::prev(cache.plates.end());
    }
    drawPicture(painter, bounds, found->second);
    return true;
}

// The fonts a card's picture is drawn in, as a key. A font's key is a string
// made anew at each call, three for each card of every grid drawn; the
// fonts change only with the text size the user chose.
const QString& fontsKey() {
    static QFont title;
    static QFont subtitle;
    static QFont badge;
    static QString key;
    const QFont nowTitle = titleFont();
    const QFont nowSubtitle = subtitleFont();
    const QFont nowBadge = NewBadge::font();
    if (key.isEmpty() || !(nowTitle == title) || !(nowSubtitle == subtitle) || !(nowBadge == badge)) {
        title = nowTitle;
        subtitle = nowSubtitle;
        badge = nowBadge;
        key = title.key() + QLatin1Char('|') + subtitle.key() + QLatin1Char('|') + badge.key() + QLatin1Char('|');
    }
    return key;
}

// Everything a card's picture shows, as one key.
QString pictureKey(QSize pixels, qreal dpr, const HomeToolCard& card, const HomeCardPaintState& state,
                   const QWidget* context) {
    QString key;
    key.reserve(160);
    const auto number = [&key](auto value) {
        key += QString::number(value);
        key += QLatin1Char('|');
    };
    number(static_cast<int>(card.tool));
    number(pixels.width());
    number(pixels.height());
    number(dpr);
    number(card.isFocused * 1 + card.isPinned * 2 + card.isNew * 4 + card.showsPin(state.hovering) * 8 +
           state.dark * 16 + state.increasedContrast * 32 + card.match.has_value() * 64);
    if (card.match) number(card.match->confidence);
    number(resolve(VantrellThemeToken::text, context).rgba());
    number(resolve(VantrellThemeToken::textSecondary, context).rgba());
    key += fontsKey();
    key += card.subtitle();
    return key;
}

}  // namespace

HomeCardPictures::HomeCardPictures() {
    // In kilobytes: a full grid's cards at twice the pixels and their looks
    // while hovered and focused.
    pictures_.setMaxCost(64 * 1024);
}

void HomeCardPictures::paint(QPainter& painter, const QRectF& bounds, const HomeToolCard& card,
                             const HomeCardPaintState& state, const QWidget* context) {
    const bool atRest = state.scale == 1 && !state.pressed;
    const std::optional<QSize> pixels = atRest ? wholePixels(painter, bounds) : std::nullopt;
    if (!pixels) {
        paintHomeToolCard(painter, bounds, card, state, context);
        return;
    }
    const qreal dpr = painter.device()->devicePixelRatioF();
    const QString key = pictureKey(*pixels, dpr, card, state, context);
    if (const QPixmap* kept = pictures_.object(key)) {
        drawPicture(painter, bounds, *kept);
        return;
    }
    const QPixmap picture = drawnPicture(*pixels, dpr, bounds.size(), [&](QPainter& inside, const QRectF& at) {
        paintHomeToolCard(inside, at, card, state, context);
    });
    ++builds_;
    drawPicture(painter, bounds, picture);
    const qsizetype kilobytes = std::max<qsizetype>(1, qsizetype(picture.width()) * picture.height() * 4 / 1024);
    pictures_.insert(key, new QPixmap(picture), kilobytes);
}

int HomeCardPlates::builds() { return plateCache().builds; }
int HomeCardPlates::textFits() { return fitCache().made; }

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

    QColor tint = accent;
    tint.setAlphaF(static_cast<float>(HomeToolCard::iconFillOpacity(state.increasedContrast)));
    const HomeCardPlate plate{vantrell::VantrellFlat::card(state.dark),
                              card.borderColor(state.dark, state.increasedContrast),
                              card.borderWidth(state.increasedContrast), tint};
    if (!drawCachedPlate(painter, bounds, plate)) drawPlate(painter, bounds, plate);
    const QRectF tile(bounds.left() + M::padding, bounds.top() + M::padding, M::iconSide, M::iconSide);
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
    if (card.match) ClipboardMarker{*card.match}.paint(painter, row.marker, dpr, plate.fill);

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
