/*
 * Shows the MIME Types tool as three stacked pages and turns clicks, keys and drops into calls on
 * SecurityMIMEModel. Control runs in a circle: an action changes the model, its changed signal
 * runs refresh(), and refresh() compares the model's revisions and filter with the ones last shown
 * to decide which tables to reload. The table models hold only a row count and read the cells
 * straight from the model, so a change of rows must be followed by reload(). The constructor
 * builds all the pages before its first refresh(), which touches widgets on each of them.
 */
#include "Tinkerdesk/SecurityPack/SecurityMIMEView.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/CopyAnnouncer.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/IOSplit.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToneTable.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Editor/EditorFileCommands.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = SecurityPackText::MIME;
namespace Type = vantrell::VantrellType;
using Tone = ToneTable::Tone;

namespace {

constexpr qreal frameRadius = 6;

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QTableView* makeTable(SecurityMIMETableModel* model, const QString& name) {
    auto* table = new QTableView;
    // The view does not take ownership of the model; the screen does, as the parent given to each
    // table model.
    table->setModel(model);
    ToneTable::configure(table);
    table->setAccessibleName(name);
    return table;
}

// A column of fixed width that the user may still drag.
void setWidths(QTableView* table, std::initializer_list<int> widths) {
    // Widths go to the sections from the left, and columns beyond the list keep theirs. The
    // table's model must already be set, because the sections come from its columns.
    int section = 0;
    for (int width : widths) table->horizontalHeader()->resizeSection(section++, width);
}

// One local file among the URLs is enough: a web link dragged together with a file is accepted,
// and droppedPaths() later keeps the file. A file URL with an empty path does not count.
bool hasLocalFile(const QMimeData* mime) {
    if (!mime || !mime->hasUrls()) return false;
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty()) return true;
    return false;
}

}  // namespace

// --- Tables

SecurityMIMETableModel::SecurityMIMETableModel(SecurityMIMEModel& model, SecurityMIMETab tab, QObject* parent)
    : QAbstractTableModel(parent), model_(model), tab_(tab) {
    reload();
}

void SecurityMIMETableModel::reload() {
    // The count is taken between the two reset calls, so attached views learn of the new size and
    // drop their old indexes together. A reset also clears the selection, which is why refresh()
    // calls this only for changed rows.
    beginResetModel();
    switch (tab_) {
    case SecurityMIMETab::lookup: rows_ = static_cast<int>(model_.lookupRows().size()); break;
    case SecurityMIMETab::browse: rows_ = static_cast<int>(model_.browseRows().size()); break;
    case SecurityMIMETab::detect: rows_ = static_cast<int>(model_.files().size()); break;
    }
    endResetModel();
}

// The table is flat: a valid parent is a cell, and cells have no children.
int SecurityMIMETableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int SecurityMIMETableModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    // The title arrays set the number of columns, so a title added there also needs its case in
    // data(), where the last branch would otherwise answer for it.
    switch (tab_) {
    case SecurityMIMETab::lookup: return static_cast<int>(Text::lookupColumns.size());
    case SecurityMIMETab::browse: return static_cast<int>(Text::browseColumns.size());
    case SecurityMIMETab::detect: return static_cast<int>(Text::detectColumns.size());
    }
    return 0;
}

QVariant SecurityMIMETableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row headers and roles other than the display text get Qt's default answer.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0)
        return QAbstractTableModel::headerData(section, orientation, role);
    const auto s = static_cast<std::size_t>(section);
    switch (tab_) {
    case SecurityMIMETab::lookup: return s < Text::lookupColumns.size() ? Text::lookupColumns[s] : QVariant();
    case SecurityMIMETab::browse: return s < Text::browseColumns.size() ? Text::browseColumns[s] : QVariant();
    case SecurityMIMETab::detect: return s < Text::detectColumns.size() ? Text::detectColumns[s] : QVariant();
    }
    return {};
}

QVariant SecurityMIMETableModel::data(const QModelIndex& index, int role) const {
    // rows_ is the count at the last reload, and the model's rows may have changed since. If five
    // files were shown and then cleared, row 4 still passes this test until refresh() runs, so
    // each case below also checks the current vector before indexing it.
    if (!index.isValid() || index.row() >= rows_) return {};
    const auto row = static_cast<std::size_t>(index.row());
    const int column = index.column();
    // Tooltip and accessible text default to the cell's text, so a value cut short in a narrow
    // column can still be read in full.
    const bool display = role == Qt::DisplayRole || role == Qt::ToolTipRole || role == Qt::AccessibleTextRole;
    switch (tab_) {
    case SecurityMIMETab::lookup: {
        const auto& rows = model_.lookupRows();
        if (row >= rows.size()) return {};
        const MIMELookupRow& r = rows[row];
        if (display) {
            if (column == 0) return qt(r.query);
            if (column == 1) return Text::lookupTypeCell(r);
            return Text::joinedExtensions(r.extensions);
        }
        if (role == Qt::FontRole) return Type::font(Type::Style::mono);
        // A query without a known type shows its placeholder in the quieter tone.
        if (role == ToneTable::toneRole && column == 1)
            return static_cast<int>(r.type ? Tone::primary : Tone::secondary);
        return {};
    }
    case SecurityMIMETab::browse: {
        // browseRows() makes its rows again once the filter has changed, so this call may return
        // fewer rows than the last reload counted.
        const auto& rows = model_.browseRows();
        if (row >= rows.size()) return {};
        if (display) return column == 0 ? qt(rows[row].type) : Text::joinedExtensions(rows[row].extensions);
        if (role == Qt::FontRole) return Type::font(Type::Style::mono);
        return {};
    }
    case SecurityMIMETab::detect: {
        const auto& rows = model_.files();
        if (row >= rows.size()) return {};
        const SecurityMIMEFile& f = rows[row];
        const bool mismatch = f.isMismatch();
        // The two mismatch answers must come before the general display branch, which also covers
        // the tooltip and accessible text roles and would return the plain file name.
        if (role == Qt::ToolTipRole && column == 0 && mismatch) return Text::mismatchHelp;
        if (role == Qt::AccessibleTextRole && column == 0 && mismatch)
            return Text::mismatchLabel + QStringLiteral(", ") + qt(f.name);
        if (display) {
            switch (column) {
            case 0: return qt(f.name);
            case 1: return Text::detectedCell(f);
            case 2: return Text::byExtensionCell(f);
            case 3: return Text::descriptionCell(f);
            default: return Text::sizeCell(f);
            }
        }
        if (role == ToneTable::symbolRole && column == 0 && mismatch) return Text::mismatchSymbol;
        // Cutting a long name in the middle keeps its extension in sight, which is what the
        // mismatch mark is about.
        if (role == ToneTable::elideRole && column == 0) return static_cast<int>(Qt::ElideMiddle);
        if (role == Qt::FontRole && (column == 1 || column == 2 || column == 4)) return Type::font(Type::Style::mono);
        if (role == ToneTable::toneRole) {
            // The warning colour goes on the type the name implies, not on the detected one, since
            // it is the extension that the content contradicts.
            if (column == 2) return static_cast<int>(mismatch ? Tone::warning : Tone::secondary);
            // Without a detection this column holds the error text, shown in the quieter tone.
            if (column == 3) return static_cast<int>(f.detected ? Tone::primary : Tone::secondary);
        }
        return {};
    }
    }
    return {};
}

// --- Drop frame

SecurityMIMEDropFrame::SecurityMIMEDropFrame(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    // The overlay lies on top of the filled table, so it lets mouse events through to the rows and
    // stays hidden until a drag is over the screen.
    if (kind_ == Kind::overlay) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }
}

void SecurityMIMEDropFrame::setTargeted(bool targeted) {
    if (targeted_ == targeted) return;
    targeted_ = targeted;
    // Only the overlay comes and goes with the drag; the area frame holds the empty state and just
    // changes colour.
    if (kind_ == Kind::overlay) setVisible(targeted);
    update();
}

QColor SecurityMIMEDropFrame::strokeColor() const {
    return targeted_ ? ChromeStyle::accentColor(vantrell::VantrellEnvironment::isDark(this)) : ChromeStyle::hairline(this);
}

void SecurityMIMEDropFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal width = kind_ == Kind::area ? 1 : 2;
    QPen pen(strokeColor(), width);
    // Qt measures dashes in pen widths, so dividing by the width keeps them 4 units long, with
    // gaps of 4, should the width change.
    if (kind_ == Kind::area) pen.setDashPattern({4 / width, 4 / width});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Drawn inside the edge.
    const qreal inset = width / 2;
    // A stroke is centred on its path, so without the inset half of it would fall outside the
    // widget and be clipped. The 2-wide overlay moves in by 1, the 1-wide area by 0.5.
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), frameRadius, frameRadius);
}

// --- Screen

SecurityMIMEView::SecurityMIMEView(SecurityMIMEModel& state, bool dropTargeted, QWidget* parent)
    : QWidget(parent), state_(state), dropTargeted_(dropTargeted),
      lookupModel_(new SecurityMIMETableModel(state, SecurityMIMETab::lookup, this)),
      browseModel_(new SecurityMIMETableModel(state, SecurityMIMETab::browse, this)),
      detectModel_(new SecurityMIMETableModel(state, SecurityMIMETab::detect, this)) {
    // The whole screen takes drops, not only the Detect File page; detect() then switches to that
    // tab.
    setAcceptDrops(true);
    ToolScreen* screen = PackScreenParts::makeScreen(this);

    auto* toolbar = new ToolBarRow;
    std::vector<std::pair<SecurityMIMETab, QString>> tabs;
    for (const Text::TabRow& row : Text::tabTable) tabs.emplace_back(row.tab, qt(row.rawValue));
    // The tabs read and write the model's tab through these two functions, so a tab changed
    // elsewhere, as by detect(), shows after the next refresh().
    tabs_ = new ModeTabs(std::move(tabs), ModeBinding<SecurityMIMETab>{
                                              [this] { return state_.tab(); },
                                              [this](const SecurityMIMETab& tab) { state_.setTab(tab); }});
    tabs_->setAccessibleName(Text::modeLabel);
    toolbar->addLeading(tabs_);
    filter_ = new QLineEdit;
    filter_->setPlaceholderText(Text::filterPlaceholder);
    filter_->setAccessibleName(Text::filterTitle);
    filter_->setClearButtonEnabled(false);
    filter_->setMinimumWidth(140);
    filter_->setMaximumWidth(280);
    filter_->setFixedWidth(220);
    filter_->installEventFilter(this);
    // textEdited is sent for the user's typing but not for setText() or clear(), so refresh() can
    // copy the model's filter into the field without calling back into the model.
    connect(filter_, &QLineEdit::textEdited, this, [this](const QString& text) { state_.setBrowseFilter(text); });
    toolbar->addLeading(filter_);

    working_ = new WorkingLabel;
    toolbar->addTrailing(working_);
    open_ = makeTitledChromeButton(Text::openSymbol, Text::openTitle, Text::openHelp);
    connect(open_, &QAbstractButton::clicked, this, [this] { chooseFiles(); });
    toolbar->addTrailing(open_);
    clear_ = makeTitledChromeButton(Text::clearSymbol, Text::clearTitle);
    connect(clear_, &QAbstractButton::clicked, this, [this] { state_.clearFiles(); });
    toolbar->addTrailing(clear_);
    export_ = makeTitledChromeButton(Text::exportSymbol, Text::exportTitle, Text::exportHelp);
    connect(export_, &QAbstractButton::clicked, this, [this] { exportTable(); });
    toolbar->addTrailing(export_);
    screen->addContent(toolbar);

    stack_ = new QStackedWidget;
    // The pages must be added in the order of the SecurityMIMETab values, because refresh() uses
    // the tab's number as the page index.
    stack_->addWidget(makeLookupPage());
    stack_->addWidget(makeBrowsePage());
    stack_->addWidget(makeDetectPage());
    screen->addContent(stack_, 1);

    // The screen is shown in a window among others, so its keys answer
    // wherever the focus is in that window; each is enabled only on the tab
    // it belongs to.
    openShortcut_ = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this);
    openShortcut_->setContext(Qt::WindowShortcut);
    connect(openShortcut_, &QShortcut::activated, this, [this] { chooseFiles(); });
    // On Lookup the Results copy button carries Ctrl+Shift+C; Browse and
    // Detect File have no copy button, and the key copies their table.
    copyShortcut_ = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this);
    copyShortcut_->setContext(Qt::WindowShortcut);
    connect(copyShortcut_, &QShortcut::activated, this, [this] {
        const QString text = state_.tsv();
        if (Pasteboard::copy(text, Pasteboard::isSensitive(text))) CopyAnnouncer::announceCopied(this);
    });

    connect(&state_, &SecurityMIMEModel::changed, this, &SecurityMIMEView::refresh);
    compute_ = cancellableCompute(state_, this);
    connect(compute_, &LiveComputeBase::workingChanged, this, &SecurityMIMEView::refresh);
    // The first call fills the screen from a model that may already hold a tab, a filter and
    // files. It must stay last, after the pages and compute_ exist.
    refresh();
}

QWidget* SecurityMIMEView::makeLookupPage() {
    input_ = PackScreenParts::makeInputPane(Text::inputTitle, PackScreenParts::mainText(state_.base()), Text::inputLabel,
                                            SyntaxLanguage::plain, Tool::mimeTypes);
    auto* output = new QWidget;
    auto* layout = new QVBoxLayout(output);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    resultsHeader_ = new PaneHeader(Text::resultsTitle);
    copy_ = new CopyButton(QString(), true, Text::copyName, true);
    resultsHeader_->addTrailing(copy_);
    layout->addWidget(resultsHeader_);
    lookupTable_ = makeTable(lookupModel_, Text::resultsTitle);
    setWidths(lookupTable_, {140, 220});
    lookupBox_ = new EditorBox(lookupTable_);
    // The results box and the hint share this place in the layout; refresh() shows the box when
    // there are rows and the hint when there are none.
    layout->addWidget(lookupBox_, 1);
    lookupHint_ = new EmptyHint(Text::lookupHint, Text::lookupHintSymbol);
    layout->addWidget(lookupHint_, 1);
    return IOSplit::make(input_, output);
}

QWidget* SecurityMIMEView::makeBrowsePage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    browseTable_ = makeTable(browseModel_, QStringLiteral("MIME types"));
    setWidths(browseTable_, {320});
    browseBox_ = new EditorBox(browseTable_);
    layout->addWidget(browseBox_, 1);
    // The hint is a child of the table's viewport and in no layout, so it covers the empty rows
    // but has to be sized by hand. The event filter below does that on each resize.
    noMatch_ = new EmptyHint(QString(), Text::noMatchSymbol, browseTable_->viewport());
    noMatch_->hide();
    browseTable_->viewport()->installEventFilter(this);
    browseStatus_ = new StatusLine;
    layout->addWidget(browseStatus_);
    return page;
}

QWidget* SecurityMIMEView::makeDetectPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    // The drop area and the filled table both go into the page's layout, and refresh() shows one
    // of them, depending on whether there are files.
    dropArea_ = new SecurityMIMEDropFrame(SecurityMIMEDropFrame::Kind::area);
    dropArea_->setAccessibleName(Text::dropAreaLabel);
    auto* areaLayout = new QVBoxLayout(dropArea_);
    areaLayout->setContentsMargins(2, 2, 2, 2);
    auto* choose = new QPushButton(Text::chooseTitle);
    connect(choose, &QPushButton::clicked, this, [this] { chooseFiles(); });
    dropEmpty_ = new ToolEmptyState(Text::dropSymbol, Text::dropTitle, Text::dropHint, choose);
    areaLayout->addWidget(dropEmpty_);
    layout->addWidget(dropArea_, 1);

    detectFilled_ = new QWidget;
    auto* filled = new QVBoxLayout(detectFilled_);
    filled->setContentsMargins(0, 0, 0, 0);
    filled->setSpacing(4);
    detectTable_ = makeTable(detectModel_, QStringLiteral("Detected files"));
    QHeaderView* columns = detectTable_->horizontalHeader();
    // Description, column 3, takes the spare width instead of the last column, so its 220 below is
    // only a starting value. The other columns start at 200, 190, 170 and 80, together 640; in a
    // viewport 1000 wide Description gets 360.
    columns->setStretchLastSection(false);
    setWidths(detectTable_, {200, 190, 170, 220, 80});
    columns->setSectionResizeMode(3, QHeaderView::Stretch);
    columns->setMinimumSectionSize(60);
    detectBox_ = new EditorBox(detectTable_);
    // Being a child of the box and not in a layout, the overlay can cover the table;
    // placeOverlays() keeps it at the box's size.
    dropOverlay_ = new SecurityMIMEDropFrame(SecurityMIMEDropFrame::Kind::overlay, detectBox_);
    detectBox_->installEventFilter(this);
    filled->addWidget(detectBox_, 1);
    detectStatus_ = new StatusLine;
    filled->addWidget(detectStatus_);
    layout->addWidget(detectFilled_, 1);
    return page;
}

// Returns at once with the dialog open; the choice arrives later through filesSelected. The dialog
// deletes itself when closed, so the returned pointer must not be kept beyond that.
QFileDialog* SecurityMIMEView::chooseFiles() {
    auto* dialog = new QFileDialog(nullptr, Text::chooserMessage);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setLabelText(QFileDialog::Accept, Text::chooserPrompt);
    // Named pipes, sockets and devices are listed too: what they are is a
    // fair question, and the answer never reads them.
    dialog->setFilter(dialog->filter() | QDir::System);
    // The dialog has no parent and can outlive this screen and its model. The guarded pointer
    // becomes null when the model is destroyed, and the handler captures that instead of the view.
    QPointer<SecurityMIMEModel> model(&state_);
    connect(dialog, &QFileDialog::filesSelected, dialog, [model](const QStringList& files) {
        if (!model) return;
        std::vector<std::filesystem::path> paths;
        for (const QString& file : files) {
            const QByteArray local = file.toUtf8();
            paths.emplace_back(std::string(local.constData(), static_cast<std::size_t>(local.size())));
        }
        model->detect(paths);
    });
    dialog->show();
    return dialog;
}

void SecurityMIMEView::exportTable() {
    // tsv() ends without a line feed, and a saved file gets one: a header and two rows make three
    // complete lines.
    EditorFileCommands::save(state_.tsv() + QLatin1Char('\n'), Text::exportName, window());
}

bool SecurityMIMEView::handleDrop(const QList<QUrl>& urls) {
    const std::vector<std::filesystem::path> paths = SecurityMIMEModel::droppedPaths(urls);
    // With no local file the model is left alone, and false tells dropEvent() not to accept the
    // drop.
    if (paths.empty()) return false;
    state_.detect(paths);
    return true;
}

void SecurityMIMEView::setDropTargeted(bool targeted) {
    dropTargeted_ = targeted;
    // Both frames are told, whichever is showing, so the highlight is right even if the page
    // changes between empty and filled during the drag.
    dropArea_->setTargeted(targeted);
    dropOverlay_->setTargeted(targeted);
    if (targeted) dropOverlay_->raise();
}

void SecurityMIMEView::dragEnterEvent(QDragEnterEvent* event) {
    // An enter event that is not accepted brings no move or drop events here, so the highlight
    // appears only for drags that hold a local file.
    if (!hasLocalFile(event->mimeData())) return;
    event->acceptProposedAction();
    setDropTargeted(true);
}

void SecurityMIMEView::dragMoveEvent(QDragMoveEvent* event) {
    if (hasLocalFile(event->mimeData())) event->acceptProposedAction();
}

// A drag ends in either a leave or a drop event, so both handlers have to switch the highlight
// off.
void SecurityMIMEView::dragLeaveEvent(QDragLeaveEvent*) { setDropTargeted(false); }

void SecurityMIMEView::dropEvent(QDropEvent* event) {
    // This comes before the checks, so the highlight also goes when the drop is turned down.
    setDropTargeted(false);
    if (!event->mimeData() || !handleDrop(event->mimeData()->urls())) return;
    event->acceptProposedAction();
}

bool SecurityMIMEView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == filter_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // clear() sends no textEdited, so the model has to be told separately. Returning true
        // keeps Escape from going any further, such as to a window that would close on it.
        filter_->clear();
        state_.setBrowseFilter(QString());
        return true;
    }
    // The browse viewport is watched before the Detect File page is built, so a resize can come
    // early; placeOverlays() needs both widgets, hence the two pointer tests. The event itself is
    // passed on.
    if (event->type() == QEvent::Resize && browseTable_ && detectBox_ &&
        (watched == browseTable_->viewport() || watched == detectBox_))
        placeOverlays();
    return QWidget::eventFilter(watched, event);
}

void SecurityMIMEView::placeOverlays() {
    // Each overlay is a child of the widget it covers, so that widget's own rect(), starting at
    // 0,0, is already in the right coordinates.
    noMatch_->setGeometry(browseTable_->viewport()->rect());
    dropOverlay_->setGeometry(detectBox_->rect());
}

void SecurityMIMEView::refresh() {
    const SecurityMIMETab tab = state_.tab();
    tabs_->refresh();
    stack_->setCurrentIndex(static_cast<int>(tab));
    const bool browse = tab == SecurityMIMETab::browse;
    const bool detect = tab == SecurityMIMETab::detect;
    filter_->setVisible(browse);
    // The comparison matters while typing: setText() moves the cursor to the end, so writing the
    // same text back would disturb an edit in the middle.
    if (filter_->text() != state_.browseFilter()) filter_->setText(state_.browseFilter());
    working_->setVisible(state_.detecting() || (tab == SecurityMIMETab::lookup && compute_ && compute_->working()));
    open_->setVisible(detect);
    clear_->setVisible(detect);
    clear_->setEnabled(!state_.files().empty());
    openShortcut_->setEnabled(detect);
    // On Lookup the copy button answers the same keys. Two enabled shortcuts with one key sequence
    // in a window are ambiguous to Qt, and neither would be activated.
    copyShortcut_->setEnabled(tab != SecurityMIMETab::lookup);

    // Each table reloads only when its own rows changed.
    if (shownInput_ != state_.base().inputRevision()) {
        shownInput_ = state_.base().inputRevision();
        // The text can also change outside the editor, as when history or a sample replaces it, so
        // the pane is refreshed by revision.
        input_->refresh();
    }
    if (shownLookup_ != state_.lookupRevision()) {
        shownLookup_ = state_.lookupRevision();
        lookupModel_->reload();
        const std::size_t rows = state_.lookupRows().size();
        resultsHeader_->setDetail(Text::resultsDetail(rows));
        // The old table text may be a pasted list's: it goes on the release thread.
        QString previous = copy_->copyText();
        // Without rows the button gets an empty text instead of a bare header line.
        copy_->setCopyText(rows == 0 ? QString() : state_.lookupTSV());
        releaseOnPool(std::move(previous));
        lookupBox_->setVisible(rows > 0);
        // An input past the live size limit has a message in place of rows, and it takes the place
        // of the usual hint.
        lookupHint_->setText(state_.lookupLimitMessage().value_or(Text::lookupHint));
        lookupHint_->setVisible(rows == 0);
    }
    // The filter itself serves as the revision here, since it is all that changes the Browse rows.
    if (shownFilter_ != state_.browseFilter()) {
        shownFilter_ = state_.browseFilter();
        browseModel_->reload();
        const std::size_t rows = state_.browseRows().size();
        noMatch_->setText(Text::noMatchHint(state_.browseFilter()));
        noMatch_->setVisible(rows == 0);
        browseStatus_->setValues(
            {Text::browseFooter(rows, MIMETool::typeCount(), MIMETool::extensionCount()), std::nullopt, std::nullopt,
             std::nullopt});
    }
    // The footer counts mismatches over all the rows, so it is made again only with a new files
    // revision and not on every refresh.
    if (shownFiles_ != state_.filesRevision()) {
        shownFiles_ = state_.filesRevision();
        detectModel_->reload();
        detectStatus_->setValues({Text::detectFooter(state_.files()), std::nullopt, std::nullopt, Text::dropMoreHint});
    }
    const bool hasFiles = !state_.files().empty();
    dropArea_->setVisible(!hasFiles);
    detectFilled_->setVisible(hasFiles);

    switch (tab) {
    // Lookup goes by the input text and not by the rows shown, so Export is already enabled while
    // the first lookup is still running.
    case SecurityMIMETab::lookup: export_->setEnabled(!state_.input().isEmpty()); break;
    // Even a filter that matches nothing leaves a table to save: the header line.
    case SecurityMIMETab::browse: export_->setEnabled(true); break;
    case SecurityMIMETab::detect: export_->setEnabled(hasFiles); break;
    }
}

}  // namespace tinkerdesk

#include "moc_SecurityMIMEView.cpp"
