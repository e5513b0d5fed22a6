#include "Tinkerdesk/Editor/EditorSelectionHub.h"

#include <QPlainTextEdit>
#include <QTextDocument>

#include "Tinkerdesk/Editor/LongLineTextView.h"

namespace tinkerdesk {

EditorSelectionHub& EditorSelectionHub::shared() {
    static EditorSelectionHub* hub = new EditorSelectionHub;
    return *hub;
}

EditorSelectionHub::UndoPlace EditorSelectionHub::undoPlace(QWidget* view) {
    if (auto* longLine = qobject_cast<LongLineTextView*>(view))
        return {int(longLine->undoDepth()), longLine->recordedSteps()};
    if (auto* plain = qobject_cast<QPlainTextEdit*>(view)) return {plain->document()->availableUndoSteps(), 0};
    return {};
}

void EditorSelectionHub::nameLastUndoStep(QWidget* view, const QString& name) {
    disconnect(newerStep_);
    namedView_ = view;
    name_ = name;
    namedPlace_ = undoPlace(view);
    // A document merges nothing into a finished edit block, so any step it
    // adds from now on is a newer one, even at the same depth (after an
    // undo).
    auto* plain = qobject_cast<QPlainTextEdit*>(view);
    if (plain && !qobject_cast<LongLineTextView*>(view))
        newerStep_ = connect(plain->document(), &QTextDocument::undoCommandAdded, this, [this] {
            disconnect(newerStep_);
            namedView_.clear();
            emit undoNamesChanged();
        });
    emit undoNamesChanged();
}

QString EditorSelectionHub::undoTitle(QWidget* view) const {
    const QString plain = QStringLiteral("Undo");
    if (!view || view != namedView_ || name_.isEmpty()) return plain;
    if (undoPlace(view) != namedPlace_) return plain;
    return plain + QLatin1Char(' ') + name_;
}

}  // namespace tinkerdesk

#include "moc_EditorSelectionHub.cpp"
