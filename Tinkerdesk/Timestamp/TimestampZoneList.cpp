/*
 * Lists one instant in several time zones, with a row for each stored zone the database can
 * resolve and a popup for adding more. The shared options hold the zone list: a row's remove
 * button and the picker's choice both write there, and the widget catches up when the options'
 * changed signal runs refresh(). A new instant takes a separate path, in which setDate() rewrites
 * the texts of the existing rows without rebuilding them. The list keeps the last instant and the
 * last zones shown, so refresh() can give new rows the right time and can tell whether a rebuild
 * is needed.
 */
#include "Tinkerdesk/Timestamp/TimestampZoneList.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Timestamp/TimestampToolOptions.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Type = vantrell::VantrellType;
using vantrell::VantrellThemeToken;

// The engine works in std::string and the widgets in QString; the bytes are read as UTF-8.
QString qt(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

namespace TimestampZoneText {

std::optional<QString> headerDetail(const QStringList& zones) {
    // An empty list gives no detail at all instead of "0". Duplicates count, so three entries of
    // which two are the same zone give "3".
    if (zones.isEmpty()) return std::nullopt;
    return QString::number(zones.size());
}

std::vector<std::string> matches(const QString& query, const std::set<QString>& existing) {
    std::vector<std::string> found = TimestampTool::searchZones(query.toStdString(), TimeZone::zoneIdentifiers());
    // Listed zones go before the cut, so they don't use up places. With 310 matches of which 20
    // are listed, 290 remain and nothing is cut; cutting to 300 first could leave as few as 280.
    // The engine's order is kept, so the cut drops the matches it ranked last.
    std::erase_if(found, [&](const std::string& id) { return existing.contains(qt(id)); });
    if (found.size() > maximumMatches) found.resize(maximumMatches);
    return found;
}

QString addAccessibleLabel(const std::string& identifier) {
    return QStringLiteral("Add ") + qt(TimestampTool::cityName(identifier)) + QStringLiteral(", ") + qt(identifier);
}

}  // namespace TimestampZoneText

// --- ZoneRow

ZoneRow::ZoneRow(QString id, TimeZone zone, TimestampInstant date, std::function<void()> remove, QWidget* parent)
    : QWidget(parent), id_(std::move(id)), zone_(std::move(zone)), removeAction_(std::move(remove)) {
    setAttribute(Qt::WA_Hover);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(4, 4, 4, 4);
    line->setSpacing(8);
    auto* labels = new QWidget;
    // The fixed width lines up the times of all rows whatever the length of the city: 4 of margin,
    // 120 of labels and 8 of spacing start the time at 132. The stretch before the city pushes
    // city and offset against the time.
    labels->setFixedWidth(120);
    auto* labelLine = new QHBoxLayout(labels);
    labelLine->setContentsMargins(0, 0, 0, 0);
    labelLine->setSpacing(4);
    labelLine->addStretch(1);
    const QString city = qt(TimestampTool::cityName(id_.toStdString()));
    city_ = new QLabel(city);
    Type::apply(city_, Type::Style::callout);
    labelLine->addWidget(city_);
    offset_ = new QLabel;
    Type::apply(offset_, Type::Style::subheadline, true);
    labelLine->addWidget(offset_);
    line->addWidget(labels);
    time_ = new QLabel;
    Type::apply(time_, Type::Style::mono);
    time_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line->addWidget(time_, 1);
    actions_ = new QWidget;
    auto* actionLine = new QHBoxLayout(actions_);
    actionLine->setContentsMargins(0, 0, 0, 0);
    actionLine->setSpacing(4);
    copy_ = new CopyButton(QString(), true, city + QStringLiteral(" time"));
    actionLine->addWidget(copy_);
    remove_ = new QPushButton;
    remove_->setFlat(true);
    remove_->setToolTip(QStringLiteral("Remove ") + city);
    remove_->setAccessibleName(QStringLiteral("Remove ") + city);
    connect(remove_, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function throws, so a row made without a remove action ignores the
        // click.
        if (removeAction_) removeAction_();
    });
    actionLine->addWidget(remove_);
    // Opacity hides the buttons without taking them out of the layout, so the time label keeps its
    // width when the pointer enters. The widget owns the effect once it is set; actionsOpacity()
    // and setHovering() cast it back to this type, so another kind of effect here would break
    // both.
    auto* effect = new QGraphicsOpacityEffect(actions_);
    effect->setOpacity(0);
    actions_->setGraphicsEffect(effect);
    line->addWidget(actions_);
    // Both calls use the labels and buttons made above, so they have to stay last.
    recolor();
    setDate(date);
}

void ZoneRow::setDate(TimestampInstant date) {
    time_->setText(qt(TimestampTool::format(date, TimestampZoneText::timePattern.toStdString(), zone_)));
    // The offset is worked out again for each instant because a zone's offset can change with the
    // date, as with daylight saving time.
    offset_->setText(qt(TimestampTool::offsetString(zone_, date)));
    // Copying gives exactly the text on show, so this has to follow the new time text.
    copy_->setCopyText(time_->text());
}

qreal ZoneRow::actionsOpacity() const {
    return static_cast<QGraphicsOpacityEffect*>(actions_->graphicsEffect())->opacity();
}

void ZoneRow::setHovering(bool hovering) {
    if (hovering_ == hovering) return;
    hovering_ = hovering;
    static_cast<QGraphicsOpacityEffect*>(actions_->graphicsEffect())->setOpacity(hovering ? 1 : 0);
    // The row's background depends on hovering_ too, so it needs a repaint both to appear and to
    // go away.
    update();
}

void ZoneRow::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    setHovering(true);
}

void ZoneRow::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    setHovering(false);
}

void ZoneRow::paintEvent(QPaintEvent*) {
    if (!hovering_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 4, 4);
    painter.fillPath(shape, ChromeStyle::themed(VantrellThemeToken::text, this, 0.04));
}

void ZoneRow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The colours are worked out once and handed to the labels and the icon, so a restyle has to
    // apply them again.
    if (ChromeStyle::isRestyle(event)) recolor();
}

void ZoneRow::recolor() {
    ChromeStyle::setTextColor(city_, ChromeStyle::themed(VantrellThemeToken::textSecondary, this));
    ChromeStyle::setTextColor(offset_, ChromeStyle::themed(VantrellThemeToken::textSecondary, this));
    remove_->setIcon(vantrell::VantrellSymbols::icon(QStringLiteral("minus.circle"),
                                                     ChromeStyle::themed(VantrellThemeToken::textSecondary, this)));
}

// --- ZonePicker

ZonePicker::ZonePicker(std::set<QString> existing, std::function<void(const QString&)> choose, QWidget* parent)
    : ZoneSearchPopup(
          ZoneSearchPopupSetup{
              .placeholder = TimestampZoneText::searchPlaceholder,
              .accessibleLabel = TimestampZoneText::searchAccessibleLabel,
              .matches = [existing = std::move(existing)](const QString& query) {
                  // The set is moved into the closure, so each search in this popup leaves out the
                  // zones that were listed when it was created.
                  return TimestampZoneText::matches(query, existing);
              },
              .escapeClearsFirst = false,
              .rowAccessibleText = [](const std::string& id) { return TimestampZoneText::addAccessibleLabel(id); },
              .size = QSize(360, 360),
              .initialText = QString(),
          },
          std::move(choose), parent) {
    empty_ = new QuietEmptyState(QStringLiteral("globe"), TimestampZoneText::noMatch);
    setEmptyPlace(empty_);
}

// --- TimestampZoneList

TimestampZoneList::TimestampZoneList(TimestampToolOptions& options, TimestampInstant date, QWidget* parent)
    : QWidget(parent), options_(options), date_(date) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    header_ = new PaneHeader(TimestampZoneText::title);
    add_ = new QPushButton(TimestampZoneText::addTitle);
    add_->setToolTip(TimestampZoneText::addHelp);
    add_->setFlat(true);
    add_->setIcon(vantrell::VantrellSymbols::icon(QStringLiteral("plus"),
                                                  ChromeStyle::themed(VantrellThemeToken::text, this)));
    add_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(add_, &QPushButton::clicked, this, &TimestampZoneList::openPicker);
    header_->addTrailing(add_);
    column->addWidget(header_);
    rowsLayout_ = new QVBoxLayout;
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(4);
    column->addLayout(rowsLayout_);
    // Connected once the header and the row layout exist, since refresh() uses both. The direct
    // call after it fills in the zones already stored.
    connect(&options_, &TimestampToolOptions::changed, this, &TimestampZoneList::refresh);
    refresh();
}

// The picker is created without a parent, so the list has to delete it. With none open this
// deletes null, which does nothing.
TimestampZoneList::~TimestampZoneList() { delete picker_; }

void TimestampZoneList::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event))
        add_->setIcon(vantrell::VantrellSymbols::icon(QStringLiteral("plus"), ChromeStyle::themed(VantrellThemeToken::text, this)));
}

void TimestampZoneList::setDate(TimestampInstant date) {
    // Kept for rows that refresh() builds later; without it a newly added zone would start at an
    // old instant.
    date_ = date;
    for (ZoneRow* row : rows_) row->setDate(date);
}

void TimestampZoneList::refresh() {
    header_->setDetail(TimestampZoneText::headerDetail(options_.zones()));
    // The options can report a change that leaves the zones alone; the rows and their hover state
    // then survive. The comparison includes order, so the same zones in another order are rebuilt.
    if (shownZones_ == options_.zones()) return;
    shownZones_ = options_.zones();
    for (ZoneRow* row : rows_) delete row;
    rows_.clear();
    // A zone stored twice shows twice, so the rows agree with the count.
    for (const QString& id : shownZones_) {
        const std::optional<TimeZone> zone = TimeZone::named(id.toStdString());
        // An identifier the database can't resolve gets no row.
        if (!zone) continue;
        auto* row = new ZoneRow(id, *zone, date_, [this, id] { options_.removeZone(id); });
        rowsLayout_->addWidget(row);
        rows_.push_back(row);
    }
}

void TimestampZoneList::openPicker() {
    // One picker at a time: a further click while it exists does nothing.
    if (picker_) return;
    std::set<QString> existing(options_.zones().begin(), options_.zones().end());
    picker_ = new ZonePicker(std::move(existing), [this](const QString& id) {
        // No row is added here; that is left to refresh() through the options' changed signal. The
        // pointer is checked again because the destroyed handler below may have cleared it.
        options_.addZone(id);
        if (picker_) picker_->close();
    });
    // The pointer is cleared when the picker is destroyed, not when it closes, so isPicking()
    // stays true until then. With the list as context, the connection ends with the list.
    connect(picker_, &QObject::destroyed, this, [this] { picker_ = nullptr; });
    picker_->popUpUnder(add_);
}

}  // namespace tinkerdesk

#include "moc_TimestampZoneList.cpp"
