#include "Tinkerdesk/Editor/LineFieldPaste.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include "Tinkerdesk/Foundation/Pasteboard.h"

namespace tinkerdesk {

namespace {

class LineFieldPaste final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste))
            return false;
        auto* field = qobject_cast<QLineEdit*>(watched);
        if (!field || field->isReadOnly() || !Pasteboard::isOtherProgramsText(QClipboard::Clipboard)) return false;
        QPointer<QLineEdit> guard(field);
        Pasteboard::readStringThen(QClipboard::Clipboard, field, [guard](std::optional<QString> text) {
            if (guard && text && !guard->isReadOnly()) guard->insert(*text);
        });
        return true;
    }
};

}  // namespace

void installLineFieldPaste() {
    static QPointer<LineFieldPaste> installed;
    if (installed || !qApp) return;
    installed = new LineFieldPaste(qApp);
    qApp->installEventFilter(installed);
}

}  // namespace tinkerdesk
