/*
 * Lays out the certificate screen and keeps it in step with a CertificateState. User actions go
 * into the state: typing, the picker, the open panel and drops end in a call to one of its setters
 * or to load. The state's changed() signal, the live compute's workingChanged and the arrival of a
 * deferred detail pane all lead to refresh, which updates the widgets from the state. The detail
 * pane is built on first need, so code here must expect detail_ to be null. File drops on the
 * input pane are caught by an event filter before the editor sees them.
 */
#include "Tinkerdesk/Certificate/CertificateToolView.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMimeData>
#include <QPointer>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <limits>
#include <utility>

#include "Tinkerdesk/Certificate/CertificateText.h"
#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/Editor/EditorFileCommands.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "TinkerdeskKit/Certificates/CertificateReport.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = CertificateText;
using CertificateViews::CertificateDetail;
using LiveUTF8::qt;

namespace {

constexpr int errorInset = 16;

}  // namespace

CertificateToolView::CertificateToolView(CertificateState& state, QWidget* parent)
    : QWidget(parent), state_(state), clock_(CertificateViews::systemClock()) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    // Both builders, and compute_ below, must be in place before the first refresh, which
    // dereferences them; these members have no initial value until then.
    screen->addContent(buildToolbar());
    screen->addContent(buildSplit(), 1);

    // The screen's own Ctrl+O: the application's "Open…" leaves it to this tool.
    openShortcut_ = new QShortcut(QKeySequence::Open, this);
    openShortcut_->setContext(Qt::WidgetWithChildrenShortcut);
    connect(openShortcut_, &QShortcut::activated, this, [this] { openCertificate(); });

    compute_ = liveCompute(state_, this);
    connect(compute_, &LiveComputeBase::workingChanged, this, &CertificateToolView::refresh);
    connect(&state_, &CertificateState::changed, this, &CertificateToolView::refresh);
    refresh();
}

CertificateToolView::~CertificateToolView() = default;

ToolBarRow* CertificateToolView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    open_ = makeTitledChromeButton(Text::openSymbol, Text::openTitle, Text::openHelp());
    connect(open_, &QAbstractButton::clicked, this, [this] { openCertificate(); });
    toolbar->addLeading(open_);
    picker_ = new QComboBox;
    picker_->setAccessibleName(Text::pickerTitle);
    picker_->setToolTip(Text::pickerTitle);
    picker_->setMaximumWidth(Text::pickerMaximumWidth);
    picker_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    picker_->setFont(vantrell::VantrellType::font(vantrell::VantrellType::Style::subheadline));
    picker_->hide();
    // activated comes from the user's choice and not from setCurrentIndex, so refreshPicker moving
    // the index does not write back to the state.
    connect(picker_, &QComboBox::activated, this, [this](int index) { state_.setSelected(index); });
    toolbar->addLeading(picker_);
    workingLabel_ = new WorkingLabel;
    toolbar->addTrailing(workingLabel_);
    copyReport_ = makeTitledChromeButton(Text::copyReportSymbol, Text::copyReportTitle, Text::copyReportTitle);
    connect(copyReport_, &QAbstractButton::clicked, this, &CertificateToolView::copyReport);
    toolbar->addTrailing(copyReport_);
    return toolbar;
}

AdaptiveSplit* CertificateToolView::buildSplit() {
    InputPaneOptions inputOptions;
    inputOptions.axLabel = Text::inputAccessibleLabel;
    inputOptions.tool = Tool::certificate;
    input_ = new InputPane(Text::inputTitle,
                           TextBinding{[this] { return state_.input(); },
                                       [this](const QString& text) { state_.setInput(text); }},
                           std::move(inputOptions));
    highlight_ = new CertificateViews::DropHighlight(input_);
    watchDrops(input_);
    // The editor may exist already or be made later: the signal catches a later one, the test
    // below one that is already there.
    connect(input_, &InputPane::editorReady, this, [this](CodeEditor* editor) { watchDrops(editor); });
    if (input_->codeEditor()) watchDrops(input_->codeEditor());

    pages_ = new QStackedWidget;
    placeholder_ = new QWidget;
    auto* placeholderColumn = new QVBoxLayout(placeholder_);
    placeholderColumn->setContentsMargins(0, 0, 0, 0);
    placeholderColumn->setSpacing(4);
    placeholderHeader_ = new PaneHeader(Text::detailsTitle);
    placeholderColumn->addWidget(placeholderHeader_);
    placeholderContent_ = new QStackedWidget;
    errorPage_ = new QWidget;
    auto* errorColumn = new QVBoxLayout(errorPage_);
    errorColumn->setContentsMargins(errorInset, errorInset, errorInset, errorInset);
    errorColumn->addStretch(1);
    error_ = new ErrorLabel;
    // The whole width: a long message wraps instead of running past the box.
    errorColumn->addWidget(error_);
    errorColumn->addStretch(1);
    placeholderContent_->addWidget(errorPage_);
    hint_ = new EmptyHint(Text::emptyHint, Text::emptySymbol);
    placeholderContent_->addWidget(hint_);
    placeholderContent_->setCurrentWidget(hint_);
    placeholderColumn->addWidget(new EditorBox(placeholderContent_), 1);
    pages_->addWidget(placeholder_);

    auto* split = new AdaptiveSplit(Text::sideBySideWidth);
    split->addPane(input_, AdaptivePanePosition::first, Text::inputMinimumWidth, Text::inputMinimumHeight);
    split->addPane(pages_, AdaptivePanePosition::last, Text::detailMinimumWidth, Text::detailMinimumHeight);
    return split;
}

void CertificateToolView::setClock(CertificateViews::Clock clock) {
    clock_ = std::move(clock);
    // The detail reads the clock through this screen's.
    if (detail_) refresh();
}

// Builds the detail page once and gives back the same widget afterwards. On return detailPage_ is
// set, but detail_ may still be null: in the deferred case detailPage_ is the FirstFrameDeferred
// wrapper, and detail_ follows when ready is emitted.
QWidget* CertificateToolView::ensureDetailPage() {
    if (detailPage_) return detailPage_;
    // Captures this rather than a copy of clock_, so a clock set later also reaches a detail built
    // earlier.
    const auto make = [this] { return new CertificateDetail([this] { return clock_(); }); };
    const FirstFrameContext context = FirstFrameContext::standard();
    // A screen that shows a certificate as it is switched to draws its first
    // frame with the pane's room kept and builds the detail right after it:
    // the detail's rows cost more than the rest of the screen.
    if (context.switches.toolScreenDeferral && isRecentToolSwitch(context.lastToolSwitchNs(), context.uptimeNs())) {
        deferredDetail_ = new FirstFrameDeferred(
            [make](QWidget* parent) {
                CertificateDetail* detail = make();
                detail->setParent(parent);
                return detail;
            },
            new DeferredWell(placeholderHeader_->sizeHint().height()), context);
        // refresh skips setCertificate while detail_ is null, so it runs again here to fill the
        // new pane, or to show the placeholder if the selection has gone by then.
        connect(deferredDetail_, &FirstFrameDeferred::ready, this, [this](QWidget* content) {
            detail_ = qobject_cast<CertificateDetail*>(content);
            refresh();
        });
        detailPage_ = deferredDetail_;
    } else {
        detail_ = make();
        detailPage_ = detail_;
    }
    pages_->addWidget(detailPage_);
    return detailPage_;
}

void CertificateToolView::refresh() {
    const CertOutput& output = state_.output();
    const CertificateInfo* selected = state_.selectedCertificate();
    workingLabel_->setVisible(compute_->working());
    copyReport_->setEnabled(selected != nullptr);
    input_->refresh();
    refreshPicker(output);
    if (selected) {
        pages_->setCurrentWidget(ensureDetailPage());
        if (detail_) detail_->setCertificate(*selected);
        return;
    }
    pages_->setCurrentWidget(placeholder_);
    if (output.error) {
        error_->setMessage(qt(*output.error));
        placeholderContent_->setCurrentWidget(errorPage_);
    } else {
        // Also reached when there are certificates but the selection lies outside them, not just
        // for blank input.
        placeholderContent_->setCurrentWidget(hint_);
    }
}

void CertificateToolView::refreshPicker(const CertOutput& output) {
    const bool shown = Text::showsPicker(output.certificates.size());
    // Compared in order, so the same certificates in another order count as a new list; the items
    // carry their positions.
    bool same = pickerIDs_.size() == output.certificates.size();
    for (std::size_t i = 0; same && i < pickerIDs_.size(); ++i) same = pickerIDs_[i] == output.certificates[i].id();
    if (!same) {
        // Certificates are equal by fingerprint, so a new list is new names too.
        const QSignalBlocker blocker(picker_);
        picker_->clear();
        pickerIDs_.clear();
        // Below two certificates the combo box and pickerIDs_ are both left empty, so the next
        // list of two or more is seen as different and fills them.
        if (shown) {
            QStringList items;
            items.reserve(static_cast<qsizetype>(output.certificates.size()));
            for (std::size_t i = 0; i < output.certificates.size(); ++i)
                items << Text::pickerItem(static_cast<int>(i), output.certificates[i]);
            picker_->addItems(items);
            for (const CertificateInfo& info : output.certificates) pickerIDs_.push_back(info.id());
        }
    }
    if (shown) {
        // Adding items to an empty combo box selects the first, so the state's pick is put back
        // here; -1 shows no item when the pick is outside the list.
        const int index = state_.selectedCertificate() ? state_.selected() : -1;
        if (picker_->currentIndex() != index) {
            const QSignalBlocker blocker(picker_);
            picker_->setCurrentIndex(index);
        }
    }
    picker_->setVisible(shown);
}

QFileDialog* CertificateToolView::openCertificate() {
    return EditorFileCommands::openOneFile(window(), QString(), Text::openPanelFilters(), this,
                                           [this](const QString& path) { importCertificate(path); });
}

void CertificateToolView::importCertificate(const QString& path) {
    // Guarded pointers let the callback run after this screen or the state has been destroyed.
    // Without the state the bytes are dropped; without the screen they are still loaded, and only
    // the signal is left out.
    QPointer<CertificateToolView> view(this);
    QPointer<CertificateState> state(&state_);
    EditorFileCommands::importFile(path, std::numeric_limits<std::int64_t>::max(), Text::fileLimitBytes,
                                   [view, state](std::optional<Bytes> bytes) {
                                       if (!bytes || !state) return;
                                       // load comes before the signal so a listener finds the new
                                       // text in the state. The signal follows even when load
                                       // finds nothing to change and emits no changed().
                                       state->load(*bytes);
                                       if (view) emit view->certificateImported();
                                   });
}

bool CertificateToolView::handleDrop(const QMimeData* data) {
    const std::optional<QString> path = Text::firstDroppedFile(data);
    if (!path) return false;
    importCertificate(*path);
    return true;
}

void CertificateToolView::copyReport() {
    const CertificateInfo* selected = state_.selectedCertificate();
    if (!selected) return;
    // Reads the same clock as the detail pane, so the report and the badge share one source for
    // "now".
    const QString report = qt(CertificateTool::report(*selected, clock_()));
    Pasteboard::copy(report, Pasteboard::isSensitive(report), false);
}

void CertificateToolView::setDropTargeted(bool targeted) {
    if (dropTargeted_ == targeted) return;
    dropTargeted_ = targeted;
    highlight_->setVisible(targeted);
    // Raised each time, because an editor added to the pane later would otherwise lie above it.
    if (targeted) highlight_->raise();
}

void CertificateToolView::watchDrops(QWidget* widget) {
    // The pane's editor would load a dropped file itself, as text; the screen
    // takes file drops on the whole pane instead, so a DER file becomes a PEM
    // block and the selection goes back to the first certificate.
    widget->setAcceptDrops(true);
    // Installing the same filter twice on a widget moves it to the front rather than adding a
    // second, so the pane's children and the editor may overlap.
    widget->installEventFilter(this);
    // A child that accepts drops receives the drag events itself, so it needs the filter as well.
    // Only the children present now are covered; the editorReady connection makes another call for
    // a later editor.
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        if (child->acceptDrops()) child->installEventFilter(this);
    }
}

bool CertificateToolView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            // Other drags, such as plain text, go on to the watched widget, so the editor can
            // still handle them.
            if (!Text::firstDroppedFile(drag->mimeData())) return QWidget::eventFilter(watched, event);
            setDropTargeted(true);
            // A copy, so the drag's source is not told to remove its file as it would be after a
            // move.
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
            return true;
        }
        case QEvent::DragLeave: setDropTargeted(false); return QWidget::eventFilter(watched, event);
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            // Turned off before the test, because a drop ends the drag without a DragLeave,
            // whether or not it is taken here.
            setDropTargeted(false);
            if (!Text::firstDroppedFile(drop->mimeData())) return QWidget::eventFilter(watched, event);
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            // The mime data is only good during this event; handleDrop takes the path out of it
            // before returning.
            handleDrop(drop->mimeData());
            return true;
        }
        default: return QWidget::eventFilter(watched, event);
    }
}

}  // namespace tinkerdesk

#include "moc_CertificateToolView.cpp"
