// The code editor's find bar: made on first use, shown above the text.

#include <QBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>

#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/Editor/EditorFindBar.h"
#include "Tinkerdesk/Editor/EditorTextView.h"

namespace tinkerdesk {

namespace {

// What a find key asks for: FindKeys turns a key press in the text view or the find field into one
// of these and carries it out on the editor's one find bar.
enum class FindKey { open, next, previous };

// Modifiers must match exactly once the keypad flag is dropped: Ctrl+Shift+G gives previous, but
// Ctrl+Shift+F gives nothing and stays an ordinary key.
std::optional<FindKey> findKey(const QKeyEvent* key) {
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() == Qt::Key_F && modifiers == Qt::ControlModifier) return FindKey::open;
    if (key->key() == Qt::Key_G && modifiers == Qt::ControlModifier) return FindKey::next;
    if (key->key() == Qt::Key_G && modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) return FindKey::previous;
    if (key->key() == Qt::Key_F3 && modifiers == Qt::NoModifier) return FindKey::next;
    if (key->key() == Qt::Key_F3 && modifiers == Qt::ShiftModifier) return FindKey::previous;
    return std::nullopt;
}

// The find keys as they reach the text view or the find field when no
// window shortcut took them first (an editor outside a main window).
class FindKeys final : public QObject {
public:
    // The editor is the filter's parent and deletes it, so editor_ needs no guard.
    explicit FindKeys(CodeEditor* editor) : QObject(editor), editor_(editor) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const std::optional<FindKey> key = findKey(static_cast<QKeyEvent*>(event));
        if (!key) return false;
        EditorFindBar* bar = editor_->findBar();
        switch (*key) {
        case FindKey::open: editor_->openFindBar(); break;
        case FindKey::next:
        case FindKey::previous:
            // Before the first use there is no bar, and a closed one is hidden; F3 then opens it
            // and steps in the same press.
            if (!bar || bar->isHidden()) bar = editor_->openFindBar();
            if (*key == FindKey::next) bar->findNext();
            else bar->findPrevious();
            break;
        }
        (void)watched;
        // Keeps the handled key from the watched widget.
        return true;
    }

private:
    CodeEditor* editor_;
};

}  // namespace

void CodeEditor::installFindKeys(EditorTextView* view) { view->installEventFilter(new FindKeys(this)); }

EditorFindBar* CodeEditor::openFindBar() {
    if (!findBar_) {
        findHolder_ = new QWidget(this);
        auto* holderLayout = new QHBoxLayout(findHolder_);
        holderLayout->setContentsMargins(6, 6, 6, 2);
        findBar_ = new EditorFindBar(*textView_, findHolder_);
        holderLayout->addWidget(findBar_);
        // With the focus in the field, keys bypass the text view's filter.
        findBar_->field()->installEventFilter(new FindKeys(this));
        // A holder left showing would keep its margins, 6 above and 2 below, as an empty strip.
        connect(findBar_, &EditorFindBar::closed, findHolder_, &QWidget::hide);
        // The cast is unchecked: the editor's layout must be a QBoxLayout.
        static_cast<QBoxLayout*>(layout())->insertWidget(0, findHolder_);
    }
    findHolder_->show();
    findBar_->open();
    return findBar_;
}

// Starts at the widget itself and climbs, so the nearest editor wins; null gives null.
CodeEditor* CodeEditor::containing(QWidget* widget) {
    for (QWidget* at = widget; at; at = at->parentWidget())
        if (auto* editor = qobject_cast<CodeEditor*>(at)) return editor;
    return nullptr;
}

}  // namespace tinkerdesk
