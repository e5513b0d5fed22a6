#include "Tinkerdesk/Editor/LineFieldPaste.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include "Tinkerdesk/Foundation/Pasteboard.h"

namespace tinkerdesk {

namespace {

// The text widget of exactly Qt's class that pastes through Qt: a field or
// a text box. A class of the application's own (the editor's views, the
// Misc screens' field) pastes its own way.
QWidget* qtTextWidget(QObject* watched) {
    const QMetaObject* kind = watched->metaObject();
    if (kind == &QLineEdit::staticMetaObject) {
        auto* field = static_cast<QLineEdit*>(watched);
        return field->isReadOnly() ? nullptr : field;
    }
    if (kind == &QPlainTextEdit::staticMetaObject) {
        auto* box = static_cast<QPlainTextEdit*>(watched);
        return box->isReadOnly() ? nullptr : box;
    }
    if (kind == &QTextEdit::staticMetaObject) {
        auto* box = static_cast<QTextEdit*>(watched);
        return box->isReadOnly() ? nullptr : box;
    }
    return nullptr;
}

// A text box's paste goes through its insertFromMimeData, which a subclass
// may have made its own (one that cuts long lines): the arrived text goes
// the same way.
struct PlainBoxInsert : QPlainTextEdit {
    using QPlainTextEdit::insertFromMimeData;
};
struct RichBoxInsert : QTextEdit {
    using QTextEdit::insertFromMimeData;
};

void insertArrived(QWidget* widget, const QString& text) {
    if (auto* field = qobject_cast<QLineEdit*>(widget)) {
        if (!field->isReadOnly()) field->insert(text);
        return;
    }
    QMimeData arrived;
    arrived.setText(text);
    if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
        if (!box->isReadOnly()) (box->*&PlainBoxInsert::insertFromMimeData)(&arrived);
    } else if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
        if (!rich->isReadOnly()) (rich->*&RichBoxInsert::insertFromMimeData)(&arrived);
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
