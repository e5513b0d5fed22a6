#include "Tinkerdesk/Panes/ToolPanes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/CopyFeedback.h"
#include "Tinkerdesk/Chrome/ErrorPlace.h"
#include "Tinkerdesk/Foundation/LayoutIntent.h"
#include "Tinkerdesk/Foundation/PartVisibility.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/SampleLoading.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/Editor/EditorFileCommands.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "TinkerdeskKit/Platform/ByteCount.h"

namespace tinkerdesk {

namespace {

// The pane's own buttons sit side by side, without spacing between them.
// They are made inside the group, and the group inside the header's cluster:
// a control made apart and placed afterwards has its palette and font
// resolved again, and every widget under it told so, at each screen built.
QWidget* buttonGroup(QWidget* group, std::initializer_list<QWidget*> buttons) {
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (QWidget* button : buttons) row->addWidget(button, 0, Qt::AlignVCenter);
    return group;
}

// The editor's well: the code editor draws no background of its own, so
// the well's rounded corners stay clean.
EditorBox* makeBox(FirstFrameEditor* editor, QWidget* parent, const QString& name) {
    auto* box = new EditorBox(editor, parent);
    box->setAccessibleName(name);
    return box;
}

}  // namespace

QString paneName(const QString& title, const std::optional<QString>& axLabel, bool isInput) {
    if (axLabel) return *axLabel;
    return title + (isInput ? QStringLiteral(" input") : QStringLiteral(" output"));
}

qint64 utf8Length(const QString& text) {
    // Counted in place: the detail follows every keystroke, and encoding a
    // long text only to measure it would allocate its whole size each time.
    return static_cast<qint64>(LiveUTF8::utf8Size(text));
}

namespace {

// Whether a run holds neither a line break nor half of a surrogate pair.
// Eight units at a time where the build has SSE2: the compiler left the
// plain loop scalar, some 4 ms at the end of a 10 MB line, at every key.
bool isPlainRun(const char16_t* units, qsizetype count) {
    qsizetype i = 0;
    unsigned found = 0;
#if defined(__SSE2__)
    const __m128i feed = _mm_set1_epi16(u'\n');
    const __m128i surrogateBits = _mm_set1_epi16(static_cast<short>(0xF800));
    const __m128i surrogate = _mm_set1_epi16(static_cast<short>(0xD800));
    __m128i hits = _mm_setzero_si128();
    for (; i + 8 <= count; i += 8) {
        const __m128i current = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
        hits = _mm_or_si128(hits, _mm_or_si128(_mm_cmpeq_epi16(current, feed),
                                               _mm_cmpeq_epi16(_mm_and_si128(current, surrogateBits), surrogate)));
    }
    found = static_cast<unsigned>(_mm_movemask_epi8(hits));
#endif
    for (; i < count; ++i) found |= unsigned(units[i] == u'\n') | unsigned((units[i] & 0xF800) == 0xD800);
    return found == 0;
}

// Where line `line` (from 1) starts; none when the text has fewer lines.
// The breaks are counted eight units at a time where the build has SSE2:
// a search per line cost more than the scan for a text of many short lines.
std::optional<qsizetype> lineStart(const QString& text, std::int64_t line) {
    const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype size = text.size();
    std::int64_t breaks = line - 1;
    if (breaks <= 0) return 0;
    qsizetype at = 0;
#if defined(__SSE2__)
    const __m128i feed = _mm_set1_epi16(u'\n');
    for (; at + 8 <= size; at += 8) {
        // Two bits a unit.
        auto found = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(units + at)), feed)));
        while (found != 0) {
            const int bit = __builtin_ctz(found);
            if (--breaks == 0) return at + bit / 2 + 1;
            found &= ~(3u << bit);
        }
    }
#endif
    for (; at < size; ++at)
        if (units[at] == u'\n' && --breaks == 0) return at + 1;
    return std::nullopt;
}

}  // namespace

SourceError editorErrorLocation(const SourceError& error, const QString& text) {
    SourceError out = error;
    if (error.line < 1 || error.column < 2) return out;
    const std::optional<qsizetype> start = lineStart(text, error.line);
    if (!start) return out;
    qsizetype position = *start;
    // An error at the end of a one-line document of megabytes is reached
    // at every keystroke: runs with neither a line break nor a surrogate
    // are stepped over a block at a time, one unit a scalar, and only a
    // block holding one is walked scalar by scalar.
    const auto* units16 = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype size = text.size();
    std::int64_t units = 0;
    std::int64_t remaining = error.column - 1;
    constexpr qsizetype block = 1024;
    while (remaining > 0) {
        const qsizetype run = std::min<qsizetype>(static_cast<qsizetype>(std::min<std::int64_t>(remaining, block)),
                                                  size - position);
        if (run > 0 && isPlainRun(units16 + position, run)) {
            position += run;
            units += run;
            remaining -= run;
            continue;
        }
        for (qsizetype scalar = 0; scalar < std::max<qsizetype>(run, 1) && remaining > 0; ++scalar, --remaining) {
            if (position >= size || units16[position] == u'\n') {
                // Past the line's end: the remaining distance is the same in both counts.
                out.column = units + remaining + 1;
                return out;
            }
            const bool pair = QChar::isHighSurrogate(units16[position]) && position + 1 < size &&
                              QChar::isLowSurrogate(units16[position + 1]);
            position += pair ? 2 : 1;
            units += pair ? 2 : 1;
        }
    }
    out.column = units + 1;
    return out;
}

QString paneSizeDetail(const QString& text) {
    if (text.isEmpty()) return {};
    return QString::fromStdString(ByteCount::format(utf8Length(text)));
}

PaneSizeDetail::PaneSizeDetail() = default;

PaneSizeDetail::PaneSizeDetail(std::function<void(const QString& detail)> counted) : countedApart_(std::move(counted)) {}

namespace {

// A held text of this many units or more is let go on the release thread:
// when it is the last holder of a text of megabytes (the input just cleared),
// freeing it unmaps the buffer, which takes the GUI thread milliseconds.
constexpr qsizetype paneSizeReleasedApartUnits = qsizetype(1) << 20;

void letGo(QString& held, QString next) {
    if (held.size() >= paneSizeReleasedApartUnits)
        releaseOnPool(std::exchange(held, std::move(next)));
    else
        held = std::move(next);
}

}  // namespace

PaneSizeDetail::~PaneSizeDetail() { letGo(counted_, QString()); }

bool PaneSizeDetail::counting() const { return count_ && count_->isPending(); }

const QString& PaneSizeDetail::of(const QString& text, std::optional<std::size_t> bytes) {
    if (!valid_ || text.constData() != counted_.constData() || text.size() != counted_.size()) {
        letGo(counted_, text);
        valid_ = true;
        if (count_) count_->cancel();
        if (text.isEmpty()) {
            detail_.clear();
        } else if (bytes) {
            detail_ = QString::fromStdString(ByteCount::format(static_cast<qint64>(*bytes)));
        } else if (countedApart_ && text.size() > paneSizeCountedApartUnits) {
            detail_.clear();
            if (!count_) count_ = std::make_unique<LiveComputeTask>();
            // Size 0: no quiet period, the count is wanted as soon as the text
            // is in. A count a newer text dropped stops within a step (and a
            // cancelled run delivers nothing anyway).
            count_->run(
                0,
                [text](const CancellationToken& token) -> std::optional<QString> {
                    const std::optional<std::size_t> bytes = LiveUTF8::utf8Size(QStringView(text), token);
                    if (!bytes) return std::nullopt;
                    return QString::fromStdString(ByteCount::format(static_cast<qint64>(*bytes)));
                },
                [this](std::optional<QString> detail) {
                    if (!detail) return;
                    detail_ = std::move(*detail);
                    countedApart_(detail_);
                });
        } else {
            detail_ = paneSizeDetail(text);
        }
    }
    return detail_;
}

std::optional<Tool> paneFileTool(const std::optional<Tool>& editorTool) {
    if (editorTool) return editorTool;
    return Pasteboard::selectedTool();
}

// --- Input pane

InputPane::InputPane(QString title, TextBinding text, InputPaneOptions options, QWidget* parent)
    : QWidget(parent),
      title_(std::move(title)),
      text_(std::move(text)),
      options_(std::move(options)),
      size_([this](const QString& detail) { header_->setDetail(detail); }) {
    const QString pane = name();
    header_ = new PaneHeader(title_, std::nullopt, this);
    auto* buttons = new QWidget(header_->trailingCluster());
    paste_ = new PaneIconButton(QStringLiteral("doc.on.clipboard"), QStringLiteral("Paste from Clipboard"),
                                QStringLiteral("Paste into ") + pane, [this] { pasteClipboard(text_, this); }, buttons);
    open_ = new PaneIconButton(QStringLiteral("folder"), QStringLiteral("Open File… (or drop a file on the editor)"),
                               QStringLiteral("Open a file into ") + pane, [this] {
                                   emit openFileRequested();
                                   openFile();
                               }, buttons);
    clear_ = new PaneIconButton(QStringLiteral("xmark.circle"), QStringLiteral("Clear"), QStringLiteral("Clear ") + pane,
                                [this] { text_.set(QString()); }, buttons);
    header_->addTrailing(buttonGroup(buttons, {paste_, open_, clear_}));

    deferred_ = new FirstFrameEditor([this](QWidget* parent) { return new CodeEditor(text_, editorConfig(), parent); },
                                     options_.firstFrame.value_or(FirstFrameContext::standard()));
    box_ = makeBox(deferred_, this, pane);
    hint_ = new EmptyOutputHint({}, box_);
    LayoutIntent::markFloats(hint_);
    box_->installEventFilter(this);
    hint_->installEventFilter(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(header_);
    column->addWidget(box_, 1);

    connect(deferred_, &FirstFrameEditor::ready, this, &InputPane::adoptEditor);
    if (deferred_->isReady()) adoptEditor(deferred_->content());
    refresh();
}

ErrorBadge* InputPane::errorBadge() const {
    // Most panes never show an error: the badge (a capsule, its symbol drawn
    // at the label's size, and the label) waits for the first. Made last in
    // the box and raised under the hint, it stacks as one made with the pane.
    if (!badge_) {
        badge_ = new ErrorBadge(box_);
        LayoutIntent::markFloats(badge_);
        badge_->hide();
    }
    return badge_;
}

CodeEditorConfig InputPane::editorConfig() const {
    CodeEditorConfig config;
    config.isEditable = true;
    config.fontSize = 12;
    config.axLabel = name();
    config.language = options_.language;
    config.errorLocation = editorError_;
    config.lineNumbers = options_.lineNumbers;
    config.wrap = options_.wrap;
    config.exportTitle = title_;
    config.isPrimaryOutput = false;
    config.editorTool = options_.tool;
    return config;
}

void InputPane::adoptEditor(QWidget* content) {
    auto* editor = qobject_cast<CodeEditor*>(content);
    if (!editor || editor == editor_) return;
    editor_ = editor;
    // The text view writes into the binding; the screen's refresh() follows
    // the state, and the pane's own controls follow each keystroke at once.
    connect(editor_, &CodeEditor::viewTextChanged, this, &InputPane::refresh);
    editor_->update(editorConfig());
    placeOverlays();
    if (focusWhenReady_) {
        focusWhenReady_ = false;
        editor_->textView()->setFocus(Qt::OtherFocusReason);
    }
    emit editorReady(editor_);
}

void InputPane::focusInput() {
    if (EditorTextView* view = editor()) {
        view->setFocus(Qt::OtherFocusReason);
        return;
    }
    focusWhenReady_ = true;
}

EditorTextView* InputPane::editor() const { return editor_ ? editor_->textView() : nullptr; }

void InputPane::refresh() {
    const QString text = text_.get();
    if (editor_ && editor_->syncedText() != text) editor_->update(editorConfig());
    // The editor keeps count of the text it handed the binding, key by key.
    std::optional<std::size_t> bytes;
    if (editor_) bytes = editor_->textView()->utf8SizeOf(text);
    header_->setDetail(size_.of(text, bytes));
    clear_->setEnabled(!text.isEmpty());
    PartVisibility::setShown(hint_, text.isEmpty());
    if (text.isEmpty()) placeOverlays();
}

void InputPane::setError(std::optional<SourceError> error) {
    // The pane marks places; an error without one is the status line's alone.
    if (error && !pointsAtPlace(*error)) error.reset();
    const bool same = error == error_;
    error_ = std::move(error);
    if (!same) editorError_ = error_ ? std::optional(editorErrorLocation(*error_, text_.get())) : std::nullopt;
    if (error_) {
        ErrorBadge* badge = errorBadge();
        badge->setVisible(true);
        badge->setError(*error_);
        placeOverlays();
    } else if (badge_) {
        badge_->hide();
    }
    if (editor_ && !same) editor_->setErrorLocation(editorError_);
}

void InputPane::setTitle(const QString& title, std::optional<QString> accessibilityLabel) {
    if (title == title_ && accessibilityLabel == options_.axLabel) return;
    title_ = title;
    options_.axLabel = std::move(accessibilityLabel);
    const QString pane = name();
    header_->setTitle(title_);
    paste_->setAccessibleName(QStringLiteral("Paste into ") + pane);
    open_->setAccessibleName(QStringLiteral("Open a file into ") + pane);
    clear_->setAccessibleName(QStringLiteral("Clear ") + pane);
    box_->setAccessibleName(pane);
    if (editor_) editor_->update(editorConfig());
}

void InputPane::setLanguage(SyntaxLanguage language) {
    // Screens set it on every refresh; the editor's update re-reads the
    // settings and the bound text, so only a change reaches it.
    if (options_.language == language) return;
    options_.language = language;
    if (editor_) editor_->setLanguage(language);
}

void InputPane::addAccessory(QWidget* accessory) { header_->insertTrailing(accessories_++, accessory); }

void InputPane::openFile() {
    QPointer<InputPane> pane(this);
    const std::optional<Tool> tool = paneFileTool(options_.tool);
    EditorFileCommands::chooseFile(window(), [pane, tool](const QString& path) {
        if (!pane) return;
        // The loaded text reaches the state only through this pane's binding,
        // and only while the pane still exists.
        EditorFileCommands::loadFile(
            path,
            [pane](const QString& text) {
                if (pane) pane->text_.set(text);
            },
            tool);
    });
}

void InputPane::placeOverlays() {
    if (badge_) {
        const QSize badge = badge_->sizeHint();
        badge_->setGeometry(box_->width() - badge.width(), 0, badge.width(), badge.height());
        badge_->raise();
    }
    // The hint is centred at its own size, so a click beside it still
    // reaches the editor.
    const QSize hint = hint_->sizeHint().boundedTo(box_->size());
    hint_->setGeometry(QRect(QPoint((box_->width() - hint.width()) / 2, (box_->height() - hint.height()) / 2), hint));
    hint_->raise();
}

void InputPane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeOverlays();
}

bool InputPane::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == box_ && event->type() == QEvent::Resize) ||
        (watched == hint_ && event->type() == QEvent::LayoutRequest))
        placeOverlays();
    // The hint lies over the empty editor: a click on it (but on its sample
    // link, which takes its own) is a click into the editor, ready for the
    // paste the hint offers.
    if (watched == hint_ && event->type() == QEvent::MouseButtonPress) {
        if (EditorTextView* view = editor()) view->setFocus(Qt::MouseFocusReason);
    }
    return QWidget::eventFilter(watched, event);
}

// --- Output pane

OutputPane::OutputPane(QString title, OutputPaneOptions options, QWidget* parent)
    : QWidget(parent),
      title_(std::move(title)),
      options_(std::move(options)),
      size_([this](const QString& detail) { header_->setDetail(detail); }) {
    const QString pane = name();
    header_ = new PaneHeader(title_, std::nullopt, this);
    // "(Ctrl+S)" as the desktop writes the shortcut.
    const QString saveHelp =
        options_.primary ? QStringLiteral("Save… (%1)").arg(QKeySequence(QKeySequence::Save).toString(QKeySequence::NativeText))
                         : QStringLiteral("Save…");
    // Made in the header's cluster, where they stay (see buttonGroup()).
    save_ = new PaneIconButton(QStringLiteral("square.and.arrow.down"), saveHelp, QStringLiteral("Save ") + pane,
                               [this] { save(); }, header_->trailingCluster());
    copy_ = new CopyButton(text_, false, pane, options_.primary, [this] { copied(); }, header_->trailingCluster());
    header_->addTrailing(save_);
    header_->addTrailing(copy_);

    deferred_ = new FirstFrameEditor([this](QWidget* parent) {
        // A constant binding: the output is only ever shown.
        return new CodeEditor(TextBinding{[this] { return text_; }, [](const QString&) {}}, editorConfig(), parent);
    }, options_.firstFrame.value_or(FirstFrameContext::standard()));
    box_ = makeBox(deferred_, this, pane);
    flash_ = new CopyFlash(box_, copies_);
    chip_ = new PaneCopiedChip(box_, copies_);
    errorLabel_ = new ErrorLabel(QString(), this);
    errorLabel_->hide();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(header_);
    column->addWidget(box_, 1);
    column->addWidget(errorLabel_);

    connect(deferred_, &FirstFrameEditor::ready, this, &OutputPane::adoptEditor);
    if (deferred_->isReady()) adoptEditor(deferred_->content());
    refresh();
}

CodeEditorConfig OutputPane::editorConfig() const {
    CodeEditorConfig config;
    config.isEditable = false;
    config.fontSize = 12;
    config.axLabel = name();
    config.language = options_.language;
    config.lineNumbers = options_.lineNumbers;
    config.wrap = options_.wrap;
    config.exportTitle = title_;
    config.isPrimaryOutput = options_.primary;
    config.editorTool = options_.tool;
    // A result of any size reaches the screen in time proportional to
    // what is visible of it.
    config.outputView = true;
    return config;
}

void OutputPane::adoptEditor(QWidget* content) {
    auto* editor = qobject_cast<CodeEditor*>(content);
    if (!editor || editor == editor_) return;
    editor_ = editor;
    editor_->update(editorConfig());
    flash_->raise();
    emit editorReady(editor_);
}

EditorTextView* OutputPane::editor() const { return editor_ ? editor_->textView() : nullptr; }

void OutputPane::setTitle(const QString& title, std::optional<QString> accessibilityLabel) {
    if (title == title_ && accessibilityLabel == options_.axLabel) return;
    title_ = title;
    options_.axLabel = std::move(accessibilityLabel);
    const QString pane = name();
    header_->setTitle(title_);
    save_->setAccessibleName(QStringLiteral("Save ") + pane);
    copy_->setAxName(pane);
    box_->setAccessibleName(pane);
    if (editor_) editor_->update(editorConfig());
}

void OutputPane::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    textBytes_.reset();
    refresh();
}

void OutputPane::setText(const QString& text, std::size_t utf8Bytes) {
    if (text == text_) return;
    text_ = text;
    textBytes_ = utf8Bytes;
    refresh();
}

void OutputPane::setError(std::optional<QString> message) {
    if (message == error_) return;
    error_ = std::move(message);
    refresh();
}

void OutputPane::setLanguage(SyntaxLanguage language) {
    // Screens set it on every refresh; the editor's update re-reads the
    // settings and the bound text, so only a change reaches it.
    if (options_.language == language) return;
    options_.language = language;
    if (editor_) editor_->setLanguage(language);
}

void OutputPane::addAccessory(QWidget* accessory) { header_->insertTrailing(accessories_++, accessory); }

void OutputPane::save() {
    emit saveRequested(text_);
    if (text_.isEmpty()) return;
    EditorFileCommands::saveText(text_, title_, options_.language, paneFileTool(options_.tool), false, window());
}

void OutputPane::copied() {
    ++copies_;
    flash_->setTrigger(copies_);
    chip_->setTrigger(copies_);
    emit copiesChanged(copies_);
}

void OutputPane::refresh() {
    if (editor_ && editor_->syncedText() != text_) editor_->refresh();
    header_->setDetail(size_.of(text_, textBytes_));
    save_->setEnabled(!text_.isEmpty());
    copy_->setCopyText(text_);
    errorLabel_->setMessage(error_.value_or(QString()));
    errorLabel_->setVisible(error_.has_value());
}

}  // namespace tinkerdesk

#include "moc_ToolPanes.cpp"
