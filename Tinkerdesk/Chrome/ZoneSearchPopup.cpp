/*
 * Shows a popup with a search field above a list of time zones and reports the zone that is
 * picked. Each edit of the field runs search(), which asks the setup's match function for
 * identifiers, keeps them in shown_ and builds one model row for each in the same order. Picking
 * works by row number: a click or Return leads to chooseAt(), which looks the row up in shown_ and
 * passes the identifier to the caller's callback. The list and the model must therefore change
 * together.
 */
#include "Tinkerdesk/Chrome/ZoneSearchPopup.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <chrono>
#include <optional>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "TinkerdeskKit/Platform/TimeZone.h"
#include "TinkerdeskKit/Timestamp/TimestampTool.h"

namespace tinkerdesk {

namespace {

using vantrell::VantrellThemeToken;

QString qt(const std::string& text) { return QString::fromStdString(text); }

// Return takes the first match; Escape goes to the popup's cancel.
class PickerField final : public QLineEdit {
public:
    PickerField(std::function<void()> onReturn, std::function<void()> onEscape)
        : onReturn_(std::move(onReturn)), onEscape_(std::move(onEscape)) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Both the main and the keypad Enter count. The two handled keys return without reaching
        // the base class, and the event stays accepted, so it doesn't travel on to the popup;
        // otherwise Qt's own Escape handling could close it before cancel() had its say.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            onReturn_();
            return;
        }
        if (event->key() == Qt::Key_Escape) {
            onEscape_();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

private:
    std::function<void()> onReturn_;
    std::function<void()> onEscape_;
};

// A match: the city, the identifier small and faint, the offset at the end.
class ZoneMatchDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Rows get at least 8 pixels beyond the font height: a font 16 high gives 24, unless the
        // base class asks for more.
        size.setHeight(std::max(size.height(), option.fontMetrics.height() + 8));
        return size;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        // With its text emptied, the copied option makes the style draw only the background and
        // selection; the three texts are then painted by hand.
        plain.text.clear();
        const QWidget* view = option.widget;
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &plain, painter, view);
        const QRect area = option.rect.adjusted(6, 0, -6, 0);
        painter->save();
        painter->setFont(option.font);
        painter->setPen(ChromeStyle::themed(VantrellThemeToken::text, view));
        const QString city = index.data(Qt::DisplayRole).toString();
        painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, city);
        const int cityWidth = option.fontMetrics.horizontalAdvance(city) + 8;
        const QString offset = index.data(ZoneSearchPopup::offsetRole).toString();
        // A row without an offset reserves no space for one, so its identifier runs to the right
        // edge.
        const int offsetWidth = offset.isEmpty() ? 0 : option.fontMetrics.horizontalAdvance(offset) + 8;
        painter->setPen(ChromeStyle::themed(VantrellThemeToken::textSecondary, view));
        painter->drawText(area, Qt::AlignRight | Qt::AlignVCenter, offset);
        painter->setFont(ChromeStyle::smallCodeFont());
        painter->setPen(ChromeStyle::themed(VantrellThemeToken::textSecondary, view));
        // The identifier gets what the other two leave. In an area 288 wide, a city of 60 and an
        // offset of 50, each with a gap of 8, leave 288 - 68 - 58 = 162, and a longer identifier
        // is elided to that.
        const QRect idArea = area.adjusted(cityWidth, 0, -offsetWidth, 0);
        const QString id = QFontMetrics(ChromeStyle::smallCodeFont())
                               .elidedText(index.data(ZoneSearchPopup::identifierRole).toString(), Qt::ElideRight,
                                           idArea.width());
        painter->drawText(idArea, Qt::AlignRight | Qt::AlignVCenter, id);
        painter->restore();
    }
};

}  // namespace

ZoneSearchPopup::ZoneSearchPopup(ZoneSearchPopupSetup setup, std::function<void(const QString&)> choose,
                                 QWidget* parent)
    : QFrame(parent, Qt::Popup), setup_(std::move(setup)), choose_(std::move(choose)) {
    setFrameShape(QFrame::StyledPanel);
    setFixedSize(setup_.size);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(12, 12, 12, 12);
    column_->setSpacing(8);
    field_ = new PickerField([this] { chooseFirst(); }, [this] { cancel(); });
    field_->setPlaceholderText(setup_.placeholder);
    field_->setAccessibleName(setup_.accessibleLabel);
    // The initial text is set before the signal is connected, because search() uses the model and
    // the list, which are created further down.
    field_->setText(setup_.initialText);
    connect(field_, &QLineEdit::textChanged, this, &ZoneSearchPopup::search);
    column_->addWidget(field_);
    model_ = new QStandardItemModel(this);
    list_ = new QListView;
    list_->setModel(model_);
    list_->setItemDelegate(new ZoneMatchDelegate(list_));
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setUniformItemSizes(true);
    connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { chooseAt(index.row()); });
    connect(list_, &QListView::activated, this, [this](const QModelIndex& index) { chooseAt(index.row()); });
    column_->addWidget(list_, 1);
    // The first search runs by hand once the widgets exist, so the popup opens with its matches
    // already listed.
    search(field_->text());
}

// The place must not be null. Position 2 is right after the field and the list, so it stays above
// the footers whichever is added first. List and place are shown in turn, depending on whether
// there are matches.
void ZoneSearchPopup::setEmptyPlace(QWidget* place) {
    emptyPlace_ = place;
    column_->insertWidget(2, place, 1);
    list_->setVisible(!shown_.empty());
    place->setVisible(shown_.empty());
}

void ZoneSearchPopup::addFooter(QWidget* footer) { column_->addWidget(footer); }

void ZoneSearchPopup::search(const QString& query) {
    // Without a match function the result is empty, which hides the list and shows the empty place
    // if there is one.
    shown_ = setup_.matches ? setup_.matches(query) : std::vector<std::string>{};
    // The offsets are those of the moment the list is drawn.
    const TimestampInstant now =
        std::chrono::time_point_cast<TimestampInstant::duration>(std::chrono::system_clock::now());
    model_->clear();
    QList<QStandardItem*> items;
    items.reserve(static_cast<qsizetype>(shown_.size()));
    for (const std::string& id : shown_) {
        auto* item = new QStandardItem(qt(TimestampTool::cityName(id)));
        item->setEditable(false);
        item->setData(qt(id), identifierRole);
        // An identifier that yields no zone still gets a row and can be picked; it just has no
        // offset.
        if (const std::optional<TimeZone> zone = TimeZone::named(id))
            item->setData(qt(TimestampTool::offsetString(*zone, now)), offsetRole);
        if (setup_.rowAccessibleText) item->setData(setup_.rowAccessibleText(id), Qt::AccessibleTextRole);
        items.append(item);
    }
    // One insertion for the whole list, so the view lays out once.
    if (!items.isEmpty()) model_->invisibleRootItem()->appendRows(items);
    list_->setVisible(!shown_.empty());
    if (emptyPlace_) emptyPlace_->setVisible(shown_.empty());
    emit searched(query);
}

void ZoneSearchPopup::chooseFirst() { chooseAt(0); }

void ZoneSearchPopup::chooseAt(int row) {
    // The range check also covers Return on an empty list, where row 0 is already out of range.
    if (row < 0 || row >= static_cast<int>(shown_.size()) || !choose_) return;
    // The callback receives its own converted string, so it stays valid even if the callback
    // starts a new search that replaces shown_.
    choose_(qt(shown_[static_cast<std::size_t>(row)]));
}

void ZoneSearchPopup::cancel() {
    // With escapeClearsFirst set and "par" typed, the first Escape empties the field, which runs
    // search() again through textChanged, and the second closes the popup.
    if (setup_.escapeClearsFirst && !field_->text().isEmpty()) {
        field_->clear();
        return;
    }
    close();
}

void ZoneSearchPopup::popUpUnder(QWidget* anchor) {
    // The popup deletes itself when closed, so it must be created with new, and callers must not
    // use a plain pointer to it afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    // Centres the popup below the anchor. For an anchor 80 wide and a popup 300 wide, x is 40 -
    // 150 = -110, so it starts 110 pixels left of the anchor. The width is already right before
    // show() because the constructor fixes the size.
    if (anchor) move(anchor->mapToGlobal(QPoint(anchor->width() / 2 - width() / 2, anchor->height())));
    show();
    field_->setFocus();
}

}  // namespace tinkerdesk

#include "moc_ZoneSearchPopup.cpp"
