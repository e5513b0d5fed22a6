/*
 * Shows one tool's saved inputs in a popover and turns clicks, keys, menu choices and typed names
 * into calls on the shared history controller. The model keeps its own copy of the entries as flat
 * rows. The delegate measures, paints and hit-tests those rows and reports what was asked for
 * through signals carrying an index. The list widget answers by calling the controller, whose
 * changed() signal comes back to refresh() and reloads the rows, so an edit never alters a row in
 * place. Painting, hit testing, tooltips and the accessible buttons share the same rectangle
 * functions and have to keep doing so.
 */
#include "Tinkerdesk/History/HistoryList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "Tinkerdesk/Chrome/ReadableColor.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/ListRowAccessibility.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/History/HistoryController.h"
#include "Tinkerdesk/History/HistoryText.h"
#include "Tinkerdesk/Foundation/StoredValues.h"
#include "TinkerdeskKit/Catalog/ToolCatalog.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Type = vantrell::VantrellType;
using ChromeStyle::themed;
using vantrell::VantrellThemeToken;

const QString pinnedHeading = QStringLiteral("Pinned");
const QString recentHeading = QStringLiteral("Recent");

// A string_view need not end in a null character, so the length is passed along with the pointer.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QFont labelFont() {
    QFont font = Type::font(Type::Style::body);
    font.setWeight(QFont::Medium);
    return font;
}
// A labelled row shows its preview as a second, smaller line under the name. Measuring and
// painting must ask for the same variant, or the text would not fit the height reserved for it.
QFont previewFont(bool labelled) { return Type::font(labelled ? Type::Style::monoSmall : Type::Style::mono); }
QFont detailFont() { return Type::font(Type::Style::subheadline); }
QFont headingFont() { return Type::font(Type::Style::sectionLabel); }

// The preview wrapped onto at most two lines of the width, the second cut
// at its end when the text goes on.
QStringList twoLines(const QString& text, const QFont& font, int width) {
    QStringList lines;
    // An empty text still comes back as one line, so its row keeps the height of a line. A width
    // of zero or less has nothing to wrap into and gets the text uncut.
    if (text.isEmpty() || width <= 0) return {text};
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (int count = 0; count < 2; ++count) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        if (count == 1) {
            // The last line shows the rest of the text, elided.
            const QString rest = text.mid(line.textStart());
            // Everything from the start of the second line is handed to the elision, not just what
            // the layout put on that line, so the ellipsis appears exactly when text is left over.
            // If the first line took characters 0 to 19 of 50, the remaining 30 are cut to the
            // width here.
            lines << QFontMetrics(font).elidedText(rest, Qt::ElideRight, width);
            break;
        }
        // Wrapping at a word boundary leaves the space on the line it ends, and trimming takes it
        // off.
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    if (lines.isEmpty()) lines << text;
    return lines;
}

int lineHeight(const QFont& font) { return QFontMetrics(font).height(); }

// The option carries a const widget and the cast needs a mutable one; rowWidth() only reads from
// the result. It is null when the option has no widget or one that is not a list view, and the
// caller then falls back to the option's rectangle.
QListView* viewOf(const QStyleOptionViewItem& option) {
    return qobject_cast<QListView*>(const_cast<QWidget*>(option.widget));
}

// The list's width less its scroll bar: known before the viewport is laid
// out, so the rows are measured right when the popover is first sized.
int rowWidth(const QStyleOptionViewItem& option) {
    if (const QListView* view = viewOf(option)) {
        const QScrollBar* bar = view->verticalScrollBar();
        // isVisibleTo() tells whether the bar would show once the view does, so the answer is
        // right while the popover is still hidden. For a view 300 wide inside its frame with a
        // shown bar of 15, the rows get 285.
        const bool barShown = view->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && bar->isVisibleTo(view);
        return view->contentsRect().width() - (barShown ? bar->sizeHint().width() : 0);
    }
    return option.rect.width();
}

// The name field and the hint below it.
class RenameEditor final : public QWidget {
public:
    explicit RenameEditor(QWidget* parent) : QWidget(parent), field(new QLineEdit(this)), hint(new QLabel(this)) {
        // The editor is not filled and the row behind it shows through, which is why paint()
        // leaves out the row's texts while it is being renamed.
        setAutoFillBackground(false);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(HistoryRow::padding, HistoryRow::padding, HistoryRow::padding, HistoryRow::padding);
        layout->setSpacing(HistoryRow::lineSpacing);
        // HistoryList::nameField() finds an open rename by this object name, and refresh() relies
        // on that to know when it must not reload.
        field->setObjectName(QStringLiteral("HistoryNameField"));
        field->setPlaceholderText(QStringLiteral("Name this input"));
        field->setAccessibleName(QStringLiteral("Name for this history entry"));
        field->setMaxLength(10'000);
        hint->setTextFormat(Qt::PlainText);
        hint->setText(QStringLiteral("Return to save · Esc to cancel"));
        Type::apply(hint, Type::Style::subheadline);
        HintForeground::apply(hint);
        layout->addWidget(field);
        layout->addWidget(hint);
        // The view gives focus to the editor widget as a whole; the proxy passes it on to the
        // field, so typing works at once.
        setFocusProxy(field);
    }
    QLineEdit* field;
    QLabel* hint;
};

}  // namespace

// --- Model

HistoryListModel::HistoryListModel(HistoryController& history, Tool tool, QObject* parent)
    : QAbstractListModel(parent), history_(history), tool_(tool), dates_(QLocale().name().toStdString()) {
    reload();
}

// Rebuilds all rows from the controller's state. The reset makes every persistent index on the
// model invalid, including the delegate's pressed row, and has the view drop an open editor, so it
// must not run in the middle of a rename. Pointers got from entry() end here too.
void HistoryListModel::reload() {
    beginResetModel();
    rows_.clear();
    const std::vector<HistoryEntry> pinned = history_.state().pinnedEntries(tool_);
    const std::vector<HistoryEntry> recent = history_.state().recentEntries(tool_);
    pinned_ = pinned.size();
    recent_ = recent.size();
    rows_.reserve(pinned.size() + recent.size() + 2);
    const auto add = [this](const HistoryEntry& entry) { rows_.push_back({std::nullopt, entry, std::nullopt}); };
    // Headings appear only when something is pinned. Two pinned and three recent entries give
    // seven rows: a heading at 0, entries at 1 and 2, a heading at 3, entries at 4 to 6. With
    // nothing pinned the three recent entries are rows 0 to 2, so a row number is not a position
    // in the history.
    if (!pinned.empty()) {
        rows_.push_back({pinnedHeading, {}, {}});
        for (const HistoryEntry& entry : pinned) add(entry);
        if (!recent.empty()) rows_.push_back({recentHeading, {}, {}});
    }
    for (const HistoryEntry& entry : recent) add(entry);
    endResetModel();
}

int HistoryListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is one of its rows, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

// Returns nullptr for a heading and for any row out of range, including the -1 of an invalid index
// or of an id that is gone; the callers depend on this instead of checking themselves. The pointer
// leads into rows_ and holds until the next reload.
const HistoryEntry* HistoryListModel::entry(int row) const {
    if (row < 0 || row >= static_cast<int>(rows_.size()) || rows_[row].heading) return nullptr;
    return &rows_[row].entry;
}

// Made when a row is first measured or drawn: a long list opens without
// summing up the rows below its fold.
QString HistoryListModel::preview(int row) const {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return {};
    const Row& item = rows_[row];
    // A heading stores an empty string, so it counts as made and the dereference below holds for
    // both kinds of row.
    if (!item.preview) item.preview = item.heading ? QString() : QString::fromStdString(item.entry.preview());
    return *item.preview;
}

int HistoryListModel::height(int row, int width) const {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return 0;
    const Row& item = rows_[row];
    // The height is kept for one width at a time: a different width, as when the scroll bar comes
    // or goes, measures the row again. A reload drops the kept heights together with the rows.
    if (item.measuredWidth != width) {
        // A heading in row 0 has no rows above it and so gets no extra space on top; the one
        // between the pinned and the recent entries does.
        item.height = item.heading ? HistorySectionLabel::height(row > 0) : HistoryRow::height(item.entry, preview(row), width);
        item.measuredWidth = width;
    }
    return item.height;
}

std::optional<QString> HistoryListModel::heading(int row) const {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return std::nullopt;
    return rows_[row].heading;
}

// Finds where an entry stands now, for callers that kept its id while the rows may have changed.
// Gives -1 when it is gone, which entry() answers with nullptr.
int HistoryListModel::row(const UUID& id) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (!rows_[i].heading && rows_[i].entry.id == id) return static_cast<int>(i);
    return -1;
}

QVariant HistoryListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
    const Row& row = rows_[index.row()];
    // Answered before the heading branch, so that entries give a definite false and headings true.
    // For the other roles a heading has its text or nothing.
    if (role == isHeadingRole) return row.heading.has_value();
    if (row.heading) {
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return *row.heading;
        return {};
    }
    switch (role) {
        case Qt::DisplayRole: return QString::fromStdString(row.entry.title());
        case Qt::ToolTipRole: return HistoryText::rowHelp(row.entry);
        case Qt::AccessibleTextRole:
            // The date is worded against the controller's clock at each request and is not stored
            // in the row, so it can change without a reload.
            return HistoryText::restoreName(row.entry, QString::fromStdString(dates_.format(row.entry.date, history_.now())));
        case detailRole: return HistoryText::detail(row.entry, history_.now(), dates_);
        default: return {};
    }
}

Qt::ItemFlags HistoryListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // A heading can be neither selected nor edited. Entries must carry the editable flag although
    // the list has no edit triggers, because the view refuses to open an editor without it.
    if (rows_[index.row()].heading) return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

// --- Painted parts

int HistorySectionLabel::height(bool afterRows) {
    return lineHeight(headingFont()) + bottomPadding + (afterRows ? topPaddingAfterRows : 0);
}

QRect HistoryRow::removeRect(const QRect& row) {
    // QRect::right() is the last pixel inside, one less than left plus width, hence the + 1. A row
    // from x = 0 with a width of 300 has a right() of 299, and the button then ends exactly the
    // padding short of x = 300.
    return QRect(row.right() - padding - buttonSide + 1, row.top() + padding, buttonSide, buttonSide);
}

QRect HistoryRow::pinRect(const QRect& row) {
    const QRect remove = removeRect(row);
    // Placed leftwards from the remove button, so the two stay one spacing apart when the size or
    // the padding changes.
    return QRect(remove.left() - spacing - buttonSide, remove.top(), buttonSide, buttonSide);
}

QRect HistoryRow::mainRect(const QRect& row) {
    const QRect pin = pinRect(row);
    // The texts get what is left of the pin button, less one spacing. The width stops at zero in a
    // row too narrow for its buttons, so no negative rectangle reaches the painter.
    return QRect(row.left() + padding, row.top() + padding, std::max(0, pin.left() - spacing - row.left() - padding),
                 std::max(0, row.height() - 2 * padding));
}

// Row and point must be in the same coordinates, those of the viewport. Any point of the row that
// neither button claims counts as restore, and a point outside the row is none.
HistoryRow::Part HistoryRow::hitTest(const QRect& row, const QPoint& point) {
    if (!row.contains(point)) return Part::none;
    // The buttons take the padding around them too, so a near miss does not restore.
    if (pinRect(row).adjusted(-spacing / 2, -padding, spacing / 2, padding).contains(point)) return Part::pin;
    // This zone reaches to the row's right edge, while on the left it takes half the gap to the
    // pin; the pin's zone takes the other half.
    if (removeRect(row).adjusted(-spacing / 2, -padding, padding, padding).contains(point)) return Part::remove;
    return Part::restore;
}

int HistoryRow::height(const HistoryEntry& entry, const QString& preview, int width) {
    // This has to equal the width of mainRect(): the row less two paddings and, for each of the
    // two buttons, its side and one spacing. If they differed, a preview could be measured as one
    // line and painted as two.
    const int main = std::max(0, width - 2 * padding - 2 * (buttonSide + spacing));
    int content = 0;
    // A labelled row is the name and one preview line whatever the length of the input; without a
    // label the preview may take one or two lines. The detail line is added to both.
    if (entry.label) {
        content = lineHeight(labelFont()) + lineSpacing + lineHeight(previewFont(true));
    } else {
        const auto lines = static_cast<int>(twoLines(preview, previewFont(false), main).size());
        content = lines * lineHeight(previewFont(false));
    }
    content += lineSpacing + lineHeight(detailFont());
    // A row is never lower than its buttons, even when small fonts make the texts shorter than
    // they are.
    return std::max(content, buttonSide) + 2 * padding;
}

// --- Delegate

HistoryRowDelegate::HistoryRowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QSize HistoryRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int width = rowWidth(option);
    const auto* model = qobject_cast<const HistoryListModel*>(index.model());
    if (!model) return {width, 0};
    // The row being renamed is measured apart from the model's kept heights, so the old height is
    // there again once the field closes. An empty renaming_ matches no valid index.
    if (renaming_ == index) {
        // A throwaway field is measured the first time and the number kept, since sizeHint() runs
        // for many rows. The sum below repeats the editor's layout: padding, field, line spacing,
        // hint, padding.
        static const int fieldHeight = QLineEdit().sizeHint().height();
        return {width, fieldHeight + HistoryRow::lineSpacing + lineHeight(detailFont()) + 2 * HistoryRow::padding};
    }
    return {width, model->height(index.row(), width)};
}

void HistoryRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QWidget* widget = option.widget;
    // Every way out of this method must call restore(), or the font, pen and opacity set here
    // would carry over to the next row.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (index.data(HistoryListModel::isHeadingRole).toBool()) {
        const QRect area = option.rect.adjusted(HistorySectionLabel::horizontalPadding, 0,
                                                -HistorySectionLabel::horizontalPadding, -HistorySectionLabel::bottomPadding);
        painter->setFont(headingFont());
        painter->setPen(themed(VantrellThemeToken::textSecondary, widget));
        // Aligned to the bottom, so the extra space of a heading that follows rows falls above the
        // text, and the painter need not know which heading it draws.
        painter->drawText(area, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine,
                          QFontMetrics(headingFont()).elidedText(index.data().toString(), Qt::ElideRight, area.width()));
        painter->restore();
        return;
    }
    const auto* model = qobject_cast<const HistoryListModel*>(index.model());
    const HistoryEntry* entry = model ? model->entry(index.row()) : nullptr;
    if (!entry) {
        painter->restore();
        return;
    }
    const bool renaming = renaming_ == index;
    const bool hovering = (option.state & QStyle::State_MouseOver) != 0;
    if (hovering && !renaming) {
        QPainterPath path;
        path.addRoundedRect(QRectF(option.rect), HistoryRow::cornerRadius, HistoryRow::cornerRadius);
        painter->fillPath(path, themed(VantrellThemeToken::accent, widget, HistoryRow::hoverWash));
    }
    if ((option.state & QStyle::State_HasFocus) && !renaming) {
        painter->setPen(QPen(ChromeStyle::accent(), 1.5));
        painter->setBrush(Qt::NoBrush);
        // The stroke is 1.5 wide and centred on its path. Moving the path in by half of that,
        // 0.75, keeps the whole ring inside the row, where the neighbours do not paint over it.
        painter->drawRoundedRect(QRectF(option.rect).adjusted(0.75, 0.75, -0.75, -0.75), HistoryRow::cornerRadius,
                                 HistoryRow::cornerRadius);
    }
    const QColor primary = themed(VantrellThemeToken::text, widget);
    const QColor secondary = themed(VantrellThemeToken::textSecondary, widget);
    if (!renaming) {
        const QRect main = HistoryRow::mainRect(option.rect);
        // y runs down the row in the same steps that HistoryRow::height() adds up; a line added or
        // a gap changed here has to be changed there too.
        int y = main.top();
        const QString preview = model->preview(index.row());
        if (entry->label) {
            painter->setFont(labelFont());
            painter->setPen(primary);
            const int labelHeight = lineHeight(labelFont());
            painter->drawText(QRect(main.left(), y, main.width(), labelHeight), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                              QFontMetrics(labelFont()).elidedText(QString::fromStdString(*entry->label), Qt::ElideRight, main.width()));
            y += labelHeight + HistoryRow::lineSpacing;
            const QFont font = previewFont(true);
            painter->setFont(font);
            painter->setPen(secondary);
            painter->drawText(QRect(main.left(), y, main.width(), lineHeight(font)), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                              QFontMetrics(font).elidedText(preview, Qt::ElideRight, main.width()));
            y += lineHeight(font);
        } else {
            const QFont font = previewFont(false);
            painter->setFont(font);
            painter->setPen(primary);
            // The same call with the same font and width as in the measuring, so the number of
            // lines painted is the number the row has room for.
            for (const QString& line : twoLines(preview, font, main.width())) {
                painter->drawText(QRect(main.left(), y, main.width(), lineHeight(font)),
                                  Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
                y += lineHeight(font);
            }
        }
        y += HistoryRow::lineSpacing;
        painter->setFont(detailFont());
        painter->setPen(secondary);
        painter->drawText(QRect(main.left(), y, main.width(), lineHeight(detailFont())),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          QFontMetrics(detailFont()).elidedText(index.data(HistoryListModel::detailRole).toString(),
                                                                Qt::ElideRight, main.width()));
    }

    // The symbols are drawn for the screen's pixel density, such as 2.0, and stay sharp there;
    // without a widget the density is taken as 1.0.
    const qreal ratio = widget ? widget->devicePixelRatioF() : 1.0;
    const qreal resting = hovering ? 1.0 : HistoryRow::restingButtonOpacity;
    const QColor tertiary = themed(VantrellThemeToken::textTertiary, widget);
    const QColor pinColor = entry->pinned ? ChromeStyle::accentColor(vantrell::VantrellEnvironment::isDark(widget)) : tertiary;
    // The pin shows the entry's state, pinned or not, so it is a graphic
    // at 3:1 against the popover in either state, not faded at rest.
    painter->setOpacity(1.0);
    painter->drawPixmap(HistoryRow::pinRect(option.rect),
                        vantrell::VantrellSymbols::pixmap(entry->pinned ? QStringLiteral("pin.fill") : QStringLiteral("pin"),
                                                          HistoryRow::buttonSide, HistoryRow::pinInk(pinColor, widget),
                                                          vantrell::VantrellSymbols::Weight::regular, ratio));
    // Only the remove button fades while the pointer is elsewhere. The opacity is set after the
    // pin is drawn so that it does not touch the pin.
    painter->setOpacity(resting);
    painter->drawPixmap(HistoryRow::removeRect(option.rect),
                        vantrell::VantrellSymbols::pixmap(QStringLiteral("xmark.circle.fill"), HistoryRow::buttonSide, tertiary,
                                                          vantrell::VantrellSymbols::Weight::regular, ratio));
    painter->restore();
}

// Gives the colour the pin is painted with. Contrast can be judged only between opaque colours, so
// a translucent one is first mixed with the panel's colour: a channel of 0 at alpha 0.5 over a
// ground of 1 is seen as 0 × 0.5 + 1 × 0.5 = 0.5.
QColor HistoryRow::pinInk(const QColor& color, const QWidget* context) {
    const QColor ground = themed(VantrellThemeToken::elevated, context);
    const float a = color.alphaF();
    const QColor seen = QColor::fromRgbF(color.redF() * a + ground.redF() * (1 - a), color.greenF() * a + ground.greenF() * (1 - a),
                                         color.blueF() * a + ground.blueF() * (1 - a));
    // A little above 3:1: the outline's thin strokes cover no pixel wholly.
    return ReadableColor::against(seen, ground, 3.3);
}

bool HistoryRowDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) {
    // Headings have no parts to press, and in the row being renamed the field is in charge, so
    // both keep the default handling.
    if (index.data(HistoryListModel::isHeadingRole).toBool() || renaming_ == index)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) break;
            // A press only notes the row and the part. The action waits for a release on the same
            // part of the same row, so sliding off a button before letting go cancels it.
            pressed_ = index;
            pressedPart_ = HistoryRow::hitTest(option.rect, mouse->position().toPoint());
            return true;
        }
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) break;
            const HistoryRow::Part part = HistoryRow::hitTest(option.rect, mouse->position().toPoint());
            // pressed_ is a persistent index: if the model is reset between press and release it
            // turns invalid, the comparison fails and nothing is done to whichever entry has moved
            // under the pointer.
            const bool same = pressed_ == index && part == pressedPart_;
            // Cleared before the signals go out, because their handlers can reload the model or
            // close the popover.
            pressed_ = QPersistentModelIndex();
            pressedPart_ = HistoryRow::Part::none;
            if (!same) return true;
            // The part has one value, so at most one of the three signals is sent. The handler may
            // reset the model, after which the index is stale and must not be used again.
            if (part == HistoryRow::Part::restore) emit restoreRequested(index);
            if (part == HistoryRow::Part::pin) emit pinRequested(index);
            if (part == HistoryRow::Part::remove) emit removeRequested(index);
            return true;
        }
        // The second press of a double click arrives as this event and is not noted as a press.
        // The release after it then finds nothing pressed, so a double click on the pin toggles it
        // once, not twice.
        case QEvent::MouseButtonDblClick: return true;
        default: break;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

QWidget* HistoryRowDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    auto* editor = new RenameEditor(parent);
    // The view filters events of the editor widget only, but the keys go to the field inside it,
    // so the field needs the filter as well for Return and Escape to reach eventFilter(). The cast
    // is there because createEditor() is const.
    editor->field->installEventFilter(const_cast<HistoryRowDelegate*>(this));
    return editor;
}

void HistoryRowDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const auto* model = qobject_cast<const HistoryListModel*>(index.model());
    const HistoryEntry* entry = model ? model->entry(index.row()) : nullptr;
    auto* rename = static_cast<RenameEditor*>(editor);
    // Set once when the field opens; the user's typing is not reset by later repaints.
    if (rename->property("filled").toBool()) return;
    rename->setProperty("filled", true);
    // An entry without a label opens an empty field showing the placeholder, and not its preview,
    // so saving does not turn the preview into a name by accident.
    rename->field->setText(entry && entry->label ? QString::fromStdString(*entry->label) : QString());
    rename->field->selectAll();
}

void HistoryRowDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
    auto* rename = static_cast<RenameEditor*>(editor);
    // Nothing is written to the model: the name goes to the controller by way of the signal. The
    // changed() that may follow finds the field still open, so the rows are reloaded only after it
    // has closed.
    emit const_cast<HistoryRowDelegate*>(this)->renamed(index, rename->field->text());
}

void HistoryRowDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const {
    // The editor covers the whole row and insets its contents by its own padding, the same as the
    // row's.
    editor->setGeometry(option.rect);
}

bool HistoryRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) {
    if (!event || event->type() != QEvent::ToolTip || index.data(HistoryListModel::isHeadingRole).toBool())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const auto* model = qobject_cast<const HistoryListModel*>(index.model());
    const HistoryEntry* entry = model ? model->entry(index.row()) : nullptr;
    if (!entry) return false;
    QString text;
    switch (HistoryRow::hitTest(option.rect, event->pos())) {
        case HistoryRow::Part::pin: text = HistoryText::pinHelp(entry->pinned); break;
        case HistoryRow::Part::remove: text = HistoryText::deleteHelp; break;
        case HistoryRow::Part::restore: text = HistoryText::rowHelp(*entry); break;
        case HistoryRow::Part::none: break;
    }
    // An empty text stands for a point on no part of the row. The tooltip of the previous spot is
    // hidden and the event counts as handled.
    if (text.isEmpty()) {
        QToolTip::hideText();
        return true;
    }
    // Inputs and labels are the user's text: shown as typed, never as markup.
    QToolTip::showText(event->globalPos(), Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal), view->viewport(),
                       option.rect);
    return true;
}

bool HistoryRowDelegate::eventFilter(QObject* object, QEvent* event) {
    // Return saves and Escape cancels, in the field itself: the editor's
    // parent is the list's viewport, whose key handling would otherwise
    // leave the field open on Return.
    if (auto* field = qobject_cast<QLineEdit*>(object); field && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The view knows the RenameEditor as its editor, not the field inside it, so the parent is
        // what the signals have to name.
        QWidget* editor = field->parentWidget();
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Committing comes first: the view reads the name out of the editor in response, and
            // closing gives the editor up. Escape skips this step, and with it the typed name.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

// --- List

HistoryList::HistoryList(Tool tool, HistoryController& history, QWidget* parent)
    : QWidget(parent),
      tool_(tool),
      history_(history),
      model_(new HistoryListModel(history, tool, this)),
      delegate_(new HistoryRowDelegate(this)),
      header_(new PaneHeader(QStringLiteral("History"), qt(title(tool)), this)),
      clear_(makeTitledChromeButton(QStringLiteral("trash"), QStringLiteral("Clear"), {}, {}, this)),
      list_(new QListView(this)),
      empty_(new QWidget(this)),
      emptyTitle_(new QLabel(empty_)),
      emptyMessage_(new QLabel(empty_)),
      footer_(new QLabel(this)) {
    setObjectName(QStringLiteral("HistoryList"));
    setFixedWidth(width);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(spacing);

    header_->addTrailing(clear_);
    // The button spares the pinned entries, which is why refresh() enables it by the recent
    // entries alone.
    connect(clear_, &QAbstractButton::clicked, this, [this] { history_.clear(tool_, true); });
    layout->addWidget(header_);

    // The pin and delete buttons are painted: assistive technologies get
    // them as buttons inside each row, and the row's own actions (set before
    // anything asks the list for its element).
    ListRowAccess access;
    access.isHeading = [this](int row) { return model_->heading(row).has_value(); };
    access.actions = [this](int row) {
        const HistoryEntry* entry = model_->entry(row);
        if (!entry) return QStringList();
        return QStringList{HistoryText::restoreAction, HistoryText::pinName(entry->pinned), HistoryText::renameAction};
    };
    access.run = [this](int row, const QString& action) {
        // The pin action's wording depends on the state of the entry, so it is not compared but
        // taken as whatever is neither restore nor rename. An action added to the list above needs
        // a test of its own here.
        if (action == HistoryText::restoreAction) restore(row);
        else if (action == HistoryText::renameAction) startRenaming(row);
        else togglePin(row);
    };
    access.buttons = [this](int row) {
        const HistoryEntry* entry = model_->entry(row);
        if (!entry) return std::vector<RowButton>();
        // Asked for at each request, because scrolling moves the row; the button rectangles are
        // then derived from it as in the painting.
        const QRect rect = list_->visualRect(model_->index(row));
        return std::vector<RowButton>{
            {HistoryText::pinName(entry->pinned), HistoryRow::pinRect(rect), [this, row] { togglePin(row); }},
            {HistoryText::deleteName, HistoryRow::removeRect(rect), [this, row] { remove(row); }}};
    };
    installListRowAccessibility(list_, std::move(access));
    list_->setObjectName(QStringLiteral("HistoryRows"));
    list_->setFixedWidth(width - 2 * padding);
    list_->setModel(model_);
    list_->setItemDelegate(delegate_);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setSpacing(0);
    list_->setResizeMode(QListView::Adjust);
    list_->setUniformItemSizes(false);
    // The rows past the first screenful are laid out after the first frame.
    list_->setLayoutMode(QListView::Batched);
    list_->setBatchSize(24);
    // With nothing selectable, the focus ring drawn by the delegate is what marks the current row.
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    // No click or key opens the field through the view. It opens only through startRenaming(),
    // which makes room for it first.
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setMouseTracking(true);
    list_->viewport()->setAttribute(Qt::WA_Hover);
    list_->setAutoFillBackground(false);
    list_->viewport()->setAutoFillBackground(false);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    list_->setAccessibleName(QStringLiteral("History"));
    connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        // A point below the last row gives an invalid index with row -1, and entry() turns that,
        // like a heading, into no menu.
        const QModelIndex index = list_->indexAt(point);
        if (model_->entry(index.row())) showMenu(index.row(), list_->viewport()->mapToGlobal(point));
    });
    connect(delegate_, &HistoryRowDelegate::restoreRequested, this, [this](const QModelIndex& index) { restore(index.row()); });
    connect(delegate_, &HistoryRowDelegate::pinRequested, this, [this](const QModelIndex& index) { togglePin(index.row()); });
    connect(delegate_, &HistoryRowDelegate::removeRequested, this, [this](const QModelIndex& index) { remove(index.row()); });
    connect(delegate_, &HistoryRowDelegate::renamed, this,
            [this](const QModelIndex& index, const QString& name) { rename(index.row(), name); });
    // Runs for a saved and a cancelled name alike. The mark on the row is cleared at once, but the
    // reload waits for the event loop: this signal comes from the field's own event handling, and
    // a reset there would take the editor away beneath it. The timer is bound to the list and does
    // not fire once that is gone.
    connect(delegate_, &QAbstractItemDelegate::closeEditor, this, [this] {
        delegate_->setRenaming(QPersistentModelIndex());
        // The name may be saved already (the list then reloaded); either way
        // the row goes back to its height without the field.
        QTimer::singleShot(0, this, [this] { model_->reload(); fitList(); });
    });
    // Return restores the current row, as a click does.
    connect(list_, &QAbstractItemView::activated, this, [this](const QModelIndex& index) { restore(index.row()); });
    layout->addWidget(list_);

    auto* emptyLayout = new QVBoxLayout(empty_);
    emptyLayout->setContentsMargins(0, 8, 0, 8);
    emptyLayout->setSpacing(4);
    emptyTitle_->setTextFormat(Qt::PlainText);
    emptyTitle_->setText(QStringLiteral("Nothing yet"));
    Type::apply(emptyTitle_, Type::Style::body);
    QFont medium = emptyTitle_->font();
    medium.setWeight(QFont::Medium);
    emptyTitle_->setFont(medium);
    emptyMessage_->setTextFormat(Qt::PlainText);
    emptyMessage_->setWordWrap(true);
    Type::apply(emptyMessage_, Type::Style::callout);
    emptyLayout->addWidget(emptyTitle_);
    emptyLayout->addWidget(emptyMessage_);
    layout->addWidget(empty_);

    footer_->setTextFormat(Qt::PlainText);
    Type::apply(footer_, Type::Style::subheadline);
    // The label's own width is ignored in the layout, so a long path cannot stretch the popover;
    // showFooter() cuts the text to the room there is.
    footer_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(footer_);

    connect(&history_, &HistoryController::changed, this, &HistoryList::refresh);
    restyle();
    refresh();
}

// Editors are children of the viewport, so the search starts there. A null result means that no
// rename is open.
QLineEdit* HistoryList::nameField() const { return list_->viewport()->findChild<QLineEdit*>(QStringLiteral("HistoryNameField")); }

void HistoryList::restore(int row) {
    if (const HistoryEntry* entry = model_->entry(row)) {
        // The pointer leads into the model's rows, which a reload replaces. The copy stays valid
        // whatever the restore sets off.
        const HistoryEntry copy = *entry;
        history_.restoreInKeyWindow(copy);
    }
    // Sent also when the row no longer holds an entry, so choosing restore closes the popover
    // either way.
    emit closeRequested();
}

void HistoryList::togglePin(int row) {
    if (const HistoryEntry* entry = model_->entry(row)) history_.setPinned(entry->id, !entry->pinned);
}

void HistoryList::remove(int row) {
    if (const HistoryEntry* entry = model_->entry(row)) history_.remove(entry->id);
}

void HistoryList::rename(int row, const QString& name) {
    if (const HistoryEntry* entry = model_->entry(row)) history_.rename(entry->id, name);
}

void HistoryList::startRenaming(int row) {
    if (!model_->entry(row)) return;
    const QModelIndex index = model_->index(row);
    // Must be set before the size hint is announced, since sizeHint() returns the taller height
    // only for the row marked here.
    delegate_->setRenaming(index);
    // The row takes the field's height before the field opens in it.
    emit delegate_->sizeHintChanged(index);
    // The view would act on the changed size hint only later. Laying out now gives the row its
    // final rectangle before it is scrolled into view and the field is placed in it.
    list_->doItemsLayout();
    list_->scrollTo(index);
    list_->edit(index);
    if (QLineEdit* field = nameField()) field->setFocus(Qt::OtherFocusReason);
}

void HistoryList::showMenu(int row, const QPoint& globalPosition) {
    const HistoryEntry* entry = model_->entry(row);
    if (!entry) return;
    // The menu runs an event loop of its own, and the history can change while it is open, so the
    // actions keep the id and look the row up when chosen. If an entry above is removed meanwhile,
    // the one from row 4 is found at row 3; if it is gone itself, the row is -1 and no entry is
    // touched.
    const UUID id = entry->id;
    QMenu menu(this);
    menu.addAction(QStringLiteral("Restore"), this, [this, id] { restore(model_->row(id)); });
    menu.addAction(HistoryText::pinName(entry->pinned), this, [this, id] { togglePin(model_->row(id)); });
    menu.addAction(QStringLiteral("Rename…"), this, [this, id] { startRenaming(model_->row(id)); });
    menu.addSeparator();
    menu.addAction(QStringLiteral("Delete"), this, [this, id] { remove(model_->row(id)); });
    menu.exec(globalPosition);
}

void HistoryList::refresh() {
    // A rename in progress keeps its field: the list reloads when it closes.
    if (!nameField()) model_->reload();
    const bool any = model_->pinnedCount() + model_->recentCount() > 0;
    list_->setVisible(any);
    empty_->setVisible(!any);
    // The two settings matter only to the wording for an empty list and are read each time it is
    // shown. With nothing stored, history counts as on and recording sensitive inputs as off.
    if (!any) {
        const bool recordSensitive = storedBool(history_.defaults(), QStringLiteral("historyRecordSensitive"), false);
        const bool enabled = storedBool(history_.defaults(), QStringLiteral("historyEnabled"), true);
        emptyMessage_->setText(HistoryText::emptyMessage(tool_, recordSensitive, enabled));
    }
    // Pinned entries survive a clear, so a list with three pinned and no recent entries has
    // nothing to clear and the button is disabled.
    clear_->setEnabled(model_->recentCount() > 0);
    clear_->setToolTip(HistoryText::clearHelp(tool_, model_->pinnedCount() > 0));

    showFooter();
    // Comes after the visibility is set, because fitList() leaves a hidden list as it is.
    fitList();
}

// Returns the footer line cut to the width: whole if it fits, else with the cut inside the path,
// and as a last resort with the cut in the middle of the whole line.
QString HistoryList::shownFooter(const QString& path, const QString& home, const QFontMetrics& metrics, int width) {
    const QString whole = HistoryText::footer(path, home);
    if (metrics.horizontalAdvance(whole) <= width) return whole;
    // Cutting the whole line in its middle takes the "~" and the folders
    // after it: the cut goes in the path's own middle instead.
    const QString shortPath = HistoryText::abbreviatedPath(path, home);
    // This counts on the footer ending with the abbreviated path. With a line of 40 characters and
    // a path of 25, the first 15 are the lead that stays uncut.
    const QString lead = whole.left(whole.size() - shortPath.size());
    // The two parts shaped together may come out a pixel or two wider than
    // apart: the path's room shrinks until the line fits.
    for (int room = width - metrics.horizontalAdvance(lead); room > 0; room -= 2) {
        const QString cut = metrics.elidedText(shortPath, Qt::ElideMiddle, room);
        // A bare ellipsis says nothing about the path, and less room cannot improve it, so the
        // loop gives up and the whole line is cut instead.
        if (cut.isEmpty() || cut == QStringLiteral("…")) break;
        if (metrics.horizontalAdvance(lead + cut) <= width) return lead + cut;
    }
    return metrics.elidedText(whole, Qt::ElideMiddle, width);
}

void HistoryList::showFooter() {
    const QString path = QString::fromStdString(history_.fileLocation().string());
    footer_->setToolTip(Qt::convertFromPlainText(path, Qt::WhiteSpaceNoWrap));
    // Keeps the uncut line on the label, whose visible text may be shortened.
    footer_->setProperty("fullText", HistoryText::footer(path, QDir::homePath()));
    // Measured in the font the label draws with now: a theme change may
    // give it another.
    footer_->setText(shownFooter(path, QDir::homePath(), footer_->fontMetrics(), std::max(0, width - 2 * padding)));
}

void HistoryList::fitList() {
    // Asked relative to this widget, so it works before the popover is on screen. With no entries
    // the list is hidden and needs no height.
    if (!list_->isVisibleTo(this)) return;
    int content = 0;
    // The delegate is asked directly, without waiting for the view's layout, so the option must
    // carry the list as its widget: rowWidth() takes the width from there.
    QStyleOptionViewItem option;
    option.initFrom(list_);
    option.widget = list_;
    // Past the tallest the list may be, the rows below need no measuring yet.
    for (int row = 0; row < model_->rowCount() && content < maximumListHeight; ++row)
        content += delegate_->sizeHint(option, model_->index(row)).height();
    // The sum can pass the maximum by part of the last row measured, so it is capped. If rows were
    // 60 high and the maximum 300, five rows would reach it and a sixth would not be measured; the
    // rest is scrolled to.
    list_->setFixedHeight(std::min(content, maximumListHeight));
    // Applies when the list is used as a window of its own. Inside the popover, the popover's
    // fixed-size layout follows the new height.
    if (isWindow()) adjustSize();
}

void HistoryList::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) restyle();
}

void HistoryList::restyle() {
    ChromeStyle::setTextColor(emptyTitle_, themed(VantrellThemeToken::text, this));
    ChromeStyle::setTextColor(emptyMessage_, themed(VantrellThemeToken::textSecondary, this));
    ChromeStyle::setTextColor(footer_, themed(VantrellThemeToken::textSecondary, this));
    // The footer is fitted again because a new font changes how much of the path has room. The
    // rows need just a repaint, as the delegate looks its colours up each time it paints.
    showFooter();
    list_->viewport()->update();
}

// --- Popover

HistoryPopover::HistoryPopover(Tool tool, HistoryController& history, QWidget* parent)
    : QFrame(parent, Qt::Popup | Qt::FramelessWindowHint), list_(new HistoryList(tool, history, this)) {
    setObjectName(QStringLiteral("HistoryPopover"));
    // The popover deletes itself on closing, so it must be made with new, and a pointer to it must
    // not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    // A click on the History button while the popover is open only closes it.
    setAttribute(Qt::WA_NoMouseReplay);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    // Ties the popover's size to its content, so it grows and shrinks as the list's height or the
    // empty message changes while it is open.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(list_);
    connect(list_, &HistoryList::closeRequested, this, &QWidget::close);
}

void HistoryPopover::popUp(QWidget* anchor) {
    // The placing below works with width() and height(), which hold the real size only after this.
    adjustSize();
    const QPoint bottom = anchor->mapToGlobal(QPoint(anchor->width() / 2, anchor->height()));
    QPoint origin(bottom.x() - width() / 2, bottom.y() + 4);
    // Inside the window where it fits: the button sits near its right edge.
    if (const QWidget* window = anchor->window(); window && window->width() >= width()) {
        const QRect frame(window->mapToGlobal(QPoint(0, 0)), window->size());
        // The window is at least as wide as the popover here, so the upper bound is not below the
        // lower one, as std::clamp requires. For a popover 320 wide centred at x = 900, the origin
        // is 740; a window from 100 to 1000 allows at most 999 + 1 - 320 = 680, and the right
        // edges meet.
        origin.setX(std::clamp(origin.x(), frame.left(), frame.right() + 1 - width()));
    }
    if (QScreen* screen = anchor->screen()) {
        const QRect area = screen->availableGeometry();
        // The screen comes last and so overrules the window. std::max keeps the bounds in order
        // when the popover is larger than the screen; its left and top edges then stay in view.
        origin.setX(std::clamp(origin.x(), area.left(), std::max(area.left(), area.right() - width())));
        origin.setY(std::clamp(origin.y(), area.top(), std::max(area.top(), area.bottom() - height())));
    }
    move(origin);
    show();
    // The rows take the focus once the popover is shown, so the arrow keys and Return work without
    // a click.
    list_->list()->setFocus(Qt::PopupFocusReason);
}

void HistoryPopover::paintEvent(QPaintEvent*) {
    ChromeStyle::paintPopoverPanel(this);
}

void HistoryPopover::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    // A popup can also be hidden without having been closed. Calling close() from here makes each
    // such hide end in the deletion set up in the constructor; when close() itself did the hiding,
    // Qt ignores the nested call.
    emit closed();
    close();
}

}  // namespace tinkerdesk

#include "moc_HistoryList.cpp"
