/*
 * Connects the pack's texts and results to widgets. The input pane writes edits into the
 * PackToolState and listens to its change signal, on which it refreshes the editor and hands the
 * text to the document; the document's own signal then brings the parse error back to the pane.
 * The result pane keeps the output, labels and grid state as fields; its setters store new values
 * and call refresh(), which alone picks the visible page. A deferred result pane is built later by
 * a factory, so its pointer is usable only once that has run.
 */
#include "Tinkerdesk/CSVPack/CSVPackPanes.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include <utility>

#include "Tinkerdesk/CSVPack/CSVPackControls.h"
#include "Tinkerdesk/CSVPack/CSVPackDocument.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/CopyFeedback.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/Editor/EditorFileCommands.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/LiveCompute/BackgroundRelease.h"

namespace tinkerdesk {

// The state and the document are held by reference, so both must outlive the pane's use of them.
// The binding below reads and writes the state directly, and this class keeps no copy of the text.
CSVPackInputPane::CSVPackInputPane(QString title, PackToolState& io, Text text, CSVPackDocument& doc, Tool tool,
                                   QWidget* parent, std::optional<QString> menuTitle)
    : QWidget(parent), io_(io), text_(text), doc_(doc) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    TextBinding binding{
        [this] { return text_ == Text::input ? io_.input() : io_.secondary(); },
        [this](const QString& value) {
            if (text_ == Text::input)
                io_.setInput(value);
            else
                io_.setSecondary(value);
        },
    };
    InputPaneOptions options;
    options.axLabel = QStringLiteral("%1 input").arg(title);
    options.wrap = false;
    options.tool = tool;
    pane_ = new InputPane(title, std::move(binding), options);
    menu_ = new CSVPackParseMenu(doc_, menuTitle.value_or(title));
    pane_->addAccessory(menu_);
    layout->addWidget(pane_);

    // The signal does not say which text changed, so an edit of the other text lands here too; the
    // revision that parse() passes along lets the document skip it.
    connect(&io_, &PackToolState::changed, this, [this] {
        pane_->refresh();
        parse();
    });
    connect(&doc_, &CSVPackDocument::optionsChanged, this, [this] { parse(); });
    connect(&doc_, &CSVPackDocument::changed, this, [this] {
        if (showsParseError_) pane_->setError(doc_.parsed().error);
    });
    // The document may already hold a parse of this text, which the call below then skips, so an
    // error it already has is shown from here.
    pane_->setError(doc_.parsed().error);
    parse();
}

void CSVPackInputPane::setShowsParseError(bool shows) {
    showsParseError_ = shows;
    // Shown at once, because the document's next change may be a long way off.
    if (shows) pane_->setError(doc_.parsed().error);
}

void CSVPackInputPane::parse() {
    // Text and revision must come from the same side, since the document uses the revision to tell
    // whether the text is new.
    if (text_ == Text::input)
        doc_.parse(io_.input(), io_.inputRevision());
    else
        doc_.parse(io_.secondary(), io_.secondaryRevision());
}

namespace {

// The CSV text of a pasted table is tens of megabytes, shared with the
// state, the copy button and the text page: the pane hands its old one over
// only once refresh() has had those let go of it, so that its last holder is
// the release thread, never the GUI thread.
void letGoOf(CSVPackOutput previous) { releaseOnPool(std::move(previous)); }

}  // namespace

CSVPackResultPane::CSVPackResultPane(QString title, QString fileStem, QString emptyTitle, QString emptySymbol,
                                     Tool tool, QWidget* parent)
    : QWidget(parent),
      title_(std::move(title)),
      fileStem_(std::move(fileStem)),
      emptyTitle_(std::move(emptyTitle)),
      emptySymbol_(std::move(emptySymbol)),
      tool_(tool) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    header_ = new PaneHeader(title_);
    modes_ = new ModeTabs(std::vector<std::pair<bool, QString>>{{false, QStringLiteral("Table")},
                                                               {true, QStringLiteral("CSV")}},
                          ModeBinding<bool>{[this] { return showCSV_; }, [this](const bool& show) { setShowCSV(show); }});
    modes_->setToolTip(QStringLiteral("Show the result as a table or as CSV text"));
    header_->addTrailing(modes_);
    save_ = new PaneIconButton(QStringLiteral("square.and.arrow.down"), QStringLiteral("Save CSV…"),
                               QStringLiteral("Save %1 as CSV").arg(title_), [this] {
                                   EditorFileCommands::save(output_.csv, fileStem_ + QStringLiteral(".csv"), window());
                               });
    header_->addTrailing(save_);
    // Runs on a copy, after the constructor is done, so it may use flash_ and chip_ although they
    // are created further down. The rising count gives both a new trigger value even when the same
    // text is copied twice.
    copy_ = new CopyButton(QString(), true, QStringLiteral("%1 CSV").arg(title_), true, [this] {
        ++copies_;
        flash_->setTrigger(copies_);
        chip_->setTrigger(copies_);
    });
    header_->addTrailing(copy_);
    layout->addWidget(header_);

    pages_ = new QStackedWidget;
    message_ = new QuietEmptyState(emptySymbol_, emptyTitle_);
    grid_ = new CSVPackTableView;
    connect(grid_, &CSVPackTableView::rowSelected, this, &CSVPackResultPane::rowSelected);
    CodeEditorConfig config;
    config.isEditable = false;
    config.axLabel = QStringLiteral("%1 CSV").arg(title_);
    config.exportTitle = title_;
    config.isPrimaryOutput = true;
    config.editorTool = tool_;
    config.outputView = true;
    // The editor reads output_.csv through this binding whenever it updates, so a new output needs
    // no separate text hand-over. The setter does nothing because the view is read-only.
    editor_ = new CodeEditor(TextBinding{[this] { return output_.csv; }, [](const QString&) {}}, config);
    pages_->addWidget(message_);
    pages_->addWidget(grid_);
    pages_->addWidget(editor_);
    auto* box = new EditorBox(pages_);
    layout->addWidget(box, 1);
    flash_ = new CopyFlash(box);
    chip_ = new PaneCopiedChip(box);
    // Must stay last: it touches the header, the buttons, the tabs and the pages. With the default
    // output it shows the message page with the empty title.
    refresh();
}

void CSVPackResultPane::setOutput(const CSVPackOutput& output) {
    // The old output is kept alive across refresh(), so replacing output_ does not free its table
    // and text here; it is handed over only afterwards.
    CSVPackOutput previous = std::exchange(output_, output);
    refresh();
    letGoOf(std::move(previous));
}

void CSVPackResultPane::setOutput(const CSVPackOutput& output, CSVPackRowLabels labels,
                                  std::optional<std::int64_t> selectedRow, std::int64_t scrollRequest) {
    CSVPackOutput previous = std::exchange(output_, output);
    // All the grid's values are stored before the single refresh, so the grid is not given the new
    // table with the old labels or selection.
    labels_ = std::move(labels);
    selectedRow_ = selectedRow;
    scrollRequest_ = scrollRequest;
    refresh();
    letGoOf(std::move(previous));
}

void CSVPackResultPane::setLabels(const QString& title, const QString& fileStem, const QString& emptyTitle) {
    if (title_ == title && fileStem_ == fileStem && emptyTitle_ == emptyTitle) return;
    title_ = title;
    fileStem_ = fileStem;
    emptyTitle_ = emptyTitle;
    header_->setTitle(title_);
    save_->setAccessibleName(QStringLiteral("Save %1 as CSV").arg(title_));
    // Brings the new title to the grid's name and the new empty title to the message page,
    // whichever is showing.
    refresh();
}

void CSVPackResultPane::setGrid(CSVPackRowLabels labels, std::optional<std::int64_t> selectedRow,
                                std::int64_t scrollRequest) {
    labels_ = std::move(labels);
    selectedRow_ = selectedRow;
    scrollRequest_ = scrollRequest;
    refresh();
}

// The counter is the next insert position: the first accessory goes in at 0, the second at 1, so
// they keep their call order ahead of the tabs, save and copy.
void CSVPackResultPane::addAccessory(QWidget* accessory) { header_->insertTrailing(accessories_++, accessory); }

void CSVPackResultPane::setShowCSV(bool show) {
    if (showCSV_ == show) return;
    showCSV_ = show;
    refresh();
}

QWidget* CSVPackResultPane::currentContent() const { return pages_->currentWidget(); }

void CSVPackResultPane::refresh() {
    const CSVPackTable& table = *output_.table;
    // Reads the size only for a successful run with content; three rows of two columns give "3
    // rows · 2 columns". The dereference above relies on an output's table never being null.
    header_->setDetail(table.isEmpty() || output_.error ? std::nullopt : std::optional<QString>(csvPackSizeText(table)));
    save_->setEnabled(!output_.csv.isEmpty());
    copy_->setCopyText(output_.csv);
    modes_->refresh();
    // An error wins over the table and over the chosen mode. The mode itself is kept, so the next
    // good result opens on the page the user had picked.
    if (output_.error || table.isEmpty()) {
        // The grid and the text page would otherwise go on holding the last
        // result they showed (a table of a row per column of a pasted text)
        // for as long as the screen lives.
        grid_->releaseTable();
        editor_->update(editor_->config());
        message_->setSymbol(output_.error ? QStringLiteral("exclamationmark.triangle") : emptySymbol_);
        message_->setTitle(output_.error ? QString::fromStdString(*output_.error) : emptyTitle_);
        pages_->setCurrentWidget(message_);
    } else if (showCSV_) {
        // Only the page about to show is updated; switching modes comes through refresh() again,
        // which brings the other one up to date then.
        editor_->update(editor_->config());
        pages_->setCurrentWidget(editor_);
    } else {
        grid_->update({output_.table, labels_, selectedRow_, scrollRequest_, QStringLiteral("%1 table").arg(title_)});
        pages_->setCurrentWidget(grid_);
    }
}

FirstFrameDeferred* deferredCSVPackResultPane(CSVPackResultPane*& pane, QString title, QString fileStem,
                                              QString emptyTitle, QString emptySymbol, Tool tool, QObject* receiver,
                                              std::function<void()> ready) {
    auto* deferred = new FirstFrameDeferred(
        [&pane, title = std::move(title), fileStem = std::move(fileStem), emptyTitle = std::move(emptyTitle),
         emptySymbol = std::move(emptySymbol), tool](QWidget* parent) {
            pane = new CSVPackResultPane(title, fileStem, emptyTitle, emptySymbol, tool, parent);
            return pane;
        },
        new DeferredWell(20));
    // With receiver as the connection's context, ready is not called once the receiver has been
    // destroyed.
    QObject::connect(deferred, &FirstFrameDeferred::ready, receiver, [ready = std::move(ready)] { ready(); });
    return deferred;
}

}  // namespace tinkerdesk

#include "moc_CSVPackPanes.cpp"
