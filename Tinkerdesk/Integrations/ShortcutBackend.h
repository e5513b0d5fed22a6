#pragma once
// The platform seam under the global shortcuts: something that binds key
// combinations for the whole desktop and reports their presses and
// releases. The desktop portal, X11 key grabs, and a test double.

#include <QKeyCombination>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

namespace tinkerdesk {

struct ShortcutBinding {
    QString name;
    QString description;
    QKeyCombination combination;
};

class ShortcutBackend : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~ShortcutBackend() override = default;

    // A short name for the settings ("portal", "X11").
    virtual QString kind() const = 0;
    // Replaces every binding with these. The answer may come later, through
    // bound().
    virtual void bind(const std::vector<ShortcutBinding>& bindings) = 0;
    // How the desktop describes the trigger it gave the name at the last
    // bind, where it may choose its own (the portal); empty otherwise.
    virtual QString grantedTrigger(const QString& name) const {
        Q_UNUSED(name);
        return {};
    }
    // Lets go of every binding, so the keys reach the focused window (a
    // recorder is waiting for them), or takes them all back. A bind while
    // let go only keeps the bindings for the taking back, which answers
    // through bound(). Returns whether the keys really were let go: a
    // backend that cannot (the portal holds them in the desktop) still
    // reports presses, and the registry drops them.
    virtual bool setSuspended(bool suspended) {
        Q_UNUSED(suspended);
        return false;
    }

signals:
    // The outcome of the last bind: the names another program holds (or
    // the desktop refused), and why when nothing could be bound at all.
    void bound(const QStringList& taken, const QString& failure);
    void pressed(const QString& name);
    void released(const QString& name);
};

// A backend the tests drive: it records each bind and answers as told.
class FakeShortcutBackend final : public ShortcutBackend {
    Q_OBJECT
public:
    using ShortcutBackend::ShortcutBackend;
    QString kind() const override { return QStringLiteral("fake"); }
    QString grantedTrigger(const QString& name) const override { return granted.value(name); }
    void bind(const std::vector<ShortcutBinding>& bindings) override {
        lastBindings = bindings;
        ++bindCount;
        if (suspended && letsGo) return;
        QStringList taken;
        for (const ShortcutBinding& binding : bindings)
            if (heldElsewhere.contains(binding.combination.toCombined())) taken << binding.name;
        emit bound(taken, QString());
    }
    bool setSuspended(bool value) override {
        suspended = value;
        ++suspendCalls;
        if (!suspended && letsGo) bind(lastBindings);
        return letsGo;
    }
    void press(const QString& name) { emit pressed(name); }
    void release(const QString& name) { emit released(name); }

    std::vector<ShortcutBinding> lastBindings;
    int bindCount = 0;
    // Combinations another program holds (QKeyCombination::toCombined()).
    QList<int> heldElsewhere;
    // What the desktop says it bound, by name.
    QMap<QString, QString> granted;
    // Whether it can let go of its keys while a recorder records (false
    // plays the portal), whether it has, and how often it was told to.
    bool letsGo = true;
    bool suspended = false;
    int suspendCalls = 0;
};

}  // namespace tinkerdesk
