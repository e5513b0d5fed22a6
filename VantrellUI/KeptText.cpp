#include "VantrellUI/KeptText.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <memory>

namespace vantrell::KeptText {

namespace {

// drawText lays out a line that may not wrap this wide, which is also the
// width at which a line takes no alignment of its own.
constexpr qreal unboundedLineWidth = 0x01000000;

// Every screen's labels at once, near enough, in each of the two
// generations: with a few screens' worth, a visit to every tool let the
// first screens' labels go before they were shown again.
constexpr qsizetype generationSize = 4096;

// A line is laid out for the painter's direction; an automatic direction
// takes the text's own.
enum class Kind : quint8 { width, lineLeftToRight, lineRightToLeft, lineAuto, box };

struct Key {
    QFont font;
    // The resolution the font was resolved for and the device's pixel
    // ratio: neither is part of what QFont compares.
    qreal dpi = 0;
    qreal pixelRatio = 0;
    Kind kind = Kind::width;
    QString text;
    // A measured box's room and flags.
    QRect room;
    int flags = 0;

    bool operator==(const Key& other) const {
        return kind == other.kind && dpi == other.dpi && pixelRatio == other.pixelRatio && flags == other.flags &&
               room == other.room && text == other.text && font == other.font;
    }
};

size_t qHash(const Key& key, size_t seed = 0) noexcept {
    return qHashMulti(seed, key.font, key.dpi, key.pixelRatio, static_cast<int>(key.kind), key.text, key.flags,
                      key.room.width(), key.room.height(), key.room.x(), key.room.y());
}

// One line laid out as drawText lays out a line that does not wrap.
struct Line {
    QTextLayout layout;
    qreal height = 0;
    qreal natural = 0;
    qreal advance = 0;

    Line(const QString& text, const QFont& font, Qt::LayoutDirection direction) : layout(text, font) {
        QTextOption option;
        option.setTextDirection(direction);
        option.setAlignment(Qt::AlignLeft);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(unboundedLineWidth);
        line.setPosition(QPointF(0, 0));
        layout.endLayout();
        // The line's exact height (QTextLine::height() rounds it up).
        height = line.ascent() + line.descent();
        natural = line.naturalTextWidth();
        advance = line.horizontalAdvance();
    }
};

struct Entry {
    qreal width = 0;
    std::shared_ptr<const Line> line;
    QRect box;
};

// Entries used since the last turnover, and those of the generation before;
// an entry found in the old one moves to the new one.
struct Store {
    QHash<Key, Entry> now;
    QHash<Key, Entry> before;

    template <typename Make>
    const Entry& find(Key&& key, Make make) {
        if (auto it = now.constFind(key); it != now.constEnd()) return *it;
        Entry entry;
        if (auto old = before.find(key); old != before.end()) {
            entry = std::move(*old);
            before.erase(old);
        } else {
            entry = make(key);
        }
        if (now.size() >= generationSize) {
            before = std::move(now);
            now = {};
        }
        return *now.insert(std::move(key), std::move(entry));
    }
};

bool keeping = true;

Store& store() {
    static Store kept;
    return kept;
}

qreal dpiOf(const QFont& font) { return QFontMetricsF(font).fontDpi(); }

// Texts that drawText would change before laying out (breaks and tabs
// replaced, length variants split) or that draw nothing.
bool isPlainLine(const QString& text) {
    if (text.isEmpty()) return false;
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator || c == QChar(0x9c);
    });
}

// Right to left (or automatically, by the text), spaces at either end can
// move the line by widths its layout does not publish.
bool keepsFor(const QString& text, Qt::LayoutDirection direction) {
    if (!isPlainLine(text)) return false;
    return direction == Qt::LeftToRight || (!text.front().isSpace() && !text.back().isSpace());
}

// Decorations are drawn by the text engine after the glyphs, apart from a
// kept line's drawing.
bool isDecorated(const QFont& font) { return font.underline() || font.overline() || font.strikeOut(); }

const Line& keptLine(const QFont& font, qreal pixelRatio, Qt::LayoutDirection direction, const QString& text) {
    const Kind kind = direction == Qt::RightToLeft  ? Kind::lineRightToLeft
                      : direction == Qt::LeftToRight ? Kind::lineLeftToRight
                                                     : Kind::lineAuto;
    Key key{font, dpiOf(font), pixelRatio, kind, text};
    const Entry& entry = store().find(std::move(key), [&](const Key& made) {
        return Entry{0, std::make_shared<const Line>(made.text, made.font, direction), {}};
    });
    return *entry.line;
}

qreal pixelRatioOf(const QPainter& painter) {
    return painter.device() ? painter.device()->devicePixelRatioF() : 1;
}

}  // namespace

qreal advance(const QFont& font, const QString& text) {
    if (!keeping) return QFontMetricsF(font).horizontalAdvance(text);
    if (text.isEmpty()) return 0;
    Key key{font, dpiOf(font), 0, Kind::width, text};
    return store()
        .find(std::move(key), [](const Key& made) {
            return Entry{QFontMetricsF(made.font).horizontalAdvance(made.text), nullptr, {}};
        })
        .width;
}

int roundedAdvance(const QFont& font, const QString& text) {
    if (!keeping) return QFontMetrics(font).horizontalAdvance(text);
    // QFontMetrics rounds the same fixed-point width half up.
    return qRound(advance(font, text));
}

QString elided(const QFont& font, const QString& text, Qt::TextElideMode mode, qreal width) {
    // The text engine keeps a text whose width is at most the room, both in
    // 1/64 pixel, the room cut down to it.
    if (keeping && (mode == Qt::ElideNone || text.isEmpty())) return text;
    if (keeping && !text.contains(QChar(0x9c))) {
        const qint64 room = static_cast<qint64>(width * 64);
        const qint64 needed = static_cast<qint64>(advance(font, text) * 64);
        if (needed <= room) return text;
    }
    return QFontMetricsF(font).elidedText(text, mode, width);
}

QRect boundingRect(const QFont& font, const QRect& rect, int flags, const QString& text) {
    if (!keeping) return QFontMetrics(font).boundingRect(rect, flags, text);
    Key key{font, dpiOf(font), 0, Kind::box, text, rect, flags};
    return store()
        .find(std::move(key),
              [](const Key& made) {
                  return Entry{0, nullptr, QFontMetrics(made.font).boundingRect(made.room, made.flags, made.text)};
              })
        .box;
}

void draw(QPainter& painter, const QRectF& rect, int flags, const QString& text) {
    constexpr int kept = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignAbsolute | Qt::AlignTop |
                         Qt::AlignBottom | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip |
                         Qt::TextForceLeftToRight | Qt::TextForceRightToLeft;
    const Qt::LayoutDirection direction = (flags & Qt::TextForceLeftToRight)   ? Qt::LeftToRight
                                          : (flags & Qt::TextForceRightToLeft) ? Qt::RightToLeft
                                                                               : painter.layoutDirection();
    if (!keeping || (flags & ~kept) || !keepsFor(text, direction) || isDecorated(painter.font())) {
        painter.drawText(rect, flags, text);
        return;
    }
    if (painter.pen().style() == Qt::NoPen) return;
    // No horizontal alignment is the leading edge; left and right swap right
    // to left unless they are absolute. An automatic direction is taken as
    // left to right here, whatever the text's.
    int align = flags;
    if (!(align & Qt::AlignHorizontal_Mask)) align |= Qt::AlignLeft;
    if (direction == Qt::RightToLeft && !(align & Qt::AlignAbsolute)) {
        if (align & Qt::AlignLeft)
            align = (align & ~Qt::AlignLeft) | Qt::AlignRight;
        else if (align & Qt::AlignRight)
            align = (align & ~Qt::AlignRight) | Qt::AlignLeft;
    }
    const Line& line = keptLine(painter.font(), pixelRatioOf(painter), direction, text);
    qreal top = 0;
    if (align & Qt::AlignBottom)
        top = rect.height() - line.height;
    else if (align & Qt::AlignVCenter)
        top = (rect.height() - line.height) / 2;
    // The text's box, which decides the cut, is placed by its natural width;
    // the glyphs by their advance.
    qreal boxLeft = 0;
    qreal left = 0;
    if (align & Qt::AlignRight) {
        boxLeft = rect.width() - line.natural;
        left = rect.width() - line.advance;
    } else if (align & Qt::AlignHCenter) {
        boxLeft = (rect.width() - line.natural) / 2;
        left = (rect.width() - line.advance) / 2;
    }
    const QRectF box(rect.x() + boxLeft, rect.y() + top, line.natural, line.height);
    const bool cut = !(flags & Qt::TextDontClip) && !rect.contains(box);
    if (cut) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    line.layout.lineAt(0).draw(&painter, QPointF(rect.x() + left, rect.y() + top));
    if (cut) painter.restore();
}

void drawAt(QPainter& painter, const QPointF& baseline, const QString& text) {
    const Qt::LayoutDirection direction = painter.layoutDirection();
    if (!keeping || !keepsFor(text, direction) || isDecorated(painter.font())) {
        painter.drawText(baseline, text);
        return;
    }
    if (painter.pen().style() == Qt::NoPen) return;
    const Line& line = keptLine(painter.font(), pixelRatioOf(painter), direction, text);
    // A line's top is kept in 1/64 pixel: placed at a fractional baseline
    // through its top it would land beside drawText's glyphs. Moved to the
    // baseline, its own ascent brings it back exactly.
    const QTextLine shaped = line.layout.lineAt(0);
    painter.save();
    painter.translate(0, baseline.y());
    shaped.draw(&painter, QPointF(baseline.x(), -shaped.ascent()));
    painter.restore();
}

int keptCount() { return static_cast<int>(store().now.size() + store().before.size()); }

int keptBound() { return static_cast<int>(2 * generationSize); }

void setKeeping(bool on) { keeping = on; }

void forget() {
    store().now.clear();
    store().before.clear();
}

}  // namespace vantrell::KeptText
