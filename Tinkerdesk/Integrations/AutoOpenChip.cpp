/*
 * Builds the row that reports a tool opened from the clipboard and decides when a window shows it.
 * AutoOpenSlot listens to the shared model and to its window's route; refresh() asks wantsChip(),
 * creates or relabels a single AutoOpenChip, and starts a fade only when the answer flips. The
 * chip knows no model: its buttons run the two callbacks it was given, and the slot's callbacks
 * pass the click on to the shared model.
 */
#include "Tinkerdesk/Chrome/ReadableColor.h"
#include "Tinkerdesk/Integrations/AutoOpenChip.h"

#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/Chrome/ElidedLine.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Integrations/ClipboardAutoOpen.h"
#include "Tinkerdesk/Foundation/WindowRoute.h"
#include "VantrellUI/VantrellAccent.h"
#include "VantrellUI/VantrellStyle.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

using vantrell::VantrellThemeToken;
namespace Type = vantrell::VantrellType;
namespace Text = ClipboardAutoOpenText;

constexpr int symbolPoints = 10;

QColor accentDark() { return vantrell::VantrellAccent::tinkerdesk().dark; }

}  // namespace

// --- Chip

AutoOpenChip::AutoOpenChip(const AutoOpenRecord& record, std::function<void()> undo, std::function<void()> dismiss,
                           QWidget* parent)
    : QWidget(parent), tool_(record.tool), label_(record.label) {
    setObjectName(QStringLiteral("AutoOpenChip"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMinimumHeight(minimumRowHeight);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(horizontalPadding, verticalPadding, horizontalPadding, verticalPadding);
    row->setSpacing(spacing);

    bolt_ = new QLabel(this);
    bolt_->setFixedSize(symbolWidth, symbolWidth);
    bolt_->setAlignment(Qt::AlignCenter);
    hideFromAccessibility(bolt_);
    row->addWidget(bolt_, 0, Qt::AlignVCenter);

    text_ = new QWidget(this);
    // Set on the group before its children exist, so the labels inside inherit the font and the
    // semibold variant below starts from it.
    text_->setFont(Type::font(Type::Style::subheadline));
    auto* words = new QHBoxLayout(text_);
    words->setContentsMargins(0, 0, 0, 0);
    words->setSpacing(textSpacing);
    openedFrom_ = new QLabel(Text::openedFrom, text_);
    openedFrom_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    words->addWidget(openedFrom_, 0, Qt::AlignVCenter);
    dot_ = new QLabel(Text::separator, text_);
    dot_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    hideFromAccessibility(dot_);
    words->addWidget(dot_, 0, Qt::AlignVCenter);
    // Elided in the middle, so a label that is too long keeps both its beginning and its end.
    auto* line = new ElidedLine(Qt::ElideMiddle, text_);
    QFont semibold = text_->font();
    semibold.setWeight(QFont::DemiBold);
    line->setFont(semibold);
    // The label gives way first: it takes what the fixed words leave.
    line->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    labelLine_ = line;
    words->addWidget(labelLine_, 1, Qt::AlignVCenter);
    text_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    row->addWidget(text_, 1, Qt::AlignVCenter);

    row->addSpacerItem(new QSpacerItem(spacing, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));

    undo_ = new QPushButton(Text::undoTitle, this);
    undo_->setFont(Type::font(Type::Style::subheadline));
    undo_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    undo_->setAccessibleName(Text::undoAccessibleLabel);
    // Calling an empty std::function throws, so a chip made without an undo callback ignores the
    // click.
    connect(undo_, &QPushButton::clicked, this, [undo = std::move(undo)] {
        if (undo) undo();
    });
    row->addWidget(undo_, 0, Qt::AlignVCenter);

    dismiss_ = new ToolIconButton(Text::dismissTitle, QStringLiteral("xmark"), std::move(dismiss), this);
    row->addWidget(dismiss_, 0, Qt::AlignVCenter);

    // These two calls come last because they write to the widgets made above. The initialisers
    // only store the tool and label; setRecord() is what puts them on screen.
    setRecord(record);
    refreshColors();
}

// Swaps the record in place, so the slot never has to rebuild the chip. The button callbacks stay
// those given at construction and therefore must not be tied to one particular record.
void AutoOpenChip::setRecord(const AutoOpenRecord& record) {
    tool_ = record.tool;
    label_ = record.label;
    // The member is declared as a plain QWidget; the cast holds because the constructor stores an
    // ElidedLine there and nothing replaces it.
    static_cast<ElidedLine*>(labelLine_)->setText(label_);
    text_->setToolTip(Text::chipToolTip(label_));
    undo_->setToolTip(Text::undoToolTip(tool_));
    setAccessibleName(Text::chipAccessibleName(tool_, label_));
}

// Looks up the colours for the current theme. The bolt is a pixmap with its ink drawn in, so a
// theme change means rendering it again, not just setting a colour.
void AutoOpenChip::refreshColors() {
    ChromeStyle::setTextColor(openedFrom_, ChromeStyle::themed(VantrellThemeToken::textSecondary, this));
    ChromeStyle::setTextColor(dot_, ChromeStyle::themed(VantrellThemeToken::textTertiary, this));
    // At 3:1 as drawn, over the chip's own accent wash as well as the window.
    const QColor window = ChromeStyle::windowBackground(vantrell::VantrellEnvironment::isDark(this));
    bolt_->setPixmap(ReadableColor::drawnAtContrast(
        [this](const QColor& ink) {
            return vantrell::VantrellSymbols::pixmap(QStringLiteral("bolt.fill"), symbolPoints, ink,
                                                     vantrell::VantrellSymbols::Weight::semibold, devicePixelRatioF());
        },
        vantrell::VantrellStyle::symbolColor(accentDark(), this), window, 3.5));
}

void AutoOpenChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor wash = accentDark();
    wash.setAlphaF(static_cast<float>(backgroundOpacity));
    painter.fillRect(rect(), wash);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a logical pixel along the bottom edge: in a row 32 high it covers y from 31.5 to 32.
    // Antialiasing is turned on first because that edge can fall inside a device pixel.
    painter.fillRect(QRectF(0, height() - 0.5, width(), 0.5), ChromeStyle::hairline(this));
}

void AutoOpenChip::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Both steps are needed: refreshColors() renews what the child labels hold, while update()
    // repaints the wash and hairline, which paintEvent() looks up afresh.
    if (ChromeStyle::isRestyle(event)) {
        refreshColors();
        update();
    }
}

// --- Slot

AutoOpenSlot::AutoOpenSlot(AppModel& shared, WindowRoute& route, AppModel* states, QWidget* parent)
    : QWidget(parent), shared_(&shared), route_(route), states_(states) {
    setObjectName(QStringLiteral("AutoOpenSlot"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Hidden to match shown_ being false, so that the refresh() at the end fades in a record that
    // already fits this window.
    setVisible(false);
    connect(&shared, &AppModel::autoOpenedChanged, this, &AutoOpenSlot::refresh);
    connect(&route, &WindowRoute::selectionChanged, this, &AutoOpenSlot::refresh);
    // A window's own model going away makes its record inert.
    if (states) connect(states, &QObject::destroyed, this, &AutoOpenSlot::refresh, Qt::QueuedConnection);
    refresh();
}

bool AutoOpenSlot::wantsChip() const {
    if (!shared_ || !states_) return false;
    const auto& record = shared_->autoOpened();
    // The states are compared by identity, so of two windows showing the same tool only the one
    // whose states took the input gets the chip. A record whose states are gone matches no window.
    return record && record->states && record->states.data() == states_.data() && route_.selection() == record->tool;
}

// Brings the chip in line with the model and route. If one fitting record replaces another, the
// chip is relabelled and no fade runs; if the record goes away, the chip keeps its last text while
// it fades out.
void AutoOpenSlot::refresh() {
    const bool wanted = wantsChip();
    if (wanted) {
        const AutoOpenRecord& record = *shared_->autoOpened();
        if (!chip_) {
            // The callbacks hold a guarded pointer, so a click after the shared model is destroyed
            // does nothing.
            QPointer<AppModel> shared(shared_);
            chip_ = new AutoOpenChip(
                record,
                [shared] {
                    if (shared) shared->undoAutoOpen();
                },
                [shared] {
                    if (shared) shared->setAutoOpened(std::nullopt);
                },
                this);
            layout()->addWidget(chip_);
        } else {
            chip_->setRecord(record);
        }
    }
    if (wanted == shown_) return;
    // Updated before the fade starts, because the fade's finished handler reads shown_ to decide
    // whether to hide the slot.
    shown_ = wanted;
    fade(wanted);
}

// Runs from fully clear to opaque or back. A fade that interrupts another starts at its own end
// value, not at the opacity reached so far.
void AutoOpenSlot::fade(bool in) {
    if (fade_) fade_->stop();
    auto* effect = new QGraphicsOpacityEffect(this);
    effect->setOpacity(in ? 0 : 1);
    // The widget owns its effect and deletes the previous one here. The valueChanged connection
    // below uses the effect as its context, so an older animation cannot write to a deleted
    // effect.
    setGraphicsEffect(effect);
    if (in) setVisible(true);
    auto* animation = new vantrell::VantrellSpringAnimation(ChromeStyle::spring, this);
    animation->setStartValue(in ? 0.0 : 1.0);
    animation->setEndValue(in ? 1.0 : 0.0);
    // A spring may overshoot its end value, so a value such as 1.04 is held at 1.0.
    connect(animation, &QVariantAnimation::valueChanged, effect,
            [effect](const QVariant& value) { effect->setOpacity(std::clamp(value.toReal(), 0.0, 1.0)); });
    connect(animation, &QAbstractAnimation::finished, this, [this, in] {
        setGraphicsEffect(nullptr);
        // A record that came back while fading out keeps the slot shown.
        if (!in && !shown_) setVisible(false);
    });
    fade_ = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace tinkerdesk

#include "moc_AutoOpenChip.cpp"
