/*
 * Builds the menu actions for opening, saving, zooming and the two editor display switches, and
 * keeps their shortcuts and enabled states current. The constructor makes the actions and connects
 * the signals that lead back to refresh, which recomputes shortcuts and zoom limits from scratch
 * each time. The recent files submenu is made later, when the file items are first placed, and has
 * its own rebuild path. File actions and display switches go through the static functions of
 * EditorFileCommands to find their editors, while zooming changes the shared font size in the
 * settings.
 */
#include "Tinkerdesk/Shell/EditorCommands.h"

#include <QAction>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>

#include <vector>

#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ShellSession.h"
#include "Tinkerdesk/FileOpening/FileOpenRouting.h"
#include "Tinkerdesk/Editor/EditorSettings.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/QR/QRReaderState.h"
#include "Tinkerdesk/SecurityPack/SecurityMIMEModel.h"
#include "TinkerdeskKit/Files/EditorZoom.h"
#include "VantrellUI/VantrellTitles.h"

namespace tinkerdesk {

namespace {

// One switch of an editor: its current state, setting it, and storing the
// pane's choice.
struct EditorSwitch {
    // The three member pointers must describe the same property: toggle reads through get, and
    // flip writes the negated value through set and store.
    bool (EditorTextView::*get)() const;
    void (EditorTextView::*set)(bool);
    void (EditorSettings::*store)(bool, const QString&);
};

void flip(EditorTextView& editor, const EditorSwitch& which, bool value) {
    (editor.*which.set)(value);
    (EditorSettings::shared().*which.store)(value, editor.paneKey());
}

// With a focused editor only that one flips. Otherwise the front window's first editor decides:
// with wrap states on, off, on, the reference is on, so the first and third turn off and the
// second, already off, is left alone.
void toggle(const EditorSwitch& which) {
    if (EditorTextView* focused = EditorFileCommands::focusedEditor()) {
        flip(*focused, which, !(focused->*which.get)());
        return;
    }
    const std::vector<EditorTextView*> editors = EditorFileCommands::editorsOfFrontWindow();
    if (editors.empty()) {
        EditorFileCommands::panels().beep();
        return;
    }
    // Only the editors in the first one's state switch, so that afterwards
    // all of them agree.
    const bool reference = (editors.front()->*which.get)();
    // The reference was copied before the loop, so flipping the first editor doesn't change what
    // the later ones are compared with.
    for (EditorTextView* editor : editors)
        if ((editor->*which.get)() == reference) flip(*editor, which, !reference);
}

}  // namespace

// Holds only tools that exclude the shortcut whatever their state. The QR and MIME tools depend on
// their current mode or tab, so refresh tests those separately.
const std::unordered_set<Tool>& EditorCommands::openShortcutExclusions() {
    // The image batch tools' list headers open images with Ctrl+O.
    static const std::unordered_set<Tool> tools{Tool::certificate,  Tool::base64Image,   Tool::hash,
                                                Tool::imageConvert, Tool::imageResize,   Tool::imageCompress,
                                                Tool::exif,         Tool::imagePalette, Tool::appIcon};
    return tools;
}

const std::unordered_set<Tool>& EditorCommands::saveShortcutExclusions() {
    // The QR tool is listed here outright, so Ctrl+S is withheld in both of its modes, unlike
    // Ctrl+O.
    static const std::unordered_set<Tool> tools{Tool::base64Image, Tool::markdown, Tool::qrCode};
    return tools;
}

EditorCommands::EditorCommands(AppModel& model, EditorSettings& editor, QObject* parent)
    : QObject(parent), model_(&model), editor_(&editor) {
    auto make = [this](const QString& title, auto slot) {
        auto* action = new QAction(title, this);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    open_ = make(QStringLiteral("Open\u2026"), [] { EditorFileCommands::openIntoFocusedEditor(); });
    save_ = make(QStringLiteral("Save\u2026"), [] { EditorFileCommands::saveFocusedEditor(); });
    openInDefaultApp_ =
        make(QStringLiteral("Open in Default App"), [] { EditorFileCommands::openFocusedEditorInDefaultApp(); });
    // The zoom slots hold a guarded pointer, so triggering one after the settings object is
    // destroyed does nothing.
    QPointer<EditorSettings> settings(&editor);
    bigger_ = make(QStringLiteral("Bigger"), [settings] {
        if (settings) settings->setFontSize(EditorZoom::bigger(settings->fontSize()));
    });
    bigger_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Plus));
    smaller_ = make(QStringLiteral("Smaller"), [settings] {
        if (settings) settings->setFontSize(EditorZoom::smaller(settings->fontSize()));
    });
    smaller_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    actualSize_ = make(QStringLiteral("Actual Size"), [settings] {
        if (settings) settings->setFontSize(EditorZoom::standard);
    });
    actualSize_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    toggleWrap_ = make(QStringLiteral("Toggle Line Wrap"), [] { toggleLineWrap(); });
    toggleWrap_->setShortcut(QKeySequence(Qt::META | Qt::CTRL | Qt::Key_W));
    toggleLineNumbers_ = make(QStringLiteral("Toggle Line Numbers"), [] { toggleLineNumbers(); });
    toggleLineNumbers_->setShortcut(QKeySequence(Qt::META | Qt::CTRL | Qt::Key_L));

    // The selected tool, the QR mode and the MIME tab all feed the shortcut decision, so a change
    // in any of them must reach refresh. Recent files have their own signal, which spares the
    // submenu a rebuild on other settings changes.
    connect(&sessionOf(model), &ShellSession::selectionChanged, this, &EditorCommands::refresh);
    connect(&editor, &EditorSettings::changed, this, &EditorCommands::refresh);
    connect(&QRReaderState::shared(), &QRReaderState::changed, this, &EditorCommands::refresh);
    connect(&SecurityMIMETabSignal::shared(), &SecurityMIMETabSignal::changed, this, &EditorCommands::refresh);
    connect(&editor, &EditorSettings::recentFilesChanged, this, &EditorCommands::refreshRecentFiles);
    // Must come after every action is made, since refresh dereferences them. It also gives Open
    // and Save their first shortcuts.
    refresh();
}

void EditorCommands::addFileItems(QMenu* file, QAction* before, QAction* saveBefore) {
    if (!file) return;
    file->insertAction(before, open_);
    // The file menu owns the submenu. If that menu is destroyed, the guarded pointer becomes null
    // and the next call builds a new one. It is filled here because earlier refreshRecentFiles
    // calls return without a submenu.
    if (!recent_) {
        recent_ = new QMenu(QStringLiteral("Open Recent"), file);
        refreshRecentFiles();
    }
    file->insertMenu(before, recent_);
    file->insertAction(saveBefore, save_);
    file->insertAction(saveBefore, openInDefaultApp_);
}

void EditorCommands::addViewItems(QMenu* view) {
    if (!view) return;
    view->addSeparator();
    view->addAction(bigger_);
    view->addAction(smaller_);
    view->addAction(actualSize_);
    view->addSeparator();
    view->addAction(toggleWrap_);
    view->addAction(toggleLineNumbers_);
    view->addSeparator();
}

void EditorCommands::refresh() {
    // Without a model there is no selection, so nothing is excluded and both shortcuts are set.
    const std::optional<Tool> selection = model_ ? sessionOf(*model_).selection() : std::nullopt;
    // The QR reader opens images with Ctrl+O; the generator leaves it to the editor.
    const bool readerOpens = selection == Tool::qrCode && QRReaderState::shared().mode() == QRReaderState::Mode::read;
    // The MIME Types screen chooses files with Ctrl+O on its Detect File tab.
    const bool mimeOpens = selection == Tool::mimeTypes && model_ && SecurityMIMEModel::opensFiles(packStates(*model_));
    const bool openExcluded =
        selection && (openShortcutExclusions().contains(*selection) || readerOpens || mimeOpens);
    const bool saveExcluded = selection && saveShortcutExclusions().contains(*selection);
    // An empty sequence removes only the key; the menu item stays enabled. Two active actions
    // sharing Ctrl+O would be ambiguous in Qt, and neither would trigger normally.
    open_->setShortcut(openExcluded ? QKeySequence() : QKeySequence(Qt::CTRL | Qt::Key_O));
    save_->setShortcut(saveExcluded ? QKeySequence() : QKeySequence(Qt::CTRL | Qt::Key_S));
    // Without settings the size counts as standard, which leaves Actual Size disabled.
    const double size = editor_ ? editor_->fontSize() : EditorZoom::standard;
    bigger_->setEnabled(size < EditorZoom::maximum);
    smaller_->setEnabled(size > EditorZoom::minimum);
    actualSize_->setEnabled(size != EditorZoom::standard);
}

void EditorCommands::refreshRecentFiles() {
    if (!recent_) return;
    recent_->clear();
    const QList<QUrl> files = editor_ ? editor_->recentFiles() : QList<QUrl>();
    for (const QUrl& url : files) {
        const QString path = url.toLocalFile();
        // The title shows only the file name, but the slot captures the full path by value, so two
        // files with the same name in different folders each open their own.
        recent_->addAction(vantrell::literalTitle(QFileInfo(path).fileName()), this,
                           [path] { EditorFileCommands::openRecent(path); });
    }
    if (!files.isEmpty()) recent_->addSeparator();
    QPointer<EditorSettings> settings(editor_);
    QAction* clear = recent_->addAction(QStringLiteral("Clear Menu"), this, [settings] {
        if (settings) settings->clearRecentFiles();
    });
    // With no recent files the submenu holds just this disabled item.
    clear->setEnabled(!files.isEmpty());
}

void EditorCommands::toggleLineWrap() {
    toggle({&EditorTextView::wrapsLines, &EditorTextView::setWrapsLines, &EditorSettings::setWrapOverride});
}

void EditorCommands::toggleLineNumbers() {
    toggle({&EditorTextView::showsLineNumbers, &EditorTextView::setShowsLineNumbers,
            &EditorSettings::setLineNumberOverride});
}

}  // namespace tinkerdesk

#include "moc_EditorCommands.cpp"
