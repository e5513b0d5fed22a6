#pragma once
// SIGTERM ends the run as a quit does: the handler only writes a byte to a
// pipe, and the event loop, reading it, runs the quit. Nothing else is safe
// in a signal handler, and the quit writes the settings file.

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace tinkerdesk {

class TerminationSignal final : public QObject {
    Q_OBJECT

public:
    // Installs the handler (once a process); onTerminate runs on the thread
    // that made this object, on its event loop, once for each signal.
    explicit TerminationSignal(std::function<void()> onTerminate, QObject* parent = nullptr);
    ~TerminationSignal() override;

    // Whether the handler is in place (a pipe could be made).
    bool isInstalled() const { return notifier_ != nullptr; }

private:
    std::function<void()> onTerminate_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tinkerdesk
