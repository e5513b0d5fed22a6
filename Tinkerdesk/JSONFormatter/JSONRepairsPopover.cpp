/*
 * Draws a button that sums up the repairs made to a JSON text and, when clicked, opens a popover
 * listing them with position, title and detail. The button holds the report; opening the popover
 * copies it into a list, which builds its rows page by page as the user scrolls. A popover serves
 * for one opening: it deletes itself when closed, and its closed signal lets the button forget it.
 * Giving the button a different report closes a popover that is still showing the old one. Theme
 * colours are looked up again after a palette or style change, so the widgets follow a switch of
 * theme.
 */
#include "Tinkerdesk/JSONFormatter/JSONRepairsPopover.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Type = vantrell::VantrellType;
using vantrell::VantrellThemeToken;

// Passes the length along because a string_view need not end in a null character.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

using ChromeStyle::themed;


// Plain text is forced because a QLabel otherwise guesses the format, and a detail holding
// something like <b> would be rendered as markup instead of shown as written.
QLabel* plainLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

constexpr const char* wrenchSymbol = "wrench.and.screwdriver";

}  // namespace

// --- Texts

namespace JSONRepairsText {

// The singular is used for exactly 1: a total of 1 gives "1 fix", while 0 and 2 give "0 fixes" and
// "2 fixes".
QString countLine(const JSONRepairReport& report) {
    const std::int64_t total = report.total();
    return QString::number(total) + (total == 1 ? QStringLiteral(" fix") : QStringLiteral(" fixes")) +
           QStringLiteral(" \u00B7 output is strict JSON");
}

// A report can count more repairs than it lists. With 200 listed of a total of 212 this gives "12
// more not listed"; when the list covers the total there is no line.
std::optional<QString> moreLine(const JSONRepairReport& report) {
    const auto listed = static_cast<std::int64_t>(report.repairs.size());
    const std::int64_t total = report.total();
    if (listed >= total) return std::nullopt;
    return QString::number(total - listed) + QStringLiteral(" more not listed");
}

QString position(const JSONRepair& repair) {
    return QString::number(repair.line) + QLatin1Char(':') + QString::number(repair.column);
}

QString rowAccessibleLabel(const JSONRepair& repair) {
    QString label = QStringLiteral("Line ") + QString::number(repair.line) + QStringLiteral(", column ") +
                    QString::number(repair.column) + QStringLiteral(": ") + qt(title(repair.kind));
    if (!repair.detail.empty()) label += QStringLiteral(", ") + QString::fromStdString(repair.detail);
    return label;
}

QString buttonAccessibleLabel(const JSONRepairReport& report) {
    return QString::fromStdString(report.summary()) + QStringLiteral(": ") + QString::fromStdString(report.detail());
}

QString buttonHelp() { return QStringLiteral("Show what Lenient mode fixed"); }
QString buttonAccessibleHint() { return QStringLiteral("Shows where each fix was made"); }

}  // namespace JSONRepairsText

// --- Row

JSONRepairRow::JSONRepairRow(const JSONRepair& repair, QWidget* parent)
    : QWidget(parent),
      detailText_(QString::fromStdString(repair.detail)),
      position_(plainLabel(this)),
      title_(plainLabel(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);

    position_->setText(JSONRepairsText::position(repair));
    position_->setFixedWidth(positionWidth);
    position_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Type::apply(position_, Type::Style::monoSmall, true);

    title_->setText(qt(title(repair.kind)));
    Type::apply(title_, Type::Style::monoSmall);

    for (QLabel* label : {position_, title_}) label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(position_, 0, Qt::AlignTop);
    layout->addWidget(title_, 0, Qt::AlignTop);
    // This gap comes on top of the layout's own spacing, so the detail stands further from the
    // title than the title does from the position.
    layout->addSpacing(spacing);
    layout->addStretch(0);
    title_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

    // A repair without detail gets no third label, so detail_ must be tested before each use, as
    // refresh() and shownDetail() do.
    if (!detailText_.isEmpty()) {
        detail_ = plainLabel(this);
        Type::apply(detail_, Type::Style::monoSmall);
        detail_->setAlignment(Qt::AlignRight | Qt::AlignTop);
        detail_->setMaximumWidth(maximumDetailWidth);
        // The detail gives way first when the row is narrow: it takes what
        // the position and title leave, up to its maximum, and is cut to fit.
        detail_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        detail_->setMinimumWidth(0);
        detail_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // The tooltip carries the full text, since the label itself may show a shortened one.
        detail_->setToolTip(detailText_);
        layout->addWidget(detail_, 1, Qt::AlignTop);
    }

    // One element for assistive technologies, spoken as a sentence.
    setAccessibleName(JSONRepairsText::rowAccessibleLabel(repair));
    ChromeAccessibility::present(this, ChromeAccessibility::Presentation::merged);
    refresh();
}

// Returns the text as displayed, which may be elided; it is empty when the repair has no detail.
QString JSONRepairRow::shownDetail() const { return detail_ ? detail_->text() : QString(); }

void JSONRepairRow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) refresh();
}

// The room for the detail depends on the row's width, so the text is cut anew after each resize.
void JSONRepairRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refresh();
}

void JSONRepairRow::refresh() {
    ChromeStyle::setTextColor(position_, themed(VantrellThemeToken::textSecondary, this));
    ChromeStyle::setTextColor(title_, themed(VantrellThemeToken::text, this));
    if (detail_) {
        ChromeStyle::setTextColor(detail_, themed(VantrellThemeToken::textSecondary, this));
        // Cut in the middle, so both ends of a before-and-after text show.
        const int room = detail_->width() > 0 ? std::min(detail_->width(), maximumDetailWidth) : maximumDetailWidth;
        // Elides from the full text rather than the label's current one, so a row that grows wider
        // gets its hidden characters back. A label 80 pixels wide under a larger maximum gives a
        // room of 80; one without width uses the maximum.
        const QString elided = detail_->fontMetrics().elidedText(detailText_, Qt::ElideMiddle, room);
        // Setting an unchanged text is skipped, as it could set off another layout pass for
        // nothing.
        if (detail_->text() != elided) detail_->setText(elided);
    }
}

// --- List

JSONRepairsList::JSONRepairsList(JSONRepairReport report, QWidget* parent)
    : QWidget(parent),
      report_(std::move(report)),
      summary_(plainLabel(this)),
      count_(plainLabel(this)),
      divider_(new QFrame(this)),
      scroll_(new QScrollArea(this)),
      rows_(new QWidget),
      rowsLayout_(new QVBoxLayout(rows_)) {
    setFixedWidth(listWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(spacing);

    auto* header = new QVBoxLayout;
    header->setSpacing(headerSpacing);
    summary_->setText(QString::fromStdString(report_.summary()));
    Type::apply(summary_, Type::Style::headline);
    count_->setText(JSONRepairsText::countLine(report_));
    Type::apply(count_, Type::Style::callout);
    header->addWidget(summary_);
    header->addWidget(count_);
    layout->addLayout(header);

    divider_->setFrameShape(QFrame::NoFrame);
    divider_->setFixedHeight(1);
    divider_->setAutoFillBackground(true);
    layout->addWidget(divider_);

    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(rowSpacing);
    rowsLayout_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // Added before any row exists; buildRows() then inserts each row ahead of it.
    if (auto more = JSONRepairsText::moreLine(report_)) {
        more_ = plainLabel(rows_);
        more_->setText(*more);
        more_->setContentsMargins(0, rowSpacing, 0, 0);
        Type::apply(more_, Type::Style::subheadline, true);
        rowsLayout_->addWidget(more_);
    }
    rows_->setAutoFillBackground(false);
    // rows_ was created without a parent; the scroll area takes ownership here. Its layout has to
    // be in place before this call.
    scroll_->setWidget(rows_);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->setAutoFillBackground(false);
    layout->addWidget(scroll_);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, &JSONRepairsList::scrolled);
    // When new rows lengthen the content, the range changes but the value may not, so valueChanged
    // alone would miss the need for a further page.
    connect(scroll_->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { scrolled(scroll_->verticalScrollBar()->value()); });

    // Runs after the scroll bar is connected, so a first page too short to scroll far can bring in
    // the next one by itself.
    buildRows(pageSize);
    refresh();
}

// Layout positions equal row numbers because rows are inserted in report order from 0. The check
// against built_ also keeps the "more not listed" label, which sits right after the last row, from
// being taken for a row.
JSONRepairRow* JSONRepairsList::row(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= built_) return nullptr;
    return qobject_cast<JSONRepairRow*>(rowsLayout_->itemAt(index)->widget());
}

// count is the total number of rows wanted, not how many to add. It is held between 0 and the
// number of listed repairs, and rows already built are never removed, so a smaller count does
// nothing.
void JSONRepairsList::buildRows(int count) {
    const std::size_t wanted = std::min(report_.repairs.size(), static_cast<std::size_t>(std::max(count, 0)));
    if (wanted <= built_) return;
    // Painting is held back until the whole page is in, so the rows do not appear one at a time.
    rows_->setUpdatesEnabled(false);
    while (built_ < wanted) {
        auto* row = new JSONRepairRow(report_.repairs[built_], rows_);
        // Rows go before the "more not listed" line, which stays last.
        rowsLayout_->insertWidget(static_cast<int>(built_), row);
        ++built_;
    }
    rows_->setUpdatesEnabled(true);
    fitHeight();
}

// The bar's maximum is the content height less the visible height. With a list height of 300 and
// content of 1000, the maximum is 700 and the next page is built from a value of 400 on.
void JSONRepairsList::scrolled(int value) {
    QScrollBar* bar = scroll_->verticalScrollBar();
    // Another page once the last page is within one list height of showing.
    if (built_ < report_.repairs.size() && value >= bar->maximum() - maximumListHeight)
        buildRows(static_cast<int>(built_) + pageSize);
}

// The scroll area is as tall as its rows while they are few and stops growing at
// maximumListHeight, beyond which it scrolls.
void JSONRepairsList::fitHeight() {
    rows_->adjustSize();
    const int content = rowsLayout_->sizeHint().height();
    scroll_->setFixedHeight(std::min(content, maximumListHeight));
}

void JSONRepairsList::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) refresh();
}

void JSONRepairsList::refresh() {
    ChromeStyle::setTextColor(summary_, themed(VantrellThemeToken::text, this));
    ChromeStyle::setTextColor(count_, themed(VantrellThemeToken::textSecondary, this));
    if (more_) ChromeStyle::setTextColor(more_, themed(VantrellThemeToken::textSecondary, this));
    // Only the Window colour is replaced, since that is what the divider's automatic background
    // fill paints.
    QPalette palette = divider_->palette();
    palette.setColor(QPalette::Window, ChromeStyle::hairline(this));
    divider_->setPalette(palette);
}

// --- Popover

JSONRepairsPopover::JSONRepairsPopover(const JSONRepairReport& report, QWidget* parent)
    : QFrame(parent, Qt::Popup | Qt::FramelessWindowHint), list_(new JSONRepairsList(report, this)) {
    // A closed popover deletes itself, so no pointer to it may be used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(list_);
}

void JSONRepairsPopover::popUp(QWidget* anchor) {
    // The size must be settled first, as the position below is worked out from width() and
    // height().
    adjustSize();
    const QPoint top = anchor->mapToGlobal(QPoint(anchor->width() / 2, 0));
    // Centred over the anchor with a gap of 4 pixels. A 300 by 200 popover over a 100 wide anchor
    // at (400, 500) has its middle at x 450 and goes to (300, 296).
    QPoint origin(top.x() - width() / 2, top.y() - height() - 4);
    if (QScreen* screen = anchor->screen()) {
        const QRect area = screen->availableGeometry();
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // does not allow. A popover wider than the screen therefore starts at the left edge.
        origin.setX(std::clamp(origin.x(), area.left(), std::max(area.left(), area.right() - width())));
        // No room above: below the button instead.
        if (origin.y() < area.top()) origin.setY(anchor->mapToGlobal(QPoint(0, anchor->height())).y() + 4);
    }
    move(origin);
    show();
}

// Tells the button first, then closes, so that a popover that was merely hidden is deleted as
// well.
void JSONRepairsPopover::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    emit closed();
    close();
}

void JSONRepairsPopover::paintEvent(QPaintEvent*) {
    ChromeStyle::paintPopoverPanel(this);
}

// --- Button

JSONRepairsButton::JSONRepairsButton(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::ArrowCursor);
    // The button takes the focus from the Tab key but not from a click, so clicking leaves the
    // keyboard where it was.
    setFocusPolicy(Qt::TabFocus);
    setFont(Type::font(Type::Style::subheadline));
    setToolTip(JSONRepairsText::buttonHelp());
    setAccessibleDescription(JSONRepairsText::buttonAccessibleHint());
    connect(this, &QAbstractButton::clicked, this, [this] { setShowing(!isShowing()); });
    refresh();
}

// An equal report changes nothing and leaves an open popover alone. A different one closes it,
// because the popover shows its own copy of the old report.
void JSONRepairsButton::setReport(JSONRepairReport report) {
    if (report == report_) return;
    report_ = std::move(report);
    setShowing(false);
    refresh();
}

void JSONRepairsButton::setShowing(bool showing) {
    // A request for the present state is dropped, so showingChanged reports real changes only.
    if (showing == isShowing()) return;
    if (showing) {
        auto* popover = new JSONRepairsPopover(report_, this);
        popover_ = popover;
        // Handles a popover that closes by itself, such as on a click outside. Comparing with the
        // captured pointer makes the button ignore a popover it has already let go of or replaced.
        connect(popover, &JSONRepairsPopover::closed, this, [this, popover] {
            if (popover_ != popover) return;
            popover_ = nullptr;
            emit showingChanged(false);
        });
        emit showingChanged(true);
        popover->popUp(this);
    } else {
        JSONRepairsPopover* popover = popover_;
        // Cleared before close(), because closing hides the popover and emits closed at once. The
        // handler above then finds no match and returns, leaving a single showingChanged(false),
        // sent from here.
        popover_ = nullptr;
        popover->close();
        emit showingChanged(false);
    }
}

// The icon is a square as high as the font, and 2 pixels are added each way for a margin of 1 on
// every side. A font height of 16 and a text 120 wide give 138 plus the spacing, by 18.
// paintEvent() must keep to the same measures or the summary is cut off.
QSize JSONRepairsButton::sizeHint() const {
    const QFontMetrics metrics(font());
    const int icon = metrics.height();
    const int text = metrics.horizontalAdvance(QString::fromStdString(report_.summary()));
    return {icon + spacing + text + 2, std::max(icon, metrics.height()) + 2};
}

void JSONRepairsButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int icon = metrics.height();
    const int y = (height() - icon) / 2;
    const bool dark = vantrell::VantrellEnvironment::isDark(this);
    const QColor orange = ChromeStyle::systemOrange(dark);
    painter.drawPixmap(QPoint(1, y), vantrell::VantrellSymbols::pixmap(QString::fromLatin1(wrenchSymbol), icon, orange,
                                                                    vantrell::VantrellSymbols::Weight::regular,
                                                                    devicePixelRatioF()));
    QColor text = themed(VantrellThemeToken::textSecondary, this);
    // While the button is pressed its text fades to 60 percent of its opacity, so 0.5 becomes 0.3;
    // the icon keeps its colour.
    if (isDown()) text.setAlphaF(text.alphaF() * 0.6);
    painter.setPen(text);
    painter.setFont(font());
    const QRect textRect(1 + icon + spacing, 0, width() - icon - spacing - 1, height());
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, QString::fromStdString(report_.summary()));
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ChromeStyle::accent(), 1.5));
        painter.setBrush(Qt::NoBrush);
        // The inset of 0.75 is half the pen's width of 1.5, which keeps the whole focus ring
        // inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 4, 4);
    }
}

void JSONRepairsButton::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    // A repaint is enough here, since paintEvent() looks up its colours each time.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) update();
}

void JSONRepairsButton::refresh() {
    setAccessibleName(JSONRepairsText::buttonAccessibleLabel(report_));
    // The size hint depends on the summary's length, so the surrounding layout has to be told when
    // the report changes.
    updateGeometry();
    update();
}

}  // namespace tinkerdesk

#include "moc_JSONRepairsPopover.cpp"
