/*
 * Draws a result's status capsule, the empty-pane placeholders and the washes behind hovered or
 * selected widgets. The chip and the washes read theme colours as they paint, so a repaint is
 * enough after a restyle; the placeholders bake colours into label palettes and pixmaps, so they
 * run refresh() again. hideFromAccessibility() marks a widget with a property, and a factory
 * installed with Qt answers for marked widgets with an empty accessible interface.
 * ShortRoomCompaction and the highlights are event filters owned by the widget they watch, so they
 * follow its resizes or the pointer without calls from the screen.
 */
#include "Tinkerdesk/Foundation/LayoutIntent.h"
#include "Tinkerdesk/Chrome/StatusChips.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QBoxLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

using vantrell::VantrellThemeToken;
namespace Type = vantrell::VantrellType;

// Key of the dynamic property that carries the mark: hideFromAccessibility() writes it, while
// hiddenFactory() and isHiddenFromAccessibility() read it.
constexpr const char* hiddenProperty = "tinkerdeskAccessibilityHidden";

// Announces nothing and has no children, so a screen reader passes over the
// widget and everything drawn inside it.
class HiddenAccessible final : public QAccessibleWidget {
public:
    explicit HiddenAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::NoRole) {}
    QString text(QAccessible::Text) const override { return {}; }
    // Keeps the flags QAccessibleWidget works out and adds invisible, even while the widget shows
    // on screen.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        return state;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

// Returns null for an unmarked widget, which lets Qt go on to its other factories. For a QLabel
// the key "QLabel" passes the class test; the later keys "QFrame" and "QWidget" leave at once.
QAccessibleInterface* hiddenFactory(const QString& key, QObject* object) {
    // Qt asks each factory once per class of the object, the most derived
    // first, for every widget that is shown: the mark reads alike for each,
    // so only the first asking looks it up (a property look-up by name).
    if (!object || key != QLatin1StringView(object->metaObject()->className())) return nullptr;
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && widget->property(hiddenProperty).toBool()) return new HiddenAccessible(widget);
    return nullptr;
}

using ChromeStyle::themed;

// Scales the alpha the colour already has rather than replacing it: an opaque colour at 0.14 gets
// alpha 0.14, a half-transparent one 0.07.
QColor withOpacity(QColor color, qreal opacity) {
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

// Works on a copy of the palette, so the other roles stay. Callers pass a child label: the palette
// change event goes to that label and does not re-enter the caller's own changeEvent().
void setTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

QPixmap symbolPixmap(const QString& name, int side, const QColor& color, const QWidget* widget) {
    return vantrell::VantrellSymbols::pixmap(name, side, color, vantrell::VantrellSymbols::Weight::regular,
                                             widget->devicePixelRatioF());
}

using ChromeStyle::isRestyle;

}  // namespace

void hideFromAccessibility(QWidget* widget) {
    // The static's initialiser runs on the first call only, so the factory is installed once, and
    // not at all in a program that hides nothing.
    static const bool installed = [] {
        QAccessible::installFactory(hiddenFactory);
        return true;
    }();
    (void)installed;
    // The mark goes on before the names are cleared: naming a widget can have Qt make and cache
    // its accessible interface, and the factory goes by the mark it finds at that moment.
    widget->setProperty(hiddenProperty, true);
    widget->setAccessibleName(QString());
    widget->setAccessibleDescription(QString());
}

// A widget that was never marked has no such property; the invalid variant reads as false.
bool isHiddenFromAccessibility(const QWidget* widget) { return widget->property(hiddenProperty).toBool(); }

// --- Status chip

QColor StatusChip::toneColor(Tone tone, const QWidget* context) {
    const bool dark = vantrell::VantrellEnvironment::isDark(context);
    switch (tone) {
    case Tone::success: return ChromeStyle::systemGreen(dark);
    case Tone::failure: return ChromeStyle::systemRed(dark);
    case Tone::warning: return ChromeStyle::systemOrange(dark);
    case Tone::neutral: return themed(VantrellThemeToken::textSecondary, context);
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can point out a tone added without a colour.
    return themed(VantrellThemeToken::textSecondary, context);
}

StatusChip::StatusChip(QString text, QString systemImage, Tone tone, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), systemImage_(std::move(systemImage)), tone_(tone) {
    setFont(Type::spec(Type::Style::caption).withWeight(vantrell::VantrellFontWeight::semibold).font());
    // Maximum makes sizeHint() the widest the chip grows, while a crowded layout may shrink it
    // down to minimumSizeHint(). The height is fixed.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // One element read as its text; the icon is not announced.
    setAccessibleName(text_);
    setToolTip(QString());
}

void StatusChip::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    setAccessibleName(text_);
    // The text's width is part of sizeHint(), so the layout must ask again. The icon's side comes
    // from the font alone, which is why a new symbol or tone needs only a repaint.
    updateGeometry();
    update();
}

void StatusChip::setSystemImage(const QString& systemImage) {
    if (systemImage == systemImage_) return;
    systemImage_ = systemImage;
    update();
}

void StatusChip::setTone(Tone tone) {
    if (tone == tone_) return;
    tone_ = tone;
    update();
}

// A font 15 pixels high gives qRound(12.0) = 12; one 16 high gives qRound(12.8) = 13. The size
// hints, shownText() and paintEvent() all take the side from here, so their sums agree.
int StatusChip::iconSide() const {
    // The small image scale: a glyph a little under the text's cap height
    // plus its descent, so it sits optically level with the letters.
    return qRound(fontMetrics().height() * 0.8);
}

QColor StatusChip::foreground() const { return toneColor(tone_, this); }
QColor StatusChip::wash() const { return withOpacity(foreground(), washOpacity); }

namespace {
// Whole pixels up from the exact advance, so text given all it asked for is
// never cut by rounding.
int textWidth(const QFont& font, const QString& text) {
    // An advance of 41.2 gives 42 + 1 = 43, and one of exactly 41 gives 42.
    return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text))) + 1;
}
}  // namespace

// Takes the same paddings, icon and spacing off the width that sizeHint() adds. With a 12-pixel
// icon and a text width of 43 the hint is 16 + 12 + 4 + 43 = 75, and at 75 the room is 43 again,
// so the text stays whole. Room below zero counts as none.
QString StatusChip::shownText() const {
    const int room = width() - 2 * horizontalPadding - iconSide() - spacing;
    if (room >= textWidth(font(), text_)) return text_;
    return fontMetrics().elidedText(text_, Qt::ElideRight, std::max(room, 0));
}

QSize StatusChip::sizeHint() const {
    return {2 * horizontalPadding + iconSide() + spacing + textWidth(font(), text_),
            2 * verticalPadding + fontMetrics().height()};
}

// Leaves room for the icon and the ellipsis alone, at the full height: a squeezed chip loses text,
// never its icon.
QSize StatusChip::minimumSizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    return {2 * horizontalPadding + iconSide() + spacing + metrics.horizontalAdvance(QStringLiteral("…")),
            2 * verticalPadding + metrics.height()};
}

void StatusChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = QRectF(rect());
    // Half the height as the radius turns both ends into half circles.
    const qreal radius = bounds.height() / 2;
    QPainterPath capsule;
    capsule.addRoundedRect(bounds, radius, radius);
    painter.fillPath(capsule, wash());

    const QColor color = foreground();
    const int side = iconSide();
    const QRect icon(horizontalPadding, (height() - side) / 2, side, side);
    painter.drawPixmap(icon, symbolPixmap(systemImage_, side, color, this));
    painter.setPen(color);
    painter.setFont(font());
    // QRect::right() is the last pixel inside the icon, hence the 1 added to step past it. For a
    // 12-pixel icon right() is 19, the text starts at 24, and a chip 75 wide leaves it 43, the
    // room shownText() reckons with.
    const QRect text(icon.right() + 1 + spacing, 0, width() - icon.right() - 1 - spacing - horizontalPadding, height());
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shownText());
}

void StatusChip::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (isRestyle(event)) update();
}

// --- Empty hint

// --- Short room compaction

ShortRoomCompaction::ShortRoomCompaction(QWidget& host, QBoxLayout& column, QWidget& symbol, Form whole, Form compact)
    : QObject(&host), host_(host), column_(column), symbol_(symbol), whole_(whole), tight_(compact) {
    // The whole form is set here because compact_ starts false and setCompact(false) would return
    // without touching the column.
    column_.setContentsMargins(whole.margin, whole.margin, whole.margin, whole.margin);
    column_.setSpacing(whole.spacing);
    host.installEventFilter(this);
}

// Adds the items up itself instead of asking the layout, so the whole height can be known while
// the symbol is hidden. With margin 16, spacing 8, a 24-pixel symbol and a text 17 high, whole is
// 32 + 17 + 24 + 8 = 81; tight, with 4 and 4, is 8 + 17 = 25.
int ShortRoomCompaction::columnHeight(int width, bool compact) const {
    const Form form = compact ? tight_ : whole_;
    const QWidget* block = column_.parentWidget();
    // A column in a block of its own wraps at the block's maximum width: a host 500 wide with a
    // block capped at 360 is measured at 360.
    const int blockWidth = block && block != &host_ ? std::min(width, block->maximumWidth()) : width;
    // Never below 1, so a host narrower than its margins still gives heightForWidth() a positive
    // width.
    const int inner = std::max(1, blockWidth - 2 * form.margin);
    int height = 2 * form.margin;
    int items = 0;
    for (int i = 0; i < column_.count(); ++i) {
        QLayoutItem* item = column_.itemAt(i);
        // The stretches take what is left; spacing stands only between shown items.
        if (item->spacerItem() || item->widget() == &symbol_ || item->isEmpty()) continue;
        height += item->hasHeightForWidth() ? item->heightForWidth(inner) : item->sizeHint().height();
        ++items;
    }
    if (!compact) {
        // Counted apart from the loop, hidden or not. A symbol of fixed size has equal minimum and
        // maximum, so the clamp yields that size whatever its hint says.
        height += std::clamp(symbol_.sizeHint().height(), symbol_.minimumHeight(), symbol_.maximumHeight());
        ++items;
    }
    return height + std::max(0, items - 1) * form.spacing;
}

bool ShortRoomCompaction::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &host_ && event->type() == QEvent::Resize) follow();
    return QObject::eventFilter(watched, event);
}

// Compares with the whole form even while the tight one is in force. The answer depends on the
// host's size alone, so changing form cannot flip it back: with a whole height of 81, a host 80
// high is compact and one 81 high is not.
void ShortRoomCompaction::follow() { setCompact(host_.height() < columnHeight(host_.width(), false)); }

void ShortRoomCompaction::setCompact(bool compact) {
    // Most resizes keep the form; leaving early spares the layout a needless invalidation.
    if (compact == compact_) return;
    compact_ = compact;
    symbol_.setVisible(!compact);
    const Form form = compact ? tight_ : whole_;
    column_.setContentsMargins(form.margin, form.margin, form.margin, form.margin);
    column_.setSpacing(form.spacing);
}

EmptyHint::EmptyHint(QString text, QString symbol, QWidget* parent)
    : QWidget(parent),
      text_(std::move(text)),
      symbol_(std::move(symbol)),
      symbolLabel_(new QLabel(this)),
      textLabel_(new QLabel(this)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* column = new QVBoxLayout(this);
    // The equal stretches above and below keep the symbol and text in the middle of the pane.
    column->addStretch(1);
    column->addWidget(symbolLabel_, 0, Qt::AlignHCenter);
    column->addWidget(textLabel_);
    column->addStretch(1);
    // A short pane keeps the hint's text whole before its symbol.
    new ShortRoomCompaction(*this, *column, *symbolLabel_, {padding, spacing});

    symbolLabel_->setFixedSize(symbolSize, symbolSize);
    hideFromAccessibility(symbolLabel_);
    Type::apply(textLabel_, Type::Style::callout);
    textLabel_->setTextFormat(Qt::PlainText);
    textLabel_->setWordWrap(true);
    textLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The hint is one element read as its text.
    hideFromAccessibility(textLabel_);
    // Last, since it writes to both labels. It also puts the text on the hint's own accessible
    // name, which replaces the hidden text label for screen readers.
    refresh();
}

void EmptyHint::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    refresh();
}

// Rebuilds everything from text_ and symbol_, so it may run any number of times: at construction,
// on a new text and on a restyle. The symbol's colour is baked into its pixmap, so a new theme
// needs a new pixmap.
void EmptyHint::refresh() {
    setAccessibleName(text_);
    textLabel_->setText(text_);
    setTextColor(textLabel_, themed(VantrellThemeToken::textSecondary, this));
    // A picture above the words that say it all: decoration.
    LayoutIntent::markDecorative(symbolLabel_);
    symbolLabel_->setPixmap(symbolPixmap(symbol_, symbolSize, themed(VantrellThemeToken::textTertiary, this), this));
}

void EmptyHint::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (isRestyle(event)) refresh();
}

// --- Tool empty state

ToolEmptyState::ToolEmptyState(QString systemImage, QString title, std::optional<QString> hint, QWidget* action,
                               QWidget* parent)
    : QWidget(parent),
      systemImage_(std::move(systemImage)),
      title_(std::move(title)),
      hint_(std::move(hint)),
      block_(new QWidget(this)),
      symbolLabel_(new QLabel(block_)),
      titleLabel_(new QLabel(block_)),
      hintLabel_(new QLabel(block_)),
      action_(action) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(padding, padding, padding, padding);
    outer->setSpacing(0);
    // The block takes the width it may have, up to 360, so long texts wrap
    // at that width; the rest of the row goes to both sides alike.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    // Against 1 on either side, 1000 gives the block nearly the whole row until its maximum width
    // stops it. A row of 368 leaves 360 for the block and about 4 on each side.
    row->addWidget(block_, 1000);
    row->addStretch(1);
    outer->addStretch(1);
    outer->addLayout(row);
    outer->addStretch(1);

    block_->setMaximumWidth(maximumBlockWidth);
    block_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(block_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    column->addWidget(symbolLabel_, 0, Qt::AlignHCenter);
    column->addWidget(titleLabel_);
    column->addWidget(hintLabel_);

    symbolLabel_->setFixedSize(symbolSize, symbolSize);
    hideFromAccessibility(symbolLabel_);
    titleLabel_->setFont(Type::spec(Type::Style::callout).withWeight(vantrell::VantrellFontWeight::medium).font());
    Type::apply(hintLabel_, Type::Style::footnote);
    HintForeground::apply(hintLabel_);
    for (QLabel* label : {titleLabel_, hintLabel_}) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    titleLabel_->setText(title_);
    if (action_) {
        // The block becomes the action's parent and so its owner; action_ is a QPointer and turns
        // null if the action is deleted earlier.
        action_->setParent(block_);
        // Comes on top of the column's own spacing: 8 + 4 = 12 pixels above the action.
        column->addSpacing(actionTopPadding);
        column->addWidget(action_, 0, Qt::AlignHCenter);
    }
    // A container: the title, the hint and the action stay separate elements.
    setAccessibleName(QString());
    refresh();
}

void ToolEmptyState::setTitle(const QString& title) {
    if (title == title_) return;
    title_ = title;
    titleLabel_->setText(title_);
}

void ToolEmptyState::setHint(std::optional<QString> hint) {
    hint_ = std::move(hint);
    refresh();
}

void ToolEmptyState::refresh() {
    // No hint takes the label out of the layout, while a hint that is an empty string still counts
    // as one and keeps its label shown.
    hintLabel_->setVisible(hint_.has_value());
    hintLabel_->setText(hint_.value_or(QString()));
    setTextColor(titleLabel_, themed(VantrellThemeToken::textSecondary, this));
    // A picture above the words that say it all: decoration.
    LayoutIntent::markDecorative(symbolLabel_);
    symbolLabel_->setPixmap(
        symbolPixmap(systemImage_, symbolSize, themed(VantrellThemeToken::textTertiary, this), this));
}

void ToolEmptyState::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (isRestyle(event)) refresh();
}

// --- Highlights

ChromeHighlight::ChromeHighlight(QWidget* target) : QObject(target), target_(target) {
    target->installEventFilter(this);
}

void ChromeHighlight::setHovering(bool hovering) {
    if (hovering == hovering_) return;
    hovering_ = hovering;
    target_->update();
}

bool ChromeHighlight::eventFilter(QObject* watched, QEvent* event) {
    if (watched != target_) return false;
    switch (event->type()) {
    case QEvent::Enter: setHovering(true); break;
    // A widget hidden under the pointer counts as left, so it does not come back with a stale
    // wash.
    case QEvent::Leave:
    case QEvent::Hide: setHovering(false); break;
    case QEvent::Paint: {
        // Painted ahead of the widget's own paint event: the wash lies
        // behind its content.
        const QColor color = fill();
        if (color.alpha() > 0) {
            // The painter ends with this block, before the widget opens its own for the same paint
            // event; Qt allows one active painter on a widget at a time.
            QPainter painter(target_);
            painter.setRenderHint(QPainter::Antialiasing);
            QPainterPath shape;
            shape.addRoundedRect(QRectF(target_->rect()), cornerRadius, cornerRadius);
            painter.fillPath(shape, color);
        }
        break;
    }
    default: break;
    }
    // False passes the event on, so the widget still handles its own pointer and paint events.
    return false;
}

// The target owns the result, so callers need not keep it. Each call adds a filter: applied twice,
// the washes would be painted over each other.
HoverHighlight* HoverHighlight::apply(QWidget* target) { return new HoverHighlight(target); }

QColor HoverHighlight::fill() const {
    return isHovering() ? withOpacity(ChromeStyle::accent(), hoverOpacity) : QColor(Qt::transparent);
}

RowHighlight::RowHighlight(QWidget* target, bool selected) : ChromeHighlight(target), selected_(selected) {}

RowHighlight* RowHighlight::apply(QWidget* target, bool selected) { return new RowHighlight(target, selected); }

// Selection is tested first, so a selected row keeps the same wash as the pointer passes over it.
QColor RowHighlight::fill(bool selected, bool hovering, const QWidget* context) {
    if (selected) return withOpacity(ChromeStyle::accent(), selectedOpacity);
    if (hovering) return withOpacity(ChromeStyle::textColor(context), hoverOpacity);
    return Qt::transparent;
}

void RowHighlight::setSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    target()->update();
}

QColor RowHighlight::fill() const { return fill(selected_, isHovering(), target()); }

}  // namespace tinkerdesk

#include "moc_StatusChips.cpp"
