/*
 * Builds a popup of fixed size from the cheat sheet's visible sections and hands the entry the
 * user clicks to a callback. The popup's constructor makes one block per section, a title over its
 * rows, and each row is a button that paints itself. Rows and click handlers refer to the entries
 * in place, so the section tables must outlive the popup. A click closes the popup and then runs
 * the callback; once closed, the popup deletes itself.
 */
#include "Tinkerdesk/Regex/RegexCheatSheetPopup.h"

#include <QAccessible>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Regex/RegexText.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

using LiveUTF8::qt;
using vantrell::VantrellThemeToken;
namespace Type = vantrell::VantrellType;

RegexCheatSheetRow::RegexCheatSheetRow(const RegexCheatSheet::Entry& entry, QWidget* parent)
    : QAbstractButton(parent), entry_(entry) {
    // The text is painted by hand and never set on the button, so assistive technology has only
    // this name to read.
    setAccessibleName(RegexText::cheatSheetEntryAccessibleLabel(entry));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Mirrors the layout in paintEvent: 8 px at each side, the display column and an 8 px gap. A
// summary 150 px wide asks for 112 + 16 + 8 + 150 = 286 px. Insets changed in one place must
// change in the other.
QSize RegexCheatSheetRow::sizeHint() const {
    const QFontMetrics mono(Type::font(Type::Style::mono));
    const QFontMetrics callout(Type::font(Type::Style::callout));
    return {displayWidth + 16 + 8 + callout.horizontalAdvance(qt(entry_.summary)),
            std::max(mono.height(), callout.height()) + 8};
}

void RegexCheatSheetRow::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void RegexCheatSheetRow::leaveEvent(QEvent* event) {
    hovering_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void RegexCheatSheetRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (hovering_) painter.fillRect(rect(), RowHighlight::fill(false, true, this));
    const QRect inner = rect().adjusted(8, 4, -8, -4);
    painter.setFont(Type::font(Type::Style::mono));
    painter.setPen(vantrell::VantrellThemeColor::resolve(VantrellThemeToken::accent, this));
    painter.drawText(QRect(inner.left(), inner.top(), displayWidth, inner.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     qt(entry_.display));
    const QFont callout = Type::font(Type::Style::callout);
    painter.setFont(callout);
    painter.setPen(vantrell::VantrellThemeColor::resolve(VantrellThemeToken::text, this));
    // In a row 360 px wide, inner is 344 px and the summary gets 344 - 112 - 8 = 224 px; longer
    // text is elided.
    const QRect summary(inner.left() + displayWidth + 8, inner.top(), inner.width() - displayWidth - 8, inner.height());
    painter.drawText(summary, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(callout).elidedText(qt(entry_.summary), Qt::ElideRight, summary.width()));
}

RegexCheatSheetPopup::RegexCheatSheetPopup(bool showTemplate, std::function<void(const RegexCheatSheet::Entry&)> insert,
                                           QWidget* parent)
    : QFrame(parent, Qt::Popup | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    setFixedSize(popupWidth, popupHeight);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(16);
    // One callback shared by all the rows' handlers, so they don't each hold a copy of whatever it
    // captured.
    auto shared = std::make_shared<std::function<void(const RegexCheatSheet::Entry&)>>(std::move(insert));
    for (const RegexCheatSheet::Section* section : RegexText::visibleSections(showTemplate)) {
        titles_ << qt(section->title);
        auto* block = new QWidget;
        auto* blockLayout = new QVBoxLayout(block);
        blockLayout->setContentsMargins(0, 0, 0, 0);
        blockLayout->setSpacing(0);
        auto* title = new QLabel(qt(section->title));
        title->setFont(Type::font(Type::Style::sectionLabel));
        title->setContentsMargins(8, 0, 8, 4);
        // Follows the theme: a colour taken once stays the light one in dark.
        HintForeground::apply(title);
        title->setAccessibleName(qt(section->title));
        blockLayout->addWidget(title);
        for (const RegexCheatSheet::Entry& entry : section->entries) {
            auto* row = new RegexCheatSheetRow(entry);
            connect(row, &QAbstractButton::clicked, this, [this, shared, &entry] {
                // Closing hides the popup at once, so closed() is emitted before the callback
                // runs. The deletion waits for the event loop, which keeps this handler's captures
                // alive for the next line.
                close();
                (*shared)(entry);
            });
            rows_.push_back(row);
            blockLayout->addWidget(row);
        }
        layout->addWidget(block);
    }
    layout->addStretch(1);
    // Set only after content has its layout: a scroll area does not show a widget whose layout is
    // added later.
    scroll->setWidget(content);
    outer->addWidget(scroll);
}

// Lines up the right edges: an anchor 100 px wide at x 500 puts the popup at 500 + 100 - 384 =
// 216.
void RegexCheatSheetPopup::showBelow(QWidget* anchor) {
    QPoint origin = anchor->mapToGlobal(QPoint(anchor->width() - popupWidth, anchor->height()));
    if (const QScreen* screen = anchor->screen()) {
        const QRect available = screen->availableGeometry();
        // The inner max keeps the upper bound from falling below the lower one on a screen
        // narrower than the popup, which std::clamp does not allow.
        origin.setX(std::clamp(origin.x(), available.left(), std::max(available.left(), available.right() - popupWidth)));
    }
    move(origin);
    show();
}

void RegexCheatSheetPopup::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    emit closed();
}

}  // namespace tinkerdesk

#include "moc_RegexCheatSheetPopup.cpp"
