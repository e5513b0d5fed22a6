#include "VantrellUI/VantrellStyle.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <tuple>

#include "VantrellUI/VantrellPixels.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace vantrell {

namespace {

QColor withAlpha(QColor color, qreal alpha) {
    color.setAlphaF(static_cast<float>(color.alphaF() * alpha));
    return color;
}

double luminance(const QColor& color) {
    auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor mix(const QColor& from, const QColor& to, double t) {
    return QColor::fromRgbF(static_cast<float>(from.redF() * (1 - t) + to.redF() * t),
                            static_cast<float>(from.greenF() * (1 - t) + to.greenF() * t),
                            static_cast<float>(from.blueF() * (1 - t) + to.blueF() * t));
}

void strokeRing(QPainter& painter, const QRectF& within, qreal radius, const QColor& color, bool round) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(1);
    const qreal half = VantrellStyle::focusRingWidth / 2;
    painter.setPen(QPen(color, VantrellStyle::focusRingWidth));
    painter.setBrush(Qt::NoBrush);
    const QRectF ring = within.adjusted(half, half, -half, -half);
    if (round) painter.drawEllipse(ring);
    else painter.drawRoundedRect(ring, radius, radius);
    painter.restore();
}

const char* const focusRingName = "vantrell_focus_ring";

// The ring over a scroll area that has the keyboard focus: a child of the
// area above its viewport, as large as the area, drawing only its edge and
// letting the pointer through to what lies under it.
class FocusRing final : public QWidget {
public:
    explicit FocusRing(QWidget* area) : QWidget(area) {
        setObjectName(QString::fromLatin1(focusRingName));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        follow();
    }
    void follow() {
        setGeometry(parentWidget()->rect());
        const int width = static_cast<int>(std::ceil(VantrellStyle::focusRingWidth));
        setMask(QRegion(rect()).subtracted(QRegion(rect().adjusted(width, width, -width, -width))));
        raise();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        strokeRing(painter, QRectF(rect()), 0, VantrellStyle::focusRingColor(palette()), false);
    }
};

FocusRing* ringOf(QWidget* area) {
    return area->findChild<FocusRing*>(QString::fromLatin1(focusRingName), Qt::FindDirectChildrenOnly);
}

void drawIndicator(const QStyleOption& option, QPainter& painter, bool radio) {
    const qreal side = std::min(option.rect.width(), option.rect.height());
    QRectF box(0, 0, side, side);
    box.moveCenter(QRectF(option.rect).center());
    const QRectF edge = box.adjusted(0.5, 0.5, -0.5, -0.5);
    const bool checked = option.state & (QStyle::State_On | QStyle::State_NoChange);
    const bool enabled = option.state & QStyle::State_Enabled;
    const bool sunken = option.state & QStyle::State_Sunken;
    const QPalette& palette = option.palette;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (!enabled) painter.setOpacity(0.45);
    QPainterPath shape;
    if (radio) shape.addEllipse(edge);
    else shape.addRoundedRect(edge, VantrellStyle::indicatorRadius, VantrellStyle::indicatorRadius);

    const QColor accent = sunken ? palette.color(QPalette::Highlight).darker(115) : palette.color(QPalette::Highlight);
    painter.fillPath(shape, checked ? accent : palette.color(QPalette::Base));
    if (sunken && !checked) painter.fillPath(shape, withAlpha(palette.color(QPalette::WindowText), 0.15));
    painter.setPen(QPen(checked ? accent : VantrellStyle::indicatorEdgeColor(palette), 1));
    painter.drawPath(shape);

    if (checked) {
        const QColor mark = palette.color(QPalette::HighlightedText);
        if (radio) {
            const qreal dot = side * 0.36;
            painter.setPen(Qt::NoPen);
            painter.setBrush(mark);
            painter.drawEllipse(box.center(), dot / 2, dot / 2);
        } else {
            QPen pen(mark, std::max<qreal>(1.5, side / 8));
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            const qreal x = box.left(), y = box.top();
            QPainterPath stroke;
            if (option.state & QStyle::State_NoChange) {
                stroke.moveTo(x + side * 0.28, y + side * 0.5);
                stroke.lineTo(x + side * 0.72, y + side * 0.5);
            } else {
                stroke.moveTo(x + side * 0.26, y + side * 0.52);
                stroke.lineTo(x + side * 0.44, y + side * 0.7);
                stroke.lineTo(x + side * 0.75, y + side * 0.32);
            }
            painter.drawPath(stroke);
        }
    }
    painter.restore();
}

}  // namespace

VantrellStyle::VantrellStyle() = default;

namespace {

// A scroll area that takes the keyboard focus itself (a list of results,
// a preview read by scrolling) is a stop of the Tab key: Qt reads it as the
// generic client role, which the desktop's bridge sends as a "filler", and
// a screen reader names it no better than "panel" at best. It is a pane
// that scrolls, under its own name.
class ScrollPaneAccessible final : public QAccessibleWidget {
public:
    explicit ScrollPaneAccessible(QWidget* area) : QAccessibleWidget(area, QAccessible::Pane) {}
};

QAccessibleInterface* scrollPaneFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("QScrollArea")) return nullptr;
    auto* area = qobject_cast<QAbstractScrollArea*>(object);
    if (!area || !(area->focusPolicy() & Qt::TabFocus)) return nullptr;
    return new ScrollPaneAccessible(area);
}

}  // namespace

void VantrellStyle::install() {
    if (!qApp || qobject_cast<VantrellStyle*>(QApplication::style())) return;
    QAccessible::installFactory(&scrollPaneFactory);
    // Over the style the application would otherwise use (the desktop's, or
    // the one named with -style).
    QApplication::setStyle(new VantrellStyle);
}

QColor VantrellStyle::thumbColor(const QPalette& palette, bool active) {
    return withAlpha(palette.color(QPalette::WindowText), active ? thumbActiveOpacity : thumbOpacity);
}

QColor VantrellStyle::indicatorEdgeColor(const QPalette& palette) {
    return withAlpha(palette.color(QPalette::WindowText), indicatorEdgeOpacity);
}

QColor VantrellStyle::focusRingColor(const QPalette& palette, std::optional<QColor> over) {
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    const QColor window = palette.color(QPalette::Window);
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::WindowText);
    const auto stands = [&](const QColor& ring) {
        return contrast(ring, window) >= focusRingContrast && contrast(ring, base) >= focusRingContrast &&
               (!over || contrast(ring, *over) >= symbolContrast);
    };
    for (int step = 0; step <= 20; ++step) {
        const QColor ring = mix(highlight, text, step / 20.0);
        if (stands(ring)) return ring;
    }
    // Over an accent fill the text colour may not stand apart from it
    // either (a dark grey on a deep blue); the text's own extreme does.
    const QColor extreme = luminance(window) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
    for (int step = 1; step <= 20; ++step) {
        const QColor ring = mix(text, extreme, step / 20.0);
        if (stands(ring)) return ring;
    }
    return over ? extreme : text;
}

QColor VantrellStyle::symbolColor(const QColor& color, const QColor& background) {
    if (contrast(color, background) >= symbolContrast) return color;
    const QColor end = luminance(background) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
    for (int step = 1; step <= 50; ++step) {
        const QColor mixed = mix(color, end, step / 50.0);
        if (contrast(mixed, background) >= symbolContrast) return mixed;
    }
    return end;
}

QColor VantrellStyle::symbolColor(const QColor& color, const QWidget* widget) {
    // A theme's grounds are all light or all dark, so each step moves the
    // colour the same way and keeps what the ones before it reached.
    QColor result = color;
    for (const VantrellThemeToken ground :
         {VantrellThemeToken::background, VantrellThemeToken::surface, VantrellThemeToken::elevated})
        result = symbolColor(result, VantrellThemeColor::resolve(ground, widget));
    return result;
}

void VantrellStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    if (qobject_cast<QAbstractScrollArea*>(widget)) widget->installEventFilter(this);
}

void VantrellStyle::unpolish(QWidget* widget) {
    if (qobject_cast<QAbstractScrollArea*>(widget)) {
        widget->removeEventFilter(this);
        delete ringOf(widget);
    }
    QProxyStyle::unpolish(widget);
}

bool VantrellStyle::eventFilter(QObject* watched, QEvent* event) {
    auto* area = qobject_cast<QAbstractScrollArea*>(watched);
    if (!area) return QProxyStyle::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        // Only for the keyboard, as the platform style draws its focus.
        if (area->window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
            FocusRing* ring = ringOf(area);
            if (!ring) ring = new FocusRing(area);
            ring->follow();
            ring->show();
        }
        break;
    case QEvent::FocusOut:
        if (FocusRing* ring = ringOf(area)) ring->hide();
        break;
    case QEvent::Resize:
    case QEvent::LayoutRequest:
        if (FocusRing* ring = ringOf(area); ring && ring->isVisible()) ring->follow();
        break;
    default: break;
    }
    return QProxyStyle::eventFilter(watched, event);
}

namespace {

// One of the common style's images, or a null pixmap.
QPixmap commonStyleImage(const char* name) {
    QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/") + QLatin1String(name), "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// The images at their own sizes, or a null icon when one is missing.
QIcon commonStyleIcon(std::initializer_list<const char*> names) {
    QIcon icon;
    for (const char* name : names) {
        const QPixmap pixmap = commonStyleImage(name);
        if (pixmap.isNull()) return {};
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

QPixmap VantrellStyle::standardPixmap(StandardPixmap pixmap, const QStyleOption* option, const QWidget* widget) const {
    if (pixmap == SP_LineEditClearButton) {
        if (QPixmap image = commonStyleImage("cleartext-16.png"); !image.isNull()) return image;
    }
    return QProxyStyle::standardPixmap(pixmap, option, widget);
}

QIcon VantrellStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
    const bool rtl = option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
    QIcon images;
    if (icon == SP_ToolBarHorizontalExtensionButton) {
        images = rtl ? commonStyleIcon({"toolbar-ext-h-rtl-8.png", "toolbar-ext-h-rtl-16.png", "toolbar-ext-h-rtl-32.png"})
                     : commonStyleIcon({"toolbar-ext-h-8.png", "toolbar-ext-h-16.png", "toolbar-ext-h-32.png"});
    } else if (icon == SP_ToolBarVerticalExtensionButton) {
        images = commonStyleIcon({"toolbar-ext-v-5.png", "toolbar-ext-v-10.png", "toolbar-ext-v-20.png"});
    }
    return images.isNull() ? QProxyStyle::standardIcon(icon, option, widget) : images;
}

QSize VantrellStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                      const QWidget* widget) const {
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_PushButton) {
        // The base style leaves a text two or three pixels from the frame.
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (button && !button->text.isEmpty() && !(button->features & QStyleOptionButton::Flat))
            result.setWidth(std::max(result.width(), size.width() + 2 * pushButtonTextPadding));
    } else if (type == CT_ToolButton) {
        // The base style draws the arrow of a menu that opens at once in the
        // bottom right corner, over the end of a label centred in the whole
        // button: widening the button by the arrow on both sides moves the
        // text off it.
        const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
        if (button && (button->features & QStyleOptionToolButton::HasMenu) &&
            !(button->features & QStyleOptionToolButton::MenuButtonPopup) && !button->text.isEmpty() &&
            button->toolButtonStyle != Qt::ToolButtonIconOnly)
            result.rwidth() += 2 * (arrowSide(option, widget) + menuArrowClearance);
    }
    return result;
}

int VantrellStyle::arrowSide(const QStyleOption* option, const QWidget* widget) const {
    // As the common style draws it: the indicator's width less 6.
    return std::max(0, pixelMetric(PM_MenuButtonIndicator, option, widget) - 6);
}

int VantrellStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    switch (metric) {
    case PM_ScrollBarExtent: return scrollBarExtent;
    case PM_ScrollBarSliderMin: return scrollBarMinimumThumb;
    case PM_ScrollView_ScrollBarSpacing: return 0;
    case PM_ScrollView_ScrollBarOverlap: return 0;
    default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int VantrellStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                             QStyleHintReturn* returnData) const {
    switch (hint) {
    // A click beside the thumb moves it there, as on the desktops whose
    // scroll bars have no arrows.
    case SH_ScrollBar_LeftClickAbsolutePosition: return true;
    case SH_ScrollBar_ContextMenu: return false;
    // A menu taller than the screen scrolls in one column. The platform
    // style opens more columns beside the first instead, and a list of
    // hundreds (saved recipes, say) grows wider than the screen, its last
    // items out of reach.
    case SH_Menu_Scrollable: return true;
    case SH_ComboBox_Popup:
        if (const auto* box = qobject_cast<const QComboBox*>(widget); box && box->count() > longListItems) return false;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    default: return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

QRect VantrellStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                                    const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar) return QProxyStyle::subControlRect(control, option, subControl, widget);

    const QRect r = bar->rect;
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const int length = horizontal ? r.width() : r.height();
    const qint64 range = qint64(bar->maximum) - bar->minimum;
    int thumb = length;
    if (range > 0) {
        const qint64 page = std::max(0, bar->pageStep);
        thumb = static_cast<int>(qint64(length) * page / (range + page));
        thumb = std::clamp(thumb, std::min(length, scrollBarMinimumThumb), length);
    }
    const int start = sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition, length - thumb,
                                              bar->upsideDown);
    auto span = [&](int from, int size) {
        return horizontal ? QRect(r.x() + from, r.y(), size, r.height()) : QRect(r.x(), r.y() + from, r.width(), size);
    };
    QRect result;
    switch (subControl) {
    case SC_ScrollBarGroove: result = r; break;
    case SC_ScrollBarSlider: result = span(start, thumb); break;
    case SC_ScrollBarSubPage: result = span(0, start); break;
    case SC_ScrollBarAddPage: result = span(start + thumb, length - start - thumb); break;
    default: return {};  // no arrow buttons, no first and last buttons
    }
    return visualRect(bar->direction, r, result);
}

namespace {

int endsDrawn = 0;

// A thumb of this thickness drawn short: its two rounded ends with one line
// of plain colour between them, in device pixels, along y when vertical.
QImage thumbEnds(int thickness, int end, bool horizontal, const QColor& color, int ratio) {
    const QSize logical = horizontal ? QSize(2 * end + 1, thickness) : QSize(thickness, 2 * end + 1);
    ++endsDrawn;
    QImage image(logical * ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(ratio, ratio);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    const qreal radius = thickness / 2.0;
    painter.drawRoundedRect(QRectF(QPointF(0, 0), logical), radius, radius);
    return image;
}

const QImage& keptThumbEnds(int thickness, int end, bool horizontal, const QColor& color, int ratio) {
    static std::map<std::tuple<int, bool, QRgb, int>, QImage> kept;
    const auto key = std::make_tuple(thickness, horizontal, color.rgba(), ratio);
    if (const auto found = kept.find(key); found != kept.end()) return found->second;
    // A few thicknesses, two shades in each scheme: more means the theme
    // changed, and the old ones will not come back soon.
    if (kept.size() >= 32) kept.clear();
    return kept.emplace(key, thumbEnds(thickness, end, horizontal, color, ratio)).first->second;
}

// A scroll bar's thumb is a capsule in a colour with alpha, and an
// antialiased path filled the length of the bar was most of what every
// scroll bar cost a switch. Only its ends are curved: they come from a kept
// image, blended as the path's coverage would blend, and the straight middle
// is a plain rectangle, each pixel of which the path covers whole. The
// painter must draw at whole device pixels, for those to land where the
// path's pixels would.
bool drawThumbFromEnds(QPainter& painter, const QRect& thumb, bool horizontal, const QColor& color) {
    if (!imageAtWholePixels(painter)) return false;
    const int ratio = static_cast<int>(painter.device()->devicePixelRatioF());
    const int thickness = horizontal ? thumb.height() : thumb.width();
    const int length = horizontal ? thumb.width() : thumb.height();
    const int end = (thickness + 1) / 2;
    if (thickness <= 0 || length < 2 * end + 1) return false;
    const QImage& ends = keptThumbEnds(thickness, end, horizontal, color, ratio);
    const auto put = [&](const QRect& target, const QPoint& from) {
        painter.drawImage(target, ends, QRect(from * ratio, target.size() * ratio));
    };
    if (horizontal) {
        put(QRect(thumb.left(), thumb.top(), end, thickness), QPoint(0, 0));
        painter.fillRect(QRect(thumb.left() + end, thumb.top(), length - 2 * end, thickness), color);
        put(QRect(thumb.right() + 1 - end, thumb.top(), end, thickness), QPoint(end + 1, 0));
    } else {
        put(QRect(thumb.left(), thumb.top(), thickness, end), QPoint(0, 0));
        painter.fillRect(QRect(thumb.left(), thumb.top() + end, thickness, length - 2 * end), color);
        put(QRect(thumb.left(), thumb.bottom() + 1 - end, thickness, end), QPoint(0, end + 1));
    }
    return true;
}

}  // namespace

int VantrellStyle::thumbEndsDrawn() { return endsDrawn; }

void VantrellStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                       const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // No track: only the thumb, over whatever lies beneath the bar.
    if (bar->maximum <= bar->minimum) return;
    const QRect slider = subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget);
    if (slider.isEmpty()) return;
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const QRectF thumb = horizontal ? QRectF(slider).adjusted(1, scrollBarThumbInset, -1, -scrollBarThumbInset)
                                    : QRectF(slider).adjusted(scrollBarThumbInset, 1, -scrollBarThumbInset, -1);
    const bool onThumb = bar->activeSubControls & SC_ScrollBarSlider;
    const bool active = onThumb && (bar->state & (State_MouseOver | State_Sunken));
    if (drawThumbFromEnds(*painter, thumb.toRect(), horizontal, thumbColor(bar->palette, active))) return;
    const qreal radius = std::min(thumb.width(), thumb.height()) / 2;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(thumbColor(bar->palette, active));
    painter->drawRoundedRect(thumb, radius, radius);
    painter->restore();
}

QRect VantrellStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const {
    if (element == SE_CheckBoxFocusRect || element == SE_RadioButtonFocusRect)
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
            button && button->text.isEmpty() && button->icon.isNull())
            return button->rect;
    return QProxyStyle::subElementRect(element, option, widget);
}

void VantrellStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const {
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element != CE_PushButton) return;
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (button && (button->state & State_HasFocus) &&
        (button->state & State_KeyboardFocusChange))
        strokeRing(*painter, QRectF(button->rect), 3, focusRingColor(button->palette), false);
}

void VantrellStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const {
    switch (element) {
    case PE_IndicatorCheckBox:
        if (option) drawIndicator(*option, *painter, false);
        return;
    case PE_IndicatorRadioButton:
        if (option) drawIndicator(*option, *painter, true);
        return;
    case PE_FrameFocusRect:
        // A ring inside the rectangle the control gives, so that nothing of
        // it is clipped away at the control's edge.
        if (option && (option->state & State_KeyboardFocusChange)) {
            // A box without a label has its ring across its own edge,
            // where a checked box shows the accent fill.
            std::optional<QColor> over;
            if (const auto* button = qobject_cast<const QAbstractButton*>(widget);
                button && button->text().isEmpty() && button->icon().isNull() &&
                (option->state & (State_On | State_NoChange)))
                over = option->palette.color(QPalette::Highlight);
            strokeRing(*painter, QRectF(option->rect), 3, focusRingColor(option->palette, over), false);
        }
        return;
    case PE_PanelScrollAreaCorner:
        // The corner between two scroll bars is as clear as their tracks.
        return;
    default: QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

}  // namespace vantrell

#include "moc_VantrellStyle.cpp"
