/*
 * Builds the merge screen's widgets once and from then on only pushes state into them. What the
 * user does goes to the state object; its changed signal, and those of the two documents, come
 * back to recompute(), which starts a run when the key differs, and then to refresh(), which
 * redraws. A finished run hands its result to the state, not to a widget. Extra files follow the
 * same loop: the delegate emits an id, the state removes the file, and refresh() reloads the list
 * model. Whatever refresh() touches must exist by the end of build(), except the result pane,
 * which comes later and is checked for null.
 */
#include "Tinkerdesk/CSVPack/CSVMergeToolView.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QListView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include "Tinkerdesk/CSVPack/CSVPackControls.h"
#include "Tinkerdesk/CSVPack/CSVPackFiles.h"
#include "Tinkerdesk/CSVPack/CSVPackLayout.h"
#include "Tinkerdesk/CSVPack/CSVPackPanes.h"
#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

using Mode = CSVMergeToolState::Mode;
namespace Type = vantrell::VantrellType;

// Rows share this one height, which is what allows the list view to be told that its item sizes
// are uniform.
constexpr int rowHeight = 24;
// Used for drawing the icons and for the remove button's hit area, so both follow a change here.
constexpr int iconSize = 14;

}  // namespace

// Replaces the whole list under a model reset, so the view drops its old indexes and asks for
// every row again. An index taken before this call must not be used after it.
void CSVMergeExtraFileModel::setFiles(std::vector<CSVMergeExtraFile> files) {
    beginResetModel();
    files_ = std::move(files);
    endResetModel();
}

// The list is flat: a valid parent is one of its rows, and rows have no children, so the answer is
// 0 for it.
int CSVMergeExtraFileModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(files_.size());
}

// An invalid index or a row past the end gives an empty QVariant, so the array access below stays
// in range. The size is handed out as finished text and the id as a QUuid, which the delegate
// reads back when the remove button is hit.
QVariant CSVMergeExtraFileModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const CSVMergeExtraFile& file = files_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole: return file.name;
        case Qt::AccessibleTextRole: return file.name + QStringLiteral(", ") + CSVMergeText::sizeText(file);
        case sizeRole: return CSVMergeText::sizeText(file);
        case idRole: return file.id;
        default: return {};
    }
}

// Both painting and hit testing take the button's place from here, so what is drawn is what
// reacts. For a row at (0, 0) of 200 by 24, right() is 199 and the centre line is 11, giving x =
// 199 - 4 - 14 = 181 and y = 11 - 7 = 4, with a width of 15 that ends 4 pixels short of the row's
// last one.
QRect CSVMergeExtraFileDelegate::removeRect(const QRect& row) {
    return {row.right() - 4 - iconSize, row.center().y() - iconSize / 2, iconSize + 1, iconSize};
}

// Lays the row out from both ends: the icon from the left, the button and then the size from the
// right, and the name in what remains. In a 200 pixel row at 0, the name starts at 4 + 14 + 8 = 26
// and the button at 181; a size text 40 wide takes 41, so it starts at 181 - 8 - 41 = 132 and the
// name gets 132 - 8 - 26 = 98.
void CSVMergeExtraFileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
    const QWidget* view = option.widget;
    const QRect row = option.rect;
    painter->save();
    const QColor secondary = vantrell::VantrellThemeColor::resolve(vantrell::VantrellThemeToken::textSecondary, view);
    const QColor tertiary = vantrell::VantrellThemeColor::resolve(vantrell::VantrellThemeToken::textTertiary, view);
    const QColor text = vantrell::VantrellThemeColor::resolve(vantrell::VantrellThemeToken::text, view);
    int x = row.left() + 4;
    const int iconTop = row.center().y() - iconSize / 2;
    painter->drawPixmap(x, iconTop, vantrell::VantrellSymbols::pixmap(QStringLiteral("doc.text"), iconSize, secondary,
                                                                      vantrell::VantrellSymbols::Weight::regular,
                                                                      painter->device()->devicePixelRatioF()));
    x += iconSize + 8;

    const QRect remove = removeRect(row);
    // Measured with the painter's own metrics: the device may be an image
    // of another resolution than the screen (snapshots, drag pixmaps).
    const QString size = index.data(CSVMergeExtraFileModel::sizeRole).toString();
    // The font has to be set before the width is measured, because the painter's metrics follow
    // its current font.
    painter->setFont(Type::font(Type::Style::subheadline));
    const int sizeWidth = painter->fontMetrics().horizontalAdvance(size) + 1;
    const int sizeLeft = remove.left() - 8 - sizeWidth;
    painter->setPen(tertiary);
    painter->drawText(QRect(sizeLeft, row.top(), sizeWidth, row.height()), Qt::AlignVCenter | Qt::AlignLeft, size);

    // A row too narrow for the fixed parts would give a negative width; it is held at 0. The name
    // is elided in the middle, which keeps its beginning and its extension readable.
    const int nameWidth = std::max(0, sizeLeft - 8 - x);
    painter->setFont(Type::font(Type::Style::monoSmall));
    painter->setPen(text);
    painter->drawText(QRect(x, row.top(), nameWidth, row.height()), Qt::AlignVCenter | Qt::AlignLeft,
                      painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideMiddle, nameWidth));

    painter->drawPixmap(remove.topLeft(), vantrell::VantrellSymbols::pixmap(QStringLiteral("minus.circle"), iconSize,
                                                                            secondary, vantrell::VantrellSymbols::Weight::regular,
                                                                            painter->device()->devicePixelRatioF()));
    painter->restore();
}

// The list gives each row its whole width; a row that asked for the
// list's own width (its frame and scroll bar included) would run past the
// rows' room and scroll the list sideways.
QSize CSVMergeExtraFileDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const { return {1, rowHeight}; }

// The button is only painted, not a widget, so its clicks are recognised here by position. The
// signal carries the file's id because a row number could change with the list. Handling it can
// reset the model through refresh(), so index must not be read after the emit.
bool CSVMergeExtraFileDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                            const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && removeRect(option.rect).contains(mouse->position().toPoint())) {
            emit removeRequested(index.data(CSVMergeExtraFileModel::idRole).toUuid());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

// Over the button the tooltip says what a click does; elsewhere on the row the base class shows
// the model's tooltip, the file's full name, which helps when the row shows it elided.
bool CSVMergeExtraFileDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) {
    if (event->type() == QEvent::ToolTip && removeRect(option.rect).contains(event->pos())) {
        QToolTip::showText(event->globalPos(), QStringLiteral("Remove"), view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

// base and state are kept as references and must outlive the view. compute_ is made before build()
// runs, since build() connects to it and starts the first run.
CSVMergeToolView::CSVMergeToolView(PackToolState& base, CSVMergeToolState& state, QWidget* parent)
    : QWidget(parent), base_(base), state_(state), compute_(new CSVPackCompute<Key>(this)) {
    build();
}

CSVMergeToolView::CSVMergeToolView(PackToolState& base, CSVMergeToolState& state, LiveComputePool& pool,
                                   std::chrono::milliseconds quietPeriod, QWidget* parent)
    : QWidget(parent), base_(base), state_(state), compute_(new CSVPackCompute<Key>(pool, quietPeriod, this)) {
    build();
}

// The order matters: the toolbar, input column and result holder are created first, then placed,
// then connected, and only then is the first recompute and redraw made.
void CSVMergeToolView::build() {
    auto* screen = PackScreenParts::makeScreen(this);

    screen->addContent(buildToolbar());
    buildInputColumn();
    buildResult();
    // status_ is set nowhere else, so this call has to fill it in before refresh() writes to the
    // status line.
    split_ = CSVPackLayout::addBody(screen, 640, {column_, 260, 300}, {deferred_, 300, 120}, status_);

    for (CSVPackDocument* doc : {&state_.docA(), &state_.docB()}) {
        // A new parse can change which columns exist, so the state gets to bring its chosen keys
        // in line with it.
        connect(doc, &CSVPackDocument::revisionChanged, this, [this] { state_.followParse(); });
        // Called for any change of a document; recompute() returns early when nothing in its key
        // differs, so the frequent case costs only a redraw.
        connect(doc, &CSVPackDocument::changed, this, [this] {
            recompute();
            refresh();
        });
    }
    connect(&state_, &CSVMergeToolState::changed, this, [this] {
        recompute();
        refresh();
    });
    // Loading the sample writes only Table A; the handler adds its Table B.
    connect(&base_, &PackToolState::changed, this, [this, input = base_.inputRevision()]() mutable {
        // The lambda keeps the last input revision it saw and ignores changes of base_ that leave
        // the input alone. The new revision is stored before completeSample() runs, so a nested
        // changed signal with the same revision stops here instead of repeating the call.
        if (base_.inputRevision() == input) return;
        input = base_.inputRevision();
        CSVMergeToolState::completeSample(base_);
    });
    // Starting or ending a run alters no input, so a redraw is enough here.
    connect(compute_, &LiveComputeBase::workingChanged, this, [this] { refresh(); });
    // Recomputing first lets the first redraw already show whether a run is waiting.
    recompute();
    refresh();
}

// Each control gets a getter and a setter on the state and holds no choice of its own, so
// refresh() can bring it up to date at any time. Both option menus are made here, and refresh()
// shows the one that fits the mode.
ToolBarRow* CSVMergeToolView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    modes_ = new ModeTabs(std::vector<std::pair<Mode, QString>>{{Mode::append, CSVMergeText::modeTitle(Mode::append)},
                                                                {Mode::join, CSVMergeText::modeTitle(Mode::join)}},
                          ModeBinding<Mode>{[this] { return state_.mode(); },
                                            [this](const Mode& mode) { state_.setMode(mode); }});
    modes_->setAccessibleName(QStringLiteral("Merge mode"));
    toolbar->addLeading(modes_);
    kind_ = PackScreenParts::makePicker(
        QStringLiteral("Join"), QStringLiteral("Inner: matches only · Left: every A row · Right: every B row · Full: every row of both"));
    // Items are added in the order of allCSVJoinKinds, and the handler below maps an index back
    // through the same array. refresh() selects by the enum's numeric value, so the array's order
    // and the enum's values must agree.
    for (CSVJoinKind kind : allCSVJoinKinds) kind_->addItem(CSVMergeText::kindTitle(kind));
    connect(kind_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(allCSVJoinKinds.size()))
            state_.setKind(allCSVJoinKinds[static_cast<std::size_t>(index)]);
    });
    toolbar->addLeading(kind_);
    // Neither key picker offers a None entry, so an item's position is the column number itself.
    // With no key chosen the box has no current item and shows its title as a placeholder.
    leftKey_ = new CSVPackColumnPicker(QStringLiteral("A Key"), [this] { return state_.leftKey(); },
                                       [this](std::optional<std::int64_t> key) { state_.setLeftKey(key); }, false,
                                       QStringLiteral("None"));
    toolbar->addLeading(leftKey_);
    rightKey_ = new CSVPackColumnPicker(QStringLiteral("B Key"), [this] { return state_.rightKey(); },
                                        [this](std::optional<std::int64_t> key) { state_.setRightKey(key); }, false,
                                        QStringLiteral("None"));
    toolbar->addLeading(rightKey_);

    workingLabel_ = new WorkingLabel;
    toolbar->addTrailing(workingLabel_);
    addFiles_ = new ChromeButton(QStringLiteral("doc.badge.plus"));
    addFiles_->setTitle(QStringLiteral("Add Files…"));
    addFiles_->setShowsTitle(true);
    addFiles_->setToolTip(QStringLiteral("Open one or more CSV files (they fill Table A, Table B, then extra files to append)"));
    addFiles_->setAccessibleName(QStringLiteral("Add Files…"));
    connect(addFiles_, &QAbstractButton::clicked, this, &CSVMergeToolView::openFiles);
    toolbar->addTrailing(addFiles_);

    const auto addDelimiter = [this](PackOptionsMenu* menu) {
        menu->addSeparator();
        addCSVPackOutputDelimiters(*menu, state_);
    };
    // The menu's toggles depend on the mode; one menu per mode keeps each
    // menu's entries fixed.
    joinOptions_ = new PackOptionsMenu(QStringLiteral("Options"));
    joinOptions_->addToggle(QStringLiteral("First Match Only (VLOOKUP)"), [this] { return state_.firstMatchOnly(); },
                            [this](bool on) { state_.setFirstMatchOnly(on); });
    joinOptions_->addToggle(QStringLiteral("Ignore Case in Keys"), [this] { return state_.ignoreCase(); },
                            [this](bool on) { state_.setIgnoreCase(on); });
    joinOptions_->addToggle(QStringLiteral("Trim Whitespace in Keys"), [this] { return state_.trimWhitespace(); },
                            [this](bool on) { state_.setTrimWhitespace(on); });
    addDelimiter(joinOptions_);
    toolbar->addTrailing(joinOptions_);
    appendOptions_ = new PackOptionsMenu(QStringLiteral("Options"));
    appendOptions_->addToggle(QStringLiteral("Add Source File Column"), [this] { return state_.sourceColumn(); },
                              [this](bool on) { state_.setSourceColumn(on); });
    addDelimiter(appendOptions_);
    toolbar->addTrailing(appendOptions_);
    return toolbar;
}

// Tables A and B over the extra files to append.
void CSVMergeToolView::buildInputColumn() {
    inputA_ = new CSVPackInputPane(state_.nameA(), base_, CSVPackInputPane::Text::input, state_.docA(), Tool::csvMerge,
                                   nullptr, QStringLiteral("Table A"));
    inputB_ = new CSVPackInputPane(state_.nameB(), base_, CSVPackInputPane::Text::secondary, state_.docB(),
                                   Tool::csvMerge, nullptr, QStringLiteral("Table B"));

    // The extra files sit in a pane of their own, so that refresh() can hide header and list
    // together.
    extrasPane_ = new QWidget;
    auto* extrasLayout = new QVBoxLayout(extrasPane_);
    extrasLayout->setContentsMargins(0, 0, 0, 0);
    extrasLayout->setSpacing(4);
    extrasHeader_ = new PaneHeader(QStringLiteral("More Files"));
    extrasHeader_->addTrailing(new PaneIconButton(QStringLiteral("xmark.circle"), QStringLiteral("Remove All"),
                                                  QStringLiteral("Remove all extra files"),
                                                  [this] { state_.removeAllExtras(); }));
    extrasLayout->addWidget(extrasHeader_);
    extrasList_ = new QListView;
    extrasModel_ = new CSVMergeExtraFileModel(extrasList_);
    extrasList_->setModel(extrasModel_);
    auto* delegate = new CSVMergeExtraFileDelegate(extrasList_);
    // The model is not touched here: the state drops the file, and the list follows when refresh()
    // sees a new extras revision.
    connect(delegate, &CSVMergeExtraFileDelegate::removeRequested, this,
            [this](const QUuid& id) { state_.removeExtra(id); });
    extrasList_->setItemDelegate(delegate);
    extrasList_->setSelectionMode(QAbstractItemView::NoSelection);
    extrasList_->setUniformItemSizes(true);
    extrasList_->setFrameShape(QFrame::NoFrame);
    extrasList_->setAccessibleName(QStringLiteral("More Files"));
    extrasLayout->addWidget(new EditorBox(extrasList_), 1);

    column_ = makeStackedPaneSplit();
    column_->addPane(inputA_, AdaptivePanePosition::first, 0, 110);
    column_->addPane(inputB_, AdaptivePanePosition::middle, 0, 110);
    column_->addPane(extrasPane_, AdaptivePanePosition::last, 0, 72);
    // Qt delivers drag events only to widgets that accept drops. The column is a plain split
    // without drop handling for files, so this view filters its events and handles them in
    // eventFilter().
    column_->setAcceptDrops(true);
    column_->installEventFilter(this);
}

// Only a placeholder goes into the layout now; the result pane is built when the deferred holder
// calls the factory. Until then result_ is null. The titles passed here are those of that moment,
// and refresh() replaces them when mode or join kind changes.
void CSVMergeToolView::buildResult() {
    deferred_ = new FirstFrameDeferred(
        [this](QWidget* parent) {
            result_ = new CSVPackResultPane(CSVMergeText::resultTitle(state_.mode(), state_.kind()),
                                            CSVMergeText::fileStem(state_.mode()),
                                            CSVMergeText::emptyTitle(state_.mode()),
                                            QStringLiteral("arrow.triangle.merge"), Tool::csvMerge, parent);
            return result_;
        },
        new DeferredWell(20));
    connect(deferred_, &FirstFrameDeferred::ready, this, [this] {
        // Forgetting the shown revision makes the refresh below hand the current output to the new
        // pane, even when a run finished before the pane existed. A revision of 0 counts as
        // nothing to show yet.
        shownOutput_ = 0;
        refresh();
    });
}

// compute_ is a child object, so Qt deletes it with the view, and its destructor cancels a run
// still in progress.
CSVMergeToolView::~CSVMergeToolView() = default;

// Parsing of the two tables is not included; refresh() adds it for the working label.
bool CSVMergeToolView::working() const { return compute_->working() || state_.convertingExtras(); }

// Takes a snapshot of the options and compares it, as a key, with that of the last started run.
// The tables enter the key as revision numbers, which keeps the comparison cheap however large
// they are.
void CSVMergeToolView::recompute() {
    CSVMergeToolState::Run run = state_.run();
    // The values are matched to Key's fields by position, so their order must follow the struct;
    // swapping two of the same type, such as the names, would still compile. An option that
    // affects the merge must be part of the key, or changing it would not start a run.
    Key key{state_.docA().revision(),
            state_.docB().revision(),
            run.mode,
            run.mode == Mode::append ? state_.extrasRevision() : 0,
            run.join,
            run.sourceColumn,
            run.nameA,
            run.nameB,
            run.hasHeader,
            run.delimiter};
    // update() makes the same test, but leaving here also avoids measuring the input and capturing
    // the tables. It also ends the loop when applying a result makes the state report a change:
    // the key is still equal, so no second run starts.
    if (compute_->key() == key) return;
    // The work captures the tables and options by value and does not touch the view or the state,
    // because it runs off the GUI thread. run may be moved into it since the key already holds its
    // own copies.
    compute_->update(
        key, state_.inputBytes(base_),
        [a = state_.docA().table(), b = state_.docB().table(), run = std::move(run)](const CancellationToken& token) {
            return CSVMergeToolState::compute(a, b, run, token);
        },
        [this](CSVMergeToolState::Computed computed) { state_.apply(std::move(computed)); });
}

// Reads everything from the state and can be called at any time after build(), as often as needed.
// Costly parts, the extras list and the output, are handed over only when their revision has
// moved.
void CSVMergeToolView::refresh() {
    const Mode mode = state_.mode();
    const bool join = mode == Mode::join;
    modes_->refresh();
    kind_->setVisible(join);
    PackScreenParts::select(kind_, static_cast<int>(state_.kind()));
    leftKey_->setVisible(join);
    rightKey_->setVisible(join);
    // The pickers need no refresh of their own, since setHeader() ends by selecting the state's
    // current key again.
    leftKey_->setHeader(csvPackHeader(state_.docA().table()));
    rightKey_->setHeader(csvPackHeader(state_.docB().table()));
    workingLabel_->setVisible(working() || state_.docA().parsing() || state_.docB().parsing());
    joinOptions_->setVisible(join);
    appendOptions_->setVisible(!join);
    joinOptions_->refresh();
    appendOptions_->refresh();

    inputA_->pane()->setTitle(state_.nameA(), state_.nameA() + QStringLiteral(" input"));
    inputB_->pane()->setTitle(state_.nameB(), state_.nameB() + QStringLiteral(" input"));
    // shownExtras_ starts at the largest 64-bit value, so the first call fills the list even when
    // the state's revision is 0.
    if (shownExtras_ != state_.extrasRevision()) {
        shownExtras_ = state_.extrasRevision();
        extrasModel_->setFiles(state_.extras());
        extrasHeader_->setDetail(QString::number(state_.extras().size()));
    }
    // Extra files take part only in appending; they stay in the state while joining and show again
    // on switching back.
    extrasPane_->setVisible(!join && !state_.extras().empty());

    // Null until the deferred pane has been built; the ready handler calls refresh() again to
    // catch up.
    if (result_) {
        result_->setLabels(CSVMergeText::resultTitle(mode, state_.kind()), CSVMergeText::fileStem(mode),
                           CSVMergeText::emptyTitle(mode));
        if (shownOutput_ != state_.outputRevision()) {
            shownOutput_ = state_.outputRevision();
            result_->setOutput(state_.output());
        }
    }

    StatusLineValues values;
    values.ok = CSVMergeText::statusOk(mode, state_.result(), state_.output());
    // One error fits here, so Table A's comes first: if both tables fail to parse, B's shows once
    // A's is gone.
    values.error = state_.docA().parsed().error ? state_.docA().parsed().error : state_.docB().parsed().error;
    if (state_.output().error) values.errorText = QString::fromStdString(*state_.output().error);
    values.trailing = CSVMergeText::trailing(mode);
    status_->setValues(values);
}

// The answer may arrive after the view has been destroyed, so the callback holds a QPointer, which
// turns null then, and does nothing.
void CSVMergeToolView::openFiles() {
    CSVPackFiles::open(window(), true, [self = QPointer(this)](QStringList paths) {
        if (self) self->load(paths);
    });
}

// The paths are copied out at once, as the mime data belongs to the drop and is not kept. With
// this as the timer's context, the delayed load is dropped if the view goes away first.
bool CSVMergeToolView::dropFiles(const QMimeData& data) {
    const QStringList paths = CSVPackFiles::droppedFiles(data);
    if (paths.isEmpty()) return false;
    // Answer the drop first; the importer may ask questions.
    QTimer::singleShot(0, this, [this, paths] { load(paths); });
    return true;
}

// Shared by the file dialog and drops. The files come back through a callback, guarded by a
// QPointer, and the state decides which table or list each one fills.
void CSVMergeToolView::load(const QStringList& paths) {
    CSVPackFiles::load(paths, [self = QPointer(this)](std::vector<CSVPackFile> files) {
        if (self) self->state_.addFiles(self->base_, std::move(files));
    });
}

// Only events of the input column are handled, and only when they carry usable files; the rest
// pass on, so other drags keep their usual treatment. Returning true keeps the column from
// handling the event again.
bool CSVMergeToolView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == column_) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            // Drag enter and drag move events both derive from QDropEvent, so one cast serves
            // both.
            auto* drag = static_cast<QDropEvent*>(event);
            if (!CSVPackFiles::droppedFiles(*drag->mimeData()).isEmpty()) {
                drag->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            if (dropFiles(*drop->mimeData())) {
                drop->acceptProposedAction();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tinkerdesk

#include "moc_CSVMergeToolView.cpp"
