#pragma once
// The one place every editable editor view (the code editor's views and the
// caret editors) tells about its selection moving or its getting the focus,
// so that whoever acts on "the editor the user was in" (a script run from
// the command bar) follows them without knowing each kind. It also keeps the
// name of an undo step made from outside a view (the script that made it),
// which the Edit menu shows while that step is the one Undo would take back.
//
// Views are never kept here: listeners get the view with the signal, and the
// named step holds its view weakly.

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>

namespace tinkerdesk {

class EditorSelectionHub final : public QObject {
    Q_OBJECT

public:
    static EditorSelectionHub& shared();

    // A view's selection moved (a caret move included) or it took the focus.
    void report(QWidget* view) { emit selectionReported(view); }

    // Names the undo step the view's last edit made. The name lasts while
    // that step is the next one Undo takes (undone and redone, it is again);
    // any newer step of the view, or a step named for another view, ends it.
    void nameLastUndoStep(QWidget* view, const QString& name);
    // "Undo " and the name while the view's named step is next, else "Undo".
    QString undoTitle(QWidget* view) const;

signals:
    void selectionReported(QWidget* view);
    // The named step changed or ended: the Edit menu reads its title again.
    void undoNamesChanged();

private:
    // How deep the view's undo history is now, and how many steps it has
    // recorded since it was made: together they say which step is next.
    struct UndoPlace {
        int depth = -1;
        std::uint64_t recorded = 0;
        friend bool operator==(const UndoPlace&, const UndoPlace&) = default;
    };
    static UndoPlace undoPlace(QWidget* view);

    QPointer<QWidget> namedView_;
    QMetaObject::Connection newerStep_;
    QString name_;
    UndoPlace namedPlace_;
};

}  // namespace tinkerdesk
