/*
 * Draws one zone of the list and offers its actions through hover buttons, a context menu and the
 * accessibility interface. setContent is the way data gets in: it stores the row and its
 * permissions, then updates the labels and makes the rarer badges when first needed. The row
 * changes no list itself; its actions call back with the identifier, and the owner answers with
 * new content or by deleting the row. Colours that labels hold are set again on a restyle, while
 * the symbols and the background look theirs up at each paint.
 */
#include "Tinkerdesk/MiscPack/MiscZoneRow.h"

#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/Badge.h"
#include "Tinkerdesk/Chrome/ReadableColor.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ReadableColor.h"
#include "Tinkerdesk/MiscPack/MiscTimeZoneText.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Type = vantrell::VantrellType;
using vantrell::VantrellThemeToken;

// The length is passed along because a string_view need not end in a null character.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A symbol drawn in a colour resolved as it paints: orange, or the
// secondary text colour.
// A colour of the theme (perhaps translucent) as it shows over `ground`.
QColor seenOver(const QColor& color, const QColor& ground) {
    // Plain alpha blending for each channel: white at alpha 0.5 over black gives 1 * 0.5 + 0 * 0.5
    // = 0.5. The result is opaque, so its contrast with the ground can be measured as it will
    // appear.
    const float a = color.alphaF();
    return QColor::fromRgbF(color.redF() * a + ground.redF() * (1 - a), color.greenF() * a + ground.greenF() * (1 - a),
                            color.blueF() * a + ground.blueF() * (1 - a));
}

// The symbol is a square of `side`, centred in a widget that may be wider. The phase mark, 18 in a
// width of 20, is drawn at x = (20 - 18) / 2 = 1 and y = 0.
class SymbolMark final : public QWidget {
public:
    SymbolMark(int side, int width, QWidget* parent = nullptr) : QWidget(parent), side_(side) {
        setFixedSize(width, side);
    }

    void setSymbol(const QString& symbol, bool orange) {
        // setContent calls this on every refresh, so an unchanged symbol returns early and costs
        // no repaint.
        if (symbol_ == symbol && orange_ == orange) return;
        symbol_ = symbol;
        orange_ = orange;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The phase's symbol tells working hours from the rest, and the sun
        // marks summer time: graphics at 3:1 as drawn (the system orange and
        // the thin rays of a small sun fall short), a little above, as the
        // rows sit on a shade of the window.
        const bool dark = vantrell::VantrellEnvironment::isDark(this);
        // The contrast is reckoned against the window's background, not the row's faint shade over
        // it; the 3.3 below leaves room for that difference.
        const QColor ground = ChromeStyle::windowBackground(dark);
        const QColor color = orange_ ? ChromeStyle::systemOrange(dark)
                                     : seenOver(ChromeStyle::themed(VantrellThemeToken::textSecondary, this), ground);
        // The symbol is drawn through a callback, since the contrast is judged on the drawn pixels
        // and another ink may have to be tried. The device pixel ratio keeps it sharp on dense
        // screens.
        const QPixmap pixmap = ReadableColor::drawnAtContrast(
            [this](const QColor& ink) {
                return vantrell::VantrellSymbols::pixmap(symbol_, side_, ink, vantrell::VantrellSymbols::Weight::regular,
                                                         devicePixelRatioF());
            },
            color, ground, 3.3);
        painter.drawPixmap(QPoint((width() - side_) / 2, (height() - side_) / 2), pixmap);
    }

private:
    int side_;
    QString symbol_;
    bool orange_ = false;
};

QLabel* styledLabel(Type::Style style, bool tabular = false) {
    auto* label = new QLabel;
    Type::apply(label, style, tabular);
    return label;
}

// Whether the copy is marked sensitive is decided from the text itself.
void copyText(const QString& text) { Pasteboard::copy(text, Pasteboard::isSensitive(text)); }

// A zone row for assistive technologies: one element read as its label,
// with the named actions the row offers ("Remove", "Make Reference Zone").
class ZoneRowAccessible final : public QAccessibleWidget {
public:
    explicit ZoneRowAccessible(MiscZoneRow* row) : QAccessibleWidget(row, QAccessible::ListItem) {}

    // No children are reported, so the labels and buttons inside are not read one by one; the
    // accessible name built in setContent speaks for all of them.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QStringList actionNames() const override { return static_cast<MiscZoneRow*>(widget())->accessibleActionNames(); }
    void doAction(const QString& name) override { static_cast<MiscZoneRow*>(widget())->performAccessibleAction(name); }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// Qt asks the installed factories about objects of many kinds. Returning null for anything but a
// zone row leaves those to the other factories.
QAccessibleInterface* zoneRowFactory(const QString&, QObject* object) {
    if (auto* row = qobject_cast<MiscZoneRow*>(object)) return new ZoneRowAccessible(row);
    return nullptr;
}

}  // namespace

MiscZoneRow::MiscZoneRow(std::string identifier, Actions actions, QWidget* parent)
    : QWidget(parent), identifier_(std::move(identifier)), actions_(std::move(actions)) {
    // A static local, so the factory is installed once, with the first row made, and not again for
    // each row.
    static const bool installed = [] {
        QAccessible::installFactory(zoneRowFactory);
        return true;
    }();
    (void)installed;
    // Has Qt repaint the row when the pointer enters or leaves.
    setAttribute(Qt::WA_Hover);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(8, 4, 8, 4);
    line->setSpacing(12);

    // Kept as a plain QWidget in phaseIcon_, which setContent casts back; it must therefore stay a
    // SymbolMark.
    auto* phase = new SymbolMark(18, 20);
    phaseIcon_ = phase;
    line->addWidget(phaseIcon_);

    auto* names = new QWidget;
    names->setMinimumWidth(120);
    auto* nameColumn = new QVBoxLayout(names);
    nameColumn->setContentsMargins(0, 0, 0, 0);
    nameColumn->setSpacing(2);
    auto* cityLine = new QHBoxLayout;
    cityLine->setSpacing(4);
    city_ = styledLabel(Type::Style::body);
    QFont medium = city_->font();
    medium.setWeight(QFont::Medium);
    city_->setFont(medium);
    cityLine->addWidget(city_);
    cityLine->addStretch(1);
    // This line, timeLine_ and marks_ are kept so that the optional badges can be put into them
    // later.
    cityLine_ = cityLine;
    nameColumn->addLayout(cityLine);
    identifierLabel_ = styledLabel(Type::Style::monoSmall);
    identifierLabel_->setText(qt(identifier_));
    nameColumn->addWidget(identifierLabel_);
    line->addWidget(names);
    line->addSpacing(8);
    line->addStretch(1);

    auto* times = new QVBoxLayout;
    times->setSpacing(2);
    auto* timeLine = new QHBoxLayout;
    timeLine->setSpacing(4);
    // The leading stretch pushes the time, and a day badge before it, to the right edge.
    timeLine->addStretch(1);
    timeLine_ = timeLine;
    time_ = styledLabel(Type::Style::title2, true);
    QFont timeFont = time_->font();
    timeFont.setWeight(QFont::Medium);
    time_->setFont(timeFont);
    time_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    timeLine->addWidget(time_, 0, Qt::AlignBaseline);
    times->addLayout(timeLine);
    date_ = styledLabel(Type::Style::footnote);
    date_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    times->addWidget(date_);
    line->addLayout(times);

    auto* offsets = new QWidget;
    // A fixed width lines the offsets up from row to row, whatever their text.
    offsets->setFixedWidth(112);
    auto* offsetColumn = new QVBoxLayout(offsets);
    offsetColumn->setContentsMargins(0, 0, 0, 0);
    offsetColumn->setSpacing(2);
    offset_ = styledLabel(Type::Style::subheadline, true);
    offset_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    offsetColumn->addWidget(offset_);
    auto* marks = new QHBoxLayout;
    marks->setSpacing(4);
    marks->addStretch(1);
    marks_ = marks;
    difference_ = styledLabel(Type::Style::subheadline, true);
    marks->addWidget(difference_);
    offsetColumn->addLayout(marks);
    line->addWidget(offsets);

    hoverActions_ = new QWidget;
    auto* actionLine = new QHBoxLayout(hoverActions_);
    actionLine->setContentsMargins(0, 0, 0, 0);
    actionLine->setSpacing(0);
    copy_ = new CopyButton(QString(), true);
    copy_->setLook(ChromeButton::Look::borderless);
    actionLine->addWidget(copy_);
    // The tooltip and the accessible name are left empty here, as they depend on the row's content
    // and setContent fills them in.
    remove_ = new PaneIconButton(QStringLiteral("minus.circle"), QString(), QString(), [this] {
        if (canRemove_ && actions_.remove) actions_.remove(identifier_);
    });
    // With a single zone the remove button is hidden; keeping its place stops the copy button from
    // shifting.
    QSizePolicy keepsPlace = remove_->sizePolicy();
    keepsPlace.setRetainSizeWhenHidden(true);
    remove_->setSizePolicy(keepsPlace);
    actionLine->addWidget(remove_);
    // Hidden rather than drawn transparent (an opacity effect would draw
    // every row offscreen on each repaint); the place stays either way.
    QSizePolicy keepsActionsPlace = hoverActions_->sizePolicy();
    keepsActionsPlace.setRetainSizeWhenHidden(true);
    hoverActions_->setSizePolicy(keepsActionsPlace);
    hoverActions_->hide();
    line->addWidget(hoverActions_);
    // Comes last, as it colours labels made above. The day badge does not exist yet and is
    // skipped.
    recolor();
}

// The badges and marks that most rows do not show are made when a row first
// shows them (or they are asked for), hidden, where they stand when shown;
// hidden ones take no place, so the row looks the same either way.
Badge* MiscZoneRow::referenceBadge() {
    if (!reference_) {
        reference_ = new Badge(MiscPackText::zoneReferenceBadge, Badge::Tint::gray);
        reference_->hide();
        // Right after the city and before the stretch, so the badge stays next to the name.
        cityLine_->insertWidget(cityLine_->indexOf(city_) + 1, reference_);
    }
    return reference_;
}

QLabel* MiscZoneRow::dayBadge() {
    if (!dayBadge_) {
        dayBadge_ = styledLabel(Type::Style::subheadline, true);
        dayBadge_->hide();
        // Inserting at the time's own index puts the badge to its left: stretch, time becomes
        // stretch, badge, time.
        timeLine_->insertWidget(timeLine_->indexOf(time_), dayBadge_, 0, Qt::AlignBaseline);
        // The badge missed every recolor call made before it existed, so it gets its colour now.
        recolorDayBadge();
    }
    return dayBadge_;
}

QWidget* MiscZoneRow::daylightMark() {
    if (!daylight_) {
        auto* daylight = new SymbolMark(12, 12);
        daylight->setSymbol(QStringLiteral("sun.max"), false);
        daylight->setToolTip(MiscPackText::zoneDaylightHelp);
        daylight->setAccessibleName(MiscPackText::zoneDaylightLabel);
        daylight->hide();
        daylight_ = daylight;
        // First after the stretch, ahead of the note mark.
        marks_->insertWidget(1, daylight_);
    }
    return daylight_;
}

// Inserted just before the difference, while the sun always goes in at index 1. The line therefore
// reads stretch, sun, note, difference, whichever of the two marks was made first.
QWidget* MiscZoneRow::noteMark() {
    if (!note_) {
        auto* note = new SymbolMark(12, 12);
        note->setSymbol(QStringLiteral("clock.arrow.2.circlepath"), false);
        note->hide();
        note_ = note;
        marks_->insertWidget(marks_->indexOf(difference_), note_);
    }
    return note_;
}

// Counts the parts made so far, from 0 to 4, including those now hidden; a part once made is kept
// for the row's life.
int MiscZoneRow::optionalPartsMade() const {
    return int(reference_ != nullptr) + int(dayBadge_ != nullptr) + int(daylight_ != nullptr) + int(note_ != nullptr);
}

// Brings every part of the row up to date, and has to undo what earlier content showed, since the
// widget is reused as long as its zone stays in the list. The row and the flags are kept because
// the menu and the actions are worked out later, on demand.
void MiscZoneRow::setContent(const TimeZoneRow& row, bool isReference, bool use24h, bool canRemove,
                             bool canMakeReference) {
    row_ = row;
    use24h_ = use24h;
    canRemove_ = canRemove;
    canMakeReference_ = canMakeReference;
    // The symbol is orange during working hours and in the secondary colour otherwise.
    static_cast<SymbolMark*>(phaseIcon_)->setSymbol(qt(symbol(row.phase)), row.phase == TimeZoneDayPhase::work);
    const QString phaseLabel = qt(label(row.phase));
    phaseIcon_->setToolTip(phaseLabel);
    phaseIcon_->setAccessibleName(phaseLabel);
    city_->setText(qt(row.city));
    // The accessor makes the badge if needed, while the else branch tests the bare pointer, so a
    // row that was never the reference does not make a badge just to hide it. The other optional
    // parts follow the same pattern.
    if (isReference)
        referenceBadge()->show();
    else if (reference_)
        reference_->hide();
    // The helper decides from the day difference whether there is a badge at all. When there is
    // none, the old text and tooltip are cleared too, so nothing stale is left on the hidden
    // label.
    if (const std::optional<QString> badge = MiscPackText::zoneDayBadge(row.dayDelta)) {
        dayBadge()->setText(*badge);
        dayBadge_->setToolTip(MiscPackText::zoneDayBadgeHelp(row.dayDelta));
        dayBadge_->show();
    } else if (dayBadge_) {
        dayBadge_->hide();
        dayBadge_->setText(QString());
        dayBadge_->setToolTip(QString());
    }
    const QString shown = MiscPackText::zoneShownTime(row, use24h);
    time_->setText(shown);
    date_->setText(qt(row.date));
    offset_->setText(MiscPackText::zoneOffsetText(row));
    if (row.isDaylightSaving)
        daylightMark()->show();
    else if (daylight_)
        daylight_->hide();
    if (row.dstNote) {
        // noteMark() makes the mark on first use, so note_ can be used directly on the lines after
        // it.
        noteMark()->setToolTip(qt(*row.dstNote));
        note_->setAccessibleName(qt(*row.dstNote));
        note_->show();
    } else if (note_) {
        note_->hide();
    }
    difference_->setText(MiscPackText::zoneDifferenceText(row, isReference));
    copy_->setCopyText(MiscPackText::zoneCopyText(row, use24h));
    copy_->setAxName(MiscPackText::zoneCopyName(row));
    // The button sits inside hoverActions_, so even when set visible it shows only while the row
    // is hovered.
    remove_->setVisible(canRemove);
    remove_->setToolTip(MiscPackText::zoneRemoveLabel(row));
    remove_->setAccessibleName(MiscPackText::zoneRemoveLabel(row));
    setAccessibleName(MiscPackText::zoneRowAccessibleLabel(row, use24h));
}

// Builds the menu from the content at the time of the call; a later setContent does not alter a
// menu already open. Both moves are offered in every row, and the owner ignores one that leads
// nowhere.
QMenu* MiscZoneRow::makeContextMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    const std::string id = identifier_;
    if (canMakeReference_)
        menu->addAction(MiscPackText::zoneMakeReference, this, [this, id] {
            if (actions_.makeReference) actions_.makeReference(id);
        });
    menu->addAction(MiscPackText::zoneMoveUp, this, [this, id] {
        if (actions_.move) actions_.move(id, -1);
    });
    menu->addAction(MiscPackText::zoneMoveDown, this, [this, id] {
        if (actions_.move) actions_.move(id, 1);
    });
    menu->addSeparator();
    // The time is fixed here, so the copy gives what the row showed when the menu opened, even if
    // a minute tick has changed the row since.
    const QString shown = MiscPackText::zoneShownTime(row_, use24h_);
    menu->addAction(MiscPackText::zoneCopyTime, this, [shown] { copyText(shown); });
    menu->addAction(MiscPackText::zoneCopyIdentifier, this, [id] { copyText(qt(id)); });
    if (canRemove_) {
        menu->addSeparator();
        menu->addAction(MiscPackText::zoneRemove, this, [this, id] {
            if (actions_.remove) actions_.remove(id);
        });
    }
    return menu;
}

// Lists only what the row allows now, by the same flags that govern the menu and the remove
// button.
QStringList MiscZoneRow::accessibleActionNames() const {
    QStringList names;
    if (canRemove_) names << MiscPackText::zoneRemove;
    if (canMakeReference_) names << MiscPackText::zoneMakeReference;
    return names;
}

// The flags are checked again because the content may have changed since the names were listed. An
// unknown name does nothing.
void MiscZoneRow::performAccessibleAction(const QString& name) {
    if (name == MiscPackText::zoneRemove && canRemove_ && actions_.remove)
        actions_.remove(identifier_);
    else if (name == MiscPackText::zoneMakeReference && canMakeReference_ && actions_.makeReference)
        actions_.makeReference(identifier_);
}

void MiscZoneRow::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = makeContextMenu(this);
    // popup returns at once, so the menu has to delete itself. Without this each right click would
    // leave another menu behind as a child of the row.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// isHidden reports whether the buttons themselves were hidden, so the answer holds even when the
// row or its window is not on screen.
qreal MiscZoneRow::actionsOpacity() const { return hoverActions_->isHidden() ? 0 : 1; }

// Shows or hides the buttons and repaints the background, whose shade depends on hovering_; a
// repeated state is ignored.
void MiscZoneRow::setHovering(bool hovering) {
    if (hovering_ == hovering) return;
    hovering_ = hovering;
    hoverActions_->setVisible(hovering);
    update();
}

void MiscZoneRow::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    setHovering(true);
}

void MiscZoneRow::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    setHovering(false);
}

void MiscZoneRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 6, 6);
    // The text colour at 2.5 percent, or 5 percent under the pointer, gives a light shade on a
    // dark theme and a dark one on a light theme.
    painter.fillPath(shape, ChromeStyle::themed(VantrellThemeToken::text, this, hovering_ ? 0.05 : 0.025));
}

void MiscZoneRow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) recolor();
}

// The symbol marks are not dealt with here, as they find their colour each time they paint.
void MiscZoneRow::recolor() {
    const QColor secondary = ChromeStyle::themed(VantrellThemeToken::textSecondary, this);
    ChromeStyle::setTextColor(identifierLabel_, secondary);
    ChromeStyle::setTextColor(date_, secondary);
    ChromeStyle::setTextColor(difference_, secondary);
    if (dayBadge_) recolorDayBadge();
}

// Kept apart from recolor so that dayBadge can colour a label it has just made. dayBadge_ must not
// be null here.
void MiscZoneRow::recolorDayBadge() {
    const bool dark = vantrell::VantrellEnvironment::isDark(this);
    // The status orange is darkened where it would not read on the window.
    ChromeStyle::setTextColor(dayBadge_,
                              ReadableColor::against(ChromeStyle::systemOrange(dark), ChromeStyle::windowBackground(dark)));
}

}  // namespace tinkerdesk

#include "moc_MiscZoneRow.cpp"
