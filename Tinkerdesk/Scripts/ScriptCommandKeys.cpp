#include "Tinkerdesk/Scripts/ScriptCommandKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace tinkerdesk {

ScriptCommandKeys::ScriptCommandKeys(QObject* parent) : QObject(parent) {}

ScriptCommandKeys::~ScriptCommandKeys() { stop(); }

void ScriptCommandKeys::start() {
    if (started_) return;
    QCoreApplication* application = QCoreApplication::instance();
    // Without an application there is nothing to watch, and nothing is said.
    if (!application) return;
    application->installEventFilter(this);
    started_ = true;
}

void ScriptCommandKeys::stop() {
    if (!started_) return;
    if (QCoreApplication* application = QCoreApplication::instance()) application->removeEventFilter(this);
    started_ = false;
}

std::optional<Qt::KeyboardModifiers> ScriptCommandKeys::takenModifiers(int key, Qt::KeyboardModifiers modifiers) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return std::nullopt;
    // The keypad flag says where Enter is, not what is held.
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (held == Qt::ControlModifier || held == Qt::AltModifier) return held;
    return std::nullopt;
}

bool ScriptCommandKeys::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::ShortcutOverride) && handler_) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (const std::optional<Qt::KeyboardModifiers> taken = takenModifiers(key->key(), key->modifiers())) {
            // Claiming the override keeps a window shortcut on the same keys
            // from taking them first; the press that follows is ours.
            event->accept();
            if (type == QEvent::KeyPress) handler_(*taken);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tinkerdesk

#include "moc_ScriptCommandKeys.cpp"
