/*
 * Builds the widgets of the hash tool: the algorithm picker, the HMAC key row, the digest list,
 * the file pane with its drop zone, and the expected-checksum row. They share one HashState: user
 * input goes into it through setters, and refresh() copies it back into the widgets, so a refresh
 * must not look like input. The picker, key row and digest list make no connection to the state's
 * changes in their constructors and rely on refresh() being called. The file pane does listen, to
 * the state and to its HashFileJob, and decides when a changed request starts a new hash.
 */
#include "Tinkerdesk/Hash/HashPanes.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/ThemedPixmap.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Editor/EditorFileCommands.h"
#include "Tinkerdesk/Foundation/LayoutIntent.h"
#include "Tinkerdesk/Foundation/PartVisibility.h"
#include "TinkerdeskKit/Platform/FileAccess.h"
#include "VantrellUI/VantrellAccent.h"
#include "VantrellUI/VantrellStyle.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Type = vantrell::VantrellType;
using vantrell::VantrellThemeToken;
using HashText::qt;

// Item data that holds the algorithm's enum value. Family headings in the picker carry none, which
// is how they are told apart from choices.
constexpr int algorithmRole = Qt::UserRole + 1;

QColor primary(const QWidget* widget, qreal opacity) { return ChromeStyle::themed(VantrellThemeToken::text, widget, opacity); }

QPushButton* smallButton(const QString& title, QWidget* parent = nullptr) {
    auto* button = new QPushButton(title, parent);
    button->setFont(Type::font(Type::Style::subheadline));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

// Adds just the leading stretch. The caller must add a trailing one after its widgets, or they end
// up at the right edge instead of the centre.
QHBoxLayout* centredRow(QWidget* owner, int spacing = 8) {
    auto* row = new QHBoxLayout(owner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    row->addStretch(1);
    return row;
}

// A picker whose pop-up list is made when it is first opened.
QComboBox* menuPicker(const QString& title, const QString& help) { return PackScreenParts::makePicker(title, help); }

void applyChip(StatusChip* chip, const std::optional<HashVerdictChip>& look) {
    // Without a look the chip is hidden and keeps its old text, which is replaced before it is
    // shown again with a new one.
    chip->setVisible(look.has_value());
    if (!look) return;
    chip->setText(look->text);
    chip->setSystemImage(look->symbol);
    chip->setTone(look->tone);
    chip->setToolTip(look->help);
    chip->setAccessibleName(look->accessibleName.isEmpty() ? look->text : look->accessibleName);
}

// A digest row for assistive technologies: one element read as its label
// and value, selected while its algorithm is the compared one, with the
// named action that makes it so.
class DigestRowAccessible final : public QAccessibleWidget {
public:
    explicit DigestRowAccessible(HashDigestRow* row) : QAccessibleWidget(row, QAccessible::ListItem) {}

    // With no children reported, the label, value and copy button inside the row are not read out
    // as separate elements.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = true;
        state.selected = static_cast<HashDigestRow*>(widget())->isSelected();
        return state;
    }
    // Offers the compare action alone; doAction() ignores other names and takes the same path as a
    // mouse click, through select().
    QStringList actionNames() const override { return {HashText::compareAction}; }
    void doAction(const QString& name) override {
        if (name == HashText::compareAction) static_cast<HashDigestRow*>(widget())->select();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// Qt asks the installed factories about objects of many kinds, so a null answer for anything but a
// digest row lets it go on to the next factory.
QAccessibleInterface* digestRowFactory(const QString&, QObject* object) {
    if (auto* row = qobject_cast<HashDigestRow*>(object)) return new DigestRowAccessible(row);
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Well

HashWell::HashWell(QWidget* parent) : QWidget(parent) {}

void HashWell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.fillPath(shape, primary(this, fillOpacity));
}

// ---------------------------------------------------------------------------
// Algorithm picker

HashAlgorithmPicker::HashAlgorithmPicker(HashState& state, QWidget* parent)
    : QWidget(parent), state_(state), menu_(menuPicker(HashText::algorithmTitle, HashText::algorithmTitle)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto* title = new QLabel(HashText::algorithmTitle);
    Type::apply(title, Type::Style::subheadline);
    title->setBuddy(menu_);
    row->addWidget(title);
    row->addWidget(menu_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto* model = new QStandardItemModel(menu_);
    // Headings take up rows of the model too, so a combo box index is not an algorithm's position.
    // Look-ups in both directions go through algorithmRole instead.
    for (HashAlgorithmGroup group : allHashAlgorithmGroups) {
        auto* heading = new QStandardItem(qt(rawValue(group)));
        // An item without flags is neither enabled nor selectable, so a heading can be seen but
        // not picked.
        heading->setFlags(Qt::NoItemFlags);
        QFont font = menu_->font();
        font.setBold(true);
        heading->setFont(font);
        model->appendRow(heading);
        for (HashAlgorithm algorithm : algorithms(group)) {
            auto* item = new QStandardItem(qt(rawValue(algorithm)));
            item->setData(static_cast<int>(algorithm), algorithmRole);
            model->appendRow(item);
        }
    }
    menu_->setModel(model);
    // activated comes from a user's choice and not from setCurrentIndex(), so refresh() can move
    // the selection without writing back into the state.
    connect(menu_, &QComboBox::activated, this, [this](int index) {
        const QVariant value = menu_->itemData(index, algorithmRole);
        // A heading, or an index of -1, gives an invalid value; converted without this check it
        // would turn into 0 and pass for an algorithm.
        if (value.isValid()) state_.setAlgorithm(static_cast<HashAlgorithm>(value.toInt()));
    });
    refresh();
}

// Headings are included, in the order of the pop-up list.
QStringList HashAlgorithmPicker::entries() const {
    QStringList list;
    for (int i = 0; i < menu_->count(); ++i) list << menu_->itemText(i);
    return list;
}

void HashAlgorithmPicker::choose(HashAlgorithm algorithm) {
    const int index = menu_->findData(static_cast<int>(algorithm), algorithmRole);
    menu_->setCurrentIndex(index);
    // Setting the index does not emit activated, so it is emitted by hand to run the same handler
    // as a user's choice.
    emit menu_->activated(index);
}

void HashAlgorithmPicker::refresh() {
    const int index = menu_->findData(static_cast<int>(state_.algorithm()), algorithmRole);
    // The state may have been changed elsewhere, for example by a click on a digest row, which
    // sets the algorithm too.
    if (menu_->currentIndex() != index) menu_->setCurrentIndex(index);
}

// ---------------------------------------------------------------------------
// HMAC key row

HashHMACKeyRow::HashHMACKeyRow(HashState& state, QWidget* parent)
    : QWidget(parent),
      state_(state),
      key_(new QLineEdit),
      encoding_(menuPicker(QStringLiteral("Key encoding"), HashText::encodingHelp)),
      chip_(new StatusChip(QString(), QStringLiteral("info.circle.fill"), StatusChip::Tone::neutral)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    key_->setPlaceholderText(HashText::keyPlaceholder);
    key_->setToolTip(HashText::keyHelp);
    key_->setAccessibleName(HashText::keyPlaceholder);
    Type::apply(key_, Type::Style::mono);
    // textEdited is emitted for typing and not for setText(), so the text that refresh() puts in
    // does not return to the state as an edit.
    connect(key_, &QLineEdit::textEdited, this, [this](const QString& text) { state_.setHMACKey(text); });
    // Items are added in table order, so an item's index is also its index in secretEncodingTable,
    // as the handler below assumes.
    for (const auto& entry : secretEncodingTable) encoding_->addItem(qt(entry.rawValue));
    connect(encoding_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(secretEncodingTable.size()))
            state_.setHMACKeyEncoding(secretEncodingTable[static_cast<std::size_t>(index)].value);
    });
    chip_->setToolTip(HashText::plainDigestHelp);
    row->addWidget(key_, 1);
    row->addWidget(encoding_);
    row->addWidget(chip_);
    refresh();
}

void HashHMACKeyRow::refresh() {
    // Setting the text moves the cursor to the end. The comparison keeps it in place when the
    // state just echoes what was typed in the middle of the key.
    if (key_->text() != state_.hmacKey()) key_->setText(state_.hmacKey());
    // Uses the enum value as the item index, so the encodings must be declared in the same order
    // as the rows of secretEncodingTable. Reordering one without the other would show the wrong
    // encoding.
    const int index = static_cast<int>(state_.hmacKeyEncoding());
    if (encoding_->currentIndex() != index) encoding_->setCurrentIndex(index);
    // The chip explains that a file gets a plain digest because the chosen algorithm has no HMAC.
    // For other sources it stays hidden, whatever the algorithm.
    const bool plain = state_.source() == HashSource::file && !supportsHMAC(state_.algorithm());
    chip_->setVisible(plain);
    if (plain) {
        chip_->setText(HashText::noHMACText(state_.algorithm()));
        chip_->setAccessibleName(chip_->text());
    }
}

// ---------------------------------------------------------------------------
// Digest rows and list

HashDigestRow::HashDigestRow(HashAlgorithm algorithm, QString label, QString value, std::function<void()> select,
                             QWidget* parent)
    : QWidget(parent),
      algorithm_(algorithm),
      select_(std::move(select)),
      label_(new QLabel(label)),
      value_(new DataRowValue),
      copy_(new CopyButton(value, true, label)),
      highlight_(RowHighlight::apply(this)) {
    // The initialiser of a static local runs once per process, so the factory is installed with
    // the first row and not again for later ones.
    static const bool installed = [] {
        QAccessible::installFactory(digestRowFactory);
        return true;
    }();
    (void)installed;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(8);
    label_->setTextFormat(Qt::PlainText);
    label_->setFixedWidth(labelWidth);
    label_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    value_->setText(value);
    value_->setFont(ChromeStyle::codeFont());
    // Mouse presses on the text go to the viewport of the value view and would not reach the row's
    // mousePressEvent(), so eventFilter() watches for them there.
    value_->viewport()->installEventFilter(this);
    copy_->setLook(ChromeButton::Look::borderless);
    row->addWidget(label_, 0, Qt::AlignTop);
    row->addWidget(value_, 1);
    row->addWidget(copy_, 0, Qt::AlignTop);
    setToolTip(HashText::rowHelp(algorithm));
    setAccessibleName(HashText::rowAccessibleName(label, value));
    setCursor(Qt::PointingHandCursor);
    restyle();
}

QString HashDigestRow::label() const { return label_->text(); }
QString HashDigestRow::value() const { return value_->text(); }
bool HashDigestRow::isSelected() const { return highlight_->isSelected(); }

void HashDigestRow::setSelected(bool selected) {
    // The list calls this for its shown rows on each refresh; the early return spares the
    // unchanged ones a restyle and a repaint.
    if (highlight_->isSelected() == selected) return;
    highlight_->setSelected(selected);
    restyle();
    update();
}

// Replaces the algorithm and the texts, including what the copy button copies and is called. The
// tool tip and the select callback stay as the constructor set them: the list passes the row's own
// algorithm again, and the file pane uses neither.
void HashDigestRow::setContent(HashAlgorithm algorithm, const QString& label, const QString& value) {
    algorithm_ = algorithm;
    label_->setText(label);
    value_->setText(value);
    copy_->setCopyText(value);
    copy_->setAxName(label);
    setAccessibleName(HashText::rowAccessibleName(label, value));
}

void HashDigestRow::select() {
    // The callback may be empty, as it is for the result row of the file pane, where a click then
    // does nothing.
    if (select_) select_();
}

// Depends on the selection and the theme, so it runs after a change of either. The selected row
// differs in weight as well as colour.
void HashDigestRow::restyle() {
    QFont font = Type::font(Type::Style::body);
    font.setWeight(isSelected() ? QFont::DemiBold : QFont::Normal);
    label_->setFont(font);
    ChromeStyle::setTextColor(label_, ChromeStyle::themed(isSelected() ? VantrellThemeToken::text
                                                                       : VantrellThemeToken::textSecondary,
                                                          this));
}

void HashDigestRow::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    select();
}

void HashDigestRow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) restyle();
}

bool HashDigestRow::eventFilter(QObject* watched, QEvent* event) {
    // A click on the value selects the row too, and still lets the text be
    // selected for copying.
    if (watched == value_->viewport() && event->type() == QEvent::MouseButtonPress) select();
    return QWidget::eventFilter(watched, event);
}

// The error label, the empty well and the scrolling list sit in one column, and refresh() picks
// which of them is shown. The well and the list have the same stretch, so one takes over the room
// of the other.
HashDigestList::HashDigestList(HashState& state, QWidget* parent)
    : QWidget(parent),
      state_(state),
      header_(new PaneHeader(HashText::digestsTitle(false))),
      error_(new ErrorLabel),
      emptyWell_(new HashWell),
      empty_(new ToolEmptyState(QStringLiteral("number"), HashText::emptyTitle, HashText::emptyHint, nullptr)),
      scroll_(new QScrollArea) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(header_);
    column->addWidget(error_);
    auto* wellLayout = new QVBoxLayout(emptyWell_);
    wellLayout->addWidget(empty_);
    column->addWidget(emptyWell_, 1);

    auto* content = new HashWell;
    sections_ = new QVBoxLayout(content);
    sections_->setContentsMargins(4, 4, 4, 4);
    sections_->setSpacing(0);
    scroll_->setWidget(content);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    column->addWidget(scroll_, 1);
    column->addStretch(0);
    // The rows are not in a fresh screen's first frame, which shows the
    // empty state: they are made right after it, while nothing is typed
    // yet, or by the first digests if those come sooner, so that neither
    // the switch nor the first paste waits for them.
    refresh();
    if (FrameDrawnSignal* probe = afterFirstFrame(
            this,
            [this] {
                // A paste may have come first and built the rows already through fill(); a second
                // build would add them all again.
                if (!sectionViews_.empty()) return;
                buildSections();
                // Goes back to the event loop between building and drawing, so the two pieces of
                // work do not block input as one. With the list as context, the call is dropped if
                // the list is destroyed first.
                QTimer::singleShot(0, this, &HashDigestList::drawAhead);
            },
            FirstFrameSwitches::process().mainQueueDeferral))
        LayoutIntent::markFloats(probe);
}

void HashDigestList::drawAhead() {
    // The list that comes back with a paste was laid out and drawn for the
    // first time then: each row's digest measured and laid out at its
    // width, and the rows' glyphs (the code font's digits, the labels' and
    // headings' letters) and the copy symbol drawn for the first time in
    // the process, most of that paste's stall. While nothing is typed yet,
    // the list as the current output fills it is laid out at the width it
    // will have and drawn once into an image no one sees: the paste finds
    // the measures and the glyphs made.
    if (sectionViews_.empty() || scroll_->isVisible() || !emptyWell_->isVisible()) return;
    // Calls arrange() and not fill(): builtFor_ is not set here, so the first refresh that lists
    // digests still runs fill() and records the shown rows and headings.
    arrange();
    QWidget* content = scroll_->widget();
    // The list takes the empty well's place, less its scroll bar when it
    // is taller than that place.
    int width = emptyWell_->width();
    // With a well 400 wide and 300 high, content that needs 360 at that width will scroll; a
    // scroll bar of 14 then leaves 386 for the rows.
    if (content->heightForWidth(width) > emptyWell_->height())
        width -= scroll_->verticalScrollBar()->sizeHint().width();
    // Leaves out widths that give the value no more room than the fixed label column, and with
    // them zero or negative ones.
    if (width <= 2 * HashDigestRow::labelWidth) return;
    content->resize(width, std::max(content->heightForWidth(width), content->minimumSizeHint().height()));
    // At the window's scale: the glyphs are kept per scale.
    const qreal scale = devicePixelRatioF();
    // The image is sized in device pixels: 400 by 300 at a scale of 2 makes 800 by 600, and the
    // ratio set next lets the widget draw in its own units.
    QImage scratch(content->size() * scale, QImage::Format_ARGB32_Premultiplied);
    scratch.setDevicePixelRatio(scale);
    scratch.fill(Qt::transparent);
    content->render(&scratch);
}

// Names the headings shown at the last fill(), not those of families that are hidden.
QStringList HashDigestList::headings() const {
    QStringList list;
    for (QLabel* heading : headings_) list << heading->text();
    return list;
}

void HashDigestList::buildSections() {
    // Every family's heading and every algorithm's row are made once, with
    // the first digests to show; a
    // recompute only fills and shows them, so a row keeps its widget (and
    // the focus or selection in it) from one digest to the next.
    // Each row holds the current output's digest from the start, and its
    // label and heading their measure: the list that comes back with a
    // paste first shows that output (the previous text's), which the paste
    // would otherwise set and measure row by row.
    const auto& output = state_.output().rows;
    const bool hmac = state_.hmac();
    // Polishing applies the final font first, so the size hint is worked out for that font. The
    // returned size is not used; asking for it is the purpose.
    const auto measure = [](QLabel* label) {
        label->ensurePolished();
        label->sizeHint();
    };
    for (HashAlgorithmGroup group : allHashAlgorithmGroups) {
        auto* heading = new QLabel(qt(rawValue(group)));
        Type::apply(heading, Type::Style::sectionLabel);
        HintForeground::apply(heading);
        heading->setContentsMargins(8, group == HashAlgorithmGroup::sha2 ? 4 : 12, 8, 4);
        heading->setAccessibleName(heading->text());
        ChromeAccessibility::present(heading, ChromeAccessibility::Presentation::heading);
        // Headings and rows are made hidden; arrange() shows those that the output has digests
        // for.
        heading->hide();
        measure(heading);
        sections_->addWidget(heading);
        std::vector<HashDigestRow*> rows;
        for (HashAlgorithm algorithm : algorithms(group)) {
            const HashRow* row = findRow(output, algorithm);
            auto* view = new HashDigestRow(algorithm, HashText::label(algorithm, hmac),
                                           row ? QString::fromStdString(row->value) : QString(),
                                           [this, algorithm] { state_.setAlgorithm(algorithm); });
            view->hide();
            measure(view->labelView());
            sections_->addWidget(view);
            rows.push_back(view);
        }
        sectionViews_.push_back({heading, std::move(rows)});
    }
    sections_->addStretch(1);
}

// Brings the widgets in line with the output and returns the shown rows and headings, both from
// top to bottom. It builds them first if that has not happened yet, and leaves rows_, headings_
// and builtFor_ to the caller.
std::pair<std::vector<HashDigestRow*>, std::vector<QLabel*>> HashDigestList::arrange() {
    if (sectionViews_.empty()) buildSections();
    const auto& rows = state_.output().rows;
    const bool hmac = state_.hmac();
    std::pair<std::vector<HashDigestRow*>, std::vector<QLabel*>> shown;
    for (const Section& section : sectionViews_) {
        bool any = false;
        for (HashDigestRow* view : section.rows) {
            const HashRow* row = findRow(rows, view->algorithm());
            if (row) {
                const QString label = HashText::label(view->algorithm(), hmac);
                const QString value = QString::fromStdString(row->value);
                // Rows whose text is unchanged are left alone, which saves measuring them again
                // and keeps a text selection in the value.
                if (view->label() != label || view->value() != value) view->setContent(view->algorithm(), label, value);
                shown.first.push_back(view);
                any = true;
            }
            view->setVisible(row != nullptr);
        }
        // A family with no digest to show loses its heading too.
        section.heading->setVisible(any);
        if (any) shown.second.push_back(section.heading);
    }
    return shown;
}

void HashDigestList::fill() {
    std::tie(rows_, headings_) = arrange();
    // The HMAC switch is stored beside the output because the row labels depend on it, even where
    // two outputs compare equal.
    builtFor_ = std::make_pair(state_.output(), state_.hmac());
}

void HashDigestList::refresh() {
    const HashTextOutput& output = state_.output();
    header_->setTitle(HashText::digestsTitle(state_.hmac()));
    header_->setDetail(HashText::digestsDetail(state_.format()));
    // Errors from the output itself take precedence over a key error, and one message at most is
    // shown.
    const std::optional<std::string>& message = output.error ? output.error : output.keyError;
    PartVisibility::setShown(error_, message.has_value());
    if (message) error_->setMessage(QString::fromStdString(*message));
    // An error wins over the empty state: with no input and a bad key, the message is shown and
    // both the well and the list are hidden. With input and no error, the list is shown.
    const bool empty = !message && state_.input().isEmpty();
    const bool listed = !message && !empty;
    PartVisibility::setShown(emptyWell_, empty);
    // Hiding the list keeps its rows and builtFor_, so coming back to the same output with the
    // same HMAC setting needs no refill.
    if (!listed) scroll_->hide();
    // Filled before a list that comes back is shown: its rows then come on
    // screen with it, in one layout pass. Shown one by one into a shown
    // list, each row laid the whole list out again and asked the display
    // where the pointer is (the first paste's 13 rows and 5 headings: most
    // of its stall).
    if (listed && (!builtFor_ || builtFor_->second != state_.hmac() || !(builtFor_->first == output))) fill();
    PartVisibility::setShown(scroll_, listed);
    // Runs outside the refill because the compared algorithm can change while the output stays the
    // same.
    for (HashDigestRow* row : rows_) row->setSelected(row->algorithm() == state_.algorithm());
}

// ---------------------------------------------------------------------------
// Drop zone

HashDropZone::HashDropZone(QWidget* parent) : QWidget(parent) {
    setAcceptDrops(true);
    setMinimumHeight(minimumTileHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void HashDropZone::setDropTargeted(bool targeted) {
    // The early return avoids repainting for a state that is already drawn.
    if (targeted_ == targeted) return;
    targeted_ = targeted;
    update();
}

void HashDropZone::setHasFile(bool hasFile) {
    if (hasFile_ == hasFile) return;
    hasFile_ = hasFile;
    update();
}

void HashDropZone::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(rect());
    constexpr qreal radius = 6;
    QColor fill = targeted_ ? vantrell::VantrellAccent::tinkerdesk().solid() : primary(this, 0.035);
    // While a drag is over the zone, the accent colour is thinned to 8 percent, so the contents
    // stay readable on it.
    if (targeted_) fill.setAlphaF(0.08);
    QPainterPath shape;
    shape.addRoundedRect(bounds, radius, radius);
    painter.fillPath(shape, fill);
    if (!hasBorder()) return;
    const qreal width = targeted_ ? 2 : 1;
    QPen pen(targeted_ ? vantrell::VantrellAccent::tinkerdesk().solid() : ChromeStyle::hairline(this), width);
    // Dash lengths are counted in pen widths, so dividing keeps them at 6 on and 4 off. At width 2
    // the pattern is 3 and 2, which draws as 6 and 4 again.
    pen.setDashPattern({6 / width, 4 / width});
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so the path moves in by half the width to keep the stroke
    // inside the widget. At width 2 the inset is 1 and the radius 5, which puts the outer edge on
    // the fill's radius of 6.
    const qreal inset = width / 2;
    painter.drawRoundedRect(bounds.adjusted(inset, inset, -inset, -inset), radius - inset, radius - inset);
}

namespace {

// The first URL of a drag, when it names a local file.
std::optional<QUrl> firstLocalFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().isEmpty()) return std::nullopt;
    // The rest of the drag is not looked at: a web link followed by a local file is refused, and
    // of several files the first is taken.
    const QUrl url = data->urls().constFirst();
    if (!url.isLocalFile()) return std::nullopt;
    return url;
}

}  // namespace

void HashDropZone::dragEnterEvent(QDragEnterEvent* event) {
    // Refusing the drag on entry keeps the highlight off for things that could not be dropped
    // here.
    if (!firstLocalFile(event->mimeData())) return event->ignore();
    setDropTargeted(true);
    event->acceptProposedAction();
}

void HashDropZone::dragLeaveEvent(QDragLeaveEvent* event) {
    setDropTargeted(false);
    QWidget::dragLeaveEvent(event);
}

void HashDropZone::dropEvent(QDropEvent* event) {
    // A drop ends the drag without a leave event, so the highlight has to be cleared here as well.
    setDropTargeted(false);
    const auto url = firstLocalFile(event->mimeData());
    if (!url) return event->ignore();
    event->acceptProposedAction();
    emit fileDropped(*url);
}

// ---------------------------------------------------------------------------
// File pane

QFileDialog* HashFilePane::chooseFile(HashState& state, QWidget* window) {
    // The callback holds the state by reference, so the state must still exist when a file is
    // chosen. A null window gives the dialog no parent.
    return EditorFileCommands::openOneFile(
        window ? window->window() : nullptr, HashText::chooserText, {}, &state,
        [&state](const QString& path) { accept(QUrl::fromLocalFile(path), state); }, HashText::chooserAccept);
}

void HashFilePane::accept(const QUrl& url, HashState& state) {
    // Read before select() replaces the address it is compared with.
    const bool again = state.file().url() == url;
    state.setSource(HashSource::file);
    state.file().select(url);
    // Comes after select(), which clears the last outcome and would wipe an error set earlier. A
    // visible pane may already have started a run on select()'s signal, and fail() cancels it.
    // When no status can be had, no failure is reported here and the file is treated like a
    // regular one.
    const auto status = FileAccess::status(url.toLocalFile().toStdString());
    if (status && status->type == FileAccess::FileType::directory) {
        state.file().fail(HashText::folderMessage, state.fileParameters());
        return;
    }
    // A pipe or a device could block the read or never end.
    if (status && status->type == FileAccess::FileType::other) {
        state.file().fail(HashText::notRegularMessage, state.fileParameters());
        return;
    }
    // The parameters of the same file again are unchanged, so the task would
    // not run: hash it again at once.
    if (again) state.startFileHash(true);
}

HashFilePane::HashFilePane(HashState& state, QWidget* parent)
    : QWidget(parent), state_(state), zone_(new HashDropZone) {
    // The zone holds both the empty state and the file box, and refresh() shows one of the two.
    // This way a new file can be dropped on the pane while another is shown or being hashed.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* zoneLayout = new QVBoxLayout(zone_);
    auto* choose = smallButton(HashText::chooseFileTitle);
    choose->setToolTip(HashText::chooseFileHelp);
    connect(choose, &QPushButton::clicked, this, [this] { chooseFile(state_, this); });
    empty_ = new ToolEmptyState(QStringLiteral("doc.viewfinder"), HashText::dropTitle, HashText::dropHint, choose);
    zoneLayout->addWidget(empty_);

    fileBox_ = new QWidget;
    auto* box = new QVBoxLayout(fileBox_);
    box->setContentsMargins(16, 16, 16, 16);
    box->setSpacing(8);
    auto* icon = new QLabel;
    ThemedPixmap::keep(icon, [](const QLabel* label) {
        return vantrell::VantrellSymbols::pixmap(
            QStringLiteral("doc.fill"), 28,
            vantrell::VantrellStyle::symbolColor(vantrell::VantrellAccent::tinkerdesk().solid(), label),
            vantrell::VantrellSymbols::Weight::regular, label->devicePixelRatioF());
    });
    hideFromAccessibility(icon);
    box->addWidget(icon, 0, Qt::AlignHCenter);
    name_ = new QLabel;
    Type::apply(name_, Type::Style::headline);
    name_->setAlignment(Qt::AlignCenter);
    name_->setTextFormat(Qt::PlainText);
    size_ = new QLabel;
    Type::apply(size_, Type::Style::callout);
    size_->setAlignment(Qt::AlignCenter);
    box->addWidget(name_);
    box->addWidget(size_);

    running_ = new QWidget;
    auto* runningRow = centredRow(running_);
    progress_ = new QProgressBar;
    // A thousand steps are finer than the job's reports, which come at least 0.005 apart and so
    // move the bar by 5 or more.
    progress_->setRange(0, 1000);
    progress_->setTextVisible(false);
    progress_->setFixedWidth(240);
    progress_->setAccessibleName(HashText::progressAccessibleName);
    percent_ = new QLabel;
    Type::apply(percent_, Type::Style::subheadline, true);
    // A fixed width keeps the bar and the button from shifting as the number gains digits.
    percent_->setFixedWidth(36);
    percent_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cancel_ = smallButton(HashText::cancelTitle);
    // refresh() hides this button with its row when no run is active, and a hidden button's
    // shortcut does not fire, so Escape is free for other uses then.
    cancel_->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(cancel_, &QPushButton::clicked, this, [this] { state_.file().cancel(); });
    runningRow->addWidget(progress_);
    runningRow->addWidget(percent_);
    runningRow->addWidget(cancel_);
    runningRow->addStretch(1);
    box->addWidget(running_);

    idle_ = new QWidget;
    auto* idleRow = centredRow(idle_);
    another_ = smallButton(HashText::chooseAnotherTitle);
    another_->setToolTip(HashText::chooseFileHelp);
    connect(another_, &QPushButton::clicked, this, [this] { chooseFile(state_, this); });
    remove_ = smallButton(HashText::removeTitle);
    connect(remove_, &QPushButton::clicked, this, [this] { state_.file().clear(); });
    idleRow->addWidget(another_);
    idleRow->addWidget(remove_);
    idleRow->addStretch(1);
    box->addWidget(idle_);
    zoneLayout->addWidget(fileBox_);
    connect(zone_, &HashDropZone::fileDropped, this, [this](const QUrl& url) { accept(url, state_); });
    column->addWidget(zone_);

    resultWell_ = new HashWell;
    auto* resultRow = new QHBoxLayout(resultWell_);
    resultRow->setContentsMargins(8, 8, 8, 8);
    resultRow->setSpacing(8);
    // Reuses the digest row for its label, value and copy button. There is no selection here,
    // hence the empty callback, and below it the plain cursor and the cleared tool tip.
    result_ = new HashDigestRow(state_.algorithm(), QString(), QString(), {});
    // The surrounding well already has margins of 8.
    result_->layout()->setContentsMargins(0, 0, 0, 0);
    result_->setCursor(Qt::ArrowCursor);
    result_->setToolTip(QString());
    time_ = new QLabel;
    Type::apply(time_, Type::Style::subheadline, true);
    HintForeground::apply(time_);
    resultRow->addWidget(result_, 1);
    resultRow->addWidget(time_, 0, Qt::AlignTop);
    column->addWidget(resultWell_);

    errorRow_ = new QWidget;
    auto* errorLayout = centredRow(errorRow_);
    error_ = new ErrorLabel;
    tryAgain_ = smallButton(HashText::tryAgainTitle);
    // In this pane a request made by the user passes true, while runs that follow a parameter
    // change pass false.
    connect(tryAgain_, &QPushButton::clicked, this, [this] { state_.startFileHash(true); });
    errorLayout->addWidget(error_);
    errorLayout->addWidget(tryAgain_);
    errorLayout->addStretch(1);
    column->addWidget(errorRow_);

    cancelledRow_ = new QWidget;
    auto* cancelledLayout = centredRow(cancelledRow_);
    cancelled_ = new QLabel(HashText::cancelledText);
    Type::apply(cancelled_, Type::Style::callout);
    hashAgain_ = smallButton(HashText::hashAgainTitle);
    connect(hashAgain_, &QPushButton::clicked, this, [this] { state_.startFileHash(true); });
    cancelledLayout->addWidget(cancelled_);
    cancelledLayout->addWidget(hashAgain_);
    cancelledLayout->addStretch(1);
    column->addWidget(cancelledRow_);
    column->addStretch(1);

    // Single shot, so one pause leads to one restart; runTask() starts the wait over with each
    // further change.
    wait_.setSingleShot(true);
    wait_.setInterval(restartWaitMs);
    connect(&wait_, &QTimer::timeout, this, [this] { state_.startFileHash(false); });
    // Both signals lead to the same slot: the state's for changes of algorithm or key, the job's
    // for a new file, progress and outcomes.
    connect(&state_, &HashState::changed, this, &HashFilePane::followParameters);
    connect(&state_.file(), &HashFileJob::changed, this, &HashFilePane::followParameters);
    // Fills the widgets without starting a hash; the first chance for that is showEvent().
    refresh();
}

void HashFilePane::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Catches up with parameters that changed while the pane was hidden.
    followParameters();
}

void HashFilePane::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) refresh();
}

void HashFilePane::followParameters() {
    refresh();
    // A hidden pane keeps its widgets current but starts nothing. taskParameters_ stays old, so
    // the difference is still found when the pane is shown.
    if (isHidden()) return;
    // The job emits changed() for each progress report too; with equal parameters those must not
    // restart the run they come from.
    if (taskParameters_ == state_.fileParameters()) return;
    runTask();
}

void HashFilePane::runTask() {
    // Recorded before a run is started, because starting emits changed() and comes back into
    // followParameters(). The parameters then compare equal and the recursion ends there.
    taskParameters_ = state_.fileParameters();
    // A newer change replaces a waiting restart.
    wait_.stop();
    const HashFileJob& job = state_.file();
    // With the file removed there is nothing to hash, and the waiting restart has just been
    // stopped.
    if (!job.url()) return;
    // The job already has a request for this file, so what changed is the algorithm or the key.
    // Waiting lets a key typed as three quick letters cause one hash of the file instead of three.
    // A newly selected file has no parameters yet, since select() clears them, and starts at once.
    if (job.parameters() && job.parameters()->url == job.url()) {
        wait_.start();
        return;
    }
    state_.startFileHash(false);
}

// Redraws the whole pane from the state and the job and changes neither, so it may run on every
// signal, including each progress step.
void HashFilePane::refresh() {
    const HashFileJob& job = state_.file();
    const bool hasFile = job.url().has_value();
    zone_->setHasFile(hasFile);
    zone_->setAccessibleName(HashText::dropAccessibleName(job.url()));
    empty_->setVisible(!hasFile);
    fileBox_->setVisible(hasFile);
    if (hasFile) {
        name_->setText(HashText::fileName(*job.url()));
        name_->setToolTip(job.url()->toLocalFile());
        size_->setText(HashText::sizeText(job.size()));
        // Text colours are set on each refresh because changeEvent() calls this method when the
        // theme changes.
        ChromeStyle::setTextColor(size_, ChromeStyle::themed(VantrellThemeToken::textSecondary, this));
    }
    running_->setVisible(job.isRunning());
    // This row lies inside the file box, so without a file it stays off screen even though it is
    // marked visible here.
    idle_->setVisible(!job.isRunning());
    // A progress of 0.256 becomes 256 of the bar's 1000.
    progress_->setValue(static_cast<int>(job.progress() * 1000));
    progress_->setAccessibleDescription(HashText::percentAccessibleValue(job.progress()));
    percent_->setText(HashText::percentText(job.progress()));

    const std::optional<QString> digest = state_.fileDigestText();
    // The digest text comes from the state and the time from the job's result, so both must be
    // there before the row is filled.
    const bool showsResult = digest && job.result();
    resultWell_->setVisible(showsResult);
    if (showsResult) {
        const QString label = HashText::label(state_.algorithm(), state_.hmac());
        // Skipping equal content keeps text the user has selected in the digest when an unrelated
        // change arrives.
        if (result_->label() != label || result_->value() != *digest)
            result_->setContent(state_.algorithm(), label, *digest);
        time_->setText(HashText::secondsText(job.result()->seconds));
        time_->setToolTip(HashText::timeHelp(job.size()));
    }
    // The rows below the zone exclude one another: a result hides an error, and either of them
    // hides the note about a cancelled run.
    const bool failed = !showsResult && job.error().has_value();
    errorRow_->setVisible(failed);
    if (failed) {
        error_->setMessage(*job.error());
        // An error can be set on a job that has no file, and then there is nothing to try again.
        tryAgain_->setVisible(hasFile);
    }
    cancelledRow_->setVisible(!showsResult && !failed && job.wasCancelled() && hasFile);
    ChromeStyle::setTextColor(cancelled_, ChromeStyle::themed(VantrellThemeToken::textSecondary, this));
}

// ---------------------------------------------------------------------------
// Expected-checksum row

HashExpectedRow::HashExpectedRow(HashState& state, QWidget* parent)
    : QWidget(parent),
      state_(state),
      field_(new QLineEdit),
      chip_(new StatusChip(QString(), QString(), StatusChip::Tone::neutral)),
      spinner_(new ActivitySpinner) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    field_->setPlaceholderText(HashText::expectedPlaceholder);
    field_->setToolTip(HashText::expectedHelp);
    field_->setAccessibleName(HashText::expectedPlaceholder);
    Type::apply(field_, Type::Style::mono);
    // As in the key row, typed text alone reaches the state; the text set by refresh() does not.
    connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) { state_.setExpected(text); });
    spinner_->setAccessibleName(HashText::waitingAccessibleName);
    row->addWidget(field_, 1);
    row->addWidget(chip_);
    row->addWidget(spinner_);
    // Follows the file job by itself, as a finished hash can settle the comparison. Changes made
    // in the state need a call of refresh().
    connect(&state_.file(), &HashFileJob::changed, this, &HashExpectedRow::refresh);
    refresh();
}

void HashExpectedRow::refresh() {
    // Leaves the field alone when it already holds the state's text, so the cursor does not jump
    // while typing.
    if (field_->text() != state_.expected()) field_->setText(state_.expected());
    // Kept in a field so that the chip and the spinner below are set from one and the same
    // verdict.
    verdict_ = HashText::verdict(state_);
    applyChip(chip_, HashText::chip(verdict_, state_.algorithm()));
    // Turns while the comparison still lacks its digest, and disappears with the next refresh that
    // finds another verdict.
    spinner_->setVisible(verdict_.kind == HashVerdict::Kind::waitingForDigest);
}

}  // namespace tinkerdesk

#include "moc_HashPanes.cpp"
