#include "Tinkerdesk/Editor/LineFieldPaste.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyleHints>
#include <QTextEdit>

#include <algorithm>
#include <functional>
#include <optional>

#include "Tinkerdesk/Editor/CaretTextEditor.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"

namespace tinkerdesk {

namespace {

using OwnPaste = std::function<void(QClipboard::Mode)>;

// The fields that paste their own way, each with its paste; an entry goes
// with its field.
QHash<const QWidget*, OwnPaste>& ownPastes() {
    static QHash<const QWidget*, OwnPaste> pastes;
    return pastes;
}

const OwnPaste* ownPasteOf(const QObject* object) {
    const auto* widget = qobject_cast<const QWidget*>(object);
    if (!widget) return nullptr;
    const auto found = ownPastes().constFind(widget);
    return found == ownPastes().cend() ? nullptr : &*found;
}

// The editable text widget that pastes through Qt: a field or a text box
// of Qt's classes, or of a class of the application's that leaves the
// paste to Qt (a search field, a box that cuts long lines in its
// insertFromMimeData). The editor's views and its caret editor read the
// clipboard off the GUI thread themselves.
QWidget* servedTextWidget(QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || ownPasteOf(widget)) return nullptr;
    if (qobject_cast<EditorTextView*>(widget) || qobject_cast<CaretTextEditor*>(widget)) return nullptr;
    if (auto* field = qobject_cast<QLineEdit*>(widget)) return field->isReadOnly() ? nullptr : field;
    if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) return box->isReadOnly() ? nullptr : box;
    if (auto* box = qobject_cast<QTextEdit*>(widget)) return box->isReadOnly() ? nullptr : box;
    return nullptr;
}

// A spin box and an editable combo box hand their keys straight to their
// own field, past every event filter: the paste key is taken on its way to
// them, for that field.
QWidget* servedFieldOfOwner(QObject* object) {
    auto* owner = qobject_cast<QWidget*>(object);
    if (!owner || !(qobject_cast<QAbstractSpinBox*>(owner) || qobject_cast<QComboBox*>(owner))) return nullptr;
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(owner); spin && spin->isReadOnly()) return nullptr;
    if (const auto* combo = qobject_cast<const QComboBox*>(owner); combo && !combo->isEditable()) return nullptr;
    return servedTextWidget(owner->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly));
}

// The text box whose viewport `object` is, when it is served.
QWidget* servedBoxOfViewport(QObject* object) {
    auto* viewport = qobject_cast<QWidget*>(object);
    if (!viewport) return nullptr;
    QWidget* box = servedTextWidget(viewport->parentWidget());
    if (!box || qobject_cast<QLineEdit*>(box)) return nullptr;
    const auto* area = static_cast<QAbstractScrollArea*>(box);
    return area->viewport() == viewport ? box : nullptr;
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

void insertInto(QWidget* widget, const QMimeData* data) {
    if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
        if (!box->isReadOnly()) (box->*&PlainBoxInsert::insertFromMimeData)(data);
    } else if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
        if (!rich->isReadOnly()) (rich->*&RichBoxInsert::insertFromMimeData)(data);
    }
}

// A field keeps no more than its length limit lets it (32,767 characters
// unless set): only that much goes in, as Qt's field given 64 MB spent some
// 10 ms on the GUI thread copying its part out of the whole.
void insertArrived(QWidget* widget, const QString& text) {
    if (auto* field = qobject_cast<QLineEdit*>(widget)) {
        if (!field->isReadOnly()) field->insert(fieldShareOf(*field, text));
        return;
    }
    QMimeData arrived;
    arrived.setText(text);
    insertInto(widget, &arrived);
}

// Qt's own paste, for a text that is at hand.
void pasteAtOnce(QWidget* widget, QClipboard::Mode mode) {
    if (auto* field = qobject_cast<QLineEdit*>(widget)) {
        if (mode == QClipboard::Clipboard) field->paste();
        else field->insert(QGuiApplication::clipboard()->text(mode));
        return;
    }
    if (const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode)) insertInto(widget, data);
}

QString withShortcut(const QString& title, QKeySequence::StandardKey key) {
    if (!QGuiApplication::styleHints()->showShortcutsInContextMenus()) return title;
    return title + QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
}

// What a context menu's items do and whether each is offered.
struct MenuItems {
    const char* context;  // Qt's translation context for the titles
    bool undo, redo, cut, copy, remove, selectAll;
    std::function<void()> onUndo, onRedo, onCut, onCopy, onPaste, onRemove, onSelectAll;
};

// A text widget's context menu as Qt makes it, but for Paste: Qt's own
// asks for the clipboard's whole text to tell whether Paste is offered,
// and pastes through Qt; this one asks for its formats only.
QMenu* contextMenuOf(QWidget* widget, const MenuItems& items) {
    auto* menu = new QMenu(widget);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    const auto add = [&](const char* title, std::optional<QKeySequence::StandardKey> key, const char* icon, bool enabled,
                         const std::function<void()>& effect) {
        const QString text = QCoreApplication::translate(items.context, title);
        QAction* action = menu->addAction(key ? withShortcut(text, *key) : text);
        action->setObjectName(QLatin1String(icon));
        action->setEnabled(enabled);
        if (const QIcon themed = QIcon::fromTheme(QLatin1String(icon)); !themed.isNull()) action->setIcon(themed);
        QObject::connect(action, &QAction::triggered, widget, effect);
    };
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    add("&Undo", QKeySequence::Undo, "edit-undo", items.undo, items.onUndo);
    add("&Redo", QKeySequence::Redo, "edit-redo", items.redo, items.onRedo);
    menu->addSeparator();
    add("Cu&t", QKeySequence::Cut, "edit-cut", items.cut, items.onCut);
    add("&Copy", QKeySequence::Copy, "edit-copy", items.copy, items.onCopy);
    add("&Paste", QKeySequence::Paste, "edit-paste", data && data->hasText(), items.onPaste);
    add("Delete", std::nullopt, "edit-delete", items.remove, items.onRemove);
    menu->addSeparator();
    add("Select All", QKeySequence::SelectAll, "edit-select-all", items.selectAll, items.onSelectAll);
    return menu;
}

QMenu* fieldMenu(QLineEdit* field, std::function<void()> paste) {
    const bool copyable = field->hasSelectedText() && field->echoMode() == QLineEdit::Normal;
    QPointer<QLineEdit> f(field);
    const auto run = [f](auto operation) {
        return [f, operation] {
            if (f) (f->*operation)();
        };
    };
    return contextMenuOf(field, {"QLineEdit", field->isUndoAvailable(), field->isRedoAvailable(), copyable, copyable,
                                 field->hasSelectedText(),
                                 !field->text().isEmpty() && field->selectedText().size() != field->text().size(),
                                 run(&QLineEdit::undo), run(&QLineEdit::redo), run(&QLineEdit::cut),
                                 run(&QLineEdit::copy), std::move(paste), run(&QLineEdit::del),
                                 run(&QLineEdit::selectAll)});
}

// `paste` is the box's own: the caret editor reads another program's text
// off the GUI thread itself.
template <typename Box>
QMenu* boxMenu(Box* box, std::function<void()> paste) {
    QPointer<Box> b(box);
    const auto run = [b](auto operation) {
        return [b, operation] {
            if (b) (b.data()->*operation)();
        };
    };
    const bool selected = box->textCursor().hasSelection();
    return contextMenuOf(box, {"QWidgetTextControl", box->document()->isUndoAvailable(),
                               box->document()->isRedoAvailable(), selected, selected, selected,
                               !box->document()->isEmpty(), run(&Box::undo), run(&Box::redo), run(&Box::cut),
                               run(&Box::copy), std::move(paste),
                               [b] {
                                   if (!b) return;
                                   QTextCursor cursor = b->textCursor();
                                   cursor.removeSelectedText();
                                   b->setTextCursor(cursor);
                               },
                               run(&Box::selectAll)});
}

class LineFieldPaste final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress: {
                if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) return false;
                QWidget* widget = servedTextWidget(watched);
                if (!widget) widget = servedFieldOfOwner(watched);
                if (!widget || !Pasteboard::isOtherProgramsText(QClipboard::Clipboard)) return false;
                return pasteInto(widget, QClipboard::Clipboard);
            }
            case QEvent::MouseButtonRelease: return middleClick(watched, static_cast<QMouseEvent*>(event));
            case QEvent::ContextMenu: return contextMenu(watched, static_cast<QContextMenuEvent*>(event));
            default: return false;
        }
    }

private:
    // Qt pastes the selection on the middle button's release, a field at
    // its caret (the press placed it), a box where the click was.
    static bool middleClick(QObject* watched, QMouseEvent* event) {
        if (event->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection() ||
            !Pasteboard::isOtherProgramsText(QClipboard::Selection))
            return false;
        if (auto* field = qobject_cast<QLineEdit*>(servedTextWidget(watched))) {
            field->deselect();
            return pasteInto(field, QClipboard::Selection);
        }
        QWidget* box = servedBoxOfViewport(watched);
        if (!box) return false;
        const QPoint at = event->position().toPoint();
        if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) plain->setTextCursor(plain->cursorForPosition(at));
        else if (auto* rich = qobject_cast<QTextEdit*>(box)) rich->setTextCursor(rich->cursorForPosition(at));
        return pasteInto(box, QClipboard::Selection);
    }

    // The context menu of a field or box that pastes through Qt, and of the
    // caret editor, which pastes its own way but whose menu is Qt's.
    static bool contextMenu(QObject* watched, QContextMenuEvent* event) {
        if (!Pasteboard::isOtherProgramsText(QClipboard::Clipboard)) return false;
        QMenu* menu = nullptr;
        QWidget* widget = servedTextWidget(watched);
        if (!widget) widget = servedBoxOfViewport(watched);
        auto* caret = qobject_cast<CaretTextEditor*>(watched);
        if (!caret) {
            if (auto* viewport = qobject_cast<QWidget*>(watched))
                caret = qobject_cast<CaretTextEditor*>(viewport->parentWidget());
            if (caret && caret->viewport() != watched) caret = nullptr;
        }
        if (caret && !caret->isReadOnly() && caret->contextMenuPolicy() == Qt::DefaultContextMenu) {
            QPointer<CaretTextEditor> target(caret);
            menu = boxMenu<QPlainTextEdit>(caret, [target] {
                if (target) target->paste();
            });
        } else if (auto* own = qobject_cast<QLineEdit*>(watched); own && ownPasteOf(own) && !own->isReadOnly()) {
            if (own->contextMenuPolicy() != Qt::DefaultContextMenu) return false;
            menu = fieldMenu(own, [field = QPointer<QLineEdit>(own)] {
                if (field) pasteInto(field, QClipboard::Clipboard);
            });
        } else if (!widget || widget->contextMenuPolicy() != Qt::DefaultContextMenu) {
            return false;
        } else {
            QPointer<QWidget> target(widget);
            const auto paste = [target] {
                if (target) pasteInto(target, QClipboard::Clipboard);
            };
            if (auto* field = qobject_cast<QLineEdit*>(widget)) menu = fieldMenu(field, paste);
            else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) menu = boxMenu(plain, paste);
            else if (auto* rich = qobject_cast<QTextEdit*>(widget)) menu = boxMenu(rich, paste);
        }
        if (!menu) return false;
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
        event->accept();
        return true;
    }
};

}  // namespace

QString fieldShareOf(const QLineEdit& field, const QString& text) {
    // A mask places the characters its own way, over its blanks.
    if (!field.inputMask().isEmpty()) return text;
    // What stays of the field's text once the paste replaces its selection.
    const qsizetype kept = field.text().size() - (field.hasSelectedText() ? field.selectedText().size() : 0);
    qsizetype room = std::max<qsizetype>(0, field.maxLength() - kept);
    if (room >= text.size()) return text;
    // Never half of a surrogate pair.
    if (room > 0 && text.at(room).isLowSurrogate()) --room;
    return text.first(room);
}

bool pasteInto(QWidget* widget, QClipboard::Mode mode) {
    if (const OwnPaste* own = ownPasteOf(widget)) {
        if (auto* field = qobject_cast<QLineEdit*>(widget); field && field->isReadOnly()) return false;
        // A copy: the paste may end the field, and its entry with it.
        const OwnPaste paste = *own;
        paste(mode);
        return true;
    }
    if (!servedTextWidget(widget)) return false;
    if (!Pasteboard::isOtherProgramsText(mode)) {
        pasteAtOnce(widget, mode);
        return true;
    }
    QPointer<QWidget> guard(widget);
    Pasteboard::readStringThen(mode, widget, [guard](std::optional<QString> text) {
        if (text && guard) insertArrived(guard, *text);
    });
    return true;
}

void pasteItsOwnWay(QWidget* widget, std::function<void(QClipboard::Mode)> paste) {
    if (!widget || !paste) return;
    if (!ownPastes().contains(widget))
        QObject::connect(widget, &QObject::destroyed, [widget] { ownPastes().remove(widget); });
    ownPastes().insert(widget, std::move(paste));
}

void installLineFieldPaste() {
    static QPointer<LineFieldPaste> installed;
    if (installed || !qApp) return;
    installed = new LineFieldPaste(qApp);
    qApp->installEventFilter(installed);
}

}  // namespace tinkerdesk
