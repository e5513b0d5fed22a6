#include "Tinkerdesk/JWT/JWTKeyEditor.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "Tinkerdesk/Foundation/LayoutIntent.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/JWT/JWTText.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

CodeEditorConfig keyEditorConfig(const QString& axLabel) {
    CodeEditorConfig config;
    config.isEditable = true;
    config.fontSize = 12;
    config.axLabel = axLabel;
    config.language = SyntaxLanguage::plain;
    config.isPrimaryOutput = false;
    config.editorTool = Tool::jwt;
    return config;
}

}  // namespace

JWTKeyEditor::JWTKeyEditor(QString title, TextBinding text, QString placeholder, QString axLabel, QWidget* parent)
    : QWidget(parent),
      title_(std::move(title)),
      text_(std::move(text)),
      placeholder_(std::move(placeholder)),
      axLabel_(std::move(axLabel)) {
    header_ = new PaneHeader(title_, std::nullopt, this);
    accessories_ = new QWidget;
    auto* accessories = new QHBoxLayout(accessories_);
    accessories->setContentsMargins(0, 0, 0, 0);
    accessories->setSpacing(PaneHeader::trailingSpacing);
    header_->addTrailing(accessories_);
    paste_ = new PaneIconButton(JWTText::pasteSymbol, JWTText::pasteHelp, {}, [this] { pasteClipboard(text_, this); });
    paste_->setTitle(JWTText::pasteTitle);
    paste_->setShowsTitle(true);
    clear_ = new PaneIconButton(JWTText::clearSymbol, JWTText::clearHelp, {}, [this] { text_.set(QString()); });
    clear_->setTitle(JWTText::clearTitle);
    clear_->setShowsTitle(true);
    header_->addTrailing(paste_);
    header_->addTrailing(clear_);

    deferred_ = new FirstFrameEditor(
        [this](QWidget* parent) { return new CodeEditor(text_, keyEditorConfig(axLabel_), parent); });
    box_ = new EditorBox(deferred_, this);
    box_->installEventFilter(this);

    placeholderLabel_ = new QLabel(placeholder_, box_);
    placeholderLabel_->setFont(vantrell::VantrellType::font(vantrell::VantrellType::Style::mono));
    placeholderLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    HintForeground::apply(placeholderLabel_);
    hideFromAccessibility(placeholderLabel_);
    LayoutIntent::markFloats(placeholderLabel_);
    LayoutIntent::markElidesText(placeholderLabel_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    column->addWidget(header_);
    column->addWidget(box_, 1);

    connect(deferred_, &FirstFrameEditor::ready, this, &JWTKeyEditor::adoptEditor);
    if (deferred_->isReady()) adoptEditor(deferred_->content());
    applyNames();
    refresh();
}

void JWTKeyEditor::adoptEditor(QWidget* content) {
    auto* editor = qobject_cast<CodeEditor*>(content);
    if (!editor || editor == editor_) return;
    editor_ = editor;
    connect(editor_, &CodeEditor::viewTextChanged, this, &JWTKeyEditor::refresh);
    editor_->update(keyEditorConfig(axLabel_));
    placePlaceholder();
}

void JWTKeyEditor::setTitle(const QString& title) {
    if (title == title_) return;
    title_ = title;
    header_->setTitle(title_);
}

void JWTKeyEditor::setPlaceholder(const QString& placeholder) {
    if (placeholder == placeholder_) return;
    placeholder_ = placeholder;
    placeholderLabel_->setText(placeholder_);
    placePlaceholder();
}

void JWTKeyEditor::setAxLabel(const QString& axLabel) {
    if (axLabel == axLabel_) return;
    axLabel_ = axLabel;
    applyNames();
    if (editor_) editor_->update(keyEditorConfig(axLabel_));
}

void JWTKeyEditor::applyNames() {
    paste_->setAccessibleName(QStringLiteral("Paste into ") + axLabel_);
    clear_->setAccessibleName(QStringLiteral("Clear ") + axLabel_);
    box_->setAccessibleName(axLabel_);
}

void JWTKeyEditor::addAccessory(QWidget* accessory) { accessories_->layout()->addWidget(accessory); }

void JWTKeyEditor::refresh() {
    const QString text = text_.get();
    if (editor_ && editor_->syncedText() != text) editor_->update(keyEditorConfig(axLabel_));
    header_->setDetail(paneSizeDetail(text));
    clear_->setEnabled(!text.isEmpty());
    placeholderLabel_->setVisible(text.isEmpty());
    if (text.isEmpty()) placePlaceholder();
}

void JWTKeyEditor::forgetHistory() {
    if (!editor_) return;
    refresh();
    if (EditorTextView* view = editor_->textView()) view->document()->clearUndoRedoStacks();
}

void JWTKeyEditor::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placePlaceholder();
}

bool JWTKeyEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == box_ && event->type() == QEvent::Resize) placePlaceholder();
    return QWidget::eventFilter(watched, event);
}

void JWTKeyEditor::placePlaceholder() {
    // Where the editor's first line starts, past the line numbers when
    // the editor shows them.
    int left = placeholderHorizontalPadding;
    if (editor_ && editor_->textView()) {
        const QWidget* view = editor_->textView();
        left += view->mapTo(box_, QPoint(0, 0)).x();
    }
    const QSize hint = placeholderLabel_->sizeHint();
    const int width = std::max(0, std::min(hint.width(), box_->width() - left - placeholderHorizontalPadding));
    placeholderLabel_->setGeometry(left, placeholderVerticalPadding, width, hint.height());
    placeholderLabel_->raise();
}

SecretEncodingMenu::SecretEncodingMenu(std::function<SecretEncoding()> get, std::function<void(SecretEncoding)> set,
                                       QWidget* parent)
    : QComboBox(parent), get_(std::move(get)), set_(std::move(set)) {
    for (const auto& row : secretEncodingTable) addItem(JWTText::encodingTitle(row.value));
    setAccessibleName(JWTText::encodingMenuTitle);
    setToolTip(JWTText::encodingMenuHelp);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFont(vantrell::VantrellType::font(vantrell::VantrellType::Style::subheadline));
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(secretEncodingTable.size()))
            set_(secretEncodingTable[static_cast<std::size_t>(index)].value);
    });
    refresh();
}

SecretEncoding SecretEncodingMenu::selection() const {
    const int index = currentIndex();
    return index >= 0 ? secretEncodingTable[static_cast<std::size_t>(index)].value : SecretEncoding::utf8;
}

void SecretEncodingMenu::refresh() {
    const auto index = static_cast<int>(get_());
    if (currentIndex() != index) setCurrentIndex(index);
}

}  // namespace tinkerdesk

#include "moc_JWTKeyEditor.cpp"
