/*
 * Lays out the container of a tool screen, wraps editors in a rounded well and shows where an
 * input error sits as a capsule. The well is painted by paintEditorBoxFrame, which either
 * stretches pieces of a small cached tile or, when the tile can't match the device pixels, draws
 * the whole outline directly. Both ways end in paintBoxShape, so they share one geometry. The tile
 * cache is static and unlocked, which ties the painting to one thread.
 */
#include "Tinkerdesk/Chrome/ToolScreen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <map>
#include <tuple>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/EditorBoxFrame.h"
#include "Tinkerdesk/Foundation/LayoutIntent.h"
#include "Tinkerdesk/Chrome/ReadableColor.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

// Returned without a parent, so the caller has to place it in a layout or parent it.
QScrollArea* makeVerticalScroll() {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the scroll area size its widget to the viewport; without this the content would keep
    // its own width, and with the sideways bar off the excess couldn't be reached.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setAutoFillBackground(false);
    // The viewport is a widget of its own, so its fill has to be switched off as well for the
    // background behind to show.
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

// The callback holds its own copy of binding.set, so the binding itself may be gone by the time
// the text arrives.
void pasteClipboard(const TextBinding& binding, QObject* receiver) {
    Pasteboard::readStringThen(QClipboard::Clipboard, receiver, [set = binding.set](std::optional<QString> text) {
        if (text) set(*text);
    });
}

ToolScreen::ToolScreen(QWidget* parent) : QWidget(parent), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(padding, padding, padding, padding);
    layout_->setSpacing(spacing);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ToolScreen::addContent(QWidget* view, int stretch) { layout_->addWidget(view, stretch); }

EditorBox::EditorBox(QWidget* content, QWidget* parent) : QWidget(parent), content_(content) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(inset, inset, inset, inset);
    layout->setSpacing(0);
    layout->addWidget(content);
    content->setAutoFillBackground(false);
}

namespace {

// The box's outline, filled and edged, in a rectangle of this size.
void paintBoxShape(QPainter& painter, const QSizeF& size, const QColor& fill, const QColor& edge) {
    // The painter's hint, pen and path stay changed afterwards; a caller that goes on painting
    // wraps the call in save and restore.
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen 1 wide straddles its path, so the path runs half a unit inside: the edge then covers
    // exactly the outermost unit. The radius shrinks by the same half, which leaves the outer side
    // of the line at the full corner radius.
    const QRectF outer = QRectF(QPointF(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(outer, EditorBox::cornerRadius - 0.5, EditorBox::cornerRadius - 0.5);
    painter.fillPath(path, fill);
    painter.setPen(QPen(edge, 1));
    painter.drawPath(path);
}

// The width of a corner piece: the curve and the edge line beside it.
constexpr int cornerSide = static_cast<int>(EditorBox::cornerRadius) + 1;
// With a radius of 6 a corner is 7 wide and the tile 15: units 0 to 6 are one corner, 7 is the
// stretchable middle, 8 to 14 the other corner.
constexpr int tileSide = 2 * cornerSide + 1;

// The shape drawn small, once per colour pair and pixel ratio: its corners are
// the box's corners, its middle row and column the box's edges. An editor's
// box covers most of a screen, and an antialiased path that large costs more
// on every switch than the rest of the screen's frames together.
const QImage& boxTile(const QColor& fill, const QColor& edge, int ratio) {
    // The returned reference points into this map. Adding entries leaves it valid, but the clear
    // at 16 entries does not, so use it up before asking for another tile.
    static std::map<std::tuple<QRgb, QRgb, int>, QImage> tiles;
    const auto key = std::make_tuple(fill.rgba(), edge.rgba(), ratio);
    auto found = tiles.find(key);
    if (found != tiles.end()) return found->second;
    if (tiles.size() >= 16) tiles.clear();
    QImage tile(tileSide * ratio, tileSide * ratio, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    {
        // The painter lives in its own scope because it must finish before the image is moved into
        // the map.
        QPainter painter(&tile);
        painter.scale(ratio, ratio);
        paintBoxShape(painter, QSizeF(tileSide, tileSide), fill, edge);
    }
    return tiles.emplace(key, std::move(tile)).first->second;
}

}  // namespace

void paintEditorBoxFrame(QPainter& painter, const QRect& box, const QColor& fill, const QColor& edge) {
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const int whole = qRound(ratio);
    // Pieces need a whole pixel ratio, since each tile unit must be a whole number of pixels: 2.0
    // qualifies, while 1.5 rounds to 2, fails the comparison and is drawn directly. The box must
    // also be larger than the tile, which keeps the middle at least 2 wide and high, and the
    // painter must be untransformed so that no piece is resampled.
    const bool pieces = qFuzzyCompare(ratio, static_cast<qreal>(whole)) && whole >= 1 &&
                        box.width() > tileSide && box.height() > tileSide && painter.transform().isIdentity();
    if (!pieces) {
        painter.save();
        painter.translate(box.topLeft());
        paintBoxShape(painter, box.size(), fill, edge);
        painter.restore();
        return;
    }
    const QImage& tile = boxTile(fill, edge, whole);
    const int c = cornerSide;
    const int w = box.width(), h = box.height();
    const int midW = w - 2 * c, midH = h - 2 * c;
    // Target and source rectangles in the box's and the tile's own units.
    auto piece = [&](int x, int y, int width, int height, int tx, int ty, int tw, int th) {
        painter.drawImage(QRect(box.x() + x, box.y() + y, width, height), tile,
                          QRect(tx * whole, ty * whole, tw * whole, th * whole));
    };
    piece(0, 0, c, c, 0, 0, c, c);
    piece(w - c, 0, c, c, c + 1, 0, c, c);
    piece(0, h - c, c, c, 0, c + 1, c, c);
    piece(w - c, h - c, c, c, c + 1, c + 1, c, c);
    // The edges stretch the single middle column or row of the tile. In a box 200 by 100 the top
    // edge is one unit drawn 186 wide and the left edge one unit drawn 86 high.
    piece(c, 0, midW, c, c, 0, 1, c);
    piece(c, h - c, midW, c, c, c + 1, 1, c);
    piece(0, c, c, midH, 0, c, c, 1);
    piece(w - c, c, c, midH, c + 1, c, c, 1);
    // The middle is one flat colour, so it is filled from the tile's centre pixel instead of
    // scaling an image over the largest area.
    painter.fillRect(QRect(box.x() + c, box.y() + c, midW, midH), tile.pixelColor(c * whole, c * whole));
}

void EditorBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintEditorBoxFrame(painter, rect(), ChromeStyle::textBackground(this), ChromeStyle::hairline(this));
}

ErrorBadge::ErrorBadge(QWidget* parent) : QWidget(parent), icon_(new QLabel(this)), label_(new QLabel(this)) {
    auto* row = new QHBoxLayout(this);
    // 8 across and 2 down inside the capsule, and 8 around it, so the badge
    // sits 8 in from the corner it is placed in.
    row->setContentsMargins(8 + 8, 8 + 2, 8 + 8, 8 + 2);
    row->setSpacing(4);
    row->addWidget(icon_);
    row->addWidget(label_);
    vantrell::VantrellType::apply(label_, vantrell::VantrellType::spec(vantrell::VantrellType::Style::subheadline)
                                              .withWeight(vantrell::VantrellFontWeight::medium)
                                              .tabular(true));
    QPalette white = label_->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    label_->setPalette(white);
    // The icon is a square as high as the label's ascent, so it has to be measured after the
    // label's font is applied.
    const int side = label_->fontMetrics().ascent();
    icon_->setPixmap(vantrell::VantrellSymbols::pixmap(QStringLiteral("exclamationmark.triangle.fill"), side,
                                                       Qt::white, vantrell::VantrellSymbols::Weight::regular,
                                                       devicePixelRatioF()));
    icon_->setFixedSize(side, side);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    LayoutIntent::markPaintedBackground(this, fill());
}

QColor ErrorBadge::fill() const {
    // Dark enough under its white text for 4.5:1 (the system red is near 3:1).
    return ReadableColor::against(ChromeStyle::systemRed(vantrell::VantrellEnvironment::isDark(this)), Qt::white);
}

void ErrorBadge::setError(const SourceError& error) {
    label_->setText(QStringLiteral("Ln %1:%2").arg(error.line).arg(error.column));
    const QString message = QString::fromStdString(error.message);
    setToolTip(message);
    // The message is put in last: an earlier place in the chain would let a "%2" inside the
    // message be taken for a placeholder.
    setAccessibleName(QStringLiteral("Error at line %1, column %2: %3").arg(error.line).arg(error.column).arg(message));
    // The text's width changes with its digits, so the badge takes its new size hint at once.
    adjustSize();
}

QString ErrorBadge::text() const { return label_->text(); }

QSize ErrorBadge::sizeHint() const { return layout()->sizeHint(); }

void ErrorBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Takes off the outer 8 of the layout margins, which leaves 8 across and 2 down between the
    // capsule and its contents.
    const QRectF capsule = QRectF(rect()).adjusted(8, 8, -8, -8);
    const QColor fill = this->fill();
    // The colour depends on the light or dark appearance, so it is worked out again for each paint
    // and the recorded background is kept in step with it.
    LayoutIntent::markPaintedBackground(this, fill);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
}

}  // namespace tinkerdesk

#include "moc_ToolScreen.cpp"
