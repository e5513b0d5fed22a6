#pragma once
// The global shortcuts: three named shortcuts ("quickPanel",
// "instantReplace", "compactOverlay"), each with a default, kept in the
// settings in ShortcutStoredForm's form, bound for the whole desktop
// through one backend, and running their handlers when the key is
// released. The backend is the desktop portal's GlobalShortcuts where the
// session offers it, else X11 key grabs, else none, with the reason kept
// for the settings.

#include <QKeyCombination>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class ShortcutBackend;

namespace GlobalShortcutsText {
inline const QString noBackend = QStringLiteral(
    "Global shortcuts need the desktop's shortcuts portal or an X11 session; this session offers neither.");
inline const QString taken = QStringLiteral("Another program uses this shortcut.");
// "Ctrl+Alt+B": the shortcut as menus and settings show it.
QString display(QKeyCombination combination);
}  // namespace GlobalShortcutsText

class GlobalShortcuts : public QObject {
    Q_OBJECT
public:
    // The application's registry, over the best backend this session has.
    static GlobalShortcuts& shared();
    // A registry over the given backend (none: nothing is bound, with
    // unavailableReason), reading and writing the given settings.
    GlobalShortcuts(std::unique_ptr<ShortcutBackend> backend, QString unavailableReason,
                    vantrell::VantrellDefaults& defaults, QObject* parent = nullptr);
    ~GlobalShortcuts() override;

    // The three names, in this order.
    static const QStringList& names();
    static std::optional<QKeyCombination> defaultShortcut(const QString& name);

    // The shortcut in force: the stored one, the default when nothing
    // readable is stored, nothing when the user removed it.
    std::optional<QKeyCombination> shortcut(const QString& name) const;
    // The same, read from the given settings without a registry (which
    // would bind the keys).
    static std::optional<QKeyCombination> shortcutIn(const vantrell::VantrellDefaults& defaults, const QString& name);
    // Stores and binds at once; nothing removes the shortcut.
    void setShortcut(const QString& name, const std::optional<QKeyCombination>& combination);
    void resetToDefault(const QString& name);

    // The handler runs on the GUI thread once per press, when the key is
    // released. A later call replaces the name's handler.
    void onKeyUp(const QString& name, std::function<void()> handler);

    // Whether another program holds the name's shortcut.
    bool isTaken(const QString& name) const;
    // The trigger the desktop says it gave the name, where it chooses (the
    // portal); empty otherwise.
    QString grantedTrigger(const QString& name) const;
    // Why no shortcut works at all (empty while a backend binds them).
    QString unavailableReason() const;
    // "portal", "X11" or empty.
    QString backendKind() const;

    // Rebinds from the settings (after an import writes them directly).
    void reload();

    // While a recorder records, the keys it waits for must reach it, not
    // run the shortcut they are bound to: suspend lets go of every binding
    // and runs no handler until as many resumes have come (recorders may
    // overlap). Changes made meanwhile are bound at the last resume. A
    // resume without its suspend does nothing.
    void suspend();
    void resume();
    bool isSuspended() const { return suspensions_ > 0; }

signals:
    void shortcutsChanged();

private:
    void bindAll();
    void keyPressed(const QString& name);
    void keyReleased(const QString& name);

    vantrell::VantrellDefaults& defaults_;
    std::unique_ptr<ShortcutBackend> backend_;
    QString unavailableReason_;
    QMap<QString, std::function<void()>> handlers_;
    QStringList taken_;
    QStringList down_;
    int suspensions_ = 0;
};

}  // namespace tinkerdesk
