#pragma once
// The Unix permissions calculator's inputs: the mode text, the umask text
// and whether the mode is shown for a directory. Parsing a mode takes
// microseconds, so the state holds no result: parsed() reads the mode again
// on every call, on the GUI thread, and the screen asks for it whenever it
// redraws. One lives in each AppModel; nothing is saved.

#include <QObject>
#include <QString>

#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Text/PermissionsTool.h"

namespace tinkerdesk {

class PermissionsState final : public QObject {
    Q_OBJECT

public:
    // Relative chmod expressions apply to rw-r--r--, never to the mode
    // shown before, so "u+x" always means the same mode.
    static constexpr UnixPermissions base{0644};

    explicit PermissionsState(QObject* parent = nullptr) : QObject(parent) {}

    // Setters announce changed() only when the value changes.
    const QString& input() const { return input_; }
    void setInput(const QString& input);
    const QString& umask() const { return umask_; }
    void setUmask(const QString& umask);
    bool directory() const { return directory_; }
    void setDirectory(bool directory);

    // The mode the input describes, or the engine's message for why it
    // describes none. The umask and the directory flag play no part.
    Expected<UnixPermissions, QString> parsed() const;

signals:
    void changed();

private:
    QString input_ = QStringLiteral("755");
    QString umask_ = QStringLiteral("022");
    bool directory_ = false;
};

}  // namespace tinkerdesk
