/*
 * Draws the small pieces of a tool pane: its header with title, detail and trailing controls,
 * symbol buttons, and keycaps with their hints, together with the accessibility roles these take.
 * Chrome buttons, keycaps and hint labels follow the contrast setting through followContrast().
 * Buttons and keycaps work out their colours while painting, whereas label colours are written
 * into palettes and have to be renewed when the theme's palette changes. PaneHeader passes title
 * and detail changes through refresh(), which keeps the labels, the tooltip and the accessible
 * name in step.
 */
#include "Tinkerdesk/Chrome/PaneHeader.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEnterEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QToolButton>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/KeptLabel.h"
#include "Tinkerdesk/Foundation/LayoutIntent.h"
#include "Tinkerdesk/Foundation/PartVisibility.h"
#include "VantrellUI/KeptText.h"
#include "VantrellUI/VantrellAccessibility.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellStyle.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

using vantrell::VantrellThemeToken;
namespace Type = vantrell::VantrellType;

using ChromeStyle::themed;

bool increasedContrast() { return vantrell::VantrellAccessibility::increaseContrast(); }

// Keeps a widget's text in the hint colour across palette, theme, parent
// and contrast changes. Setting the palette sends the widget a palette
// change of its own, which is not answered again.
class HintColorKeeper final : public QObject {
public:
    // The keeper is a child of the widget it watches, so it is deleted along with it and nobody
    // has to hold on to it. The closing reapply() sets the colour at once instead of waiting for
    // the first event.
    explicit HintColorKeeper(QWidget* widget) : QObject(widget), widget_(widget) {
        widget->installEventFilter(this);
        followContrast(widget, [this] { reapply(); });
        reapply();
    }

    void reapply() {
        if (applying_ || !widget_) return;
        applying_ = true;
        const QColor color = HintForeground::color(widget_);
        QPalette palette = widget_->palette();
        // The palette is written only when one of the two roles is off, so events that leave the
        // colour as it is cause no further palette change.
        if (palette.color(QPalette::WindowText) != color || palette.color(QPalette::Text) != color) {
            palette.setColor(QPalette::WindowText, color);
            palette.setColor(QPalette::Text, color);
            widget_->setPalette(palette);
        }
        applying_ = false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_) {
            switch (event->type()) {
            case QEvent::PaletteChange:
            case QEvent::ParentChange:
            case QEvent::Polish:
            case QEvent::DynamicPropertyChange:
                reapply();
                break;
            default:
                break;
            }
        }
        // The base class answers false, so the widget still handles the event itself.
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> widget_;
    bool applying_ = false;
};

// A one-line label that truncates at the tail instead of pushing its
// neighbours: it asks for its whole text but accepts any width.
class ElidingLabel final : public KeptLabel {
public:
    explicit ElidingLabel(QWidget* parent) : KeptLabel(parent) { LayoutIntent::markElidesText(this); }

    // Only the width is replaced, by that of a lone ellipsis, the least an elided text needs; the
    // height stays the base label's.
    QSize minimumSizeHint() const override {
        const QSize hint = KeptLabel::minimumSizeHint();
        return {vantrell::KeptText::roundedAdvance(font(), QStringLiteral("…")), hint.height()};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(font());
        // Only the active and disabled groups are read, so the title keeps its active colour when
        // the window loses focus.
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        const QRect area = contentsRect();
        // Pane titles are the same few texts at every visit of a screen.
        vantrell::KeptText::draw(painter, area, Qt::AlignLeft | Qt::AlignVCenter,
                                 vantrell::KeptText::elided(font(), text(), Qt::ElideRight, area.width()));
    }
};

void setForeground(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

constexpr const char* presentationProperty = "tinkerdeskAccessibility";

// The presentation is copied when the interface is made, so a later present() with another value
// does not alter an interface that already exists. Children are concealed in all three
// presentations, so a heading or merged widget has to carry its whole meaning in its own
// accessible name.
class ChromeAccessible final : public QAccessibleWidget {
public:
    ChromeAccessible(QWidget* widget, ChromeAccessibility::Presentation presentation)
        : QAccessibleWidget(widget, roleFor(presentation)), presentation_(presentation) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // The widget may well be visible on screen; only its accessible state says otherwise,
        // along with the missing role and the empty texts.
        if (presentation_ == ChromeAccessibility::Presentation::hidden) state.invisible = true;
        return state;
    }
    // Hidden pieces and merged elements show no children of their own.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (presentation_ == ChromeAccessibility::Presentation::hidden) return {};
        return QAccessibleWidget::text(t);
    }

private:
    static QAccessible::Role roleFor(ChromeAccessibility::Presentation presentation) {
        switch (presentation) {
        case ChromeAccessibility::Presentation::hidden: return QAccessible::NoRole;
        case ChromeAccessibility::Presentation::heading: return QAccessible::Heading;
        case ChromeAccessibility::Presentation::merged: return QAccessible::StaticText;
        }
        // Reached only for a number outside the enum, which the cast in presentation() would let
        // through.
        return QAccessible::NoRole;
    }

    ChromeAccessibility::Presentation presentation_;
};

QAccessibleInterface* chromeAccessibleFactory(const QString& key, QObject* object) {
    // Asked once per class of the object, the most derived first: the
    // presentation reads alike for each, so only the first asking looks.
    if (!object || key != QLatin1StringView(object->metaObject()->className())) return nullptr;
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    const auto presentation = ChromeAccessibility::presentation(widget);
    // A widget without a presentation gets nullptr, which leaves it to other factories and to Qt's
    // own interface for its class.
    return presentation ? new ChromeAccessible(widget, *presentation) : nullptr;
}

}  // namespace

void followContrast(QWidget* widget, std::function<void()> onChange) {
    // The widget is the connection's context object, so the connection ends with it and onChange
    // may capture the widget. Changes of other keys cause no call.
    QObject::connect(&vantrell::VantrellDefaults::standard(), &vantrell::VantrellDefaults::valueChanged, widget,
                     [onChange = std::move(onChange)](const QString& key) {
                         if (key == vantrell::VantrellAccessibility::increaseContrastKey) onChange();
                     });
}

// --- Accessibility

namespace ChromeAccessibility {

void present(QWidget* widget, Presentation presentation) {
    // The initialiser of a function's static variable runs once, so the factory is installed by
    // the first call only, however many widgets are presented.
    static const bool installed = [] {
        QAccessible::installFactory(chromeAccessibleFactory);
        return true;
    }();
    (void)installed;
    widget->setProperty(presentationProperty, static_cast<int>(presentation));
}

std::optional<Presentation> presentation(const QWidget* widget) {
    const QVariant value = widget->property(presentationProperty);
    // An unset property gives an invalid QVariant, which is not the same as a stored 0, so the
    // enum's first value stays distinct from no presentation at all.
    if (!value.isValid()) return std::nullopt;
    return static_cast<Presentation>(value.toInt());
}

}  // namespace ChromeAccessibility

// --- Hint foreground

namespace HintForeground {

// Taking the contrast as an argument lets a caller ask for either colour whatever the setting is;
// the overload below passes the current one.
QColor color(const QWidget* widget, bool increaseContrast) {
    return themed(increaseContrast ? VantrellThemeToken::text : VantrellThemeToken::textSecondary, widget);
}

QColor color(const QWidget* widget) { return color(widget, increasedContrast()); }

void apply(QWidget* widget) {
    if (widget->findChild<HintColorKeeper*>(QString(), Qt::FindDirectChildrenOnly)) return;
    new HintColorKeeper(widget);
}

}  // namespace HintForeground

// --- Chrome button style

namespace ChromeButtonStyle {

// The order of the tests decides: disabled beats pressed, and pressed beats hovering. A button
// held down under the pointer gets pressedWash alone, not the sum of both.
qreal washOpacity(bool enabled, bool pressed, bool hovering) {
    if (!enabled) return 0;
    if (pressed) return pressedWash;
    return hovering ? hoverWash : 0;
}

QColor foreground(const QWidget* widget, bool enabled) {
    return themed(enabled ? VantrellThemeToken::text : VantrellThemeToken::textTertiary, widget);
}

QFont font() { return Type::spec(Type::Style::subheadline).withWeight(vantrell::VantrellFontWeight::medium).font(); }

void paintFocusRing(QPainter& painter, const QRectF& rect, const QWidget* widget) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Not the accent itself: in dark it stands under 3:1 on the window.
    const qreal width = vantrell::VantrellStyle::focusRingWidth;
    painter.setPen(QPen(vantrell::VantrellStyle::focusRingColor(widget->palette()), width));
    painter.setBrush(Qt::NoBrush);
    // A pen straddles its path, so the rectangle shrinks by half the pen's width to keep the ring
    // inside rect. A ring 3 wide would move in by 1.5 on each side.
    painter.drawRoundedRect(rect.adjusted(width / 2, width / 2, -width / 2, -width / 2), cornerRadius, cornerRadius);
    painter.restore();
}

void paintBackground(QPainter& painter, const QRectF& rect, const QWidget* widget, bool enabled, bool pressed,
                     bool hovering) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (const qreal wash = washOpacity(enabled, pressed, hovering); wash > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(themed(VantrellThemeToken::text, widget, wash));
        painter.drawRoundedRect(rect, cornerRadius, cornerRadius);
    }
    // The border does not depend on the wash: under increased contrast an idle or disabled button,
    // whose wash is 0 or none, still shows its outline.
    if (increasedContrast()) {
        // A one-point border drawn inside the edge.
        painter.setPen(QPen(ChromeStyle::hairline(widget), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    }
    painter.restore();
}

}  // namespace ChromeButtonStyle

// --- Chrome button

ChromeButton* makeTitledChromeButton(const QString& symbol, const QString& title, const QString& help,
                                     std::function<void()> action, QWidget* parent) {
    auto* button = new ChromeButton(symbol, parent);
    button->setTitle(title);
    button->setShowsTitle(true);
    if (!help.isEmpty()) button->setToolTip(help);
    button->setAccessibleName(title);
    // An empty function is not connected, since calling it on a click would throw. The button is
    // sender and context at once, so the connection goes with it.
    if (action) QObject::connect(button, &QAbstractButton::clicked, button, std::move(action));
    return button;
}

ChromeButton::ChromeButton(QString symbol, QWidget* parent) : QAbstractButton(parent), symbol_(std::move(symbol)) {
    setAttribute(Qt::WA_Hover);
    // Tab focus only: a click presses the button without taking the keyboard focus from the widget
    // that has it.
    setFocusPolicy(Qt::TabFocus);
    setFont(ChromeButtonStyle::font());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    followContrast(this, [this] { update(); });
}

void ChromeButton::setSymbol(const QString& symbol) {
    if (symbol == symbol_) return;
    symbol_ = symbol;
    update();
}

void ChromeButton::setTitle(const QString& title) {
    if (title == title_) return;
    title_ = title;
    // The size hint depends on the title, so the layout has to hear of the change too. setSymbol()
    // gets by with a repaint because the icon's box is the same for every symbol.
    updateGeometry();
    update();
}

void ChromeButton::setShowsTitle(bool shows) {
    if (shows == showsTitle_) return;
    showsTitle_ = shows;
    updateGeometry();
    update();
}

void ChromeButton::setLook(Look look) {
    // The size hint does not depend on the look, so a repaint is enough.
    look_ = look;
    update();
}

// Matches what paintEvent() draws: the borderless look has no background, so this is 0 even while
// the button is pressed, when the dimmed content shows the press instead.
qreal ChromeButton::currentWashOpacity() const {
    if (look_ == Look::borderless) return 0;
    return ChromeButtonStyle::washOpacity(isEnabled(), isDown(), hovering_);
}

int ChromeButton::iconSide() const {
    // A symbol sits a little taller than the subheadline's capitals.
    return qRound(Type::spec(Type::Style::subheadline).size) + 2;
}

QSize ChromeButton::sizeHint() const {
    int width = iconSide();
    // Toolbars ask every button at each layout; a title is measured once.
    if (showsTitle_ && !title_.isEmpty())
        width += ChromeButtonStyle::iconTitleSpacing + vantrell::KeptText::roundedAdvance(font(), title_);
    width += 2 * ChromeButtonStyle::horizontalPadding;
    const int height = std::max(iconSide(), fontMetrics().height());
    // The horizontal padding is added before the lower bound is applied, so an icon alone is
    // widened only as far as minimumSide asks. The height gets no padding of its own.
    return {std::max(width, ChromeButtonStyle::minimumSide), std::max(height, ChromeButtonStyle::minimumSide)};
}

QSize ChromeButton::minimumSizeHint() const { return sizeHint(); }

void ChromeButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF area = rect();
    if (look_ == Look::chrome)
        ChromeButtonStyle::paintBackground(painter, area, this, isEnabled(), isDown(), hovering_);
    else if (isDown())
        painter.setOpacity(0.6);
    // The opacity set for a pressed borderless button stays on the painter, so the ring, the icon
    // and the title all dim together.
    if (hasFocus()) ChromeButtonStyle::paintFocusRing(painter, area, this);

    const QColor color = ChromeButtonStyle::foreground(this, isEnabled());
    const int side = iconSide();
    const bool titled = showsTitle_ && !title_.isEmpty();
    const int titleWidth = titled ? vantrell::KeptText::roundedAdvance(font(), title_) : 0;
    const int contentWidth = side + (titled ? ChromeButtonStyle::iconTitleSpacing + titleWidth : 0);
    // Icon and title are centred as one block: in a width of 100, an icon of 13, a spacing of 4
    // and a title of 43 make 60, so the block starts at 20.
    const int left = (width() - contentWidth) / 2;
    const QPixmap icon = vantrell::VantrellSymbols::pixmap(symbol_, side, color, vantrell::VantrellSymbols::Weight::medium,
                                                           devicePixelRatioF());
    painter.drawPixmap(QRect(left, (height() - side) / 2, side, side), icon);
    if (titled) {
        painter.setPen(color);
        painter.setFont(font());
        vantrell::KeptText::draw(painter,
                                 QRect(left + side + ChromeButtonStyle::iconTitleSpacing, 0, titleWidth + 1, height()),
                                 Qt::AlignLeft | Qt::AlignVCenter, title_);
    }
}

void ChromeButton::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ChromeButton::leaveEvent(QEvent* event) {
    hovering_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void ChromeButton::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    // The icon is coloured while painting, so a repaint is all it takes to pick up the new state
    // or palette.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange) update();
}

void ChromeButton::focusInEvent(QFocusEvent* event) {
    QAbstractButton::focusInEvent(event);
    update();
}

void ChromeButton::focusOutEvent(QFocusEvent* event) {
    QAbstractButton::focusOutEvent(event);
    update();
}

// --- Icon buttons

PaneIconButton::PaneIconButton(QString symbol, QString help, QString axLabel, std::function<void()> action,
                               QWidget* parent)
    : ChromeButton(std::move(symbol), parent) {
    setToolTip(help);
    setAccessibleName(axLabel);
    if (action) connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

ToolIconButton::ToolIconButton(QString title, QString symbol, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent), symbol_(std::move(symbol)) {
    setToolTip(title);
    setAccessibleName(title);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (action) connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

// The glyph is drawn at this same size with no padding around it, so the focus ring runs along the
// glyph's own edge.
QSize ToolIconButton::sizeHint() const { return {side, side}; }

void ToolIconButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The borderless look: no bezel; the glyph dims while pressed.
    if (isDown()) painter.setOpacity(0.6);
    const QColor color = themed(isEnabled() ? VantrellThemeToken::textSecondary : VantrellThemeToken::textTertiary, this);
    const QPixmap icon = vantrell::VantrellSymbols::pixmap(symbol_, side, color, vantrell::VantrellSymbols::Weight::regular,
                                                           devicePixelRatioF());
    painter.drawPixmap(QRect((width() - side) / 2, (height() - side) / 2, side, side), icon);
    if (hasFocus()) ChromeButtonStyle::paintFocusRing(painter, QRectF(rect()), this);
}

// --- Keycap and key hint

namespace {

QColor keyTextColor(const QWidget* on, bool prominent) {
    // A prominent key is white on the accent whatever the contrast setting; only the quiet key's
    // text switches colour.
    if (prominent) return Qt::white;
    return themed(increasedContrast() ? VantrellThemeToken::text : VantrellThemeToken::textSecondary, on);
}

QColor keyFillColor(const QWidget* on, bool prominent) {
    if (prominent) return ChromeStyle::accent();
    return themed(VantrellThemeToken::text, on, 0.07);
}

QColor keyBorderColor(const QWidget* on, bool prominent) {
    // An opacity of 0 gives a transparent colour, which Keycap::draw() takes as the sign to leave
    // the border out.
    if (prominent) return themed(VantrellThemeToken::text, on, 0);
    return themed(VantrellThemeToken::text, on, increasedContrast() ? 0.5 : 0.16);
}

qreal keyBorderWidth() { return increasedContrast() ? 1 : 0.5; }

QColor keyShadowColor(bool prominent) { return QColor::fromRgbF(0, 0, 0, prominent ? 0.15f : 0.06f); }

// Short labels fall back to minimumWidth, which gives their keys equal widths. In height, font
// metrics of 14 give 16, or minimumHeight if that is more, and the key edge makes 17 out of 16.
QSize keySize(const QFont& font, const QString& label) {
    const QFontMetrics metrics(font);
    // One point more at the bottom for the key edge.
    return {std::max(Keycap::minimumWidth, vantrell::KeptText::roundedAdvance(font, label) + 2 * Keycap::horizontalPadding),
            std::max(Keycap::minimumHeight, metrics.height() + 2) + 1};
}

}  // namespace

Keycap::Keycap(QString label, bool prominent, QWidget* parent)
    : QWidget(parent), label_(std::move(label)), prominent_(prominent) {
    setFont(labelFont());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Decorative: the text beside the key says what it means.
    ChromeAccessibility::hide(this);
    // Mouse events pass through the key to whatever lies beneath it, so a key placed on a button
    // does not block its clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    followContrast(this, [this] { update(); });
}

void Keycap::setLabel(const QString& label) {
    if (label == label_) return;
    label_ = label;
    updateGeometry();
    update();
}

QColor Keycap::textColor() const { return keyTextColor(this, prominent_); }

QColor Keycap::fillColor() const { return keyFillColor(this, prominent_); }

QColor Keycap::borderColor() const { return keyBorderColor(this, prominent_); }

qreal Keycap::borderWidth() const { return keyBorderWidth(); }

QColor Keycap::shadowColor() const { return keyShadowColor(prominent_); }

QFont Keycap::labelFont() {
    return Type::spec(Type::Style::caption).withWeight(vantrell::VantrellFontWeight::semibold).font();
}

// Measures with labelFont() and needs no widget's font, while sizeHint() uses the widget's own.
// The two agree as long as the font set in the constructor is left alone.
QSize Keycap::sizeFor(const QString& label) { return keySize(labelFont(), label); }

QSize Keycap::sizeHint() const { return keySize(font(), label_); }

QSize Keycap::minimumSizeHint() const { return sizeHint(); }

// The label is drawn with the font the painter already has, so a caller sets it first, as
// paintEvent() does. The colours come from the widget on, whose palette is read directly for a
// quiet key, so it must not be null there.
void Keycap::draw(QPainter& painter, const QRectF& area, const QWidget* on, const QString& label, bool prominent) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The key leaves the last point of the height to its edge: in an area 20 high the key covers 0
    // to 19 and the edge 1 to 20, so neither leaves the area.
    const QRectF key(area.x(), area.y(), area.width(), area.height() - 1);
    // The key edge: the same shape one point lower, unblurred.
    painter.setPen(Qt::NoPen);
    painter.setBrush(keyShadowColor(prominent));
    painter.drawRoundedRect(key.translated(0, 1), cornerRadius, cornerRadius);
    if (!prominent) {
        // The quiet fill is faint; under it the window shows, not the edge.
        painter.setBrush(on->palette().color(QPalette::Window));
        painter.drawRoundedRect(key, cornerRadius, cornerRadius);
    }
    painter.setBrush(keyFillColor(on, prominent));
    painter.drawRoundedRect(key, cornerRadius, cornerRadius);
    if (const QColor border = keyBorderColor(on, prominent); border.alpha() > 0) {
        const qreal line = keyBorderWidth();
        painter.setPen(QPen(border, line));
        painter.setBrush(Qt::NoBrush);
        // As with the focus ring, the path moves in by half the line, 0.25 for the usual border
        // and 0.5 under increased contrast, so that the stroke stays within the key.
        painter.drawRoundedRect(key.adjusted(line / 2, line / 2, -line / 2, -line / 2), cornerRadius, cornerRadius);
    }
    painter.setPen(keyTextColor(on, prominent));
    vantrell::KeptText::draw(painter, key, Qt::AlignCenter, label);
    painter.restore();
}

void Keycap::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    draw(painter, QRectF(rect()), this, label_, prominent_);
}

KeyHint::KeyHint(QString keys, QString label, QWidget* parent)
    : QWidget(parent), keycap_(new Keycap(std::move(keys), false, this)), label_(new QLabel(label, this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    // Plain text keeps a label that contains characters such as < from being taken for markup.
    label_->setTextFormat(Qt::PlainText);
    Type::apply(label_, Type::Style::subheadline);
    HintForeground::apply(label_);
    row->addWidget(keycap_, 0, Qt::AlignVCenter);
    row->addWidget(label_, 0, Qt::AlignVCenter);
    // The keycap hides itself from accessibility, so this name holds what the key does and not
    // which key it is.
    setAccessibleName(label);
}

// --- Pane header

PaneHeader::PaneHeader(QString title, std::optional<QString> detail, QWidget* parent)
    : QWidget(parent),
      title_(std::move(title)),
      detail_(std::move(detail)),
      titleBlock_(new QWidget(this)),
      titleLabel_(new ElidingLabel(titleBlock_)),
      trailing_(new QWidget(this)),
      trailingLayout_(new QHBoxLayout(trailing_)) {
    // The label and the trailing layout are built on titleBlock_ and trailing_, and members are
    // initialised in the order the class declares them. Those two widgets therefore have to stay
    // declared before the members that use them.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    setMinimumHeight(minimumRowHeight);

    auto* block = new QHBoxLayout(titleBlock_);
    block->setContentsMargins(0, 0, 0, 0);
    block->setSpacing(titleSpacing);
    titleLabel_->setTextFormat(Qt::PlainText);
    Type::apply(titleLabel_, Type::Style::sectionLabel);
    // The title block never grows past its text and gives way before the
    // trailing controls do; the title is what truncates.
    titleLabel_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    block->addWidget(titleLabel_, 0);
    titleBlock_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    // The block is read as one heading: refresh() names it with title and detail together, and its
    // labels are not offered as children.
    ChromeAccessibility::present(titleBlock_, ChromeAccessibility::Presentation::heading);

    trailingLayout_->setContentsMargins(0, 0, 0, 0);
    trailingLayout_->setSpacing(trailingSpacing);
    trailing_->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);

    row->addWidget(titleBlock_, 0, Qt::AlignVCenter);
    // The spacer, with the row's spacing on either side of it; an empty
    // layout item gets no spacing of its own.
    row->addSpacerItem(new QSpacerItem(spacing + minimumSpacer + spacing, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(trailing_, 0, Qt::AlignVCenter);
    // Has to come after the title block has its layout, because a header constructed with a detail
    // makes its detail label here and adds it to that layout.
    refresh();
    setForeground(titleLabel_, themed(VantrellThemeToken::textSecondary, this));
}

void PaneHeader::setTitle(const QString& title) {
    if (title == title_) return;
    title_ = title;
    refresh();
}

void PaneHeader::setDetail(std::optional<QString> detail) {
    if (detail == detail_) return;
    // An absent detail and an empty one show and read alike: a pane's first
    // count of its empty text changes nothing on screen.
    const bool shownAlike = (!detail_ || detail_->isEmpty()) && (!detail || detail->isEmpty());
    detail_ = std::move(detail);
    // Going from no detail to an empty one changes just the stored value. Going from an empty one
    // to "3 lines" renews the label, the tooltip and the accessible name.
    if (!shownAlike) refresh();
}

// The title "Input" with the detail "12 lines" gives "Input · 12 lines"; without a detail the dot
// is left out as well. The full title can still be read here when the label elides it.
QString PaneHeader::titleToolTip() const {
    if (!detail_ || detail_->isEmpty()) return title_;
    return title_ + QStringLiteral(" \u00B7 ") + *detail_;
}

// count() is the index after the last control, so the widget is appended.
void PaneHeader::addTrailing(QWidget* widget) { insertTrailing(trailingLayout_->count(), widget); }

void PaneHeader::insertTrailing(int index, QWidget* widget) {
    // Plain tool buttons the screen puts here lose their bezel, as the
    // chrome buttons beside them have none.
    auto buttons = widget->findChildren<QToolButton*>();
    // findChildren() searches all levels below the widget but does not return the widget itself,
    // so a tool button passed in directly is added to the list by hand.
    if (auto* button = qobject_cast<QToolButton*>(widget)) buttons.append(button);
    for (QToolButton* button : buttons) button->setAutoRaise(true);
    widget->setParent(trailing_);
    trailingLayout_->insertWidget(index, widget, 0, Qt::AlignVCenter);
    // QWidget::setParent() hides the widget it moves, so showing it has to come after the move.
    PartVisibility::setShown(widget, true);
}

int PaneHeader::trailingCount() const { return trailingLayout_->count(); }

QWidget* PaneHeader::trailingAt(int index) const {
    // itemAt() answers null for an index out of range, and that null is passed on. An item that
    // holds no widget gives null too.
    QLayoutItem* item = trailingLayout_->itemAt(index);
    return item ? item->widget() : nullptr;
}

void PaneHeader::makeDetailLabel() {
    detailLabel_ = new QLabel(titleBlock_);
    detailLabel_->setTextFormat(Qt::PlainText);
    Type::apply(detailLabel_, Type::Style::subheadline, true);
    HintForeground::apply(detailLabel_);
    // The fixed policy keeps the detail at its full width, which leaves the title as the part that
    // gives way in a narrow pane.
    detailLabel_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    titleBlock_->layout()->addWidget(detailLabel_);
}

void PaneHeader::refresh() {
    const bool hasDetail = detail_ && !detail_->isEmpty();
    titleLabel_->setText(title_);
    // The label is made at the first detail that is not empty, so a header that never gets one
    // goes without it. After that it is kept: an empty detail clears and hides it, and a later one
    // fills it again without a second entry in the layout.
    if (hasDetail && !detailLabel_) makeDetailLabel();
    if (detailLabel_) {
        detailLabel_->setText(hasDetail ? *detail_ : QString());
        PartVisibility::setShown(detailLabel_, hasDetail);
    }
    titleBlock_->setToolTip(titleToolTip());
    titleBlock_->setAccessibleName(titleToolTip());
}

void PaneHeader::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // This writes the title label's palette and not the header's, so it does not bring on another
    // PaletteChange here. The colour is stored in the label's palette and would otherwise stay
    // that of the earlier theme.
    if (event->type() == QEvent::PaletteChange) setForeground(titleLabel_, themed(VantrellThemeToken::textSecondary, this));
}

}  // namespace tinkerdesk

#include "moc_PaneHeader.cpp"
