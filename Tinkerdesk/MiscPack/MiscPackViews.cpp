/*
 * Builds the Misc pack's shared widgets from Qt layouts and the Chrome parts, and adds the
 * single-value size check and the date formatter cache. Text flows one way in and one way out: the
 * screen pushes its state in through showText or setValue, and user edits leave through the
 * TextBinding, whose setter may call straight back into showText. The line edit therefore settles
 * its own window state before a replacement is reported, and showText does nothing when the same
 * text returns. Long texts are held whole beside the field, with only their tail inside it.
 * Widgets are children of their containers, so Qt's parent ownership frees them.
 */
#include "Tinkerdesk/MiscPack/MiscPackViews.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTextLayout>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/ValueFonts.h"
#include "Tinkerdesk/Editor/LineFieldPaste.h"
#include "Tinkerdesk/Editor/LongLineTextView.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"
#include "Tinkerdesk/MiscPack/MiscTimeZoneEngine.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "TinkerdeskKit/Platform/ByteCount.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Type = vantrell::VantrellType;
using vantrell::VantrellThemeToken;
using ChromeStyle::themed;

void makeSelectable(QLabel* label) {
    // Plain text keeps a value such as "<b>1</b>" readable as typed; QLabel's automatic format
    // would render it as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

}  // namespace

// --- Card

MiscCard::MiscCard(QString title, std::optional<QString> detail, QWidget* parent)
    : QWidget(parent), header_(new PaneHeader(std::move(title), std::move(detail), this)), card_(new ResultCard(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    column->addWidget(header_);
    column->addWidget(card_);
}

void MiscCard::addRow(QWidget* row) { card_->addWidget(row); }
void MiscCard::addTrailing(QWidget* control) { header_->addTrailing(control); }
void MiscCard::setDetail(std::optional<QString> detail) { header_->setDetail(std::move(detail)); }

// --- Headline value

MiscHeadlineValue::MiscHeadlineValue(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    // Wrapping stays off because refit puts the line breaks into the text itself. A second
    // wrapping by the label could break at other places than the ones heightForWidth counted.
    setWordWrap(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFont(headlineValueFont());
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    // The number of lines depends on the width, so the policy tells the layout to ask
    // heightForWidth instead of relying on the size hint's height alone.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void MiscHeadlineValue::setValue(const QString& value) {
    // Returning early on an unchanged value spares the layout work and leaves a selection the user
    // has made in the label alone.
    if (value == value_) return;
    value_ = value;
    setToolTip(value);
    refit();
    // The size hint is measured from the full value, so it can change even when refit leaves the
    // shown text as it was.
    updateGeometry();
}

// Lays the full value out at the given width without touching the label, so refit and
// heightForWidth get the same line breaks from it. The margins come off first, and at least one
// pixel of room is kept for very narrow widths.
QString MiscHeadlineValue::shownText(int width, int* lineCount) const {
    const QFontMetrics metrics(font());
    const int room = std::max(1, width - contentsMargins().left() - contentsMargins().right());
    QTextLayout layout(value_, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    bool cut = false;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room);
        // The check runs after the next line has been created, so a fourth line proves the value
        // needs more than maxLines. A value that fills exactly three lines is not cut.
        if (lines.size() == maxLines) {
            cut = true;
            break;
        }
        lines << value_.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    if (cut) {
        // The rest of the value elided onto the last line.
        qsizetype lastStart = 0;
        // The last line starts where the earlier ones end: with lines of 20 and 18 characters, the
        // third starts at 38. This relies on the lines still having their trailing spaces, so the
        // trimming below must come after it.
        for (int i = 0; i < maxLines - 1; ++i) lastStart += lines[i].size();
        lines[maxLines - 1] = metrics.elidedText(value_.mid(lastStart), Qt::ElideRight, room);
    }
    for (QString& line : lines)
        while (line.endsWith(QLatin1Char(' '))) line.chop(1);
    // An empty value yields no lines but still counts as one, so the label keeps the height of a
    // line.
    if (lineCount) *lineCount = std::max<int>(1, static_cast<int>(lines.size()));
    return lines.join(QLatin1Char('\n'));
}

int MiscHeadlineValue::heightForWidth(int width) const {
    int lines = 1;
    shownText(width, &lines);
    const QFontMetrics metrics(font());
    return lines * metrics.lineSpacing() + contentsMargins().top() + contentsMargins().bottom();
}

QSize MiscHeadlineValue::sizeHint() const {
    const QFontMetrics metrics(font());
    const int oneLine = metrics.horizontalAdvance(value_) + contentsMargins().left() + contentsMargins().right() + 2;
    // A short value asks for its one-line width plus 2 pixels of slack. A value 900 pixels wide
    // asks for 640 and the height of the lines it wraps onto there.
    const int width = std::min(oneLine, 640);
    return {width, heightForWidth(width)};
}

// Far below the size hint on purpose: the layout may squeeze the label to about four characters,
// and the text is wrapped and elided to fit.
QSize MiscHeadlineValue::minimumSizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.averageCharWidth() * 4, metrics.lineSpacing()};
}

void MiscHeadlineValue::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    refit();
}

void MiscHeadlineValue::refit() {
    const QString shown = shownText(width());
    // Setting a QLabel's text asks for a new layout, which can lead to another resize. Writing
    // only a changed text lets that cycle come to rest.
    if (shown != text()) setText(shown);
}

// --- Headline

MiscHeadline::MiscHeadline(QString axName, QWidget* parent)
    : QWidget(parent),
      valueView_(new MiscHeadlineValue(this)),
      captionView_(new QLabel(this)),
      copy_(new CopyButton(QString(), true, axName, true, {}, this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, verticalPadding, 0, verticalPadding);
    row->setSpacing(spacing);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    valueView_->setAccessibleName(axName);
    makeSelectable(captionView_);
    Type::apply(captionView_, Type::Style::callout);
    captionView_->hide();
    column->addWidget(valueView_);
    column->addWidget(captionView_);

    copy_->setLook(ChromeButton::Look::borderless);
    row->addLayout(column, 1);
    row->addSpacing(8);
    row->addWidget(copy_, 0, Qt::AlignTop);
    setAccessibleName(axName);
    refreshColors();
}

void MiscHeadline::setValue(const QString& value, std::optional<QString> caption) {
    if (value != value_) {
        value_ = value;
        valueView_->setValue(value);
        // The copy button gets the full value, not the wrapped and possibly elided text in the
        // label.
        copy_->setCopyText(value);
    }
    // Value and caption are compared separately, so either can change alone. Calling with a value
    // only passes no caption, which hides one shown before.
    if (caption != caption_) {
        caption_ = std::move(caption);
        captionView_->setText(caption_.value_or(QString()));
        captionView_->setVisible(caption_.has_value());
    }
}

void MiscHeadline::setAxName(const QString& axName) {
    valueView_->setAccessibleName(axName);
    copy_->setAxName(axName);
    setAccessibleName(axName);
}

void MiscHeadline::refreshColors() {
    ChromeStyle::setTextColor(valueView_, themed(VantrellThemeToken::text, this));
    ChromeStyle::setTextColor(captionView_, themed(VantrellThemeToken::textSecondary, this));
}

void MiscHeadline::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The label colours are set explicitly from theme tokens, so they have to be applied again
    // when the palette changes.
    if (event->type() == QEvent::PaletteChange) refreshColors();
}

// --- Line edit

MiscLineEdit::MiscLineEdit(TextBinding binding, QWidget* parent) : QLineEdit(parent), binding_(std::move(binding)) {
    setMaxLength(std::numeric_limits<int>::max());
    Type::apply(this, Type::Style::mono);
    setClearButtonEnabled(false);
    // Its paste keeps a large text out of the line edit, and reads another
    // program's off the GUI thread itself, whichever way it comes.
    pasteItsOwnWay(this, [this](QClipboard::Mode mode) { pasteFrom(mode); });
    // textEdited is not emitted by setText, so text shown from the state is not reported back as
    // an edit. Code that replaces the text with setText has to call the binding itself.
    connect(this, &QLineEdit::textEdited, this, &MiscLineEdit::edited);
    connect(this, &QLineEdit::selectionChanged, this, [this] {
        // The flag holds only while everything visible is selected. Moving the caret or shrinking
        // the selection ends it, so a later copy or delete acts on the visible selection alone.
        if (wholeSelected_ && selectedText().size() != text().size()) wholeSelected_ = false;
    });
}

QString MiscLineEdit::fullText() const {
    const QString shown = text();
    if (cut_ == 0) return shown;
    // While the field still matches the tail of whole_, the shared string is returned without
    // building a new one. After an edit, the hidden head and the field's current text are joined
    // instead.
    if (whole_.size() == cut_ + shown.size() && QStringView(whole_).sliced(cut_) == shown) return whole_;
    return splicedText(head(), cut_, 0, shown);
}

void MiscLineEdit::dropWindow() {
    // The size is read before whole_ is exchanged for an empty string. The field's own text stays
    // as it is, so from here on fullText returns just what is visible.
    const std::size_t bytes = static_cast<std::size_t>(whole_.size()) * sizeof(QChar);
    releaseIfLarge(std::exchange(whole_, QString()), bytes);
    cut_ = 0;
    wholeSelected_ = false;
}

void MiscLineEdit::showText(const QString& full) {
    if (full.size() <= wholeTextLimit) {
        dropWindow();
        // QLineEdit's setText moves the caret to the end, so it is skipped when the text is
        // already there.
        if (full != text()) setText(full);
        return;
    }
    const QString shown = text();
    if (full.size() == cut_ + shown.size() && QStringView(full).sliced(cut_) == shown) {
        // The text the field holds or handed on comes back: its head needs no comparing.
        if (full.constData() == whole_.constData()) return;
        // Here the visible part matches but the string is a different buffer, so the heads are
        // compared too. If they agree, only the held string is swapped, and the caret stays put.
        if (QStringView(full).first(cut_) == head()) {
            whole_ = full;
            return;
        }
    }
    setWindow(full);
}

void MiscLineEdit::setWindow(const QString& full) {
    // With 10,000 characters, cut is 5,904 and the last 4,096 are shown. A text no longer than
    // windowSize gets a cut of 0, which means it is not windowed.
    qsizetype cut = std::max<qsizetype>(0, full.size() - windowSize);
    // Never part a surrogate pair.
    if (cut > 0 && full.at(cut).isLowSurrogate()) --cut;
    // The state is stored before setText because setText emits textChanged at once, and a listener
    // calling fullText must find whole_ and cut_ matching the new window.
    whole_ = full;
    cut_ = cut;
    wholeSelected_ = false;
    setText(full.sliced(cut));
}

void MiscLineEdit::edited() {
    const QString full = fullText();
    // The new whole text keeps the head; holding it rather than the old
    // one lets the screen's echo of it through showText compare nothing.
    if (isWindowed()) whole_ = full;
    if (binding_.set) binding_.set(full);
    // Deleting towards the hidden part brings it back into view.
    if (isWindowed() && text().size() < windowSize / 4) setWindow(full);
}

void MiscLineEdit::replaceAll(const QString& text) {
    dropWindow();
    setText(text);
    if (binding_.set) binding_.set(text);
}

// Replaces the selection, or inserts at the caret, in the whole text rather than just in the
// window. The binding receives the complete result, hidden head included.
void MiscLineEdit::paste(const QString& clip) {
    if (isReadOnly()) return;
    // Inserted as it is, as the line edit's own paste does, up to the
    // field's length when it has one.
    QString insert = clip;
    if (maxLength() < std::numeric_limits<int>::max()) {
        // The whole text's length, without putting the whole text together.
        const qsizetype wholeLength = cut_ + text().size();
        const qsizetype replaced = wholeSelected_ ? wholeLength : hasSelectedText() ? selectedText().size() : 0;
        // With a maximum of 100, a whole text of 90 and 5 characters selected, 15 may go in. If
        // the character at index 15 is the second half of a surrogate pair, only 14 do.
        qsizetype room = std::max<qsizetype>(0, maxLength() - (wholeLength - replaced));
        if (room < insert.size() && room > 0 && insert.at(room).isLowSurrogate()) --room;
        if (room < insert.size()) insert.truncate(room);
    }
    const QString shown = text();
    const qsizetype start = hasSelectedText() ? selectionStart() : cursorPosition();
    const qsizetype length = hasSelectedText() ? selectedText().size() : 0;
    // An empty field also meets the second condition, since both lengths are 0.
    if (wholeSelected_ || (cut_ == 0 && length == shown.size())) {
        // Nothing of the old text stays: the clipboard's text is the whole,
        // uncopied, and a large one never passes through the line edit whole.
        if (insert.size() <= wholeTextLimit) {
            replaceAll(insert);
            return;
        }
        setWindow(insert);
        if (binding_.set) binding_.set(insert);
        return;
    }
    // The caret is remembered as a distance from the end, because the window's start may shift.
    // With 4,096 shown and the caret at 4,000, the tail is 96; after pasting 10 characters the
    // window again shows 4,096 and the caret returns to 4,000, right after the paste.
    const qsizetype tail = shown.size() - start - length;
    const QString full = splicedText(fullText(), cut_ + start, length, insert);
    if (binding_.set) binding_.set(full);
    // If the binding's setter has already shown the new text, this call finds it in place and
    // changes nothing.
    showText(full);
    setCursorPosition(static_cast<int>(std::max<qsizetype>(0, text().size() - tail)));
}

void MiscLineEdit::pasteFrom(QClipboard::Mode mode) {
    if (isReadOnly()) return;
    // Another program's text arrives from a worker, and goes in as this
    // field's paste once it is in.
    if (Pasteboard::isOtherProgramsText(mode)) {
        Pasteboard::readStringThen(mode, this, [this](std::optional<QString> clip) {
            // The field may have become read-only while the text was on its way, so this is
            // checked again. The window state and size are likewise judged on arrival, not when
            // the paste was asked for.
            if (!clip || isReadOnly()) return;
            if (isWindowed() || clip->size() > wholeTextLimit) paste(*clip);
            else insert(*clip);
        });
        return;
    }
    // Large texts never pass through the line edit's own layout whole.
    const std::optional<QString> clip = Pasteboard::readString(mode);
    if (!clip) return;
    // A windowed field takes even a short text through paste, which knows about the hidden head.
    // Otherwise QLineEdit's own paste reads the ordinary clipboard, so text from the mouse
    // selection has to be inserted by hand.
    if (isWindowed() || clip->size() > wholeTextLimit) paste(*clip);
    else if (mode == QClipboard::Clipboard) QLineEdit::paste();
    else insert(*clip);
}

void MiscLineEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // An empty field writes nothing, so the key goes on to the window.
        if (fullText().isEmpty()) {
            event->ignore();
            return;
        }
        replaceAll(QString());
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        if (Pasteboard::isOtherProgramsText(QClipboard::Clipboard)) {
            pasteFrom(QClipboard::Clipboard);
            event->accept();
            return;
        }
        // Large texts never pass through the line edit's own layout whole.
        const std::optional<QString> clip = Pasteboard::readString();
        // A windowed field consumes the key even when the clipboard has no text. In the remaining
        // case, a small text in an unwindowed field, the event falls through to QLineEdit's own
        // handling.
        if (isWindowed() || (clip && clip->size() > wholeTextLimit)) {
            if (clip) paste(*clip);
            event->accept();
            return;
        }
    }
    if (isWindowed()) {
        if (event->matches(QKeySequence::SelectAll)) {
            selectAll();
            // Set after selectAll, whose selectionChanged signal runs the handler that may clear
            // the flag. QLineEdit can select only the visible window; this flag extends the
            // selection to the hidden head.
            wholeSelected_ = true;
            event->accept();
            return;
        }
        if (wholeSelected_) {
            if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)) {
                const QString full = fullText();
                // The copy is made from fullText before a cut empties the field; QLineEdit's own
                // copy would take only the visible window.
                Pasteboard::copy(full, Pasteboard::isSensitive(full));
                if (event->matches(QKeySequence::Cut)) replaceAll(QString());
                event->accept();
                return;
            }
            // Typing over, or deleting, the whole selection replaces every byte.
            const bool deletes = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
            const bool types = !event->text().isEmpty() && event->text().at(0).isPrint();
            // Dropping the hidden head leaves the visible text selected, and QLineEdit then
            // replaces that as usual. Typing "a" over a selected text of 10,000 characters thus
            // hands on just "a".
            if (deletes || types) dropWindow();
        }
    }
    QLineEdit::keyPressEvent(event);
}

bool MiscLineEdit::event(QEvent* event) {
    // A middle click pastes another program's selection as Ctrl+V does its
    // clipboard: once it has arrived, large texts kept out of the field.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
        !isReadOnly() && Pasteboard::isOtherProgramsText(QClipboard::Selection)) {
        // Without a selection the text goes in at the caret instead of replacing what was
        // selected. Deselecting also clears wholeSelected_ through the selectionChanged handler.
        deselect();
        pasteFrom(QClipboard::Selection);
        event->accept();
        return true;
    }
    // Escape clears the field before any window shortcut or dialog sees it.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override makes Qt deliver Escape to this field as a normal key press, and
        // keyPressEvent does the clearing. With an empty field the override is not claimed, so a
        // window shortcut can have the key.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && !fullText().isEmpty()) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

// --- Labelled field

MiscLabeledField::MiscLabeledField(QString label, QString prompt, TextBinding binding, int labelWidth, QWidget* parent)
    : QWidget(parent), label_(new QLabel(label, this)), field_(new MiscLineEdit(std::move(binding), this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    label_->setTextFormat(Qt::PlainText);
    label_->setFixedWidth(labelWidth);
    label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Type::apply(label_, Type::Style::callout);
    field_->setPlaceholderText(prompt);
    field_->setAccessibleName(label);
    row->addWidget(label_);
    row->addWidget(field_, 1);
    ChromeStyle::setTextColor(label_, themed(VantrellThemeToken::textSecondary, this));
}

void MiscLabeledField::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        ChromeStyle::setTextColor(label_, themed(VantrellThemeToken::textSecondary, this));
}

// --- Error line

MiscErrorLine::MiscErrorLine(QWidget* parent)
    : QWidget(parent), label_(new ErrorLabel(QString(), this)), link_(new SampleLink(QString(), {}, this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    row->addWidget(label_, 0, Qt::AlignVCenter);
    row->addWidget(link_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    link_->hide();
    connect(link_, &QAbstractButton::clicked, this, [this] {
        // A copy: the fix may change the input and with it this line's fix.
        if (auto fix = fix_) fix();
    });
}

void MiscErrorLine::setError(const QString& message, std::optional<QString> fixTitle, std::function<void()> fix) {
    label_->setMessage(message);
    const bool offered = fixTitle.has_value() && static_cast<bool>(fix);
    // Without both a title and an action, the stored fix is emptied too, so hasFix agrees with the
    // link's visibility and an earlier error's action cannot linger.
    fix_ = offered ? std::move(fix) : std::function<void()>();
    if (offered) {
        link_->setText(*fixTitle);
        link_->setAccessibleName(*fixTitle);
        link_->updateGeometry();
    }
    link_->setVisible(offered);
    // Runs after the link has been shown or hidden, because the room left for the message depends
    // on it.
    fitMessage();
}

void MiscErrorLine::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitMessage();
}

QSize MiscErrorLine::minimumSizeHint() const {
    const int linkWidth = link_->isVisibleTo(this) ? link_->sizeHint().width() + spacing : 0;
    // Asks for the link plus 80 pixels for the message. The layout's own minimum would include the
    // width fitMessage gave the label, and the line could then not shrink again.
    return {linkWidth + 80, QWidget::minimumSizeHint().height()};
}

void MiscErrorLine::fitMessage() {
    const QFontMetrics metrics(label_->textView()->font());
    // The label's width beyond its text view is taken as the difference of their size hints. With
    // 20 of that and a 300 pixel message, one line needs 322; in a 400 pixel line with a link
    // taking 100, the minimum becomes 300 and the message wraps.
    const int chrome = label_->sizeHint().width() - label_->textView()->sizeHint().width();
    const int oneLine = chrome + metrics.horizontalAdvance(label_->message()) + 2;
    // isVisibleTo asks whether the link would show if this line did, so the sum is also right
    // before the window is on screen.
    const int linkWidth = link_->isVisibleTo(this) ? link_->sizeHint().width() + spacing : 0;
    const int room = std::max(0, width() - linkWidth);
    label_->setMinimumWidth(std::min(oneLine, room));
}

const QString& MiscErrorLine::message() const { return label_->message(); }
bool MiscErrorLine::hasFix() const { return static_cast<bool>(fix_); }

// --- Input field

MiscInputField::MiscInputField(QString prompt, TextBinding binding, QString axLabel, std::optional<QString> help,
                               QWidget* parent)
    : QWidget(parent),
      binding_(binding),
      field_(new MiscLineEdit(binding, this)),
      paste_(new PaneIconButton(pasteSymbol, QStringLiteral("Paste from Clipboard"),
                                QStringLiteral("Paste into ") + axLabel, [this] { paste(); }, this)),
      clear_(new PaneIconButton(clearSymbol, QStringLiteral("Clear"), QStringLiteral("Clear ") + axLabel,
                                [this] {
                                    // showText does not report an edit, so the binding is written
                                    // separately. The field is emptied first, so an echo from the
                                    // setter finds nothing left to change.
                                    field_->showText(QString());
                                    if (binding_.set) binding_.set(QString());
                                },
                                this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    field_->setPlaceholderText(prompt);
    field_->setAccessibleName(axLabel);
    field_->setToolTip(help.value_or(prompt));
    row->addWidget(field_, 1, Qt::AlignVCenter);
    row->addWidget(paste_, 0, Qt::AlignVCenter);
    row->addWidget(clear_, 0, Qt::AlignVCenter);
    // The clear button follows what is typed before the state answers.
    connect(field_, &QLineEdit::textChanged, this, [this](const QString& text) { clear_->setEnabled(!text.isEmpty()); });
    showText(binding_.get ? binding_.get() : QString());
}

void MiscInputField::showText(const QString& text) {
    field_->showText(text);
    // textChanged is not emitted when the field's text stays the same, as when an empty text is
    // shown in a new field, so the button is also set here.
    clear_->setEnabled(!text.isEmpty());
}

void MiscInputField::paste() {
    Pasteboard::readStringThen(QClipboard::Clipboard, this, [this](std::optional<QString> clip) {
        if (!clip) return;
        // Unlike a paste inside the field, this replaces the whole text. A clipboard holding only
        // white space becomes an empty text, which clears the field and is written to the binding.
        const QString text = std::move(*clip).trimmed();
        field_->showText(text);
        clear_->setEnabled(!text.isEmpty());
        if (binding_.set) binding_.set(text);
    });
}

// --- Single-value warning

QString miscSingleValueWarningText(std::size_t bytes) {
    const std::string size = ByteCount::format(static_cast<std::int64_t>(bytes));
    return QStringLiteral("That\u2019s ") + QString::fromStdString(size) +
           QStringLiteral(" \u2014 this tool reads a single value. Paste one value instead.");
}

std::optional<QString> miscSingleValueWarning(QStringView text) {
    // Every UTF-16 unit is at least one byte, so a short text needs no count.
    if (static_cast<std::size_t>(text.size()) * 3 <= miscSingleValueLimit) return std::nullopt;
    const std::size_t bytes = LiveUTF8::utf8Size(text);
    if (bytes <= miscSingleValueLimit) return std::nullopt;
    return miscSingleValueWarningText(bytes);
}

// --- Date formatter cache

namespace {

// The map has no lock, so it must be touched from the GUI thread only. miscDateFormatter checks
// the thread before coming here; miscDateFormatterCacheCount leaves that to its caller.
QHash<QString, std::shared_ptr<DateFormat>>& formatterCache() {
    static QHash<QString, std::shared_ptr<DateFormat>> cache;
    return cache;
}

bool onGUIThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    // Without an application object this is false, so miscDateFormatter then makes a new formatter
    // on each call.
    return app && QThread::currentThread() == app->thread();
}

}  // namespace

std::shared_ptr<DateFormat> miscDateFormatter(const QString& format, const TimeZone& zone) {
    const std::string pattern = format.toStdString();
    if (!onGUIThread()) return makeDateFormatter(pattern, zone);
    const QString key = format + QLatin1Char('|') + QString::fromStdString(zone.identifier());
    auto& cache = formatterCache();
    if (auto found = cache.constFind(key); found != cache.constEnd()) return *found;
    // The limit is tested only after a miss, so a full cache still serves its 128 keys. The next
    // new key empties it and becomes its single entry; formatters already handed out live on
    // through their shared pointers.
    if (static_cast<std::size_t>(cache.size()) >= miscDateFormatterCacheLimit) cache.clear();
    std::shared_ptr<DateFormat> made = makeDateFormatter(pattern, zone);
    cache.insert(key, made);
    return made;
}

std::size_t miscDateFormatterCacheCount() { return static_cast<std::size_t>(formatterCache().size()); }

}  // namespace tinkerdesk

#include "moc_MiscPackViews.cpp"
