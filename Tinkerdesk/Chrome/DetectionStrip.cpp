/*
 * Shows detections as a row of clickable chips, led by a pill naming the kind of the first one,
 * between an icon and a dismiss button. setDetections drives it: it caps the list, matches
 * existing chips to detections by id, renumbers them, enables the matching shortcuts and ends in
 * fit, which decides whether the pill has room and how wide the scrolling row may be. Clicks and
 * shortcuts take the same path to the open callback. Ranks count from 1 and line up with the
 * positions in detections_, chips_ and shortcuts_. Chips store coloured content and need refresh
 * when a colour changes, while the pill, the bar and the strip's background read their colours as
 * they paint.
 */
#include "Tinkerdesk/Chrome/DetectionStrip.h"

#include "Tinkerdesk/Chrome/ElidedLine.h"

#include <QAction>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <cmath>
#include <unordered_map>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "VantrellUI/SoftGlassTokens.h"
#include "VantrellUI/VantrellAccent.h"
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

// The length is passed along because a string_view need not end in a null character.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Scales the alpha the colour already has instead of replacing it: a colour at 0.5 given 0.35 ends
// at 0.175. Applying it twice therefore fades twice.
QColor withOpacity(QColor color, qreal opacity) {
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

using ChromeStyle::themed;

bool increased() { return vantrell::VantrellAccessibility::increaseContrast(); }

QFont styled(Type::Style style, vantrell::VantrellFontWeight weight) {
    return Type::spec(style).withWeight(weight).font();
}

// Redraws a widget (or runs a refresh) when a display preference changes.
void followPreferences(QWidget* widget, std::function<void()> onChange) {
    // The widget is the connection's context object, so the connection ends with it and a callback
    // that captured the widget's this cannot run after its destruction.
    QObject::connect(&vantrell::VantrellDefaults::standard(), &vantrell::VantrellDefaults::valueChanged, widget,
                     [onChange = std::move(onChange)](const QString& key) {
                         // The signal reports a change of any key, so the others are filtered out
                         // here to spare needless redraws.
                         if (key == vantrell::VantrellAccessibility::increaseContrastKey ||
                             key == vantrell::VantrellAccessibility::reduceMotionKey)
                             onChange();
                     });
}

using ChromeStyle::isRestyle;

// A pen is centred on its path, so half the stroke would fall outside the bounds and be cut off.
// Moving the path in by half the width keeps it whole: a stroke of 1 is inset by 0.5, and a radius
// of 8 becomes 7.5 so that the outer edge still follows the filled shape. The radius stops at 0
// for strokes wider than twice its size.
void strokeInside(QPainter& painter, const QRectF& bounds, qreal radius, const QColor& color, qreal width) {
    const QRectF inset = bounds.adjusted(width / 2, width / 2, -width / 2, -width / 2);
    painter.setPen(QPen(color, width));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(inset, std::max<qreal>(0, radius - width / 2), std::max<qreal>(0, radius - width / 2));
}

}  // namespace

// --- Chip arithmetic

namespace DetectionChips {

// The digit keys have consecutive codes, so rank 1 gives Ctrl+Alt+1 and rank 2 gives Ctrl+Alt+2. A
// rank outside 1 to maximumCount gives an empty sequence, whose text is empty too.
QKeySequence shortcut(int rank) {
    if (rank < 1 || rank > maximumCount) return {};
    return QKeySequence(Qt::CTRL | Qt::ALT | static_cast<Qt::Key>(Qt::Key_0 + rank));
}

int percent(double confidence) {
    // Converting a NaN or an infinity to int is undefined in C++, so both are reported as 0.
    if (!std::isfinite(confidence)) return 0;
    // Truncation toward zero, never rounding: 0.29 × 100 is just below 29.
    return static_cast<int>(std::trunc(confidence * 100.0));
}

// Segment i lights once the value passes (i + 0.25) / 5, a quarter of the way into its fifth. A
// value of 0.5 gives 2.25, so indexes 0, 1 and 2 are lit; 0.04 gives -0.05 and lights none. A NaN
// compares false and leaves the bar dark.
bool segmentLit(int index, double value) { return index < 5.0 * value - 0.25; }

// Counts with the same test the bar paints with, so the number agrees with what is drawn.
int litSegments(double value) {
    int lit = 0;
    for (int i = 0; i < segments; ++i)
        if (segmentLit(i, value)) ++lit;
    return lit;
}

QString toolTip(const Detection& detection, int rank) {
    return QStringLiteral("%1 \u2014 %2% confident (%3)")
        .arg(qt(detection.reason))
        .arg(percent(detection.confidence))
        .arg(shortcut(rank).toString(QKeySequence::NativeText));
}

QString accessibleName(const Detection& detection) {
    // Both texts go into a single arg call, which fills the two places in one pass, so a percent
    // sign and digit inside the title is not taken for a place marker.
    return QStringLiteral("Open %1. %2").arg(qt(title(detection.tool)), qt(detection.reason));
}

}  // namespace DetectionChips

// --- Confidence bar

ConfidenceBar::ConfidenceBar(double value, QWidget* parent) : QWidget(parent), value_(value) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Clicks and hover pass through to the widget underneath, so the meter does not make a hole in
    // the chip's clickable area.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hideFromAccessibility(this);
}

void ConfidenceBar::setValue(double value) {
    if (value == value_) return;
    value_ = value;
    update();
}

QSize ConfidenceBar::sizeHint() const {
    // There is one gap fewer than there are segments. The sum is rounded up below so that a
    // fractional width does not cut the last segment.
    const qreal width = DetectionChips::segments * segmentWidth + (DetectionChips::segments - 1) * segmentSpacing;
    return {static_cast<int>(std::ceil(width)), static_cast<int>(segmentHeight)};
}

void ConfidenceBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor lit = ChromeStyle::accent();
    const QColor unlit = withOpacity(ChromeStyle::textColor(this), 0.12);
    // Centres the segments vertically when the widget is given more height than it asked for.
    const qreal top = (height() - segmentHeight) / 2;
    for (int i = 0; i < DetectionChips::segments; ++i) {
        painter.setBrush(DetectionChips::segmentLit(i, value_) ? lit : unlit);
        painter.drawRoundedRect(QRectF(i * (segmentWidth + segmentSpacing), top, segmentWidth, segmentHeight), 1, 1);
    }
}

// --- Pill

DetectionPill::DetectionPill(QString label, QWidget* parent) : QWidget(parent), label_(std::move(label)) {
    setFont(Type::font(Type::Style::subheadline));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Detected as ") + label_);
    // Contrast changes only the border's colour and width, which are looked up during painting, so
    // a repaint is enough and the size stays valid.
    followPreferences(this, [this] { update(); });
}

// The label is part of the size hint and of the accessible name, so both are brought up to date
// with it. An empty label is how the strip marks that there are no detections.
void DetectionPill::setLabel(const QString& label) {
    if (label == label_) return;
    label_ = label;
    setAccessibleName(QStringLiteral("Detected as ") + label_);
    updateGeometry();
    update();
}

QFont DetectionPill::labelFont() const {
    QFont semibold = font();
    semibold.setWeight(QFont::DemiBold);
    return semibold;
}

QColor DetectionPill::borderColor() const { return withOpacity(ChromeStyle::accent(), increased() ? 0.7 : 0.35); }
qreal DetectionPill::borderWidth() const { return increased() ? 1 : 0.5; }

// Adds up the parts in the order paintEvent draws them: padding, dot, gap, prefix, gap, label,
// padding. The two must be changed together, including the prefix text, or the label is cut off or
// leaves a gap. The label is measured in its own semibold font because it runs wider than the
// regular one.
QSize DetectionPill::sizeHint() const {
    const QFontMetrics metrics(font());
    const QFontMetrics bold(labelFont());
    const int width = 2 * horizontalPadding + static_cast<int>(dotDiameter) + spacing +
                      metrics.horizontalAdvance(QStringLiteral("detected as:")) + spacing +
                      bold.horizontalAdvance(label_);
    return {width, 2 * verticalPadding + std::max(metrics.height(), bold.height())};
}

QSize DetectionPill::minimumSizeHint() const { return sizeHint(); }

void DetectionPill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = QRectF(rect());
    // Half the height as radius turns the rectangle's ends into half circles at any font size.
    const qreal radius = bounds.height() / 2;
    QPainterPath capsule;
    capsule.addRoundedRect(bounds, radius, radius);
    painter.fillPath(capsule, withOpacity(ChromeStyle::accent(), 0.1));
    strokeInside(painter, bounds, radius, borderColor(), borderWidth());

    qreal x = horizontalPadding;
    painter.setPen(Qt::NoPen);
    painter.setBrush(ChromeStyle::accent());
    painter.drawEllipse(QRectF(x, (bounds.height() - dotDiameter) / 2, dotDiameter, dotDiameter));
    x += dotDiameter + spacing;

    const QString prefix = QStringLiteral("detected as:");
    const QFontMetricsF metrics(font());
    painter.setFont(font());
    painter.setPen(themed(VantrellThemeToken::textSecondary, this));
    // The rectangle is 1 wider than the measured prefix, as slack for rounding. The step to the
    // label below leaves that 1 out, so the spacing matches sizeHint.
    painter.drawText(QRectF(x, 0, metrics.horizontalAdvance(prefix) + 1, bounds.height()),
                     Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, prefix);
    x += metrics.horizontalAdvance(prefix) + spacing;
    painter.setFont(labelFont());
    painter.setPen(ChromeStyle::textColor(this));
    painter.drawText(QRectF(x, 0, bounds.width() - x, bounds.height()),
                     Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, label_);
}

void DetectionPill::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (isRestyle(event)) update();
}

// --- Chip

DetectionChip::DetectionChip(Detection detection, int rank, QWidget* parent)
    : QAbstractButton(parent),
      detection_(std::move(detection)),
      rank_(rank),
      keycap_(new Keycap(QString(), false, this)),
      icon_(new QLabel(this)),
      title_(new QLabel(this)),
      meter_(new ConfidenceBar(detection_.confidence, this)),
      reason_(new ElidedLine(Qt::ElideRight, this)) {
    // Members are initialised in the order the class declares them, not the order of the list
    // above, so detection_ must stay declared ahead of meter_, which is built from its confidence.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(8);
    row->addWidget(keycap_, 0, Qt::AlignVCenter);
    row->addWidget(icon_, 0, Qt::AlignVCenter);
    auto* text = new QVBoxLayout;
    text->setContentsMargins(0, 0, 0, 0);
    text->setSpacing(1);
    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(6);
    titleRow->addWidget(title_, 0, Qt::AlignVCenter);
    titleRow->addWidget(meter_, 0, Qt::AlignVCenter);
    titleRow->addStretch(1);
    text->addLayout(titleRow);
    text->addWidget(reason_);
    // The text column takes the stretch, so spare width goes to the title and reason while the
    // keycap and icon keep their sizes.
    row->addLayout(text, 1);

    icon_->setFixedSize(symbolWidth, symbolWidth);
    title_->setFont(styled(Type::Style::callout, vantrell::VantrellFontWeight::semibold));
    // Stops QLabel from guessing that a title is rich text and interpreting characters such as
    // angle brackets.
    title_->setTextFormat(Qt::PlainText);
    reason_->setFont(Type::font(Type::Style::subheadline));
    // The button is the one element: the parts inside are read through its name.
    for (QWidget* part : {static_cast<QWidget*>(keycap_), static_cast<QWidget*>(icon_), static_cast<QWidget*>(title_),
                          static_cast<QWidget*>(meter_), reason_}) {
        // Without this the child under the pointer would receive the press instead of the button.
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
        hideFromAccessibility(part);
    }
    followPreferences(this, [this] { refresh(); });
    // The keycap, icon, title and reason are created empty and get their content here, so this has
    // to follow the font and size settings.
    refresh();
}

// Refreshes even for an equal detection; setRank, in contrast, skips an unchanged rank. A kept
// chip that also moves is therefore refreshed twice, with the same result.
void DetectionChip::setDetection(Detection detection) {
    detection_ = std::move(detection);
    refresh();
}

void DetectionChip::setRank(int rank) {
    if (rank == rank_) return;
    rank_ = rank;
    refresh();
}

QString DetectionChip::titleText() const { return title_->text(); }

// Rebuilds everything derived from the detection, the rank, the theme and the contrast setting.
// The pixmap, the title's palette and the reason's colour are stored values that do not follow a
// theme change by themselves, so each change to one of those inputs must end here.
void DetectionChip::refresh() {
    keycap_->setLabel(DetectionChips::shortcut(rank_).toString(QKeySequence::NativeText));
    icon_->setPixmap(vantrell::VantrellSymbols::pixmap(qt(symbol(detection_.tool)), symbolWidth,
                                                       vantrell::VantrellStyle::symbolColor(ChromeStyle::accent(), this),
                                                       vantrell::VantrellSymbols::Weight::regular, devicePixelRatioF()));
    title_->setText(qt(title(detection_.tool)));
    // Starts from the label's present palette so that only the text colour is replaced.
    QPalette palette = title_->palette();
    palette.setColor(QPalette::WindowText, ChromeStyle::textColor(this));
    title_->setPalette(palette);
    meter_->setValue(detection_.confidence);
    // The cast holds because the constructor creates reason_ as an ElidedLine and nothing here
    // replaces it.
    auto* reason = static_cast<ElidedLine*>(reason_);
    reason->setText(qt(detection_.reason));
    reason->setColor(themed(VantrellThemeToken::textSecondary, this));
    setToolTip(DetectionChips::toolTip(detection_, rank_));
    setAccessibleName(DetectionChips::accessibleName(detection_));
    // A new title, reason or keycap can change the size the layout works out, so the surrounding
    // row has to ask again.
    updateGeometry();
    update();
}

// The hover colour is a translucent accent meant to lie over the rest fill, not to stand in for
// it; paintEvent draws both.
QColor DetectionChip::fill(bool hovering) const {
    if (hovering) return withOpacity(ChromeStyle::accent(), increased() ? 0.2 : 0.12);
    const bool dark = vantrell::VantrellEnvironment::isDark(this);
    return vantrell::SoftGlass::fill(vantrell::SoftFillRole::rest, dark, increased()).color();
}

QColor DetectionChip::borderColor() const {
    // The only colour that depends on the rank: the best guess's accent edge.
    if (rank_ == 1) return withOpacity(ChromeStyle::accent(), 0.45);
    return ChromeStyle::hairline(this);
}

qreal DetectionChip::borderWidth() const { return increased() ? 1 : 0.5; }

// The size comes from the inner layout, since the chip has no text or icon of its own for the
// button class to measure.
QSize DetectionChip::sizeHint() const { return layout() ? layout()->sizeHint() : QSize(); }
QSize DetectionChip::minimumSizeHint() const { return layout() ? layout()->minimumSize() : QSize(); }

// The whole rectangle is clickable, including the corners outside the rounded shape.
bool DetectionChip::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void DetectionChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = QRectF(rect());
    QPainterPath shape;
    shape.addRoundedRect(bounds, cornerRadius, cornerRadius);
    const QColor rest = fill(false);
    const QColor hover = fill(true);
    // Scales the wash's own alpha: halfway through the fade, 0.12 becomes 0.06. The clamp keeps
    // the product within the range a colour accepts.
    const qreal t = std::clamp<qreal>(hoverProgress_, 0, 1);
    // The hover wash fades in over the rest fill.
    painter.fillPath(shape, rest);
    if (t > 0) painter.fillPath(shape, withOpacity(hover, t));
    strokeInside(painter, bounds, cornerRadius, borderColor(), borderWidth());
    // Drawn last so the focus ring lies over the thinner border.
    if (hasFocus()) strokeInside(painter, bounds, cornerRadius, withOpacity(ChromeStyle::accent(), 0.8), 1.5);
}

void DetectionChip::setHovering(bool hovering) {
    // Repeated enter or leave notices must not restart a fade that is already heading the right
    // way.
    if (hovering == hovering_) return;
    hovering_ = hovering;
    if (hoverAnimation_) hoverAnimation_->stop();
    // An ease-out of 0.12 s, kept under reduce motion: it is a fade, not a move.
    auto* animation = new QVariantAnimation(this);
    // Starts from the current progress, not from 0 or 1, so a pointer that leaves at 0.4 fades
    // from 0.4 down to 0 without a jump.
    animation->setStartValue(hoverProgress_);
    animation->setEndValue(hovering ? 1.0 : 0.0);
    animation->setDuration(hoverFadeMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        hoverProgress_ = value.toReal();
        update();
    });
    hoverAnimation_ = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void DetectionChip::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    setHovering(true);
}

void DetectionChip::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    setHovering(false);
}

void DetectionChip::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    if (isRestyle(event)) refresh();
}

// --- Strip

namespace {

// Asks for the whole row of chips (a plain scroll area caps its wish) and
// accepts any less, down to nothing.
class ChipScroll final : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override { return widget() ? widget()->sizeHint() : QSize(); }
    // Only the width may shrink. The height stays that of the row, because with both scroll bars
    // off a chip cut at the bottom could not be reached.
    QSize minimumSizeHint() const override { return {0, widget() ? widget()->sizeHint().height() : 0}; }
};

// Turns the wheel's vertical turns into horizontal scrolling of the chips.
class SidewaysWheel final : public QObject {
public:
    // The area is also the QObject parent, so the filter is deleted with it and the caller need
    // not keep the pointer.
    SidewaysWheel(QScrollArea* area) : QObject(area), area_(area) { area->viewport()->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return false;
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint delta = wheel->angleDelta();
        // A sideways delta wins when there is one, so tilting wheels and touchpads keep their own
        // direction. Turning a plain wheel one notch down gives -120, which moves the bar forward
        // by 60.
        const int step = delta.x() != 0 ? delta.x() : delta.y();
        QScrollBar* bar = area_->horizontalScrollBar();
        bar->setValue(bar->value() - step / 2);
        // Reports the event as handled, so the scroll area does not process the same turn again.
        return true;
    }

private:
    QScrollArea* area_;
};

}  // namespace

DetectionStrip::DetectionStrip(OpenAction open, DismissAction dismiss, QWidget* parent)
    : QWidget(parent),
      open_(std::move(open)),
      dismissAction_(std::move(dismiss)),
      icon_(new QLabel(this)),
      scroll_(new ChipScroll(this)),
      row_(new QWidget),
      rowLayout_(new QHBoxLayout(row_)),
      pill_(new DetectionPill(QString(), row_)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(horizontalPadding, verticalPadding, horizontalPadding, verticalPadding);
    layout->setSpacing(spacing);
    layout->addWidget(icon_, 0, Qt::AlignVCenter);
    layout->addWidget(scroll_, 0, Qt::AlignVCenter);
    layout->addStretch(1);

    auto* dismissButton = new ChromeButton(QStringLiteral("xmark"), this);
    dismissButton->setLook(ChromeButton::Look::borderless);
    dismissButton->setToolTip(QStringLiteral("Dismiss"));
    dismissButton->setAccessibleName(QStringLiteral("Dismiss clipboard suggestions"));
    connect(dismissButton, &QAbstractButton::clicked, this, [this] {
        // The callback may be empty, and calling an empty std::function throws.
        if (dismissAction_) dismissAction_();
    });
    dismiss_ = dismissButton;
    layout->addWidget(dismiss_, 0, Qt::AlignVCenter);

    const int iconSide = fontMetrics().height();
    // The size is set ahead of refreshIcon, which renders the symbol at the label's width.
    icon_->setFixedSize(iconSide, iconSide);
    hideFromAccessibility(icon_);
    refreshIcon();

    rowLayout_->setContentsMargins(0, 0, 0, 0);
    rowLayout_->setSpacing(spacing);
    // Keeps the row at its layout's size hint whatever the scroll area's size, so chips are
    // scrolled and not squeezed.
    rowLayout_->setSizeConstraint(QLayout::SetFixedSize);
    rowLayout_->addWidget(pill_, 0, Qt::AlignVCenter);
    row_->setAutoFillBackground(false);
    // The scroll area takes ownership of row_, which was created without a parent; the pill and
    // the chips are its children and go with it.
    scroll_->setWidget(row_);
    scroll_->setWidgetResizable(false);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    scroll_->setAutoFillBackground(false);
    scroll_->viewport()->setAutoFillBackground(false);
    // Tab moves straight to the chips without stopping at the scroll area first.
    scroll_->setFocusPolicy(Qt::NoFocus);
    new SidewaysWheel(scroll_);

    // One action per possible rank is made once and kept. Each looks up its chip when triggered,
    // so replacing chips needs no reconnecting, only enabling or disabling.
    for (int rank = 1; rank <= DetectionChips::maximumCount; ++rank) {
        auto* action = new QAction(this);
        action->setShortcut(DetectionChips::shortcut(rank));
        action->setShortcutContext(Qt::WindowShortcut);
        action->setEnabled(false);
        connect(action, &QAction::triggered, this, [this, rank] { openRank(rank); });
        // A shortcut works only once its action belongs to a widget; the window context then lets
        // it fire wherever the focus is in that window.
        addAction(action);
        shortcuts_.push_back(action);
    }
    followPreferences(this, [this] {
        update();
        fit();
    });
    // Has to come last: it uses the shortcuts, and its call to fit reads the layout, the dismiss
    // button and the scroll area set up above.
    setDetections({});
}

QAction* DetectionStrip::shortcutAction(int rank) const {
    if (rank < 1 || rank > static_cast<int>(shortcuts_.size())) return nullptr;
    return shortcuts_[static_cast<std::size_t>(rank - 1)];
}

// Replaces the list and reuses chips where it can. Going from ids A, B, C to B, D keeps B's widget
// and makes it rank 1, creates D as rank 2 and removes A and C.
void DetectionStrip::setDetections(std::vector<Detection> detections) {
    if (detections.size() > static_cast<std::size_t>(DetectionChips::maximumCount))
        detections.resize(DetectionChips::maximumCount);
    detections_ = std::move(detections);

    // Chips keep their widget while their detection's id stays in the list,
    // so a chip under the pointer keeps its hover state when others go.
    std::unordered_multimap<std::string, DetectionChip*> previous;
    // A multimap, because two detections may share an id and each needs its own chip.
    for (DetectionChip* chip : chips_) previous.emplace(chip->detection().id(), chip);
    std::vector<DetectionChip*> chips;
    std::vector<DetectionChip*> added;
    for (std::size_t i = 0; i < detections_.size(); ++i) {
        const int rank = static_cast<int>(i) + 1;
        const auto found = previous.find(detections_[i].id());
        DetectionChip* chip = nullptr;
        if (found != previous.end()) {
            chip = found->second;
            // A claimed chip leaves the map, so a second detection with the same id cannot take it
            // too, and whatever remains after the loop is no longer wanted.
            previous.erase(found);
            chip->setDetection(detections_[i]);
            chip->setRank(rank);
        } else {
            chip = new DetectionChip(detections_[i], rank, row_);
            connect(chip, &QAbstractButton::clicked, this, [this, chip] {
                // The detection is read at the time of the click, because a reused chip may carry
                // a different one from when it was connected.
                if (open_) open_(chip->detection());
            });
            added.push_back(chip);
        }
        chips.push_back(chip);
    }
    for (const auto& [id, chip] : previous) {
        rowLayout_->removeWidget(chip);
        // Deletion waits for the event loop, so a chip whose own click led to this call is still
        // alive when its handler returns. Until then it is hidden, to vanish at once.
        chip->deleteLater();
        chip->hide();
    }
    chips_ = std::move(chips);
    for (std::size_t i = 0; i < chips_.size(); ++i) {
        // Taking each chip out and putting it back sorts the layout. Slot 0 is the pill, so chip 0
        // goes to slot 1 and chip 1 to slot 2; after each step the slots up to that chip are
        // final.
        rowLayout_->removeWidget(chips_[i]);
        rowLayout_->insertWidget(static_cast<int>(i) + 1, chips_[i], 0, Qt::AlignVCenter);
        chips_[i]->show();
    }
    // With two chips, ranks 1 and 2 respond and the higher ones are switched off.
    for (std::size_t i = 0; i < shortcuts_.size(); ++i) shortcuts_[i]->setEnabled(i < chips_.size());

    // Read before the label changes, since it decides below whether the pill is new and should
    // fade in.
    const bool hadPill = !pill_->label().isEmpty();
    pill_->setLabel(detections_.empty() ? QString() : qt(label(detections_.front().kind)));
    fit();
    // On a strip that is not visible nobody would see the fade, so its content is simply left at
    // full opacity.
    if (isVisible()) {
        for (DetectionChip* chip : added) reveal(chip);
        if (!hadPill && !detections_.empty()) reveal(pill_);
    }
}

// Goes through click, so a shortcut emits the same signal as the mouse and reaches the open
// callback in one place.
void DetectionStrip::openRank(int rank) {
    if (rank < 1 || rank > static_cast<int>(chips_.size())) return;
    chips_[static_cast<std::size_t>(rank - 1)]->click();
}

// Asks about visibility relative to the row, so the answer reflects the choice fit made even while
// the strip itself is not on screen.
bool DetectionStrip::showsPill() const { return pill_->isVisibleTo(row_); }

// Must run after anything that changes the strip's width, the chips, their sizes or the pill's
// label, because none of its results update by themselves.
void DetectionStrip::fit() {
    // Of the row with the pill and the chips alone, the first that fits the
    // room between the icon and the dismiss button is shown.
    const QMargins margins = layout()->contentsMargins();
    const int room = width() - margins.left() - margins.right() - icon_->width() - dismiss_->sizeHint().width() -
                     2 * spacing;
    int chipsWidth = 0;
    for (DetectionChip* chip : chips_) chipsWidth += chip->sizeHint().width();
    // The pill and n chips have n gaps between them. With a pill of 150, two chips of 200 and a
    // spacing of 8, the row needs 150 + 400 + 16 = 566, so it keeps the pill in a room of 600 and
    // drops it in one of 500.
    const int withPill = pill_->sizeHint().width() + chipsWidth + spacing * static_cast<int>(chips_.size());
    const bool pillFits = !detections_.empty() && withPill <= room;
    // Settled before the row is measured, as a layout leaves hidden widgets out of its size hint.
    pill_->setVisible(pillFits);
    // The scrolling row is padded 1 above and below.
    rowLayout_->setContentsMargins(0, pillFits ? 0 : 1, 0, pillFits ? 0 : 1);
    row_->adjustSize();
    scroll_->setFixedHeight(row_->sizeHint().height());
    // Never wider than the room, so the dismiss button keeps its place.
    scroll_->setMaximumWidth(std::max(0, std::min(row_->sizeHint().width(), room)));
    scroll_->setMinimumWidth(0);
    // With the pill shown everything fits, so an offset left from a narrower strip is cleared.
    // Otherwise the user's scroll position is kept.
    if (pillFits) scroll_->horizontalScrollBar()->setValue(0);
    scroll_->updateGeometry();
}

void DetectionStrip::reveal(QWidget* widget) {
    // New chips and the pill fade in with the chrome spring (a short
    // ease-in-out under reduce motion); nothing moves or scales.
    auto* effect = new QGraphicsOpacityEffect(widget);
    // Set before the effect is attached, so the widget is not seen at full strength ahead of the
    // first animation step.
    effect->setOpacity(0);
    widget->setGraphicsEffect(effect);
    auto* animation = new vantrell::VantrellSpringAnimation(ChromeStyle::spring, widget);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    QPointer<QWidget> target(widget);
    // Tied to the effect, so no step can reach it once it is deleted. The clamp holds any
    // overshoot of the spring within the 0 to 1 that an opacity allows.
    connect(animation, &QVariantAnimation::valueChanged, effect,
            [effect](const QVariant& value) { effect->setOpacity(std::clamp(value.toReal(), 0.0, 1.0)); });
    connect(animation, &QAbstractAnimation::finished, widget, [target] {
        // Clearing the effect deletes it and lets the widget paint directly again, instead of
        // through an offscreen image on every repaint.
        if (target) target->setGraphicsEffect(nullptr);
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void DetectionStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), withOpacity(ChromeStyle::accent(), backgroundOpacity));
    // The strip's bottom rule, half a point high.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(0, height() - 0.5, width(), 0.5), ChromeStyle::hairline(this));
}

void DetectionStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The width decides whether the pill fits, so the choice is made again at each new size.
    fit();
}

void DetectionStrip::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (isRestyle(event)) {
        // The symbol's colour is baked into its pixmap, so a repaint alone would keep the old one.
        refreshIcon();
        // Chips restyled for the new appearance are measured again, and the
        // row is fitted to them.
        fit();
        update();
    }
}

void DetectionStrip::refreshIcon() {
    // Rendered at the device pixel ratio so the symbol stays sharp on high-density screens.
    icon_->setPixmap(vantrell::VantrellSymbols::pixmap(QStringLiteral("doc.on.clipboard"), icon_->width(),
                                                       themed(VantrellThemeToken::textSecondary, this),
                                                       vantrell::VantrellSymbols::Weight::regular, devicePixelRatioF()));
}

}  // namespace tinkerdesk

#include "moc_DetectionStrip.cpp"
