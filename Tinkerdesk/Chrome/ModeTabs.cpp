/*
 * Implements a segmented mode switch and an animated connector between two stages. The switch
 * keeps no mode of its own: a click or arrow key goes to choose(), which writes through the
 * binding and then reads it back, so the control shows what the state holds. The connector sends
 * each change of activity, direction, visibility or reduced motion through one refresh(), which
 * sets the size limits and starts or stops the frame timer. The timer merely asks for repaints;
 * each paint works out the dots' places from the clock, so no animation state is kept.
 */
#include "Tinkerdesk/Foundation/LayoutIntent.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"

#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "VantrellUI/SoftSegmentedControl.h"
#include "VantrellUI/VantrellAccessibility.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk {

// --- Mode tabs

ModeTabs::ModeTabs(QStringList titles, std::function<int()> read, std::function<void(int)> write, QWidget* parent)
    : QWidget(parent), read_(std::move(read)), write_(std::move(write)) {
    // Segments are identified by their index, so options need no QVariant
    // form and two options may even share a title.
    QVariantList indices;
    for (int i = 0; i < titles.size(); ++i) indices << i;
    // With no reader, or a bound value that matches no option, the index is -1 and the control
    // starts with an empty selection instead of falling back to the first segment.
    const int selected = read_ ? read_() : -1;
    control_ = new vantrell::SoftSegmented(
        indices, [titles](const QVariant& index) { return titles.value(index.toInt()); },
        selected >= 0 ? QVariant(selected) : QVariant(), this);
    // The label is not shown, but it still names the control.
    control_->setAccessibleName(QStringLiteral("Mode"));
    setAccessibleName(QStringLiteral("Mode"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(control_);
    // The ideal size in both directions: the row never stretches it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(control_, &vantrell::SoftSegmented::selectionChanged, this,
            [this](const QVariant& index) { choose(index.toInt()); });
    // Key presses go to the focused segment and not to this widget, so the arrow keys have to be
    // caught on each segment.
    for (int i = 0; i < control_->count(); ++i) control_->segment(i)->installEventFilter(this);
}

int ModeTabs::count() const { return control_->count(); }
QString ModeTabs::title(int index) const { return control_->title(index); }
void ModeTabs::setTitles(const QStringList& titles) {
    // Replaces just the function from index to title. The indices that identify the segments stay
    // as they are, so the selection and the binding aren't touched.
    control_->setTitle([titles](const QVariant& index) { return titles.value(index.toInt()); });
}
int ModeTabs::selectedIndex() const { return read_ ? read_() : -1; }

void ModeTabs::refresh() {
    const int index = selectedIndex();
    const QVariant shown = index >= 0 ? QVariant(index) : QVariant();
    // Setting the selection only when it differs keeps repeated changed() signals from disturbing
    // the control when the bound value is the same.
    if (control_->selection() != shown) control_->setSelection(shown, true);
}

void ModeTabs::choose(int index) {
    if (write_) write_(index);
    // The state may refuse or adjust the value; show what it holds now.
    refresh();
    // Sent after the write and the read back, so a listener already finds the new state. The index
    // is the one the user asked for; selectedIndex() tells which one the state holds.
    emit chosen(index);
}

// Returns true for a key it has used up, which keeps the segment from handling it as well, and
// false for anything else.
bool ModeTabs::eventFilter(QObject* watched, QEvent* event) {
    // Left and right step the mode, as they do in the desktop's segmented
    // controls; the focus follows the chosen segment.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is let through because some platforms set it on ordinary arrow keys.
        // With Shift, Control or another modifier the key is left to others.
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        int step = 0;
        if (key->key() == Qt::Key_Left) step = -1;
        if (key->key() == Qt::Key_Right) step = 1;
        if (step == 0) return false;
        // Mirrored layouts put the next segment on the left, so there the left key steps by +1.
        if (layoutDirection() == Qt::RightToLeft) step = -step;
        for (int i = 0; i < control_->count(); ++i) {
            if (control_->segment(i) != watched) continue;
            const int next = i + step;
            // At either end the key is consumed without effect: the selection doesn't wrap, and
            // the key doesn't move the focus elsewhere.
            if (next < 0 || next >= control_->count()) return true;
            control_->segment(next)->setFocus(Qt::TabFocusReason);
            // Clicking the segment lets the change take the same path as a pointer's click,
            // binding included.
            control_->segment(next)->click();
            return true;
        }
    }
    return false;
}

// --- Data-flow arrow

namespace DataFlow {

// The share of the current cycle that has passed, from 0 up to but not including 1. The cycle is
// 0.9 * 1000 = 900 ms, so 1350 ms gives 450 / 900 = 0.5.
double phase(qint64 msecsSinceEpoch) {
    const qint64 cycle = static_cast<qint64>(cycleSeconds * 1000);
    qint64 within = msecsSinceEpoch % cycle;
    // The remainder of a negative time is negative in C++; adding a cycle brings it into range, as
    // with -100, which becomes 800.
    if (within < 0) within += cycle;
    return static_cast<double>(within) / static_cast<double>(cycle);
}

std::array<QPointF, 3> dotCentres(QSizeF size, bool vertical, double phase) {
    const double length = vertical ? size.height() : size.width();
    std::array<QPointF, 3> centres;
    for (int i = 0; i < 3; ++i) {
        double fraction = i / 3.0 + phase;
        // Keeps the part after the point, so a dot that passes the end comes in again at the
        // start. For a length of 90 and a phase of 0.5 the fractions are 0.5, 0.833 and 1.167, the
        // last becoming 0.167, which puts the dots at 45, 75 and 15.
        fraction -= std::floor(fraction);
        const double along = length * fraction;
        centres[static_cast<std::size_t>(i)] =
            vertical ? QPointF(size.width() / 2, along) : QPointF(along, size.height() / 2);
    }
    return centres;
}

}  // namespace DataFlow

namespace {
// About 60 repaints a second (1000 / 16 = 62.5). The value sets smoothness, not speed: a late or
// missed frame makes the dots jump to where the clock puts them.
constexpr int frameIntervalMs = 16;
}

DataFlowArrow::DataFlowArrow(bool active, bool vertical, QWidget* parent)
    : QWidget(parent), active_(active), vertical_(vertical) {
    hideFromAccessibility(this);
    LayoutIntent::markDecorative(this);
    // Lets clicks and hovering pass to whatever lies beneath the arrow.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    frames_.setInterval(frameIntervalMs);
    frames_.setTimerType(Qt::PreciseTimer);
    connect(&frames_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    connect(&vantrell::VantrellDefaults::standard(), &vantrell::VantrellDefaults::valueChanged, this,
            [this](const QString& key) {
                // Follows the setting while the arrow is on screen, so the dots stop or start
                // without the widget being made again.
                if (key == vantrell::VantrellAccessibility::reduceMotionKey) refresh();
            });
    // The widget isn't visible yet, so this sets the geometry and leaves the timer off;
    // showEvent() starts it.
    refresh();
}

void DataFlowArrow::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    refresh();
}

void DataFlowArrow::setVertical(bool vertical) {
    if (vertical == vertical_) return;
    vertical_ = vertical;
    refresh();
}

// Brings size limits, timer and picture in line with the current fields. It can be called at any
// time and as often as needed, since each step sets a state outright and a running timer isn't
// restarted.
void DataFlowArrow::refresh() {
    if (vertical_) {
        setFixedSize(DataFlow::verticalSide, DataFlow::verticalSide);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    } else {
        setMinimumSize(0, DataFlow::horizontalHeight);
        // Both limits are set again here because setFixedSize() in the other branch pins the width
        // too; without this, an arrow turned from vertical to horizontal would stay 22 wide.
        setMaximumSize(QWIDGETSIZE_MAX, DataFlow::horizontalHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    updateGeometry();
    // An arrow that shows no dots draws nothing that changes over time.
    if (isAnimating()) {
        if (!frames_.isActive()) frames_.start();
    } else {
        frames_.stop();
    }
    update();
}

// Leaves visibility out, unlike isAnimating(): painting asks whether dots belong in the picture,
// the timer whether anyone can see them move.
bool DataFlowArrow::showsDots() const { return active_ && !vantrell::VantrellAccessibility::reduceMotion(); }

bool DataFlowArrow::isAnimating() const { return showsDots() && isVisible(); }

QString DataFlowArrow::chevronSymbol() const {
    return vertical_ ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right");
}

QColor DataFlowArrow::chevronColor() const {
    // The active colour stays under reduce motion: only the dots stop.
    return active_ ? ChromeStyle::accent()
                   : vantrell::VantrellThemeColor::resolve(vantrell::VantrellThemeToken::textSecondary, this);
}

QSize DataFlowArrow::sizeHint() const {
    if (vertical_) return {DataFlow::verticalSide, DataFlow::verticalSide};
    return {DataFlow::verticalSide, DataFlow::horizontalHeight};
}

// A horizontal arrow may shrink to no width at all, so it never keeps a narrow row from fitting;
// its preferred width is 22.
QSize DataFlowArrow::minimumSizeHint() const {
    if (vertical_) return sizeHint();
    return {0, DataFlow::horizontalHeight};
}

void DataFlowArrow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF size = QSizeF(this->size());
    const bool dark = vantrell::VantrellEnvironment::isDark(this);

    const QRectF line = vertical_ ? QRectF((size.width() - DataFlow::lineWidth) / 2, 0, DataFlow::lineWidth, size.height())
                                  : QRectF(0, (size.height() - DataFlow::lineWidth) / 2, size.width(), DataFlow::lineWidth);
    painter.fillRect(line, ChromeStyle::hairline(this));

    if (showsDots()) {
        const double phase = DataFlow::phase(QDateTime::currentMSecsSinceEpoch());
        painter.setPen(Qt::NoPen);
        painter.setBrush(ChromeStyle::accent());
        const qreal r = DataFlow::dotDiameter / 2;
        for (const QPointF& centre : DataFlow::dotCentres(size, vertical_, phase)) painter.drawEllipse(centre, r, r);
    }

    // The badge hides the line and the dots passing beneath it.
    const qreal diameter = DataFlow::chevronSize + 2 * DataFlow::badgePadding;
    const QRectF badge((size.width() - diameter) / 2, (size.height() - diameter) / 2, diameter, diameter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ChromeStyle::windowBackground(dark));
    painter.drawEllipse(badge);
    const int glyph = static_cast<int>(DataFlow::chevronSize);
    const QPixmap chevron = vantrell::VantrellSymbols::pixmap(chevronSymbol(), glyph, chevronColor(),
                                                              vantrell::VantrellSymbols::Weight::bold,
                                                              devicePixelRatioF());
    // The target is in widget units and the source in the pixmap's own pixels, so a pixmap made
    // denser for a high-resolution screen still fills the same 9 by 9 square.
    painter.drawPixmap(QRectF(badge.center().x() - glyph / 2.0, badge.center().y() - glyph / 2.0, glyph, glyph),
                       chevron, QRectF(chevron.rect()));
}

void DataFlowArrow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The widget counts as visible by now, so isAnimating() can be true and the timer starts for
    // an active arrow.
    refresh();
}

void DataFlowArrow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A hidden arrow must not keep waking the process 60 times a second.
    frames_.stop();
}

void DataFlowArrow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Colours are looked up at each paint and none is stored, so a repaint is enough to follow a
    // new palette or theme.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ThemeChange) update();
}

}  // namespace tinkerdesk

#include "moc_ModeTabs.cpp"
