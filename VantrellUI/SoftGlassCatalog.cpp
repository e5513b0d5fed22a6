/*
 * Builds a scrolling page that demonstrates the soft glass controls section by section, and
 * supplies the snapshot views that render it. The constructor assembles the whole page once from
 * the small factories in the unnamed namespace; afterwards signals write the typed note and the
 * chosen segment back into members, and toggleCard() shows or hides one panel. Colours are not
 * stored: the swatches, the page and the catalog ask for the current scheme whenever they paint.
 * The factories return widgets and layouts without a parent, which get an owner only when they are
 * placed in the page's layouts.
 */
#include "VantrellUI/SoftGlassCatalog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>

#include "VantrellUI/SoftGlassControls.h"
#include "VantrellUI/SoftGlassEffects.h"
#include "VantrellUI/SoftGlassSurfaces.h"
#include "VantrellUI/SoftSegmentedControl.h"
#include "VantrellUI/VantrellAppearanceSettings.h"
#include "VantrellUI/VantrellComponents.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace vantrell {

namespace {

// A shape filled with a colour the widget's scheme decides.
class Swatch final : public QWidget {
public:
    using Colour = std::function<QColor(bool dark)>;
    // A negative radius stands for a circle, so the avatar and the status dot pass -1, while 0
    // gives the divider square corners. The colour is kept as a function and not as a value, so
    // that a change of scheme shows at the next paint.
    Swatch(QSize size, qreal radius, Colour colour, QWidget* parent = nullptr)
        : QWidget(parent), radius_(radius), colour_(std::move(colour)) {
        setFixedSize(size);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Releases the width that the constructor fixed and keeps only the height fixed. The
    // composer's image starts as 1 by 1 with radius 20 and after this call with 120 is 120 high
    // and as wide as its layout makes it.
    void setFixedHeightOnly(int height) {
        setMinimumSize(0, height);
        setMaximumSize(QWIDGETSIZE_MAX, height);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRectF r = QRectF(rect());
        const SoftShape shape = radius_ < 0 ? SoftShape::circleIn(r) : SoftShape::roundedRect(r, radius_);
        // The scheme is read from this widget at paint time, so a swatch follows the surroundings
        // it is placed in, not those it was created in.
        SoftGlassPaint::fill(painter, shape, colour_(VantrellEnvironment::isDark(this)));
    }

private:
    qreal radius_;
    Colour colour_;
};

// The platform's neutral grey, at an opacity.
QColor grey(qreal opacity) { return QColor::fromRgbF(0.557f, 0.557f, 0.576f, static_cast<float>(opacity)); }

// The scrolled page paints its own background because QScrollArea::setWidget() turns on automatic
// filling for the widget it is given; without this opaque fill the palette's window colour would
// show behind the sections.
class Page final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), SoftGlassCatalog::pageBackground(VantrellEnvironment::isDark(this)));
    }
};

// The label has no parent here; the layout it is added to hands it to a widget. A label that is
// never placed in a layout must be deleted by the caller.
QLabel* text(const QString& value, qreal size, VantrellFontWeight weight) {
    auto* label = new QLabel(value);
    label->setFont(SoftGlass::font(size, weight));
    return label;
}

QLabel* styled(const QString& value, qreal size, VantrellFontWeight weight, qreal opacity) {
    auto* label = new VantrellSecondaryLabel(value, opacity);
    label->setFont(SoftGlass::font(size, weight));
    return label;
}

// Opacities for styled(): captions and supporting lines use the first, the time above the image
// the fainter second.
constexpr qreal secondary = 0.55;
constexpr qreal tertiary = 0.3;

// One text serves as both the accessible name and the tooltip, so a button made here is never
// without a name for assistive technology.
SoftIconButton* iconButton(const QString& symbol, const QString& label) {
    auto* button = new SoftIconButton(symbol, SoftIconButtonStyle::softIcon());
    button->setAccessibleName(label);
    button->setToolTip(label);
    return button;
}

SoftCapsuleButton* capsule(const QString& title, SoftCapsuleButtonStyle::Prominence prominence,
                           SoftCapsuleButtonStyle::Size size = SoftCapsuleButtonStyle::Size::regular,
                           std::optional<QString> keycap = std::nullopt) {
    return new SoftCapsuleButton(title, SoftCapsuleButtonStyle::softCapsule(prominence, size, std::move(keycap)));
}

// A caption above its demonstration; a layout, so the shadows of the
// surfaces inside are not clipped by a container.
QVBoxLayout* section(const QString& caption) {
    // The column belongs to nobody until the caller adds it to the page's column; only then do the
    // widgets inside it become children of the page.
    auto* column = new QVBoxLayout;
    column->setSpacing(8);
    column->addWidget(styled(caption, 11, VantrellFontWeight::medium, secondary));
    return column;
}

using Prominence = SoftCapsuleButtonStyle::Prominence;
using CapsuleSize = SoftCapsuleButtonStyle::Size;

}  // namespace

QColor SoftGlassCatalog::pageBackground(bool dark) {
    const float white = dark ? 0.11f : 0.965f;
    return QColor::fromRgbF(white, white, white);
}

SoftGlassCatalog::SoftGlassCatalog(QWidget* parent) : QWidget(parent) {
    setMinimumSize(640, 760);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    // Lets the page grow to the viewport's width; otherwise it would stay at its size hint and the
    // stretches beside the column would have no room to share.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the viewport unfilled, whatever the page does not cover shows the background painted by
    // the catalog's own paintEvent().
    scroll_->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll_);

    page_ = new Page;
    auto* centring = new QHBoxLayout(page_);
    centring->setContentsMargins(0, 0, 0, 0);
    // Equal stretches on both sides keep the column centred in a wide window.
    centring->addStretch(1);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(24);
    // The column joins the page's layout while still empty, so every section added below gets the
    // page as its parent at once.
    centring->addLayout(column);
    centring->addStretch(1);

    // 1. The composer panel.
    {
        auto* composer = new QWidget;
        auto* rows = new QVBoxLayout(composer);
        rows->setContentsMargins(12, 12, 12, 12);
        rows->setSpacing(12);

        auto* header = new QHBoxLayout;
        header->setSpacing(10);
        header->addWidget(new Swatch(QSize(28, 28), -1, [](bool) { return grey(0.4); }));
        auto* who = new QVBoxLayout;
        who->setSpacing(0);
        who->addWidget(text(QStringLiteral("Ebbo"), 13, VantrellFontWeight::semibold));
        auto* status = new QHBoxLayout;
        status->setSpacing(5);
        statusDot_ = new Swatch(QSize(6, 6), -1, [](bool dark) { return SoftGlass::activeColor(dark).color(); });
        status->addWidget(statusDot_, 0, Qt::AlignVCenter);
        status->addWidget(styled(QStringLiteral("Active now"), 11, VantrellFontWeight::regular, secondary));
        status->addStretch(1);
        who->addLayout(status);
        header->addLayout(who);
        header->addStretch(1);
        header->addWidget(
            iconButton(QStringLiteral("arrow.up.left.and.arrow.down.right"), QStringLiteral("Open window")));
        rows->addLayout(header);

        auto* time = styled(QStringLiteral("Today 9:41"), 12, VantrellFontWeight::medium, tertiary);
        time->setAlignment(Qt::AlignCenter);
        rows->addWidget(time);

        auto* image = new Swatch(QSize(1, 1), 20, [](bool) { return grey(0.25); });
        // Must follow the constructor, which fixed both dimensions; the image then fills the
        // panel's width, set to 344 below.
        image->setFixedHeightOnly(120);
        rows->addWidget(softGlassCard(image, 20, std::nullopt, std::nullopt, SoftElevation::card));

        std::vector<QWidget*> leading{iconButton(QStringLiteral("waveform"), QStringLiteral("Voice note")),
                                      iconButton(QStringLiteral("record.circle"), QStringLiteral("Record")),
                                      iconButton(QStringLiteral("plus"), QStringLiteral("Attach")),
                                      iconButton(QStringLiteral("video"), QStringLiteral("Video"))};
        std::vector<QWidget*> trailing{
            capsule(QStringLiteral("Drop"), Prominence::secondary, CapsuleSize::regular, QStringLiteral("Return"))};
        // The callback passed to the dock is empty: in this demonstration the text is only
        // recorded in note_ as it changes.
        auto* dock = new SoftInputDock(
            SoftInputDock::Surface::inset, 18, QStringLiteral("Note to Ebbo…"), [] {}, leading, trailing);
        noteField_ = dock->textField();
        connect(noteField_, &QLineEdit::textChanged, this, [this](const QString& value) { note_ = value; });
        rows->addWidget(dock);

        auto* panel = softGlassPanel(composer, 28, SoftElevation::floating, SoftGlassMaterial::regular);
        panel->setFixedWidth(344);
        auto* s = section(QStringLiteral(
            "Panel · softGlassPanel(radius: 28, elevation: .floating) + SoftInputDock(surface: .inset)"));
        s->addWidget(panel, 0, Qt::AlignLeft);
        column->addLayout(s);
    }

    // 2. The buttons.
    {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(capsule(QStringLiteral("Primary"), Prominence::primary));
        row->addWidget(capsule(QStringLiteral("Accent"), Prominence::accent));
        row->addWidget(
            capsule(QStringLiteral("Drop"), Prominence::secondary, CapsuleSize::regular, QStringLiteral("Return")));
        row->addWidget(capsule(QStringLiteral("Large"), Prominence::primary, CapsuleSize::large));
        disabled_ = capsule(QStringLiteral("Disabled"), Prominence::secondary);
        disabled_->setEnabled(false);
        row->addWidget(disabled_);
        row->addWidget(iconButton(QStringLiteral("gearshape"), QStringLiteral("Settings")));
        // Built directly, not through iconButton(), because it needs a style of its own; it
        // therefore sets its accessible name itself and has no tooltip.
        auto* share = new SoftIconButton(QStringLiteral("square.and.arrow.up"), SoftIconButtonStyle{28, 8, true});
        share->setAccessibleName(QStringLiteral("Share"));
        row->addWidget(share);
        row->addStretch(1);
        auto* s = section(QStringLiteral("Buttons · softCapsule / softIcon"));
        s->addLayout(row);
        column->addLayout(s);
    }

    // 3. The segmented control.
    {
        // segment_ gives the initial selection and the connection writes later choices back, so
        // the member and the control stay in step.
        segmented_ = new SoftSegmented(
            QStringList{QStringLiteral("Day"), QStringLiteral("Week"), QStringLiteral("Month")}, segment_);
        connect(segmented_, &SoftSegmented::selectionChanged, this,
                [this](const QVariant& value) { segment_ = value.toString(); });
        auto* s = section(QStringLiteral("Segmented · SoftSegmented"));
        s->addWidget(segmented_, 0, Qt::AlignLeft);
        column->addLayout(s);
    }

    // 4. The capture bar.
    {
        auto* bar = new QWidget;
        auto* row = new QHBoxLayout(bar);
        row->setContentsMargins(8, 6, 8, 6);
        row->setSpacing(4);
        row->addWidget(iconButton(QStringLiteral("rectangle.dashed"), QStringLiteral("Area")));
        row->addWidget(iconButton(QStringLiteral("macwindow"), QStringLiteral("Window")));
        row->addWidget(iconButton(QStringLiteral("display"), QStringLiteral("Screen")));
        // The theme comes from the captured catalog, the dark flag from the swatch itself. Both
        // are looked up at paint time, so a new theme needs a repaint but no rebuilding.
        auto* divider = new Swatch(QSize(1, 16), 0, [this](bool dark) {
            return VantrellThemeColor::resolve(VantrellThemeToken::separator, VantrellEnvironment::themeID(this), dark);
        });
        row->addWidget(divider, 0, Qt::AlignVCenter);
        row->addWidget(capsule(QStringLiteral("Capture"), Prominence::accent, CapsuleSize::small));
        auto* panel = softGlassPanel(bar, 22, SoftElevation::panel, SoftGlassMaterial::regular);
        auto* group = new SoftGlassGroup(panel);
        group->setAlignment(panel, Qt::AlignLeft);
        auto* s = section(QStringLiteral("Bar · softGlassPanel(radius: 22) in SoftGlassGroup"));
        s->addLayout(group);
        column->addLayout(s);
    }

    // 5. The cards.
    {
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        for (int index = 0; index < 3; ++index) {
            auto* content = new QWidget;
            content->setFixedWidth(150);
            auto* lines = new QVBoxLayout(content);
            lines->setContentsMargins(0, 0, 0, 0);
            lines->setSpacing(4);
            // The cast matches the argument to %lld, since a variadic call does not convert it.
            // Index 0 gives "Card 1".
            lines->addWidget(text(QString::asprintf("Card %lld", static_cast<long long>(index + 1)), 13,
                                  VantrellFontWeight::semibold));
            lines->addWidget(
                styled(QStringLiteral("Hairline, tight shadow"), 11, VantrellFontWeight::regular, secondary));
            auto* card = softGlassCard(content, 16, 12, std::nullopt, SoftElevation::card);
            softHover(card, SoftHoverEffect::lift(1.02), true);
            // The delay grows with the index: 0 for the first card, one stagger step for the
            // second, two for the third, so they appear one after another.
            softAppear(card, index * SoftGlass::Motion::stagger, SoftUnitPoint::center());
            cards_.push_back(card);
            row->addWidget(card, 0, Qt::AlignVCenter);
        }
        row->addStretch(1);
        auto* s = section(QStringLiteral("Card · softGlassCard() + softHover() + softAppear(delay:)"));
        s->addLayout(row);
        column->addLayout(s);
    }

    // 6. The show-and-hide panel.
    {
        auto* held = new QHBoxLayout;
        // In a horizontal layout a strut sets a minimum height. The section keeps at least 110
        // when the panel is hidden, so the page does not collapse around it.
        held->addStrut(110);
        auto* stack = new QVBoxLayout;
        stack->setSpacing(8);
        // The title must agree with showsCard_: "Hide" is what toggleCard() sets while the panel
        // is shown.
        toggle_ = capsule(QStringLiteral("Hide"), Prominence::secondary, CapsuleSize::small);
        connect(toggle_, &QAbstractButton::clicked, this, &SoftGlassCatalog::toggleCard);
        stack->addWidget(toggle_, 0, Qt::AlignLeft);
        auto* label = new QWidget;
        auto* padded = new QVBoxLayout(label);
        padded->setContentsMargins(16, 16, 16, 16);
        padded->addWidget(text(QStringLiteral("Popover-like panel"), 13, VantrellFontWeight::regular));
        transitionPanel_ = softGlassPanel(label, 22, SoftElevation::floating, SoftGlassMaterial::regular);
        stack->addWidget(transitionPanel_, 0, Qt::AlignLeft);
        // Takes up the height left by a hidden panel, so the button stays at the top.
        stack->addStretch(1);
        held->addLayout(stack);
        held->addStretch(1);
        auto* s = section(QStringLiteral("Transition · .softAppear(reduceMotion:)"));
        s->addLayout(held);
        column->addLayout(s);
    }
    column->addStretch(1);
    // Comes last because QScrollArea needs the widget's layout in place beforehand; the scroll
    // area then owns the page.
    scroll_->setWidget(page_);
}

// With the panel shown, hiding is true, showsCard_ becomes false, the button reads "Show" and the
// panel leaves with the ease-out curve. The next click takes the other branch and brings it back
// with the spring.
void SoftGlassCatalog::toggleCard() {
    // The animation follows the value before the flip; this section shows
    // the transition made for reduce motion off, whatever the setting.
    const bool hiding = showsCard_;
    showsCard_ = !showsCard_;
    toggle_->setText(showsCard_ ? QStringLiteral("Hide") : QStringLiteral("Show"));
    // The two titles differ in width, so the layout is told to ask for the button's size again.
    toggle_->updateGeometry();
    const SoftTransition transition = SoftTransition::softAppear(false);
    if (hiding)
        softRemove(transitionPanel_, transition, SoftMotionCurve::easeOut(SoftGlass::Motion::dismissDuration));
    else
        softInsert(transitionPanel_, transition, SoftMotionCurve::spring(SoftGlass::Motion::appear));
}

// Width and height are widened separately: a page of 500 by 1400 gives 640 by 1400. Before the
// page exists the hint is an invalid size, and the result is 640 by 760.
QSize SoftGlassCatalog::sizeHint() const {
    const QSize page = page_ ? page_->sizeHint() : QSize();
    return page.expandedTo(QSize(640, 760));
}

void SoftGlassCatalog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), pageBackground(VantrellEnvironment::isDark(this)));
}

// --- Snapshots

namespace {

// Shows both ways to fill the control: plain strings that are their own labels, and raw values
// with a function that turns them into titles. The returned widget has no parent and belongs to
// the caller.
QWidget* segmentedView() {
    auto* root = new QWidget;
    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(14);
    layout->addWidget(
        new SoftSegmented(QStringList{QStringLiteral("Day"), QStringLiteral("Week"), QStringLiteral("Month")},
                          QStringLiteral("Week")),
        0, Qt::AlignLeft);
    QVariantList modes;
    for (VantrellAppearanceMode mode : VantrellAppearanceModes::allCases)
        modes << VantrellAppearanceModes::rawValue(mode);
    layout->addWidget(new SoftSegmented(
                          modes,
                          [](const QVariant& raw) {
                              // A raw value that names no mode is shown as it is, so a segment is
                              // not left without a label.
                              const auto mode = VantrellAppearanceModes::fromRawValue(raw.toString());
                              return mode ? VantrellAppearanceModes::title(*mode) : raw.toString();
                          },
                          VantrellAppearanceModes::rawValue(VantrellAppearanceMode::system)),
                      0, Qt::AlignLeft);
    layout->addStretch(1);
    return root;
}

}  // namespace

// An entry holds a name, a size and a function that makes the view. The gallery calls the function
// only for views its filter wants and deletes the result itself, so it must return a new widget
// without a parent each time.
std::vector<VantrellSnapshotView> softGlassSnapshotViews() {
    return {
        {QStringLiteral("softglass-catalog"), QSize(720, 960),
         [] {
             // The whole picture is page, not the driver's margin around it.
             auto* catalog = new SoftGlassCatalog;
             // Replaces the constructor's minimum of 640 by 760 and has to match the size given in
             // this entry; change the two together.
             catalog->setMinimumSize(720, 960);
             return catalog;
         }},
        {QStringLiteral("softglass-segmented"), QSize(320, 120), segmentedView},
        {QStringLiteral("appearance-settings"), QSize(560, 340), [] { return new VantrellAppearanceSettings; }},
    };
}

}  // namespace vantrell

#include "moc_SoftGlassCatalog.cpp"
