/*
 * Lays out, paints and animates a row of segments, with a pill behind the chosen one. A click, a
 * key or a screen reader's press reaches choose() through the button's clicked signal, while code
 * calls setSelection(); both go on to moveTo(), which keeps pill, checked buttons and hover states
 * in step. moveTo() starts an animation that drives progress_, from which pillRect() and
 * pillOpacity() work out each frame. The control paints the track and pill, and its child buttons
 * paint the labels above them. options_, segments_ and hover_ share one index.
 */
#include "VantrellUI/SoftSegmentedControl.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <numeric>

#include "VantrellUI/KeptText.h"
#include "VantrellUI/SoftGlassEffects.h"
#include "VantrellUI/SoftGlassSurfaces.h"
#include "VantrellUI/VantrellAccessibility.h"
#include "VantrellUI/VantrellStyle.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace vantrell {

namespace SoftSegmentedLayout {

// Each label carries its padding on both sides, and spacing falls only between segments. The max
// keeps an empty control from subtracting a gap, leaving just the outer padding.
QSizeF naturalSize(const std::vector<qreal>& labelWidths) {
    const qreal n = static_cast<qreal>(labelWidths.size());
    qreal width = 2 * padding + std::max<qreal>(0, n - 1) * spacing;
    for (qreal w : labelWidths) width += w + 2 * labelPadding;
    return {width, segmentHeight + 2 * padding};
}

// Fits the segments into a width in two stages: the label padding shrinks first, and only when it
// is at its minimum are labels cut. Without a width, or with more than enough, segments keep their
// natural size and are not stretched.
std::vector<QRectF> segmentRects(const std::vector<qreal>& labelWidths, std::optional<qreal> width) {
    std::vector<QRectF> rects;
    if (labelWidths.empty()) return rects;
    const qreal n = static_cast<qreal>(labelWidths.size());
    const qreal gaps = 2 * padding + (n - 1) * spacing;
    qreal labels = 0;
    for (qreal w : labelWidths) labels += w;
    qreal pad = labelPadding;
    // No label is cut while the cap is above the widest.
    qreal cap = std::numeric_limits<qreal>::infinity();
    if (width && *width < labels + 2 * labelPadding * n + gaps) {
        const qreal room = std::max<qreal>(0, *width - gaps);
        // The middle term is the padding at which all labels just fit: two labels of 80 in total
        // with room for 100 give 20 / 4 = 5. The lower bound drops below the usual minimum when
        // the room is so small that the padding alone would overrun it.
        pad = std::clamp((room - labels) / (2 * n), std::min(minimumLabelPadding, room / (2 * n)), labelPadding);
        const qreal labelRoom = std::max<qreal>(0, room - 2 * n * pad);
        if (labelRoom < labels) {
            // The one width the cut labels share: the narrower ones keep
            // theirs, and the rest split what is left.
            std::vector<qreal> sorted = labelWidths;
            // Going from narrowest to widest settles each label that fits before the rest are
            // shared out. Widths 20, 40 and 60 in a room of 90: 20 * 3 fits, leaving 70 for two;
            // 40 * 2 does not, so the cap is 35 and the labels take 20 + 35 + 35 = 90.
            std::sort(sorted.begin(), sorted.end());
            qreal left = labelRoom;
            qreal uncut = n;
            for (qreal w : sorted) {
                if (w * uncut > left) {
                    cap = left / uncut;
                    break;
                }
                left -= w;
                --uncut;
            }
        }
    }
    // Runs over the caller's order, not the sorted copy, so rectangle i belongs to label i.
    qreal x = padding;
    for (qreal w : labelWidths) {
        const qreal segment = std::min(w, cap) + 2 * pad;
        rects.emplace_back(x, padding, segment, segmentHeight);
        x += segment + spacing;
    }
    return rects;
}

// Finds the padding back from a segment's final width, under the same bounds as segmentRects(). A
// segment of 50 around a label of 40 has 5 on each side; a label wider than its segment gets the
// lower bound and must be elided.
qreal labelPaddingIn(qreal segmentWidth, qreal labelWidth) {
    return std::clamp((segmentWidth - labelWidth) / 2, std::min(minimumLabelPadding, segmentWidth / 2), labelPadding);
}

}  // namespace SoftSegmentedLayout

namespace SoftSegmentedStyle {

// Uses the strengths of SoftGlass::hairline() under increased contrast, but as the inner line, so
// the border stays within the pill.
std::optional<SoftHairline> pillBorder(bool dark, bool increasedContrast) {
    if (!increasedContrast) return std::nullopt;
    return SoftHairline{SoftGlass::Size::hairlineIncreasedContrast,
                        dark ? SoftRGBA::white(0.28) : SoftRGBA::black(0.22), std::nullopt};
}

SoftRGBA label(bool dark, bool selected, bool increasedContrast) {
    // The chosen label has the same strength at either contrast; increased contrast lifts only the
    // others, from 0.55 to 0.72.
    const double opacity = selected ? 0.88 : increasedContrast ? 0.72 : 0.55;
    return dark ? SoftRGBA::white(opacity) : SoftRGBA::black(opacity);
}

}  // namespace SoftSegmentedStyle

namespace {
// Shared by the buttons and labelWidths(): the layout is right only while labels are measured in
// the font they are drawn in.
QFont segmentFont() { return SoftGlass::font(13, VantrellFontWeight::medium); }
}  // namespace

// One segment: a plain button whose label and hover highlight it paints
// itself; the control paints the track and the pill beneath it.
class SoftSegmentButton final : public QAbstractButton {
public:
    // Asks the control for its title, so the control's options and title function must be in place
    // before a button is made. The hover state is a child of the control, not of the button.
    SoftSegmentButton(SoftSegmented* control, int index, SoftHoverState* hover)
        : QAbstractButton(control), control_(control), index_(index), hover_(hover) {
        setCheckable(true);
        setFocusPolicy(Qt::TabFocus);
        setAttribute(Qt::WA_Hover);
        setFont(segmentFont());
        setText(control->title(index));
        setAccessibleName(text());
        connect(hover_, &SoftHoverState::changed, this, qOverload<>(&QWidget::update));
        connect(this, &QAbstractButton::clicked, control, [this] { control_->choose(index_); });
    }

protected:
    // The control decides the checked state: clicking the chosen segment
    // must not unselect it.
    void nextCheckState() override {}

    // Presses count only inside the painted capsule, not in the corners around it. Hovering still
    // goes by the whole rectangle, through the enter and leave events.
    bool hitButton(const QPoint& pos) const override {
        return SoftShape::capsuleIn(QRectF(rect())).path().contains(QPointF(pos));
    }

    void enterEvent(QEnterEvent* event) override {
        hover_->setHovering(true);
        QAbstractButton::enterEvent(event);
    }

    void leaveEvent(QEvent* event) override {
        hover_->setHovering(false);
        QAbstractButton::leaveEvent(event);
    }

    void paintEvent(QPaintEvent*) override {
        const SoftEnvironment env = SoftEnvironment::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal base = isEnabled() ? 1 : SoftSegmentedStyle::disabledOpacity;
        // The highlight has its own fading opacity, and a disabled segment shows none; the label's
        // opacity is set afterwards so that the fade does not touch it.
        const qreal highlight = isEnabled() ? hover_->highlightOpacity() : 0;
        if (highlight > 0) {
            painter.setOpacity(highlight);
            SoftGlassPaint::fill(painter, SoftShape::capsuleIn(QRectF(rect())),
                                 SoftHover::highlight(env.dark, env.increasedContrast).color());
        }
        painter.setOpacity(base);
        const bool selected = isChecked();
        painter.setPen(SoftSegmentedStyle::label(env.dark, selected, env.increasedContrast).color());
        painter.setFont(font());
        // Rounded up as in labelWidths(), so layout and painting agree on the label's width.
        // Starting from the actual whole-pixel width lets the padding absorb the rounding before
        // the text has to. The extra 0.5 in the elision below keeps a label that just fits from
        // losing its end.
        const qreal inset =
            SoftSegmentedLayout::labelPaddingIn(width(), std::ceil(KeptText::advance(font(), text())));
        const QRectF label = QRectF(rect()).adjusted(inset, 0, -inset, 0);
        // The label is laid out once for every control that shows it: the
        // same few labels are drawn at every visit of a screen.
        const QString shown = KeptText::elided(font(), text(), Qt::ElideRight, label.width() + 0.5);
        KeptText::draw(painter, label, Qt::AlignCenter | Qt::TextSingleLine, shown);
        // The keyboard's place: a ring just inside the segment.
        if (hasFocus()) {
            painter.setOpacity(1);
            painter.setPen(QPen(VantrellStyle::focusRingColor(palette()), VantrellStyle::focusRingWidth));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(SoftShape::capsuleIn(QRectF(rect()).adjusted(1, 1, -1, -1)).path());
        }
    }

private:
    SoftSegmented* control_;
    int index_;
    SoftHoverState* hover_;
};

namespace {

// A segment is one choice of several, of which one holds: a screen reader
// says it as a radio button of its control's group (Qt's own reading of a
// checkable button is a check box, a choice on its own).
class SegmentAccessible final : public QAccessibleWidget {
public:
    explicit SegmentAccessible(QAbstractButton* segment) : QAccessibleWidget(segment, QAccessible::RadioButton) {}

    // The first candidate with more than white space wins, in the order accessible name, button
    // text, tool tip.
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            // A segment of a symbol alone is named by its help.
            for (const QString& name : {widget()->accessibleName(), button()->text(), widget()->toolTip()})
                if (!name.trimmed().isEmpty()) return name;
            return {};
        }
        return QAccessibleWidget::text(kind);
    }

    // QAccessibleWidget knows nothing of buttons, so the checked state has to be added for a
    // reader to tell which choice holds.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->isChecked();
        return state;
    }

    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }

    void doAction(const QString& action) override {
        // Goes through click(), so a reader's press emits clicked and reaches choose() just as a
        // mouse click does.
        if (action == pressAction()) button()->click();
        else QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

// The control is the group the segments are read in, under its own name.
class SegmentGroupAccessible final : public QAccessibleWidget {
public:
    explicit SegmentGroupAccessible(QWidget* control) : QAccessibleWidget(control, QAccessible::Grouping) {}

    QString text(QAccessible::Text kind) const override {
        // A control without a name of its own borrows its parent's, so the group is not announced
        // nameless when only the surrounding widget was named.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty() && widget()->parentWidget())
            return widget()->parentWidget()->accessibleName();
        return QAccessibleWidget::text(kind);
    }
};

// Qt asks with the class names up an object's meta-object chain. SoftSegmentButton has no Q_OBJECT
// and so appears as QAbstractButton; the parent check is what tells a segment from other buttons.
// Returning null leaves the object to other factories. Giving the button its own meta-object, or
// renaming the control's class or namespace, means adjusting these strings.
QAccessibleInterface* segmentAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("vantrell::SoftSegmented") && qobject_cast<SoftSegmented*>(object))
        return new SegmentGroupAccessible(static_cast<QWidget*>(object));
    if (className != QLatin1String("QAbstractButton")) return nullptr;
    auto* button = qobject_cast<QAbstractButton*>(object);
    if (!button || !qobject_cast<SoftSegmented*>(button->parentWidget())) return nullptr;
    return new SegmentAccessible(button);
}

}  // namespace

SoftSegmented::SoftSegmented(QVariantList options, Title title, QVariant selection, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), title_(std::move(title)), selection_(std::move(selection)) {
    build();
}

SoftSegmented::SoftSegmented(const QStringList& options, const QString& selection, QWidget* parent)
    : QWidget(parent), selection_(selection) {
    for (const QString& option : options) options_ << option;
    title_ = [](const QVariant& option) { return option.toString(); };
    build();
}

// Both constructors call this last, since it reads the options, title and selection. It makes one
// hover state and one button per option, all children of the control and deleted with it.
void SoftSegmented::build() {
    static std::once_flag factory;
    std::call_once(factory, [] { QAccessible::installFactory(&segmentAccessibleFactory); });
    setFont(segmentFont());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    for (int i = 0; i < static_cast<int>(options_.size()); ++i) {
        auto* hover = new SoftHoverState(this);
        hover_.push_back(hover);
        segments_.push_back(new SoftSegmentButton(this, i, hover));
    }
    pillIndex_ = selectedIndex();
    // Nothing animates here, so the missing segment geometry does not matter yet: the pill's
    // rectangle is read from the segments at each paint, after layoutSegments() has placed them.
    moveTo(pillIndex_, false);
    layoutSegments();
}

// The first equal option wins, so options need distinct values to be told apart. A selection that
// matches none gives -1, which shows no pill.
int SoftSegmented::selectedIndex() const {
    for (int i = 0; i < static_cast<int>(options_.size()); ++i)
        if (options_[i] == selection_) return i;
    return -1;
}

QString SoftSegmented::title(int index) const {
    if (index < 0 || index >= static_cast<int>(options_.size())) return {};
    return title_ ? title_(options_[index]) : options_[index].toString();
}

// Only buttons whose text really changes are touched, and if none does there is no new layout.
// Otherwise the pill is put to rest at its segment, because a running slide started from a
// rectangle of the old layout.
void SoftSegmented::setTitle(Title title) {
    title_ = std::move(title);
    bool changed = false;
    for (int i = 0; i < count(); ++i) {
        QAbstractButton* button = segments_[static_cast<size_t>(i)];
        const QString text = this->title(i);
        if (button->text() == text) continue;
        button->setText(text);
        button->setAccessibleName(text);
        changed = true;
    }
    if (!changed) return;
    updateGeometry();
    layoutSegments();
    moveTo(pillIndex_, false);
}

QAbstractButton* SoftSegmented::segment(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return segments_[static_cast<size_t>(index)];
}

// Needs a valid index: unlike segment(), it returns a reference and has no null to give back.
const SoftHoverState& SoftSegmented::hoverState(int index) const { return *hover_.at(static_cast<size_t>(index)); }

// Emits no signal, so a slot of selectionChanged may call it without looping. A value outside the
// options leaves no segment chosen. Repeating the current value lands a moving pill at once, as
// moveTo() starts nothing when the index stays.
void SoftSegmented::setSelection(const QVariant& value, bool animated) {
    selection_ = value;
    moveTo(selectedIndex(), animated);
}

// The user's path. Choosing the current segment again does nothing, and the signal comes last so
// that a listener finds the new selection in place.
void SoftSegmented::choose(int index) {
    if (index == selectedIndex()) return;
    selection_ = options_[index];
    moveTo(index, true);
    emit selectionChanged(selection_);
}

void SoftSegmented::moveTo(int index, bool animated) {
    const int old = pillIndex_;
    // Taken before any state changes, so a move that interrupts another starts from where the pill
    // is on screen rather than from the segment it was heading for.
    const QRectF shown = pillRect();
    if (animation_) {
        // Disconnected before stopping, so the old animation can no longer write progress_ or end
        // the new move. Stopping also deletes it, as it was started with DeleteWhenStopped.
        animation_->disconnect(this);
        animation_->stop();
    }
    // From here the state is that of a pill at rest on the new segment; the animated branch below
    // overrides it.
    pillIndex_ = index;
    crossFade_ = false;
    fadingIndex_ = -1;
    progress_ = 1;
    for (int i = 0; i < count(); ++i) {
        segments_[static_cast<size_t>(i)]->setChecked(i == index);
        // The chosen segment already has the pill beneath it, so its hover state is switched off.
        hover_[static_cast<size_t>(i)]->setEnabled(i != index);
    }
    if (animated && old != index) {
        const bool reduce = VantrellAccessibility::reduceMotion();
        // Sliding needs a pill on both sides; otherwise it fades, as it
        // always does under reduce motion.
        crossFade_ = reduce || old < 0 || index < 0;
        // When nothing was chosen before, old is -1 and the new pill fades in alone.
        fadingIndex_ = crossFade_ ? old : -1;
        pillFrom_ = shown;
        // Set before the start so that a paint in between shows the old position, not the target.
        progress_ = 0;
        QVariantAnimation* animation = SoftGlass::animation(SoftMotionRole::selection, reduce, this);
        // One pill per control moves, so the control's own animation names it.
        animation->setObjectName(QStringLiteral("softSegmentedPill"));
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
        connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            progress_ = v.toDouble();
            update();
        });
        // Clears the fade as well, so the old pill is dropped and pillRect() answers with the
        // segment's own rectangle.
        connect(animation, &QAbstractAnimation::finished, this, [this] {
            progress_ = 1;
            crossFade_ = false;
            fadingIndex_ = -1;
            update();
        });
        animation_ = animation;
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }
    update();
}

bool SoftSegmented::isAnimating() const { return animation_ && animation_->state() == QAbstractAnimation::Running; }

// Widths are rounded up, 41.2 to 42, so that a label at its natural size is not cut by a fraction
// of a pixel.
std::vector<qreal> SoftSegmented::labelWidths() const {
    // Asked at every size query and resize: measured once per font and title.
    const QFont font = segmentFont();
    std::vector<qreal> widths;
    widths.reserve(options_.size());
    for (int i = 0; i < static_cast<int>(options_.size()); ++i)
        widths.push_back(std::ceil(KeptText::advance(font, title(i))));
    return widths;
}

// Reads the button's real geometry, so the pill has the same whole-pixel edges as the segment
// above it.
QRectF SoftSegmented::segmentRect(int index) const {
    if (index < 0 || index >= count()) return {};
    return QRectF(segments_[static_cast<size_t>(index)]->geometry());
}

// In a cross-fade the pill stands still on its target and only its opacity changes. In a slide
// each side moves on its own: from x 3 to x 83, a progress of 0.25 gives 23. The target is read
// anew each time, so a resize during the slide still ends on the segment.
QRectF SoftSegmented::pillRect() const {
    if (pillIndex_ < 0) return {};
    const QRectF target = segmentRect(pillIndex_);
    if (crossFade_ || progress_ >= 1) return target;
    // The spring may overshoot; the rectangle follows it past the target.
    auto lerp = [this](qreal a, qreal b) { return a + (b - a) * progress_; };
    return {lerp(pillFrom_.x(), target.x()), lerp(pillFrom_.y(), target.y()), lerp(pillFrom_.width(), target.width()),
            lerp(pillFrom_.height(), target.height())};
}

// The outgoing pill is painted at one minus this, so the two strengths add up to 1 throughout a
// cross-fade.
qreal SoftSegmented::pillOpacity() const {
    if (pillIndex_ < 0) return 0;
    return crossFade_ ? std::clamp<qreal>(progress_, 0, 1) : 1;
}

QSize SoftSegmented::sizeHint() const {
    const QSizeF natural = SoftSegmentedLayout::naturalSize(labelWidths());
    return {static_cast<int>(std::ceil(natural.width())), static_cast<int>(std::ceil(natural.height()))};
}

// The same as the hint, so layouts are not invited to squeeze the labels; the shrinking in
// segmentRects() serves a control that is given less width anyway.
QSize SoftSegmented::minimumSizeHint() const { return sizeHint(); }

void SoftSegmented::layoutSegments() {
    // One rectangle per option, and build() made one button per option, so the indices match. The
    // control's height plays no part: segments keep their fixed height.
    const std::vector<QRectF> rects = SoftSegmentedLayout::segmentRects(labelWidths(), width());
    for (size_t i = 0; i < rects.size(); ++i) segments_[i]->setGeometry(rects[i].toRect());
    update();
}

void SoftSegmented::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSegments();
}

void SoftSegmented::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Colours are looked up at each paint, so a new palette needs a repaint but no new layout.
    if (event->type() == QEvent::PaletteChange) update();
}

void SoftSegmented::paintEvent(QPaintEvent*) {
    const SoftEnvironment env = SoftEnvironment::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? 1 : SoftSegmentedStyle::disabledOpacity);
    SoftGlassPaint::fill(painter, SoftShape::capsuleIn(QRectF(rect())),
                         SoftSegmentedStyle::track(env.dark, env.increasedContrast).color());

    // The pill's shadow is blurred once for its size and kept: blurring it
    // at every paint was a good part of drawing a screen's mode tabs.
    auto drawPill = [&](const QRectF& r, qreal opacity, SoftShadowCache& shadow) {
        if (r.isEmpty() || opacity <= 0) return;
        painter.save();
        // setOpacity() replaces the value, so the fade is multiplied into it by hand: a half-faded
        // pill in a control painted at 0.5 comes out at 0.25.
        painter.setOpacity(painter.opacity() * opacity);
        const SoftShape pill = SoftShape::capsuleIn(r);
        shadow.paint(painter, pill, {SoftSegmentedStyle::pillShadow(env.dark), SoftShadowLayer::none()}, false);
        SoftGlassPaint::fill(painter, pill, SoftSegmentedStyle::pill(env.dark).color());
        if (const auto border = SoftSegmentedStyle::pillBorder(env.dark, env.increasedContrast))
            SoftGlassPaint::hairline(painter, pill, *border);
        painter.restore();
    };
    // The outgoing pill is drawn first, under the new one. Each has its own shadow cache, since
    // segments of different widths would otherwise keep replacing a single blurred shadow during
    // the fade.
    if (crossFade_ && fadingIndex_ >= 0)
        drawPill(segmentRect(fadingIndex_), 1 - std::clamp<qreal>(progress_, 0, 1), fadingShadow_);
    drawPill(pillRect(), pillOpacity(), pillShadow_);
}

}  // namespace vantrell

#include "moc_SoftSegmentedControl.cpp"
