#include "Tinkerdesk/Editor/LineFieldPaste.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include "Tinkerdesk/Foundation/Pasteboard.h"

namespace tinkerdesk {

namespace {

// The text widget of Qt's own that pastes through Qt: a field, or a text box
// of exactly Qt's class (a subclass may paste its own way, as the editor's
// views do).
QWidget* qtTextWidget(QObject* watched) {
    if (auto* field = qobject_cast<QLineEdit*>(watched)) return field->isReadOnly() ? nullptr : field;
    if (watched->metaObject() == &QPlainTextEdit::staticMetaObject) {
        auto* box = static_cast<QPlainTextEdit*>(watched);
        return box->isReadOnly() ? nullptr : box;
    }
    if (watched->metaObject() == &QTextEdit::staticMetaObject) {
        auto* box = static_cast<QTextEdit*>(watched);
        return box->isReadOnly() ? nullptr : box;
    }
    return nullptr;
}

void insertArrived(QWidget* widget, const QString& text) {
    if (auto* field = qobject_cast<QLineEdit*>(widget)) {
        if (!field->isReadOnly()) field->insert(text);
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
        if (!box->isReadOnly()) box->insertPlainText(text);
    } else if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
        if (!rich->isReadOnly()) rich->insertPlainText(text);
    }
}

class LineFieldPaste final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste))
            return false;
        QWidget* widget = qtTextWidget(watched);
        if (!widget || !Pasteboard::isOtherProgramsText(QClipboard::Clipboard)) return false;
        QPointer<QWidget> guard(widget);
        Pasteboard::readStringThen(QClipboard::Clipboard, widget, [guard](std::optional<QString> text) {
            if (guard && text) insertArrived(guard, *text);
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
