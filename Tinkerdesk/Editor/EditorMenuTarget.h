#pragma once
// The receiver of an editor's own context-menu commands: open a file into
// it, save its text, hand the text to the default application, and switch
// wrapping and line numbers for its pane. It holds its text view weakly, so
// a command that arrives after the view is gone does nothing.

#include <QObject>
#include <QPointer>

class QAction;
class QMenu;

namespace tinkerdesk {

class EditorTextView;

class EditorMenuTarget final : public QObject {
    Q_OBJECT

public:
    enum class Item { openFile, saveAs, openInDefaultApp, toggleWrap, toggleLineNumbers };

    // Parented to the view, so it lives as long as the view.
    explicit EditorMenuTarget(EditorTextView* textView);

    // nullptr once the view is gone.
    EditorTextView* textView() const;

    // Puts the editor's items at the top of the menu, each enabled as
    // isEnabled says and checked for the two switches: "Open File…" (only
    // for an editable view), "Save As…", "Open in Default App", a
    // separator, "Wrap Lines", "Show Line Numbers", a separator.
    void addItems(QMenu* menu);

    // Whether the item can act now: never once the view is gone; saving and
    // opening elsewhere need text; opening a file needs an editable view.
    bool isEnabled(Item item) const;

public slots:
    void openFile();
    void saveAs();
    void openInDefaultApp();
    void toggleWrap();
    void toggleLineNumbers();

private:
    QPointer<EditorTextView> textView_;
};

}  // namespace tinkerdesk
