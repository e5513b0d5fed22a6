/*
 * Builds the panes of a tool screen: a header row with title, text size and icon buttons, above a
 * boxed plain text editor and a place for an error. The input pane keeps its text behind a
 * binding: typing goes out through text_.set(), and refresh() brings text_.get() back into the
 * editor, with writing_ stopping that from echoing. The output pane owns its text and pushes it
 * into a read-only editor. Both constructors end in refresh(), which touches the header, editor
 * and buttons, so these must be made first.
 */
#include "Tinkerdesk/Chrome/ToolPanes.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QResizeEvent>
#include <QShortcut>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Pasteboard.h"
#include "TinkerdeskKit/Platform/ByteCount.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

// Each header button carries its symbol name under this property, so refreshIcons() can draw the
// icon again in another colour.
constexpr const char* symbolProperty = "chromeSymbol";

// The panes' editor until the code editor takes its place: plain text, the
// chrome's code font, no frame or background of its own inside the well.
QPlainTextEdit* makeEditor(QWidget* parent, const QString& accessibleName, bool editable,
                           const std::optional<bool>& wrap) {
    auto* editor = new QPlainTextEdit(parent);
    editor->setFrameShape(QFrame::NoFrame);
    editor->setFont(ChromeStyle::codeFont());
    editor->setReadOnly(!editable);
    editor->setAccessibleName(accessibleName);
    // An unset wrap option counts as off, so long lines scroll sideways.
    editor->setLineWrapMode(wrap.value_or(false) ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    // The viewport fill and the Base colour both have to go for the box behind the editor to show
    // through.
    editor->viewport()->setAutoFillBackground(false);
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    editor->setPalette(palette);
    return editor;
}

}  // namespace

// A given label replaces the whole name, even if it is empty. Without one, the title "JSON"
// becomes "JSON input" or "JSON output".
QString paneName(const QString& title, const std::optional<QString>& axLabel, bool isInput) {
    if (axLabel) return *axLabel;
    return title + (isInput ? QStringLiteral(" input") : QStringLiteral(" output"));
}

QString paneSizeDetail(const QString& text) {
    // Empty text gives an empty detail, which setDetail() hides, instead of a size of zero.
    if (text.isEmpty()) return {};
    // Counts UTF-8 bytes, not QString units: "é" is one unit but counts as 2.
    return QString::fromStdString(ByteCount::format(text.toUtf8().size()));
}

PaneHeaderRow::PaneHeaderRow(const QString& title, QWidget* parent)
    : QWidget(parent),
      title_(new QLabel(title, this)),
      detail_(new QLabel(this)),
      accessories_(new QHBoxLayout),
      buttons_(new QHBoxLayout) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    vantrell::VantrellType::apply(title_, vantrell::VantrellType::Style::sectionLabel);
    vantrell::VantrellType::apply(detail_, vantrell::VantrellType::Style::subheadline, true);
    // Plain text format keeps markup in a title or detail from being rendered.
    title_->setTextFormat(Qt::PlainText);
    detail_->setTextFormat(Qt::PlainText);
    accessories_->setSpacing(8);
    buttons_->setSpacing(0);
    row->addWidget(title_);
    row->addWidget(detail_);
    // The stretch takes the spare width, which keeps accessories and buttons at the right edge,
    // accessories first.
    row->addStretch(1);
    row->addLayout(accessories_);
    row->addLayout(buttons_);
    detail_->hide();
}

void PaneHeaderRow::setDetail(const QString& detail) {
    detail_->setText(detail);
    detail_->setVisible(!detail.isEmpty());
}

QString PaneHeaderRow::detail() const { return detail_->text(); }

void PaneHeaderRow::addAccessory(QWidget* accessory) { accessories_->addWidget(accessory); }

QToolButton* PaneHeaderRow::addButton(const QString& symbol, const QString& help, const QString& accessibleName) {
    auto* button = new QToolButton(this);
    button->setAutoRaise(true);
    button->setProperty(symbolProperty, symbol);
    button->setToolTip(help);
    button->setAccessibleName(accessibleName);
    const int side = vantrell::VantrellType::spec(vantrell::VantrellType::Style::subheadline).size + 2;
    button->setIconSize(QSize(side, side));
    buttons_->addWidget(button);
    // The new button has only its symbol name so far; this pass gives it an icon, and redraws the
    // earlier ones too.
    refreshIcons();
    return button;
}

// Recolours the detail text and the button icons from the current theme. It sets palettes on
// children only, so the row gets no PaletteChange of its own and changeEvent() does not loop.
void PaneHeaderRow::refreshIcons() {
    const QColor color = vantrell::VantrellThemeColor::resolve(vantrell::VantrellThemeToken::textSecondary, this);
    QPalette quiet = detail_->palette();
    quiet.setColor(QPalette::WindowText, color);
    detail_->setPalette(quiet);
    for (int i = 0; i < buttons_->count(); ++i) {
        auto* button = qobject_cast<QToolButton*>(buttons_->itemAt(i)->widget());
        if (!button) continue;
        button->setIcon(vantrell::VantrellSymbols::icon(button->property(symbolProperty).toString(), color));
    }
}

void PaneHeaderRow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) refreshIcons();
}

InputPane::InputPane(QString title, TextBinding text, InputPaneOptions options, QWidget* parent)
    : QWidget(parent), title_(std::move(title)), text_(std::move(text)), options_(std::move(options)) {
    // The constructor's arguments have been moved from by now, so the body reads the members
    // instead.
    const QString pane = name();
    header_ = new PaneHeaderRow(title_, this);
    paste_ = header_->addButton(QStringLiteral("doc.on.clipboard"), QStringLiteral("Paste from Clipboard"),
                                QStringLiteral("Paste into ") + pane);
    open_ = header_->addButton(QStringLiteral("folder"), QStringLiteral("Open File… (or drop a file on the editor)"),
                               QStringLiteral("Open a file into ") + pane);
    clear_ = header_->addButton(QStringLiteral("xmark.circle"), QStringLiteral("Clear"), QStringLiteral("Clear ") + pane);

    editor_ = makeEditor(this, pane, true, options_.wrap);
    box_ = new EditorBox(editor_, this);
    box_->setAccessibleName(pane);
    badge_ = new ErrorBadge(box_);
    badge_->hide();
    // Installed after badge_ exists, because a resize of the box leads to placeBadge(), which uses
    // it.
    box_->installEventFilter(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(header_);
    column->addWidget(box_, 1);

    connect(paste_, &QToolButton::clicked, this, [this] { pasteClipboard(text_); });
    connect(open_, &QToolButton::clicked, this, &InputPane::openFileRequested);
    connect(clear_, &QToolButton::clicked, this, [this] { text_.set(QString()); });
    connect(editor_, &QPlainTextEdit::textChanged, this, [this] {
        // Set while refresh() replaces the text; without this check that replacement would be
        // written back to the binding as if the user had typed it.
        if (writing_) return;
        text_.set(editor_->toPlainText());
    });
    refresh();
}

void InputPane::refresh() {
    const QString text = text_.get();
    // After ordinary typing the two already match. Replacing the text anyway would reset the
    // cursor and the undo history on each keystroke that leads to a refresh.
    if (editor_->toPlainText() != text) {
        // A text replaced from outside keeps the selection where it still fits.
        QTextCursor cursor = editor_->textCursor();
        // Read before setPlainText(), which moves the cursor to the start.
        const int anchor = cursor.anchor();
        const int position = cursor.position();
        writing_ = true;
        editor_->setPlainText(text);
        writing_ = false;
        const int end = static_cast<int>(text.size());
        // Both ends must fit. A selection from 2 to 10 survives in a new text of 12 units; in one
        // of 8 it is dropped and the cursor stays at the start.
        if (anchor <= end && position <= end) {
            cursor = editor_->textCursor();
            // Setting the anchor first and then moving with KeepAnchor preserves direction, so a
            // selection made backwards from 8 to 3 stays backwards.
            cursor.setPosition(anchor);
            cursor.setPosition(position, QTextCursor::KeepAnchor);
            editor_->setTextCursor(cursor);
        }
    }
    header_->setDetail(paneSizeDetail(text));
    clear_->setEnabled(!text.isEmpty());
}

void InputPane::setError(std::optional<SourceError> error) {
    error_ = std::move(error);
    badge_->setVisible(error_.has_value());
    if (error_) {
        // The badge gets its error before placeBadge() asks for its size hint, and is raised last
        // so that the editor cannot cover it.
        badge_->setError(*error_);
        placeBadge();
        badge_->raise();
    }
}

void InputPane::addAccessory(QWidget* accessory) { header_->addAccessory(accessory); }

void InputPane::placeBadge() {
    const QSize size = badge_->sizeHint();
    // Coordinates are the box's, since the badge is its child: a badge 20 wide in a box 300 wide
    // starts at x 280, flush with the top right corner.
    badge_->setGeometry(box_->width() - size.width(), 0, size.width(), size.height());
}

void InputPane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeBadge();
}

bool InputPane::eventFilter(QObject* watched, QEvent* event) {
    // The box can change size while the pane does not, for instance when the header grows taller,
    // so resizeEvent() alone would leave the badge out of place.
    if (watched == box_ && event->type() == QEvent::Resize) placeBadge();
    return QWidget::eventFilter(watched, event);
}

OutputPane::OutputPane(QString title, OutputPaneOptions options, QWidget* parent)
    : QWidget(parent), title_(std::move(title)), options_(std::move(options)) {
    const QString pane = name();
    header_ = new PaneHeaderRow(title_, this);
    // "(⌘S)" as the desktop writes the shortcut.
    const QString saveHelp =
        options_.primary ? QStringLiteral("Save… (%1)").arg(QKeySequence(QKeySequence::Save).toString(QKeySequence::NativeText))
                         : QStringLiteral("Save…");
    save_ = header_->addButton(QStringLiteral("square.and.arrow.down"), saveHelp, QStringLiteral("Save ") + pane);
    copy_ = header_->addButton(QStringLiteral("doc.on.doc"), QStringLiteral("Copy"), QStringLiteral("Copy ") + pane);
    // Limited to the primary pane, since two buttons in one window with the same shortcut would
    // make it ambiguous.
    if (options_.primary) copy_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));

    editor_ = makeEditor(this, pane, false, options_.wrap);
    box_ = new EditorBox(editor_, this);
    box_->setAccessibleName(pane);
    errorLabel_ = new QLabel(this);
    errorLabel_->setWordWrap(true);
    errorLabel_->setTextFormat(Qt::PlainText);
    errorLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    vantrell::VantrellType::apply(errorLabel_, vantrell::VantrellType::Style::subheadline);
    errorLabel_->hide();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(header_);
    column->addWidget(box_, 1);
    column->addWidget(errorLabel_);

    // Saving, like copying, takes the pane's stored text_, not what is selected in the editor.
    connect(save_, &QToolButton::clicked, this, [this] { emit saveRequested(text_); });
    connect(copy_, &QToolButton::clicked, this, &OutputPane::copyOutput);
    refresh();
}

void OutputPane::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    refresh();
}

void OutputPane::setError(std::optional<QString> message) {
    error_ = std::move(message);
    refresh();
}

void OutputPane::addAccessory(QWidget* accessory) { header_->addAccessory(accessory); }

void OutputPane::copyOutput() {
    // A copy that did not reach the clipboard is not counted as one.
    if (!Pasteboard::copy(text_, Pasteboard::isSensitive(text_), false)) return;
    // Counted before the signal, so listeners receive the new total: a third copy emits 3.
    ++copies_;
    emit copiesChanged(copies_);
}

void OutputPane::refresh() {
    // refresh() also runs when only the error changes; the comparison then leaves the output's
    // selection and scroll position alone.
    if (editor_->toPlainText() != text_) editor_->setPlainText(text_);
    header_->setDetail(paneSizeDetail(text_));
    save_->setEnabled(!text_.isEmpty());
    copy_->setEnabled(!text_.isEmpty());
    // An error appears below the output without clearing it. With no message the label is hidden
    // and emptied.
    errorLabel_->setVisible(error_.has_value());
    errorLabel_->setText(error_.value_or(QString()));
    QPalette red = errorLabel_->palette();
    // The red depends on light or dark appearance, so it is looked up again at each refresh.
    red.setColor(QPalette::WindowText, ChromeStyle::systemRed(vantrell::VantrellEnvironment::isDark(this)));
    errorLabel_->setPalette(red);
}

}  // namespace tinkerdesk
