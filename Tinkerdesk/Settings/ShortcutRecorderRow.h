#pragma once
// One global shortcut's row of the Shortcuts settings: a recorder bound to
// the shortcut's name in the registry, a button that restores the name's
// default, and the registry's answer (another program holds the keys, the
// trigger the desktop granted instead, or why the desktop binds nothing).
//
// The recorder is a button: a click starts recording, and the next key
// pressed with Ctrl, Alt or Meta (Shift may join them) becomes the name's
// shortcut. Escape cancels, Backspace or Delete removes the shortcut (the
// registry stores false), a key without one of the three, or keys another
// shortcut holds, is refused and recording goes on, and leaving the button
// cancels. While it records,
// the registry lets go of the desktop's bindings, so the keys already
// bound to a shortcut are recorded rather than run.

#include <QKeyCombination>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QToolButton;

namespace tinkerdesk {

class GlobalShortcuts;

namespace ShortcutRecorderText {
inline const QString record = QStringLiteral("Record Shortcut");
inline const QString recording = QString::fromUtf8("Type Shortcut\u2026");
inline const QString needsModifier = QStringLiteral("Use Ctrl, Alt or Meta with the key.");
inline const QString unusableKey = QStringLiteral("This key can't be kept for a global shortcut.");
// "Ctrl+Alt+B": the keys as the menus show them.
QString keys(QKeyCombination combination);
// "Control-Alt-B": the same keys named for assistive technologies.
QString spoken(QKeyCombination combination);
// "The desktop bound it to …": the portal's own description of the trigger.
QString granted(const QString& trigger);
// "Ctrl+Alt+Shift+B is already used by Detect & replace clipboard."
QString alreadyUsed(QKeyCombination combination, const QString& holder);
}  // namespace ShortcutRecorderText

class ShortcutRecorder final : public QPushButton {
    Q_OBJECT

public:
    ShortcutRecorder(GlobalShortcuts& registry, QString name, QWidget* parent = nullptr);
    ~ShortcutRecorder() override;

    const QString& name() const { return name_; }
    bool isRecording() const { return recording_; }
    // Why the last key was not taken, while still recording; empty otherwise.
    const QString& refusal() const { return refusal_; }

    // Which other shortcut holds a combination, by the name its row shows
    // ("Detect & replace clipboard"); empty when none does. Keys another
    // shortcut holds are refused: the desktop would bind them to one only.
    using Holder = std::function<QString(QKeyCombination)>;
    void setHolder(Holder holder) { holder_ = std::move(holder); }

public slots:
    void startRecording();
    void cancelRecording();
    // The shown keys from the registry.
    void refresh();

signals:
    // Recording started or ended, or a key was refused.
    void stateChanged();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setRecording(bool recording);
    void refuse(const QString& reason);

    GlobalShortcuts& registry_;
    QString name_;
    bool recording_ = false;
    QString refusal_;
    Holder holder_;
};

class ShortcutRecorderRow final : public QWidget {
    Q_OBJECT

public:
    // title ends in a colon ("Open Quick Panel:"); the default keys come
    // from the registry's default for name.
    ShortcutRecorderRow(GlobalShortcuts& registry, QString title, QString name, QWidget* parent = nullptr);

    const QString& title() const { return title_; }
    // The title without its colon ("Open Quick Panel"), as the recorder is
    // announced and as messages name the shortcut.
    QString label() const;
    const QString& name() const { return name_; }
    // "Ctrl+Alt+B", nothing when the name has no default.
    const std::optional<QString>& defaultKeys() const { return defaultKeys_; }
    // "Control-Alt-B", empty when the name has no default.
    const QString& spokenDefault() const { return spokenDefault_; }

    // Nothing binds shortcuts here: the reason shows instead of the recorder.
    bool showsReason() const;
    ShortcutRecorder* recorder() const { return recorder_; }
    QToolButton* resetButton() const { return reset_; }
    // The registry's answer under the recorder (or the reason).
    QLabel* statusLabel() const { return status_; }

public slots:
    void refresh();

protected:
    void changeEvent(QEvent* event) override;

private:
    void restyle();

    GlobalShortcuts& registry_;
    QString title_;
    QString name_;
    std::optional<QString> defaultKeys_;
    QString spokenDefault_;
    ShortcutRecorder* recorder_ = nullptr;
    QToolButton* reset_ = nullptr;
    QLabel* status_ = nullptr;
    bool warns_ = false;
    bool restyling_ = false;
};

}  // namespace tinkerdesk
