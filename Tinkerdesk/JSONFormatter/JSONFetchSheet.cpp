/*
 * A modal dialog in which a request is typed and sent and its response viewed, with
 * JSONFetchSheetModel holding the state. Edits, buttons and shortcuts call the model; its changed
 * signal runs refresh, which writes the state back into the widgets. That makes a loop, and
 * syncingInput_ keeps the sheet's own writes to the field from returning as edits. Two
 * confirmation alerts are opened and closed from the same state. The Close button and Escape ask
 * the model, whose dismissRequested signal leads to dismiss, while closing the window dismisses at
 * once.
 */
#include "Tinkerdesk/JSONFormatter/JSONFetchSheet.h"

#include <QAbstractTextDocumentLayout>
#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/JSONFormatter/JSONEmptyStateView.h"
#include "Tinkerdesk/JSONFormatter/JSONFetchModel.h"
#include "Tinkerdesk/JSONFormatter/JSONFetchResponseView.h"
#include "VantrellUI/VantrellAppIdentity.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTitles.h"
#include "VantrellUI/VantrellWindows.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

using vantrell::VantrellThemeToken;
namespace Type = vantrell::VantrellType;
using Phase = JSONFetchSheetModel::Phase;

using ChromeStyle::themed;


// The main Return key and the keypad's Enter have different key codes; both count.
bool isReturn(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

// The values are page indexes in area_, so their order must match the order in which the
// constructor adds the pages. A page added in another place would show the wrong content for a
// phase.
enum Page { idlePage, sendingPage, failedPage, receivedPage };

constexpr int hintSymbolSide = 13;
constexpr qreal fieldCornerRadius = 5;
constexpr int alertIconSide = 48;

}  // namespace

JSONFetchSheet::JSONFetchSheet(QString input, bool sendOnAppear, QWidget* parent,
                               vantrell::VantrellDefaults* defaults)
    : QDialog(parent, vantrell::dialogWindowFlags()) {
    // Made before the widgets, because the field takes its first text from the model and the
    // buttons connect to it. As a child of the sheet it is destroyed along with it.
    model_ = new JSONFetchSheetModel(
        input, sendOnAppear, [this](const QString& text) { emit openRequested(text); }, defaults, this);

    setWindowModality(Qt::WindowModal);
    setWindowTitle(title);
    setFixedSize(sheetWidth, sheetHeight);
    setSizeGripEnabled(false);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(spacing);

    title_ = new QLabel(title, this);
    title_->setTextFormat(Qt::PlainText);
    Type::apply(title_, Type::Style::headline);
    title_->setAccessibleName(title);
    ChromeAccessibility::present(title_, ChromeAccessibility::Presentation::heading);
    column->addWidget(title_);

    // The request field and the hint under it.
    auto* inputBlock = new QVBoxLayout;
    inputBlock->setSpacing(inputSpacing);
    input_ = new QPlainTextEdit(this);
    input_->setPlaceholderText(inputPrompt);
    input_->setAccessibleName(inputLabel);
    input_->setToolTip(inputLabel);
    // Tab leaves the field instead of typing a tab character, so the rest of the sheet can be
    // reached by keyboard.
    input_->setTabChangesFocus(true);
    input_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    input_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    input_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    input_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    input_->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase | Qt::ImhUrlCharactersOnly);
    Type::apply(input_, Type::Style::monoSmall);
    // Filled before textChanged is connected, so the first text is not reported back to the model
    // as an edit.
    input_->setPlainText(model_->input());
    input_->installEventFilter(this);
    connect(input_, &QPlainTextEdit::textChanged, this, [this] {
        // Runs before the guard, because a request that refresh writes into the field needs a new
        // height just as typed text does.
        fitInputHeight();
        if (syncingInput_) return;
        model_->setInput(input_->toPlainText());
    });
    // Lines can also wrap anew without an edit, for instance after a change of width or font, and
    // textChanged would not tell.
    connect(input_->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &JSONFetchSheet::fitInputHeight);
    inputBlock->addWidget(input_);

    hintRow_ = new QWidget(this);
    hintRow_->setMinimumHeight(hintMinimumHeight);
    auto* hint = new QHBoxLayout(hintRow_);
    hint->setContentsMargins(0, 0, 0, 0);
    hint->setSpacing(rowSpacing);
    hintText_ = new JSONFetchElidedLabel(Qt::ElideRight, hintRow_);
    Type::apply(hintText_, Type::Style::subheadline);
    hint->addWidget(hintText_, 0, Qt::AlignVCenter);
    insecure_ = new QWidget(hintRow_);
    auto* insecure = new QHBoxLayout(insecure_);
    insecure->setContentsMargins(0, 0, 0, 0);
    insecure->setSpacing(4);
    insecureSymbol_ = new QLabel(insecure_);
    ChromeAccessibility::hide(insecureSymbol_);
    insecureText_ = new QLabel(QString::fromLatin1(JSONFetchHint::insecureLabel), insecure_);
    insecureText_->setTextFormat(Qt::PlainText);
    Type::apply(insecureText_, Type::Style::subheadline);
    insecure->addWidget(insecureSymbol_, 0, Qt::AlignVCenter);
    insecure->addWidget(insecureText_, 0, Qt::AlignVCenter);
    insecure_->setToolTip(QString::fromUtf8(JSONFetchHint::insecureHelp));
    insecure_->setAccessibleName(QString::fromLatin1(JSONFetchHint::insecureLabel));
    insecure_->setAccessibleDescription(insecure_->toolTip());
    // A fixed width keeps the warning whole; when the row is narrow, the elided hint beside it is
    // what shortens.
    insecure_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    hint->addWidget(insecure_, 0, Qt::AlignVCenter);
    notes_ = new QLabel(hintRow_);
    notes_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    hint->addWidget(notes_, 0, Qt::AlignVCenter);
    hint->addStretch(1);
    inputBlock->addWidget(hintRow_);
    column->addLayout(inputBlock);

    // The response area, one page per phase.
    area_ = new QStackedWidget(this);
    idlePage_ = new EditorBox(new JSONEmptyStateView(QStringLiteral("network"), idleMessage));
    area_->addWidget(idlePage_);

    auto* waiting = new QWidget;
    // One element for assistive technologies: the waiting text.
    ChromeAccessibility::present(waiting, ChromeAccessibility::Presentation::merged);
    auto* waitingColumn = new QVBoxLayout(waiting);
    waitingColumn->setSpacing(rowSpacing);
    waitingColumn->addStretch(1);
    spinner_ = new ActivitySpinner(waiting);
    waitingColumn->addWidget(spinner_, 0, Qt::AlignHCenter);
    waitingText_ = new QLabel(waiting);
    waitingText_->setTextFormat(Qt::PlainText);
    waitingText_->setAlignment(Qt::AlignCenter);
    Type::apply(waitingText_, Type::Style::subheadline);
    waitingColumn->addWidget(waitingText_, 0, Qt::AlignHCenter);
    waitingColumn->addStretch(1);
    sendingPage_ = new EditorBox(waiting);
    area_->addWidget(sendingPage_);

    // Stays empty until replaceFailure puts the first message into its layout.
    failedHolder_ = new QWidget;
    auto* holder = new QVBoxLayout(failedHolder_);
    holder->setContentsMargins(0, 0, 0, 0);
    failedPage_ = new EditorBox(failedHolder_);
    area_->addWidget(failedPage_);

    response_ = new JSONFetchResponseView;
    // Both signals go straight to the model. The toggled state returns by way of changed, refresh
    // and setShowHeaders, so the model stays the one place that decides whether headers are
    // listed.
    connect(response_, &JSONFetchResponseView::toggleHeadersRequested, model_, &JSONFetchSheetModel::toggleHeaders);
    connect(response_, &JSONFetchResponseView::followRequested, model_, &JSONFetchSheetModel::follow);
    area_->addWidget(response_);
    column->addWidget(area_, 1);

    // The button row.
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(rowSpacing);
    note_ = new QLabel(notJSONNote, this);
    note_->setTextFormat(Qt::PlainText);
    Type::apply(note_, Type::Style::subheadline);
    buttons->addWidget(note_, 0, Qt::AlignVCenter);
    buttons->addStretch(1);
    buttons->addSpacing(rowSpacing);
    close_ = new QPushButton(QStringLiteral("Close"), this);
    // In a QDialog push buttons are auto-default unless told otherwise, and Return could then
    // press whichever one comes up. It is turned off for all three; refresh makes open_ the
    // default when there is something to open.
    close_->setAutoDefault(false);
    // One button serves two purposes: the model picks between closing and stopping, and refresh
    // takes the matching title from closeButtonTitle.
    connect(close_, &QPushButton::clicked, model_, &JSONFetchSheetModel::closeOrStop);
    buttons->addWidget(close_);
    send_ = new QPushButton(QStringLiteral("Send"), this);
    send_->setAutoDefault(false);
    send_->setToolTip(sendHelp());
    connect(send_, &QPushButton::clicked, model_, &JSONFetchSheetModel::send);
    buttons->addWidget(send_);
    open_ = new QPushButton(vantrell::literalTitle(openTitle), this);
    open_->setAutoDefault(false);
    connect(open_, &QPushButton::clicked, model_, &JSONFetchSheetModel::openInFormatter);
    buttons->addWidget(open_);
    column->addLayout(buttons);

    // Return and keypad Enter need a shortcut each. They call the model directly and not through
    // send_, so send() can be called while that button is disabled.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, model_, &JSONFetchSheetModel::send);
    }

    connect(model_, &JSONFetchSheetModel::changed, this, &JSONFetchSheet::refresh);
    connect(model_, &JSONFetchSheetModel::dismissRequested, this, &JSONFetchSheet::dismiss);

    // The field was filled before the connections existed, so its height and the other widgets are
    // brought up to date by hand once, after all of them have been made.
    fitInputHeight();
    refresh();
}

JSONFetchSheet::~JSONFetchSheet() {
    // The alerts are children; they must not report back into a sheet that
    // is going away.
    if (hostAlert_) hostAlert_->disconnect(this);
    if (insecureAlert_) insecureAlert_->disconnect(this);
    // The model is a child and is destroyed only after this destructor's body has run. Cutting the
    // connection keeps a late signal from calling refresh or dismiss on a sheet that is half gone.
    model_->disconnect(this);
}

JSONFetchSheet* JSONFetchSheet::present(QWidget* from, vantrell::VantrellDefaults& defaults, QString input,
                                        bool sendOnAppear) {
    // The sheet belongs to the window that holds the given widget, or to none when from is null.
    // open() returns at once, and the sheet deletes itself when it closes, so a caller must not
    // rely on the returned pointer after that.
    auto* sheet = new JSONFetchSheet(std::move(input), sendOnAppear, from ? from->window() : nullptr, &defaults);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
    return sheet;
}

QString JSONFetchSheet::sendHelp() {
    return QStringLiteral("Send the request (%1)")
        .arg(QKeySequence(Qt::CTRL | Qt::Key_Return).toString(QKeySequence::NativeText));
}

QColor JSONFetchSheet::hintColor() const { return hintText_->palette().color(QPalette::WindowText); }

void JSONFetchSheet::refresh() {
    // Compared first because this runs after ordinary typing too: setPlainText would move the
    // cursor to the start and drop the undo history. While the user types, both texts are equal
    // and the field is left alone.
    if (input_->toPlainText() != model_->input()) {
        // Follow replaced the request; the field shows it.
        syncingInput_ = true;
        // textChanged fires inside this call, so the flag has to be up before it and down after
        // it. If it stayed up, later typing would never reach the model.
        input_->setPlainText(model_->input());
        syncingInput_ = false;
    }
    refreshHint();

    const Phase phase = model_->phase();
    ChromeStyle::setTextColor(waitingText_, themed(VantrellThemeToken::textSecondary, this));
    ChromeStyle::setTextColor(note_, themed(VantrellThemeToken::textSecondary, this));
    const QString waitingText = QString::fromStdString(model_->waitingText());
    waitingText_->setText(waitingText);
    // The parent is the container presented to assistive technologies as one merged element, so it
    // has to carry the text as its name.
    waitingText_->parentWidget()->setAccessibleName(waitingText);
    switch (phase) {
    case Phase::idle: area_->setCurrentIndex(idlePage); break;
    case Phase::sending: area_->setCurrentIndex(sendingPage); break;
    case Phase::failed:
        replaceFailure(QString::fromStdString(model_->failureText()));
        area_->setCurrentIndex(failedPage);
        break;
    case Phase::received:
        // Repeated calls are cheap, since the view returns early when the response or the flag is
        // the one it already has.
        response_->setReceived(model_->receivedValue());
        response_->setShowHeaders(model_->showHeaders());
        area_->setCurrentIndex(receivedPage);
        break;
    }

    note_->setVisible(model_->notesNotJSON());
    close_->setText(vantrell::literalTitle(QString::fromStdString(model_->closeButtonTitle())));
    send_->setEnabled(model_->canSend());
    const bool offersOpen = model_->offersOpen();
    open_->setVisible(offersOpen);
    // The default follows visibility, so Return outside the field does not aim at a hidden button.
    open_->setDefault(offersOpen);

    // Comes last, so that an alert opens over a sheet that already shows the current state.
    refreshAlerts();
}

void JSONFetchSheet::refreshHint() {
    const JSONFetchHint hint = model_->hint();
    const bool dark = vantrell::VantrellEnvironment::isDark(this);
    const QColor secondary = themed(VantrellThemeToken::textSecondary, this);
    switch (hint.kind) {
    case JSONFetchHint::Kind::neutral:
    case JSONFetchHint::Kind::error:
        // Messages are cut at the end and keep no tool tip from an earlier plan. A plan is cut in
        // the middle instead, which leaves its beginning and end readable.
        hintText_->setElideMode(Qt::ElideRight);
        hintText_->setToolTip(QString());
        ChromeStyle::setTextColor(hintText_, hint.kind == JSONFetchHint::Kind::error ? ChromeStyle::systemRed(dark) : secondary);
        break;
    case JSONFetchHint::Kind::plan:
        hintText_->setElideMode(Qt::ElideMiddle);
        hintText_->setToolTip(QString::fromStdString(hint.help));
        ChromeStyle::setTextColor(hintText_, secondary);
        break;
    }
    // Set after the switch, so the new text is fitted with the elide mode chosen for it.
    hintText_->setFullText(QString::fromStdString(hint.text));

    const bool plan = hint.kind == JSONFetchHint::Kind::plan;
    const QColor orange = ChromeStyle::systemOrange(dark);
    // The warning and the notes symbol belong to a plan. For a neutral or error hint they stay
    // hidden even if the hint has insecure set or carries notes.
    insecure_->setVisible(plan && hint.insecure);
    ChromeStyle::setTextColor(insecureText_, orange);
    insecureSymbol_->setPixmap(vantrell::VantrellSymbols::pixmap(QStringLiteral("exclamationmark.shield.fill"),
                                                                 hintSymbolSide, orange,
                                                                 vantrell::VantrellSymbols::Weight::semibold,
                                                                 devicePixelRatioF()));
    notes_->setVisible(plan && !hint.notes.empty());
    notes_->setPixmap(vantrell::VantrellSymbols::pixmap(QStringLiteral("info.circle"), hintSymbolSide, secondary,
                                                        vantrell::VantrellSymbols::Weight::regular,
                                                        devicePixelRatioF()));
    notes_->setToolTip(QString::fromStdString(hint.notesHelp()));
    notes_->setAccessibleName(QString::fromStdString(hint.notesAccessibilityLabel()));

    // The rounded field, drawn from the theme so it follows the appearance.
    const QColor border = ChromeStyle::hairline(this);
    const QColor focus = ChromeStyle::accentColor(dark);
    const QColor background = ChromeStyle::textBackground(this);
    const QColor text = ChromeStyle::textColor(this);
    const QString style = QStringLiteral("QPlainTextEdit { border: 1px solid %1; border-radius: %2px; "
                                         "background: %3; color: %4; }"
                                         "QPlainTextEdit:focus { border-color: %5; }")
                              .arg(border.name(QColor::HexArgb))
                              .arg(fieldCornerRadius)
                              .arg(background.name(QColor::HexArgb), text.name(QColor::HexArgb),
                                   focus.name(QColor::HexArgb));
    // Setting a style sheet makes Qt restyle the widget even when the string is the same. refresh
    // can run on each keystroke, so an unchanged style is skipped.
    if (input_->styleSheet() != style) input_->setStyleSheet(style);
}

// Brings each alert in line with the model: a question without an alert opens one, an alert
// without a question is closed, and when both or neither exist nothing happens. That is why it can
// be called on any refresh without stacking alerts.
void JSONFetchSheet::refreshAlerts() {
    const auto& host = model_->hostToConfirm();
    if (host && !hostAlert_) {
        hostAlert_ = makeAlert(QString::fromStdString(JSONFetchSheetModel::hostAlertTitle(*host)),
                               QString::fromUtf8(JSONFetchSheetModel::hostAlertMessage));
        QPushButton* confirm = hostAlert_->addButton(QStringLiteral("Send"), QMessageBox::AcceptRole);
        QPushButton* cancel = hostAlert_->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
        hostAlert_->setDefaultButton(confirm);
        hostAlert_->setEscapeButton(cancel);
        // The lambda needs its own pointer to this box, because hostAlert_ may be null or point to
        // a later alert by the time finished arrives.
        QMessageBox* box = hostAlert_;
        connect(box, &QMessageBox::finished, this, [this, box, confirm] {
            // Cleared before the model is answered, since the answer can lead back into refresh.
            // refreshAlerts would otherwise find a box that is already finishing, and could not
            // open the next one.
            if (hostAlert_ == box) hostAlert_ = nullptr;
            // Any way out but "Send" (Cancel, Escape, the window closed)
            // declines.
            if (box->clickedButton() == confirm) model_->confirmHost();
            else model_->cancelHost();
        });
        hostAlert_->open();
    } else if (!host && hostAlert_) {
        // Here the model has dropped the question by itself. Closing the box also emits finished,
        // so the connection is cut first; without that, the close would be reported to the model
        // as the user's Cancel.
        QMessageBox* box = hostAlert_;
        hostAlert_ = nullptr;
        box->disconnect(this);
        box->close();
    }

    // Works like the host alert above and independently of it, with its own pointer and its own
    // pair of answers.
    if (model_->confirmInsecure() && !insecureAlert_) {
        insecureAlert_ = makeAlert(QString::fromUtf8(JSONFetchSheetModel::insecureAlertTitle),
                                   QString::fromUtf8(JSONFetchSheetModel::insecureAlertMessage));
        QPushButton* connectAnyway =
            insecureAlert_->addButton(QStringLiteral("Connect Anyway"), QMessageBox::DestructiveRole);
        QPushButton* cancel = insecureAlert_->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
        // Return must not skip a certificate check by accident.
        insecureAlert_->setDefaultButton(cancel);
        insecureAlert_->setEscapeButton(cancel);
        QMessageBox* box = insecureAlert_;
        // Just a click on the Connect Anyway button goes on; Cancel, Escape and closing the box
        // all end in cancelInsecure.
        connect(box, &QMessageBox::finished, this, [this, box, connectAnyway] {
            if (insecureAlert_ == box) insecureAlert_ = nullptr;
            if (box->clickedButton() == connectAnyway) model_->connectAnyway();
            else model_->cancelInsecure();
        });
        insecureAlert_->open();
    } else if (!model_->confirmInsecure() && insecureAlert_) {
        // The pointer is dropped and the connection cut before the close, as for the host alert,
        // so cancelInsecure is not called for a question that no longer stands.
        QMessageBox* box = insecureAlert_;
        insecureAlert_ = nullptr;
        box->disconnect(this);
        box->close();
    }
}

// Builds an alert without buttons; the caller adds them, picks the default and escape buttons and
// opens it. The box deletes itself on closing, so whoever keeps the pointer must let go of it when
// finished arrives.
QMessageBox* JSONFetchSheet::makeAlert(const QString& alertTitle, const QString& message) {
    auto* box = new QMessageBox(this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->setWindowTitle(title);
    box->setText(alertTitle);
    box->setInformativeText(message);
    // The title is made from a host name taken from the request, and plain text shows it literally
    // instead of as markup.
    box->setTextFormat(Qt::PlainText);
    // The application's own icon, as the desktop's alerts show, and the
    // question in the headline style above its explanation.
    box->setIconPixmap(vantrell::VantrellAppIdentity::icon(alertIconSide, devicePixelRatioF()));
    // The labels are found by the object names Qt gives them inside QMessageBox. The lookup comes
    // after the texts are set, because the informative label is created by setInformativeText. If
    // a name is not found, that label keeps its usual font.
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        Type::apply(label, Type::Style::headline);
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        Type::apply(label, Type::Style::callout);
    return box;
}

void JSONFetchSheet::replaceFailure(const QString& message) {
    // The same message again keeps the existing view, so a refresh in the failed phase does not
    // rebuild it. failedState_ is tested too, because an empty first message would equal the empty
    // failedMessage_.
    if (failedState_ && message == failedMessage_) return;
    // The placeholder's message is fixed when it is made.
    delete failedState_;
    failedMessage_ = message;
    failedState_ = new JSONEmptyStateView(QStringLiteral("exclamationmark.triangle"), message, {}, failedHolder_);
    failedHolder_->layout()->addWidget(failedState_);
}

void JSONFetchSheet::fitInputHeight() {
    // The field grows with its lines, wrapped ones included, from one to
    // five; beyond five it scrolls.
    const qreal lines = input_->document()->documentLayout()->documentSize().height();
    // The document layout of a QPlainTextEdit gives its height in lines, not pixels, which is why
    // the next step multiplies by the line spacing. An empty field still gets the minimum.
    const int shown = std::clamp(static_cast<int>(std::ceil(lines)), minimumInputLines, maximumInputLines);
    const QFontMetrics metrics(input_->font());
    // With 3 lines, a line spacing of 15, a document margin of 4, a frame of 1 and no contents
    // margins, this gives 45 + 8 + 2 = 55 pixels.
    const int height = shown * metrics.lineSpacing() + static_cast<int>(2 * input_->document()->documentMargin()) +
                       2 * input_->frameWidth() + input_->contentsMargins().top() + input_->contentsMargins().bottom();
    // setFixedHeight resizes the field, which can lead back here through documentSizeChanged; the
    // test ends that circle once the height is right. The minimum is checked too, since the field
    // may have the right height by chance without being fixed to it.
    if (input_->height() != height || input_->minimumHeight() != height) input_->setFixedHeight(height);
}

// QDialog calls this for Escape. It asks the model instead of closing, so Escape does the same as
// the Close button.
void JSONFetchSheet::reject() { model_->closeOrStop(); }

void JSONFetchSheet::dismiss() {
    // The alerts are children and go away with the sheet; cut off first, they cannot send the
    // model an answer nobody gave.
    if (hostAlert_) hostAlert_->disconnect(this);
    if (insecureAlert_) insecureAlert_->disconnect(this);
    // Named with its class on purpose: a plain reject() would call the override above, which asks
    // the model again instead of closing.
    QDialog::reject();
}

bool JSONFetchSheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == input_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isReturn(key)) {
            const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
            // Control is tested first, so Ctrl+Shift+Return sends and does not insert a line.
            if (modifiers & Qt::ControlModifier) {
                model_->send();
            } else if (modifiers & (Qt::ShiftModifier | Qt::AltModifier)) {
                // A real line break, so a pasted multi-line command and a
                // typed one read the same.
                input_->insertPlainText(QStringLiteral("\n"));
            } else if (open_->isVisible() && open_->isEnabled()) {
                // Reached with no Control, Shift or Alt held. If there is nothing to open, a plain
                // Return does nothing.
                open_->click();
            }
            // Return is consumed whichever branch ran, so the field never adds a line break of its
            // own.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void JSONFetchSheet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A sheet can be shown more than once, for example after being minimised. The flag keeps
    // focus, cursor and above all the model's appear() to the first time, so a request is not
    // started again.
    if (appeared_) return;
    appeared_ = true;
    input_->setFocus(Qt::OtherFocusReason);
    input_->moveCursor(QTextCursor::End);
    // On the next turn, so that an alert the send asks for comes up over a
    // sheet that is already on screen.
    QTimer::singleShot(0, this, [this] { model_->appear(); });
}

// A spontaneous hide comes from the window system, as when the window is minimised, and leaves the
// request running.
void JSONFetchSheet::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // Hiding is the sheet going away: a running request stops.
    if (!event->spontaneous()) model_->disappear();
}

// QDialog's own handler would go through reject(), which here asks the model and may leave the
// sheet open, so it is not called. The visibility test keeps a sheet that is already hidden from
// being dismissed a second time.
void JSONFetchSheet::closeEvent(QCloseEvent* event) {
    // Closing the window closes the sheet even while a request runs.
    if (isVisible()) dismiss();
    event->accept();
}

void JSONFetchSheet::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Text colours, symbol pixmaps and the field's style sheet are worked out from the theme and
    // stored in the widgets, so a new palette shows only after refresh has made them again.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ThemeChange) refresh();
}

}  // namespace tinkerdesk

#include "moc_JSONFetchSheet.cpp"
