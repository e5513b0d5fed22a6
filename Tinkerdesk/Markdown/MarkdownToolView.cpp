/*
 * Builds the Markdown screen and keeps it in step with the state, which holds the text, the mode
 * and the result. Edits reach the state through the input pane's binding, and each new result
 * comes back as `outputChanged`, which refills the HTML and preview panes; `changed` then adjusts
 * visibility and buttons. Export goes its own way: it takes a copy of the text, renders a full
 * page on the pool and meanwhile asks for a file.
 */
#include "Tinkerdesk/Markdown/MarkdownToolView.h"

#include <QPointer>
#include <QShortcut>
#include <QThreadPool>
#include <QVBoxLayout>

#include <memory>
#include <optional>
#include <string>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/IOSplit.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Editor/EditorFileCommands.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Markdown/MarkdownPreview.h"

namespace tinkerdesk {

namespace Text = MarkdownText;
using LiveUTF8::qt;
using Mode = MarkdownState::Mode;

namespace {

// An export in progress: the page and the chosen file arrive in either
// order; the file is written when both are there.
struct PendingExport {
    std::optional<QByteArray> page;
    std::optional<QString> path;

    // Called after each arrival. The first call finds the other half missing and returns, the
    // second writes. Clearing both afterwards means a repeated call does nothing, so one page is
    // written at most once.
    void writeWhenReady() {
        if (!page || !path) return;
        EditorFileCommands::write(*page, *path);
        page.reset();
        path.reset();
    }
};

}  // namespace

MarkdownToolView::MarkdownToolView(MarkdownState& state, QWidget* parent) : QWidget(parent), state_(state) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    screen->addContent(buildToolbar());
    screen->addContent(buildPanes(), 1);

    // The toolbar and panes must exist by now, and `compute_` must be set before `refresh` runs,
    // because `refresh` reads all of them without null checks.
    compute_ = liveCompute(state_, this);
    connect(compute_, &LiveComputeBase::workingChanged, this, &MarkdownToolView::refresh);
    connect(&state_, &MarkdownState::outputChanged, this, &MarkdownToolView::showOutput);
    connect(&state_, &MarkdownState::changed, this, &MarkdownToolView::refresh);
    // The state exists before this view and may already hold a result whose signal went out before
    // the connections above, so the first fill is done by hand.
    showOutput();
    refresh();
}

MarkdownToolView::~MarkdownToolView() = default;

ToolBarRow* MarkdownToolView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    std::vector<std::pair<Mode, QString>> modes;
    for (Mode mode : MarkdownState::allModes) modes.emplace_back(mode, qt(MarkdownState::rawValue(mode)));
    modeTabs_ = new ModeTabs(std::move(modes),
                             ModeBinding<Mode>{[this] { return state_.mode(); }, [this](const Mode& mode) { state_.setMode(mode); }});
    modeTabs_->setAccessibleName(Text::modeLabel);
    toolbar->addLeading(modeTabs_);

    workingLabel_ = new WorkingLabel;
    toolbar->addTrailing(workingLabel_);
    export_ = new ChromeButton(Text::exportSymbol);
    export_->setTitle(Text::exportTitleText);
    export_->setShowsTitle(true);
    export_->setAccessibleName(Text::exportTitleText);
    export_->setToolTip(Text::exportTitleText + QStringLiteral(" (Ctrl+S)"));
    connect(export_, &QAbstractButton::clicked, this, &MarkdownToolView::exportHTML);
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    // The shortcut acts while focus is in this view or one of its children, which leaves Ctrl+S
    // free for other parts of the window.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, [this] {
        // The shortcut belongs to the view and not to the button, so disabling the button does not
        // stop it; the check has to be made here.
        if (export_->isEnabled()) exportHTML();
    });
    toolbar->addTrailing(export_);
    return toolbar;
}

// The mode shows the HTML or the preview; a hidden pane takes no room in the split.
AdaptiveSplit* MarkdownToolView::buildPanes() {
    InputPaneOptions inputOptions;
    inputOptions.axLabel = Text::inputAccessibleLabel;
    inputOptions.language = SyntaxLanguage::markdown;
    inputOptions.tool = Tool::markdown;
    input_ = new InputPane(Text::inputTitle,
                           TextBinding{[this] { return state_.input(); },
                                       [this](const QString& text) { state_.setInput(text); }},
                           std::move(inputOptions));
    OutputPaneOptions htmlOptions;
    htmlOptions.axLabel = Text::htmlAccessibleLabel;
    htmlOptions.language = SyntaxLanguage::html;
    htmlOptions.primary = true;
    htmlOptions.tool = Tool::markdown;
    html_ = new OutputPane(Text::htmlTitle, std::move(htmlOptions));

    previewPane_ = new QWidget;
    auto* previewLayout = new QVBoxLayout(previewPane_);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->setSpacing(4);
    previewHeader_ = new PaneHeader(Text::previewTitle);
    previewCopy_ = new CopyButton(QString(), false, Text::copyName);
    previewHeader_->addTrailing(previewCopy_);
    previewLayout->addWidget(previewHeader_);
    previewError_ = new ErrorLabel;
    previewError_->setVisible(false);
    previewLayout->addWidget(previewError_);
    preview_ = new MarkdownPreview;
    previewLayout->addWidget(new EditorBox(preview_), 1);

    split_ = IOSplit::make(input_, html_);
    // The preview joins as a third pane after the input and the HTML; `refresh` decides which of
    // the three are visible.
    split_->addPane(previewPane_, AdaptivePanePosition::last, IOSplit::paneMinimumWidth, IOSplit::paneMinimumHeight);
    return split_;
}

void MarkdownToolView::showOutput() {
    const MarkdownOutput& output = state_.output();
    const QString html = qt(output.html);
    // The second argument is the length in UTF-8 bytes, which differs from the length of `html` as
    // soon as the text has non-ASCII characters.
    html_->setText(html, output.html.size());
    std::optional<QString> message;
    if (output.tooLargeMessage) message = qt(*output.tooLargeMessage);
    html_->setError(message);
    // For a text over the limit both result panes show the message, while the HTML is empty and
    // the preview gets an empty block list. Without a message the label is cleared and hidden, so
    // an old error does not stay after the text is shortened.
    previewError_->setMessage(message.value_or(QString()));
    previewError_->setVisible(message.has_value());
    // This counts the parsed blocks, not the drawn ones: a text of 1000 blocks says 1000 here
    // although the preview stops at 800 or earlier.
    previewHeader_->setDetail(Text::blocksDetail(output.blocks.size()));
    previewCopy_->setCopyText(html);
    preview_->setBlocks(output.blocks);
}

void MarkdownToolView::refresh() {
    const Mode mode = state_.mode();
    modeTabs_->refresh();
    workingLabel_->setVisible(compute_->working());
    export_->setEnabled(!state_.input().isEmpty());
    // Preview mode shows the preview alone, HTML mode the input and the HTML, and split mode the
    // input and the preview. Hidden panes are still filled by `showOutput`, so a mode switch needs
    // no new result.
    input_->setVisible(mode != Mode::preview);
    html_->setVisible(mode == Mode::html);
    previewPane_->setVisible(mode != Mode::html);
    input_->refresh();
}

void MarkdownToolView::exportHTML() {
    // Repeats the condition that enables the button, so a direct call with no text opens no dialog
    // and starts no work.
    if (state_.input().isEmpty()) return;
    // The page is the text as it is now: edits while the dialog is up do not
    // reach the file.
    const std::string title = Text::exportTitle(state_.output().blocks);
    // Shared by the worker, the queued call and the dialog's callback, since any of them may
    // finish last. If no path arrives, nothing is written and the page is freed with the last
    // holder.
    auto pending = std::make_shared<PendingExport>();
    // The pool object lives as long as the application.
    LiveComputePool* pool = &LiveComputePool::shared();
    // The text is copied into the task here, on the calling thread, so the worker does not read
    // `state_`. Neither the task nor the callbacks capture `this`, so the export can finish after
    // the view is gone.
    LiveComputePool::shared().pool().start([text = LiveUTF8::utf8(state_.input()), title, pending, pool] {
        std::string page = MarkdownTool::document(text, title);
        auto bytes = std::make_shared<QByteArray>(QByteArray::fromStdString(page));
        // The worker does not fill `pending` itself: the queued call runs on the thread that
        // `pool` belongs to.
        QMetaObject::invokeMethod(
            pool,
            [pending, bytes] {
                // The lambda's captures are const, but the array behind the pointer is not, so it
                // can be moved instead of copied.
                pending->page = std::move(*bytes);
                pending->writeWhenReady();
            },
            Qt::QueuedConnection);
    });
    // The dialog is requested right after the task starts, so rendering a long page does not delay
    // it.
    EditorFileCommands::panels().chooseSaveLocation(nullptr, Text::exportName, Text::exportFilter,
                                                    [pending](const QString& path) {
                                                        pending->path = path;
                                                        pending->writeWhenReady();
                                                    });
}

}  // namespace tinkerdesk

#include "moc_MarkdownToolView.cpp"
