/*
 * Turns key presses into a global shortcut and shows what the registry makes of it. The recorder
 * ignores a key, refuses it, or ends the recording with it; accepted changes go straight to the
 * registry, and the shown keys are read back from there. The recorder's stateChanged and the
 * registry's shortcutsChanged both lead to the row's refresh, which updates the recorder and picks
 * the status message. Suspending and resuming the registry must stay paired, so the recording flag
 * changes only in setRecording, and the destructor resumes if a recording is still on.
 */
#include "Tinkerdesk/Settings/ShortcutRecorderRow.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHideEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/ReadableColor.h"
#include "Tinkerdesk/Integrations/GlobalShortcuts.h"
#include "Tinkerdesk/Integrations/ShortcutStoredForm.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Type = vantrell::VantrellType;
using vantrell::VantrellThemeToken;

constexpr int rowSpacing = 8;
constexpr int resetSymbolSize = 14;
// Wide enough for the longest combination, so the rows' recorders line up
// and the button does not jump while recording.
constexpr int recorderMinimumWidth = 150;

// Masks out other flags an event can carry, such as KeypadModifier, so that they do not become
// part of the shortcut.
constexpr Qt::KeyboardModifiers heldModifiers =
    Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier;
// A global shortcut needs one of these: Shift alone would take a letter
// away from typing everywhere.
constexpr Qt::KeyboardModifiers requiredModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// Keys a recording waits through: modifiers, locks and keys Qt has no name for. Pressing Ctrl,
// then Shift, then B arrives as three presses, and only the third gets past this check.
bool isModifierKey(int key) {
    switch (key) {
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Shift:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_Hyper_L:
        case Qt::Key_Hyper_R:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_unknown: return true;
        default: return false;
    }
}

// Strips colons at both ends and leaves inner ones: ":A:B::" becomes "A:B".
QString trimmedColons(QString text) {
    while (text.startsWith(QLatin1Char(':'))) text.remove(0, 1);
    while (text.endsWith(QLatin1Char(':'))) text.chop(1);
    return text;
}

}  // namespace

namespace ShortcutRecorderText {

QString keys(QKeyCombination combination) { return QKeySequence(combination).toString(QKeySequence::NativeText); }

QString spoken(QKeyCombination combination) {
    QStringList parts;
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    // The order the menus write them in.
    if (modifiers & Qt::ControlModifier) parts << QStringLiteral("Control");
    if (modifiers & Qt::AltModifier) parts << QStringLiteral("Alt");
    if (modifiers & Qt::ShiftModifier) parts << QStringLiteral("Shift");
    if (modifiers & Qt::MetaModifier) parts << QStringLiteral("Meta");
    // The key alone, as its modifiers are already in the list: Ctrl+Shift+K gives
    // "Control-Shift-K".
    parts << QKeySequence(combination.key()).toString(QKeySequence::NativeText);
    return parts.join(QLatin1Char('-'));
}

QString granted(const QString& trigger) { return QStringLiteral("The desktop bound it to %1.").arg(trigger); }

QString alreadyUsed(QKeyCombination combination, const QString& holder) {
    // Both values go into one arg call, so a "%2" within the first would not be taken for a
    // placeholder.
    return QStringLiteral("%1 is already used by %2.").arg(keys(combination), holder);
}

}  // namespace ShortcutRecorderText

// --- ShortcutRecorder

ShortcutRecorder::ShortcutRecorder(GlobalShortcuts& registry, QString name, QWidget* parent)
    : QPushButton(parent), registry_(registry), name_(std::move(name)) {
    setObjectName(QStringLiteral("shortcutRecorder"));
    setFocusPolicy(Qt::StrongFocus);
    // An auto-default button is pressed by Enter when it has the focus; here that would start a
    // recording.
    setAutoDefault(false);
    // Shown pressed while recording.
    setCheckable(true);
    setMinimumWidth(recorderMinimumWidth);
    Type::apply(this, Type::Style::body, true);
    connect(this, &QPushButton::clicked, this, [this] {
        if (recording_) cancelRecording();
        else startRecording();
    });
    refresh();
}

ShortcutRecorder::~ShortcutRecorder() {
    // Gone while recording: the desktop's bindings come back.
    if (recording_) registry_.resume();
}

void ShortcutRecorder::startRecording() {
    // Cleared before setRecording, whose signal makes the row read the refusal.
    refusal_.clear();
    setRecording(true);
    setFocus(Qt::OtherFocusReason);
}

void ShortcutRecorder::cancelRecording() {
    refusal_.clear();
    setRecording(false);
}

// Suspends or resumes the registry only when the state really changes, so a repeated start or
// cancel cannot unbalance the pair. The signal comes last, when the flag, the registry and the
// button's text already agree.
void ShortcutRecorder::setRecording(bool recording) {
    const bool changed = recording != recording_;
    recording_ = recording;
    if (changed) {
        if (recording_) registry_.suspend();
        else registry_.resume();
    }
    refresh();
    if (changed) emit stateChanged();
}

// Leaves the recording on, so the next key is another try. The button's own text does not change;
// the signal has the row show the reason.
void ShortcutRecorder::refuse(const QString& reason) {
    refusal_ = reason;
    emit stateChanged();
}

void ShortcutRecorder::refresh() {
    const std::optional<QKeyCombination> current = registry_.shortcut(name_);
    if (recording_) setText(ShortcutRecorderText::recording);
    else setText(current ? ShortcutRecorderText::keys(*current) : ShortcutRecorderText::record);
    setAccessibleDescription(recording_ ? ShortcutRecorderText::recording
                             : current  ? ShortcutRecorderText::spoken(*current)
                                        : ShortcutRecorderText::record);
    // A click has already flipped the checked state of a checkable button; this ties it back to
    // the recording, however that began or ended.
    setChecked(recording_);
}

bool ShortcutRecorder::event(QEvent* event) {
    // While recording every key is the recorder's: no menu shortcut or
    // dialog button takes it first.
    if (recording_ && event->type() == QEvent::ShortcutOverride) {
        // Accepting the override makes Qt deliver the key as an ordinary press, which then reaches
        // keyPressEvent.
        event->accept();
        return true;
    }
    return QPushButton::event(event);
}

// The order of the checks matters. Escape, Backspace and Delete act as commands only when bare, so
// Ctrl+Delete goes on as a candidate. Shift+B stops at the modifier check; Ctrl+B passes it and
// must still have a stored form and no other holder before it reaches the registry.
void ShortcutRecorder::keyPressEvent(QKeyEvent* event) {
    if (!recording_) {
        QPushButton::keyPressEvent(event);
        return;
    }
    event->accept();
    const int key = event->key();
    if (isModifierKey(key)) return;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & heldModifiers;
    if (modifiers == Qt::NoModifier && key == Qt::Key_Escape) {
        cancelRecording();
        return;
    }
    if (modifiers == Qt::NoModifier && (key == Qt::Key_Backspace || key == Qt::Key_Delete)) {
        // Stored first: a desktop that answers later still shows the
        // change at once.
        refusal_.clear();
        registry_.setShortcut(name_, std::nullopt);
        setRecording(false);
        return;
    }
    if (!(modifiers & requiredModifiers)) {
        refuse(ShortcutRecorderText::needsModifier);
        return;
    }
    const QKeyCombination combination(modifiers, static_cast<Qt::Key>(key));
    // The registry keeps only what the stored form can write back.
    if (!ShortcutStoredForm::encode(combination)) {
        refuse(ShortcutRecorderText::unusableKey);
        return;
    }
    // Taken from another shortcut, both rows would show the keys while the
    // desktop ran only one of them; the old binding stays.
    if (holder_) {
        // An empty answer means the keys are free. With no holder function set, keys are not
        // compared with other shortcuts here.
        if (const QString holder = holder_(combination); !holder.isEmpty()) {
            refuse(ShortcutRecorderText::alreadyUsed(combination, holder));
            return;
        }
    }
    refusal_.clear();
    // Stored while the registry is still suspended; setRecording then resumes it and refreshes the
    // button with the new keys.
    registry_.setShortcut(name_, combination);
    setRecording(false);
}

void ShortcutRecorder::focusOutEvent(QFocusEvent* event) {
    // A recording the user walked away from ends without a change; a popup
    // (the window menu) does not count as leaving.
    if (recording_ && event->reason() != Qt::PopupFocusReason) cancelRecording();
    QPushButton::focusOutEvent(event);
}

void ShortcutRecorder::hideEvent(QHideEvent* event) {
    // A closed window or a hidden row records nothing more.
    if (recording_) cancelRecording();
    QPushButton::hideEvent(event);
}

// --- ShortcutRecorderRow

ShortcutRecorderRow::ShortcutRecorderRow(GlobalShortcuts& registry, QString title, QString name, QWidget* parent)
    : QWidget(parent), registry_(registry), title_(std::move(title)), name_(std::move(name)) {
    // A name without a default leaves both fields empty, and the reset button then stays hidden
    // for the life of the row.
    if (const std::optional<QKeyCombination> standard = GlobalShortcuts::defaultShortcut(name_)) {
        defaultKeys_ = ShortcutRecorderText::keys(*standard);
        spokenDefault_ = ShortcutRecorderText::spoken(*standard);
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* content = new QHBoxLayout;
    content->setSpacing(rowSpacing);
    // No buddy: "&" in a title is text, not a mnemonic.
    auto* titleLabel = new QLabel(title_, this);
    content->addWidget(titleLabel, 0, Qt::AlignVCenter);

    recorder_ = new ShortcutRecorder(registry_, name_, this);
    recorder_->setAccessibleName(label());
    content->addWidget(recorder_, 0, Qt::AlignVCenter);

    reset_ = new QToolButton(this);
    reset_->setObjectName(QStringLiteral("shortcutReset"));
    reset_->setAutoRaise(true);
    reset_->setToolTip(QStringLiteral("Restore Default (%1)").arg(defaultKeys_.value_or(QString())));
    reset_->setAccessibleName(QStringLiteral("Restore default shortcut, ") + spokenDefault_);
    connect(reset_, &QToolButton::clicked, this, [this] {
        registry_.resetToDefault(name_);
        refresh();
    });
    // Without a default the button keeps its place but is not there for
    // the eye, the pointer or assistive technologies.
    QSizePolicy keepsPlace = reset_->sizePolicy();
    keepsPlace.setRetainSizeWhenHidden(true);
    reset_->setSizePolicy(keepsPlace);
    reset_->setEnabled(defaultKeys_.has_value());
    reset_->setVisible(defaultKeys_.has_value());
    content->addWidget(reset_, 0, Qt::AlignVCenter);
    content->addStretch();
    column->addLayout(content);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("shortcutStatus"));
    status_->setWordWrap(true);
    Type::apply(status_, Type::Style::callout);
    column->addWidget(status_);

    connect(&registry_, &GlobalShortcuts::shortcutsChanged, this, &ShortcutRecorderRow::refresh);
    connect(recorder_, &ShortcutRecorder::stateChanged, this, &ShortcutRecorderRow::refresh);
    // Needed once before refresh, which restyles only when the warning state flips: a row that
    // starts without a warning would otherwise get no icon or status colour.
    restyle();
    refresh();
}

QString ShortcutRecorderRow::label() const { return trimmedColons(title_); }

bool ShortcutRecorderRow::showsReason() const { return registry_.backendKind().isEmpty(); }

// Shows one message at most, the first that applies: why nothing binds shortcuts, a refused key, a
// present backend's own reason, keys taken elsewhere, or the granted trigger. The middle three
// count as warnings. A refusal thus hides the taken message until the refusal is cleared.
void ShortcutRecorderRow::refresh() {
    const bool reason = showsReason();
    recorder_->setVisible(!reason);
    // Hiding a visible recorder already cancels through hideEvent. In a window that is not shown
    // no hide event comes, so the recording is ended here. The signal this emits runs refresh once
    // more, and that pass finds nothing recording.
    if (reason && recorder_->isRecording()) recorder_->cancelRecording();
    // Without the check, a row that has no default would get back the button the constructor hid.
    if (defaultKeys_) reset_->setVisible(!reason);
    recorder_->refresh();

    QString text;
    bool warns = false;
    if (reason) {
        text = registry_.unavailableReason();
    } else if (!recorder_->refusal().isEmpty()) {
        text = recorder_->refusal();
        warns = true;
    } else if (!registry_.unavailableReason().isEmpty()) {
        // The backend is there but bound nothing (the portal refused).
        text = registry_.unavailableReason();
        warns = true;
    } else if (registry_.shortcut(name_) && registry_.isTaken(name_)) {
        text = GlobalShortcutsText::taken;
        warns = true;
    } else if (const QString trigger = registry_.grantedTrigger(name_);
               !trigger.isEmpty() && registry_.shortcut(name_)) {
        // Reached only while the name has a shortcut, so a trigger still reported after the keys
        // were removed is not shown.
        text = ShortcutRecorderText::granted(trigger);
    }
    status_->setText(text);
    status_->setAccessibleName(text);
    status_->setVisible(!text.isEmpty());
    if (warns != warns_) {
        warns_ = warns;
        restyle();
    }
}

void ShortcutRecorderRow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (!restyling_ && ChromeStyle::isRestyle(event)) restyle();
}

void ShortcutRecorderRow::restyle() {
    // While this is set, changeEvent does not start another restyle from within this one.
    restyling_ = true;
    // Dark is judged by the window colour itself: #202020 has a lightness of about 0.13 and counts
    // as dark, #f0f0f0 at about 0.94 does not.
    const bool dark = palette().color(QPalette::Window).lightnessF() < 0.5;
    const QColor colour =
        warns_ ? ReadableColor::against(ChromeStyle::systemOrange(dark), palette().color(QPalette::Window))
               : ChromeStyle::themed(VantrellThemeToken::textSecondary, this);
    ChromeStyle::setTextColor(status_, colour);
    // The icon is made in one given colour, so it has to be made again to follow the theme.
    reset_->setIcon(vantrell::VantrellSymbols::icon(QStringLiteral("arrow.counterclockwise"),
                                                    ChromeStyle::themed(VantrellThemeToken::textSecondary, this)));
    reset_->setIconSize(QSize(resetSymbolSize, resetSymbolSize));
    restyling_ = false;
}

}  // namespace tinkerdesk

#include "moc_ShortcutRecorderRow.cpp"
