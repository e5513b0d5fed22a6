/*
 * Builds the small result and feedback widgets: value rows, inline errors, the busy label with its
 * spinner, the ticking clock and the icon-or-title switch. Rows and labels keep their data in
 * members, and refresh() pushes it into the child labels, on a change of data and again when the
 * palette changes. The error and busy labels put off creating their children until they are shown
 * or a child is asked for, so code touching those children must cope with null pointers. The clock
 * pairs render(), which hands out the time, with arm(), which sets or stops the next tick, and a
 * visibility reader drives both when the window appears or goes.
 */
#include "Tinkerdesk/Chrome/ValueViews.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ReadableColor.h"
#include "Tinkerdesk/Chrome/WindowVisibilityReader.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Type = vantrell::VantrellType;
using vantrell::VantrellThemeToken;

using ChromeStyle::themed;


// The error red as text: readable against the window.
QColor red(const QWidget* widget) {
    // The same flag picks the red and the background it is checked against, so the contrast is
    // worked out for the pair that is on screen together.
    const bool dark = vantrell::VantrellEnvironment::isDark(widget);
    return ReadableColor::against(ChromeStyle::systemRed(dark), ChromeStyle::windowBackground(dark));
}

}  // namespace

// --- Value row

ValueRow::ValueRow(QString label, QString value, int labelWidth, QWidget* parent)
    : QWidget(parent),
      label_(std::move(label)),
      value_(std::move(value)),
      labelWidth_(labelWidth),
      labelView_(new QLabel(label_, this)),
      valueView_(new QLabel(this)),
      copy_(new CopyButton(value_, true, label_, false, {}, this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);

    // With QLabel's automatic format, text that looks like markup would be rendered instead of
    // shown as typed; the value below needs the same setting.
    labelView_->setTextFormat(Qt::PlainText);
    labelView_->setFixedWidth(labelWidth_);
    labelView_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // Both fonts have to be in place before the ascents are compared below and before refresh()
    // measures the label for eliding.
    Type::apply(labelView_, Type::Style::body);

    valueView_->setTextFormat(Qt::PlainText);
    valueView_->setFont(ChromeStyle::codeFont());
    valueView_->setWordWrap(true);
    valueView_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    valueView_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    valueView_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    copy_->setLook(ChromeButton::Look::borderless);

    // Qt lays rows out by their tops: the label moves down by the difference
    // of the two fonts' ascents, so both first lines share a baseline.
    const int shift = QFontMetrics(valueView_->font()).ascent() - QFontMetrics(labelView_->font()).ascent();
    // Only one of the two margins can be above zero. With ascents of 14 for the value and 12 for
    // the label, shift is 2 and the label moves down 2; with 12 and 14, shift is -2 and the value
    // moves down instead.
    labelView_->setContentsMargins(0, std::max(0, shift), 0, 0);
    valueView_->setContentsMargins(0, std::max(0, -shift), 0, 0);

    row->addWidget(labelView_, 0, Qt::AlignTop);
    row->addWidget(valueView_, 1, Qt::AlignTop);
    row->addWidget(copy_, 0, Qt::AlignTop);
    refresh();
}

void ValueRow::setValue(const QString& value) {
    if (value == value_) return;
    value_ = value;
    refresh();
}

void ValueRow::refresh() {
    // Trailing-aligned in a fixed column, a label too long for it would be
    // cut at its start without a mark: it is shortened at its end instead,
    // with the whole label as the label's help.
    const QMargins margins = labelView_->contentsMargins();
    // Text that fits comes back unchanged, which is how the tooltip line below knows that nothing
    // was cut and leaves the help empty.
    const QString shown = labelView_->fontMetrics().elidedText(label_, Qt::ElideRight,
                                                               labelWidth_ - margins.left() - margins.right());
    labelView_->setText(shown);
    labelView_->setToolTip(shown == label_ ? QString() : label_);
    labelView_->setAccessibleName(label_);
    valueView_->setText(value_.isEmpty() ? emptyValue : value_);
    valueView_->setAccessibleName(label_);
    // The copy button gets the raw value, so the dash standing for an empty value can't end up on
    // the clipboard.
    copy_->setCopyText(value_);
    ChromeStyle::setTextColor(labelView_, themed(VantrellThemeToken::textSecondary, this));
    ChromeStyle::setTextColor(valueView_, themed(VantrellThemeToken::text, this));
}

void ValueRow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A new font changes the measured width, so the label must be elided again; a new palette
    // needs the two text colours set again.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) refresh();
}

// --- Error label

ErrorLabel::ErrorLabel(QString message, QWidget* parent) : QWidget(parent), message_(std::move(message)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    refresh();
}

void ErrorLabel::makeParts() {
    // Icon and text are created together, so testing one pointer covers both, and repeated calls
    // add nothing to the row.
    if (text_) return;
    icon_ = new QLabel(this);
    text_ = new QLabel(this);
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Type::apply(text_, Type::Style::callout);
    text_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The cast relies on the constructor having installed a QHBoxLayout; changing the layout type
    // there means changing it here too.
    auto* row = static_cast<QHBoxLayout*>(layout());
    row->addWidget(icon_, 0, Qt::AlignTop);
    row->addWidget(text_, 1, Qt::AlignTop);
    ChromeAccessibility::hide(icon_);
    // The earlier refresh() calls returned before reaching any child, so message, colour and icon
    // are filled in here. It must come after text_ is set, or it would return early again.
    refresh();
}

// Creates the children even while the label is hidden, so the result is not null, but the call
// gives up the saving of late creation.
QLabel* ErrorLabel::textView() {
    makeParts();
    return text_;
}

void ErrorLabel::setVisible(bool visible) {
    // The children exist before the base class shows the widget, so the first layout already
    // counts their size. Hiding a label that has not been shown creates nothing.
    if (visible) makeParts();
    QWidget::setVisible(visible);
}

void ErrorLabel::setMessage(const QString& message) {
    if (message == message_) return;
    message_ = message;
    refresh();
}

void ErrorLabel::refresh() {
    const QString spoken = QStringLiteral("Error: ") + message_;
    // Until makeParts() has run, message_ alone holds the text. The test on the current name lets
    // a message that was already announced be replaced after it is cleared, instead of leaving the
    // old one as the name.
    if (!text_) {
        // Unmade, the label is named only when there is something to say:
        // naming it makes its accessibility interface at once.
        if (!message_.isEmpty() || !accessibleName().isEmpty()) setAccessibleName(spoken);
        return;
    }
    const QColor color = red(this);
    const int side = qRound(Type::spec(Type::Style::callout).size) + 1;
    // The triangle sits on the first line of text, not on a wrapped block's middle.
    const int lineHeight = QFontMetrics(text_->font()).height();
    // The icon box is as tall as one line of text and the symbol is centred in it, so top
    // alignment in the row puts the triangle level with the first line.
    icon_->setFixedSize(side, lineHeight);
    icon_->setAlignment(Qt::AlignCenter);
    icon_->setPixmap(vantrell::VantrellSymbols::pixmap(QStringLiteral("exclamationmark.triangle.fill"), side, color,
                                                       vantrell::VantrellSymbols::Weight::regular, devicePixelRatioF()));
    ChromeStyle::setTextColor(text_, color);
    text_->setText(message_);
    setAccessibleName(spoken);
    text_->setAccessibleName(spoken);
}

void ErrorLabel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The colour is drawn into the pixmap, so a palette change needs a new pixmap as well as a new
    // text colour.
    if (event->type() == QEvent::PaletteChange) refresh();
}

// --- Working label

ActivitySpinner::ActivitySpinner(QWidget* parent) : QWidget(parent), timer_(new QTimer(this)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    timer_->setInterval(80);
    connect(timer_, &QTimer::timeout, this, [this] {
        // Eight steps of 80 ms make a full turn in 640 ms; the remainder takes step 7 back to 0.
        step_ = (step_ + 1) % 8;
        update();
    });
}

bool ActivitySpinner::isSpinning() const { return timer_->isActive(); }

QSize ActivitySpinner::sizeHint() const { return {side, side}; }

void ActivitySpinner::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Showing and hiding are the only places that start and stop the timer. step_ is kept in
    // between, so the spinner resumes at the spoke where it stopped.
    timer_->start();
}

void ActivitySpinner::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    timer_->stop();
}

void ActivitySpinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    const qreal outer = std::min(width(), height()) / 2.0 - 0.5;
    const qreal inner = outer * 0.45;
    // The theme colour is read on each paint, so the spinner needs no palette handling of its own.
    QColor color = themed(VantrellThemeToken::textSecondary, this);
    for (int spoke = 0; spoke < 8; ++spoke) {
        // The spoke at the current step is the darkest; the others trail off.
        const int age = (step_ - spoke + 8) % 8;
        // With step_ at 2, spoke 2 has age 0 and full opacity, spoke 0 has age 2 and 0.78, and
        // spoke 3 has age (2 - 3 + 8) % 8 = 7 and 0.23. Adding 8 keeps the remainder from going
        // negative.
        color.setAlphaF(static_cast<float>(1.0 - age * 0.11));
        painter.setPen(QPen(color, 1.5, Qt::SolidLine, Qt::RoundCap));
        // Without the save and restore the rotations would add up: spoke 2 would land at 45 + 90 =
        // 135 degrees instead of 90.
        painter.save();
        painter.translate(centre);
        painter.rotate(spoke * 45.0);
        painter.drawLine(QPointF(0, -inner), QPointF(0, -outer));
        painter.restore();
    }
}

WorkingLabel::WorkingLabel(QWidget* parent) : QWidget(parent) {
    // One element for both children: only the container speaks.
    ChromeAccessibility::present(this, ChromeAccessibility::Presentation::merged);
    setAccessibleName(QStringLiteral("Working"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
}

void WorkingLabel::makeParts() {
    if (text_) return;
    spinner_ = new ActivitySpinner(this);
    text_ = new QLabel(QStringLiteral("Working…"), this);
    Type::apply(text_, Type::Style::callout);
    text_->setTextFormat(Qt::PlainText);
    auto* row = static_cast<QHBoxLayout*>(layout());
    row->addWidget(spinner_, 0, Qt::AlignVCenter);
    row->addWidget(text_, 0, Qt::AlignVCenter);
    // changeEvent() skips the text while it doesn't exist, so the current colour has to be set at
    // creation.
    ChromeStyle::setTextColor(text_, themed(VantrellThemeToken::textSecondary, this));
}

QLabel* WorkingLabel::textView() {
    makeParts();
    return text_;
}

ActivitySpinner* WorkingLabel::spinner() {
    makeParts();
    return spinner_;
}

void WorkingLabel::setVisible(bool visible) {
    if (visible) makeParts();
    QWidget::setVisible(visible);
}

void WorkingLabel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && text_)
        ChromeStyle::setTextColor(text_, themed(VantrellThemeToken::textSecondary, this));
}

// --- Seconds clock

TickingClock::TickingClock(Cadence cadence, Content content, QWidget* contentWidget, TimeSource now,
                           QWidget* parent)
    : QWidget(parent),
      cadence_(cadence),
      content_(std::move(content)),
      now_(now ? std::move(now) : TimeSource([] { return QDateTime::currentDateTime(); })),
      timer_(new QTimer(this)),
      reader_(nullptr) {
    if (contentWidget) {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(contentWidget);
    }
    // Each tick works out its own wait in arm(), so the timer must not repeat by itself.
    timer_->setSingleShot(true);
    // A second's tick may drift a little; a minute's must land on the
    // boundary, or a relative date would read the old minute for a while.
    timer_->setTimerType(cadence_ == Cadence::everySecond ? Qt::CoarseTimer : Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, &TickingClock::tick);
    // The reader starts from true, the same as visible_, so a window that is on screen from the
    // start causes no extra update.
    reader_ = new WindowVisibilityReader(this, true);
    connect(reader_, &WindowVisibilityReader::visibleChanged, this, &TickingClock::setWindowVisible);
    // The content runs inside the constructor, so it must not rely on a pointer to the finished
    // clock.
    render();
    arm();
}

// Qt stops a single-shot timer before it fires, so this is false while a timer tick is updating
// the content and true again after arm().
bool TickingClock::isTicking() const { return timer_->isActive(); }

int TickingClock::msUntilNextMinute(const QDateTime& now) {
    // At 45,250 ms into a minute the wait is 14,750 ms. The second remainder handles times before
    // the epoch: -1 gives 59,999 and a wait of 1 ms. The result stays between 1 and 60,000, so the
    // timer isn't armed with zero.
    const qint64 intoMinute = ((now.toMSecsSinceEpoch() % minuteMs) + minuteMs) % minuteMs;
    return static_cast<int>(minuteMs - intoMinute);
}

int TickingClock::nextIntervalMs() const {
    // The minute cadence asks the time source afresh instead of using shown_, so time spent
    // updating the content is taken off the wait.
    return cadence_ == Cadence::everySecond ? secondMs : msUntilNextMinute(now_());
}

void TickingClock::tick() {
    render();
    arm();
}

// Starting a running timer restarts it, so a tick called by hand leaves one pending tick, not two.
// With the window hidden, such a tick still updates the content but arms nothing.
void TickingClock::arm() {
    if (visible_)
        timer_->start(nextIntervalMs());
    else
        timer_->stop();
}

void TickingClock::setWindowVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    // Either way the content is rebuilt now: frozen at this moment, or
    // current again with ticks counted from here.
    render();
    arm();
}

void TickingClock::render() {
    // The time and the count are stored before the content runs, so it can read both from the
    // clock; the signal follows once the content is up to date.
    shown_ = now_();
    ++updates_;
    if (content_) content_(shown_);
    emit ticked(shown_);
}

// --- Adaptive label style

namespace AdaptiveLabelStyle {

void apply(QToolButton* button, bool compact) {
    // Only the style changes; the button keeps its text, so leaving compact mode brings the title
    // back.
    button->setToolButtonStyle(compact ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
}

void apply(ChromeButton* button, bool compact) { button->setShowsTitle(!compact); }

}  // namespace AdaptiveLabelStyle

}  // namespace tinkerdesk

#include "moc_ValueViews.cpp"
