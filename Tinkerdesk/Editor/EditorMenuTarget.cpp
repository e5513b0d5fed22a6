/*
 * Adds file and view commands to the top of a menu and carries them out on one text view. Enabled
 * and checked states are read when addItems() runs, so a menu kept longer shows the old ones; the
 * slots therefore look at the view again when triggered.
 */
#include "Tinkerdesk/Editor/EditorMenuTarget.h"

#include <QAction>
#include <QMenu>

#include "Tinkerdesk/Editor/EditorFileCommands.h"
#include "Tinkerdesk/Editor/EditorSettings.h"
#include "Tinkerdesk/Editor/EditorTextView.h"

namespace tinkerdesk {

// The view is also the parent, so this object is deleted with it and the menu's connections to it
// end.
EditorMenuTarget::EditorMenuTarget(EditorTextView* textView) : QObject(textView), textView_(textView) {}

EditorTextView* EditorMenuTarget::textView() const { return textView_.data(); }

bool EditorMenuTarget::isEnabled(Item item) const {
    const EditorTextView* view = textView_.data();
    if (!view) return false;
    switch (item) {
        case Item::openFile: return !view->isReadOnly();
        case Item::saveAs:
        case Item::openInDefaultApp: return view->hasText();
        case Item::toggleWrap:
        case Item::toggleLineNumbers: return true;
    }
    // Reached only by a value outside the cases above.
    return true;
}

void EditorMenuTarget::addItems(QMenu* menu) {
    const EditorTextView* view = textView_.data();
    if (!menu || !view) return;
    // Fetched once, before anything is added: inserting each item ahead of this same action keeps
    // the order of the calls, while asking for the front each time would reverse it. In an empty
    // menu it is null and insertAction appends.
    QAction* before = menu->actions().isEmpty() ? nullptr : menu->actions().front();
    auto add = [&](const QString& title, Item item, void (EditorMenuTarget::*slot)()) {
        // The menu is the parent because insertAction does not take ownership.
        auto* action = new QAction(title, menu);
        action->setEnabled(isEnabled(item));
        connect(action, &QAction::triggered, this, slot);
        menu->insertAction(before, action);
        return action;
    };
    auto separator = [&] {
        auto* action = new QAction(menu);
        action->setSeparator(true);
        menu->insertAction(before, action);
    };
    // A read-only view gets no such item at all, whereas the two below stay in the menu, greyed
    // while there is no text.
    if (!view->isReadOnly()) add(QStringLiteral("Open File\u2026"), Item::openFile, &EditorMenuTarget::openFile);
    add(QStringLiteral("Save As\u2026"), Item::saveAs, &EditorMenuTarget::saveAs);
    add(QStringLiteral("Open in Default App"), Item::openInDefaultApp, &EditorMenuTarget::openInDefaultApp);
    separator();
    QAction* wrap = add(QStringLiteral("Wrap Lines"), Item::toggleWrap, &EditorMenuTarget::toggleWrap);
    wrap->setCheckable(true);
    // Setting the mark emits toggled, not triggered, so filling the menu does not run the slot.
    wrap->setChecked(view->wrapsLines());
    QAction* numbers =
        add(QStringLiteral("Show Line Numbers"), Item::toggleLineNumbers, &EditorMenuTarget::toggleLineNumbers);
    numbers->setCheckable(true);
    numbers->setChecked(view->showsLineNumbers());
    separator();
}

void EditorMenuTarget::openFile() {
    if (!textView_ || textView_->isReadOnly()) return;
    EditorFileCommands::loadIntoEditor(textView_);
}

// The text is taken when the item is chosen, so edits made after the menu was filled are included.
void EditorMenuTarget::saveAs() {
    if (!textView_) return;
    EditorFileCommands::save(textView_->toPlainText(), EditorFileCommands::suggestedName(*textView_), textView_->window());
}

void EditorMenuTarget::openInDefaultApp() {
    if (!textView_) return;
    EditorFileCommands::openInDefaultApp(textView_->toPlainText(), EditorFileCommands::suggestedName(*textView_));
}

void EditorMenuTarget::toggleWrap() {
    if (!textView_) return;
    // Flips the view's own state and ignores the action's mark. With wrapping on, false goes to
    // the view and then to the settings under its pane key, so both hold the same value.
    const bool wrap = !textView_->wrapsLines();
    textView_->setWrapsLines(wrap);
    EditorSettings::shared().setWrapOverride(wrap, textView_->paneKey());
}

void EditorMenuTarget::toggleLineNumbers() {
    if (!textView_) return;
    const bool show = !textView_->showsLineNumbers();
    textView_->setShowsLineNumbers(show);
    EditorSettings::shared().setLineNumberOverride(show, textView_->paneKey());
}

}  // namespace tinkerdesk

#include "moc_EditorMenuTarget.cpp"
