#pragma once
// The base of every security tool's model. A model holds its tool's
// PackToolState (the input and secondary texts the pack's panes edit) for
// its whole life, and announces a change whenever those texts change, so a
// screen observes its model alone: typing in the pack's input pane redraws
// the screen and reruns its computation without the screen watching the
// pack state itself.

#include <QMetaObject>
#include <QObject>
#include <QString>

namespace tinkerdesk {

class PackToolState;

class SecurityPackModel : public QObject {
    Q_OBJECT

public:
    ~SecurityPackModel() override;
    SecurityPackModel(const SecurityPackModel&) = delete;
    SecurityPackModel& operator=(const SecurityPackModel&) = delete;

    // The tool's texts, never replaced.
    PackToolState& base() const { return base_; }
    const QString& input() const;
    const QString& secondary() const;

signals:
    // Every change of the model, the pack's two texts included.
    void changed();

protected:
    // A subclass sets its own properties (restoring its kept option) before
    // this runs; the forwarding of the pack's changes starts here.
    explicit SecurityPackModel(PackToolState& base, QObject* parent = nullptr);

private:
    PackToolState& base_;
    // Tied to this object's life: the connection goes with the model, so a
    // released model announces nothing.
    QMetaObject::Connection link_;
};

// Overwrites a secret's characters when this string is their only holder,
// then empties it. A shared string (a copy still held elsewhere) is only
// emptied: wiping would detach, that is copy, the secret first.
void wipeSecret(QString& secret) noexcept;

}  // namespace tinkerdesk
