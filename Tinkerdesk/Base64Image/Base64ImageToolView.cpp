/*
 * Puts the screen together around a Base64ImageState that it holds by reference, and redraws it
 * from that state. The constructor builds the widgets, starts live compute, and connects both the
 * compute's working signal and the state's changed signal to refresh(), which reads
 * state_.output(). A chosen or dropped file goes to encodeFile(), which has the data: URI built on
 * the background pool and then sets it as the state's input, just as if the text had been typed.
 * The copy and save actions work from the decoded bytes in the output, not from the input text.
 */
#include "Tinkerdesk/Base64Image/Base64ImageToolView.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QShortcut>
#include <QThreadPool>
#include <QVBoxLayout>

#include <memory>
#include <utility>

#include "Tinkerdesk/Base64Image/Base64ImageText.h"
#include "Tinkerdesk/Base64Image/Base64ImageViews.h"
#include "Tinkerdesk/Chrome/IOSplit.h"
#include "Tinkerdesk/Core/WorkQueues.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StateInputBinding.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Editor/EditorFileCommands.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"

namespace tinkerdesk {

namespace Text = Base64ImageText;
using LiveUTF8::qt;

namespace {

// The sensitivity flag is worked out from the very text being copied, so the URI and the CSS value
// are each judged on their own.
void copyText(const QString& text) { Pasteboard::copy(text, Pasteboard::isSensitive(text), false); }

}  // namespace

Base64ImageToolView::Base64ImageToolView(Base64ImageState& state, QWidget* parent) : QWidget(parent), state_(state) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    screen->addContent(buildToolbar());
    screen->addContent(buildPanes(), 1);

    // The screen's own Ctrl+O and Ctrl+S: the application's "Open…" and
    // "Save…" leave them to this tool.
    openShortcut_ = new QShortcut(QKeySequence::Open, this);
    // Qt's default context would fire the shortcut anywhere in the window. This one fires only
    // while the focus is in this view or one of its children.
    openShortcut_->setContext(Qt::WidgetWithChildrenShortcut);
    connect(openShortcut_, &QShortcut::activated, this, [this] { chooseFile(); });
    saveShortcut_ = new QShortcut(QKeySequence::Save, this);
    saveShortcut_->setContext(Qt::WidgetWithChildrenShortcut);
    connect(saveShortcut_, &QShortcut::activated, this, &Base64ImageToolView::save);

    // Live compute is created after the widgets and before the first refresh(): refresh() reads
    // compute_->working() and uses the widget pointers, and none of these members has a default
    // value in the class.
    compute_ = liveCompute(state_, this);
    connect(compute_, &LiveComputeBase::workingChanged, this, &Base64ImageToolView::refresh);
    connect(&state_, &Base64ImageState::changed, this, &Base64ImageToolView::refresh);
    // The signals report only later changes, so this call gives the screen its first content and
    // visibility, also when the state already holds an input.
    refresh();
}

Base64ImageToolView::~Base64ImageToolView() = default;

// The buttons get no visibility here. The constructor's closing refresh() hides the copy and save
// buttons unless the output has actions.
ToolBarRow* Base64ImageToolView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    encode_ = makeTitledChromeButton(Text::encodeSymbol, Text::encodeTitle, Text::encodeHelp());
    connect(encode_, &QAbstractButton::clicked, this, [this] { chooseFile(); });
    toolbar->addLeading(encode_);
    workingLabel_ = new WorkingLabel;
    toolbar->addTrailing(workingLabel_);
    copyURI_ = makeTitledChromeButton(Text::copyURISymbol, Text::copyURITitle, Text::copyURITitle);
    connect(copyURI_, &QAbstractButton::clicked, this, &Base64ImageToolView::copyDataURI);
    toolbar->addTrailing(copyURI_);
    copyCSS_ = makeTitledChromeButton(Text::copyCSSSymbol, Text::copyCSSTitle, Text::copyCSSTitle);
    connect(copyCSS_, &QAbstractButton::clicked, this, &Base64ImageToolView::copyCSSValue);
    toolbar->addTrailing(copyCSS_);
    save_ = makeTitledChromeButton(Text::saveSymbol, Text::saveTitle, Text::saveHelp());
    connect(save_, &QAbstractButton::clicked, this, &Base64ImageToolView::save);
    toolbar->addTrailing(save_);
    return toolbar;
}

// Sets input_, header_ and preview_, which refresh() relies on. A file dropped on the preview
// enters encodeFile() just like one picked in the open panel.
AdaptiveSplit* Base64ImageToolView::buildPanes() {
    input_ = PackScreenParts::makeInputPane(Text::inputTitle, stateInputBinding(state_), Text::inputAccessibleLabel,
                                            SyntaxLanguage::plain, Tool::base64Image);
    auto* output = new QWidget;
    auto* column = new QVBoxLayout(output);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    header_ = new PaneHeader(Text::previewTitle);
    column->addWidget(header_);
    preview_ = new Base64ImageViews::PreviewBox;
    column->addWidget(preview_, 1);
    connect(preview_, &Base64ImageViews::PreviewBox::fileDropped, this, &Base64ImageToolView::encodeFile);
    return IOSplit::make(input_, output);
}

// Redraws from the whole output each time and keeps nothing from the previous call, so it can run
// after either signal and in any order.
void Base64ImageToolView::refresh() {
    const ImageOutput& output = state_.output();
    const bool actions = Text::hasActions(output);
    workingLabel_->setVisible(compute_->working());
    copyURI_->setVisible(actions);
    copyCSS_->setVisible(actions);
    save_->setVisible(actions);
    // The shortcut is an object separate from the button, so hiding save_ would leave Ctrl+S
    // active. It is switched off by the same condition.
    saveShortcut_->setEnabled(actions);
    input_->refresh();
    header_->setDetail(output.info ? std::optional<QString>(Text::summary(*output.info)) : std::nullopt);
    // The order sets the priority: a decoded picture wins over an error, and an error over the
    // hint. A preview whose image is null falls through to the error or the hint.
    if (output.preview && output.preview->image) {
        preview_->showPicture(output.preview->image, output.info ? Text::previewAccessibleName(*output.info) : QString());
    } else if (output.error) {
        preview_->showError(qt(*output.error));
    } else {
        preview_->showHint();
    }
}

// The chosen path arrives through the callback, not the return value. The button and the shortcut
// ignore the returned dialog.
QFileDialog* Base64ImageToolView::chooseFile() {
    return EditorFileCommands::openOneFile(window(), Text::encodeTitle, {Text::openPanelFilter()}, this,
                                           [this](const QString& path) { encodeFile(path); });
}

// Runs in three steps: the file is read, the URI is built on the pool, and the input is set on the
// application's thread. The view or the state can be destroyed between the steps, so the lambdas
// carry QPointers, which are tested only in the last step. The MIME type comes from the file name
// alone, not from the bytes.
void Base64ImageToolView::encodeFile(const QString& path) {
    QPointer<Base64ImageToolView> view(this);
    QPointer<Base64ImageState> state(&state_);
    const std::optional<std::string> mimeType = Text::mimeTypeForFileName(QFileInfo(path).fileName());
    EditorFileCommands::importFile(
        path, Text::fileLimitBytes, Text::fileLimitBytes, [view, state, mimeType](std::optional<Bytes> bytes) {
            if (!bytes) return;
            // Ten megabytes of Base64 take longer than a frame to write.
            auto data = std::make_shared<Bytes>(std::move(*bytes));
            // Both buffers sit behind shared pointers, so copying the lambdas copies pointers and
            // not megabytes. The pool job fills uri before it queues the last step, so that step
            // reads finished text.
            auto uri = std::make_shared<QString>();
            backgroundPool().start([view, state, mimeType, data, uri] {
                *uri = Text::dataURI(*data, mimeType);
                // Queued on the application object and not on the view, so the input is still set
                // when the view has gone but the state remains.
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [view, state, uri] {
                        if (!state) return;
                        state->setInput(*uri);
                        // Emitted after setInput(), so a listener already finds the new input in
                        // the state.
                        if (view) emit view->fileEncoded();
                    },
                    Qt::QueuedConnection);
            });
        });
}

// Builds the URI anew from the decoded bytes and the MIME type in the output, so the result can
// differ from the text in the input.
void Base64ImageToolView::copyDataURI() {
    const ImageOutput& output = state_.output();
    // The button is hidden without actions, but the method is public and so tests again. The
    // condition has to cover output.data and output.info, which are dereferenced next.
    if (!Text::hasActions(output)) return;
    copyText(Text::dataURI(*output.data, output.info->mimeType));
}

// Wraps the same URI that copyDataURI() copies, under the same condition.
void Base64ImageToolView::copyCSSValue() {
    const ImageOutput& output = state_.output();
    if (!Text::hasActions(output)) return;
    copyText(Text::cssValue(Text::dataURI(*output.data, output.info->mimeType)));
}

void Base64ImageToolView::save() {
    const ImageOutput& output = state_.output();
    if (!Text::hasActions(output)) return;
    // The bytes as they are now: the input may change while the panel is open.
    const QByteArray data(reinterpret_cast<const char*>(output.data->data()), static_cast<qsizetype>(output.data->size()));
    // The lambda owns its QByteArray, so the write does not depend on the state or the view. The
    // array is implicitly shared, and capturing it makes no second copy of the bytes.
    EditorFileCommands::panels().chooseSaveLocation(window(), Text::saveName(output.info->mimeType), QString(),
                                                    [data](const QString& path) { EditorFileCommands::write(data, path); });
}

}  // namespace tinkerdesk

#include "moc_Base64ImageToolView.cpp"
