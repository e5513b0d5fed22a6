#pragma once
// Ctrl+Return and Alt+Return for the command bar's highlighted script: an
// application-wide event filter, installed by start() while the bar is
// shown and removed by stop() (or when the object goes). Return or Enter
// held with exactly Ctrl, or exactly Alt, calls the handler with that
// modifier and is swallowed; every other key passes on, Return alone,
// Shift+Return and Ctrl+Alt+Return included.

#include <QObject>

#include <functional>
#include <optional>

namespace tinkerdesk {

class ScriptCommandKeys final : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void(Qt::KeyboardModifiers)>;

    explicit ScriptCommandKeys(QObject* parent = nullptr);
    ~ScriptCommandKeys() override;

    void setHandler(Handler handler) { handler_ = std::move(handler); }
    void start();
    void stop();
    bool isStarted() const { return started_; }

    // The modifier a key press gives the handler: Ctrl or Alt alone (of
    // Shift, Ctrl, Alt and Meta) on Return or Enter; none otherwise.
    static std::optional<Qt::KeyboardModifiers> takenModifiers(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler handler_;
    bool started_ = false;
};

}  // namespace tinkerdesk
