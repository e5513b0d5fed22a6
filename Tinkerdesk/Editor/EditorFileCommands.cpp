/*
 * Puts the editor's questions and alerts on screen and finds the text editors inside a window. The
 * free functions for choosing a file, alerting and confirming ask panels() for the current
 * presenter on every call, so a replacement set through setPanels() takes effect from the next
 * call. File and folder choosers return before the user has answered and hand the result to a
 * completion, while confirm and choose run a nested event loop and return the answer itself.
 * openOneFile builds its dialog directly, without asking the presenter, and the standard
 * presenter's chooseFile is built on it. The editor searches start from a root widget, by default
 * the one frontWindow() picks, and walk its child widgets.
 */
#include "Tinkerdesk/Editor/EditorFileCommands.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <utility>

#include "Tinkerdesk/Editor/EditorFileSupport.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "VantrellUI/VantrellTitles.h"

namespace tinkerdesk::EditorFileCommands {

namespace detail {

// Trailing slashes go first because QFileInfo::fileName() is empty for a path that ends in one:
// "/tmp/build//" becomes "/tmp/build" and gives "build". The size check keeps a lone "/" from
// being cut to nothing; its name is empty.
QString lastComponent(const QString& path) {
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/'))) trimmed.chop(1);
    return QFileInfo(trimmed).fileName();
}

}  // namespace detail

namespace {

// A window that can carry a window-modal alert: visible, a real window (not
// a tool window, popup or dialog) and showing no modal dialog of its own.
QWidget* sheetWindow() {
    QWidget* window = QApplication::activeWindow();
    if (!window || !window->isVisible()) return nullptr;
    const Qt::WindowType type = window->windowType();
    // Compared for equality, not tested as a flag: Qt::Dialog, Qt::Tool and Qt::Popup all contain
    // the Qt::Window bit, so a bit test would let them through.
    if (type != Qt::Window) return nullptr;
    if (QApplication::activeModalWidget()) return nullptr;
    return window;
}

// A sheet on the window when there is one, else a window of its own; the
// completion hears only a chosen path.
void showFileDialog(QFileDialog* dialog, bool onWindow, std::function<void(const QString&)> completion) {
    // The dialog is its own context object, so the connection and the completion it holds go away
    // with the dialog. Cancelling emits no fileSelected, and the completion is then dropped
    // without a call.
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                     [completion = std::move(completion)](const QString& path) {
                         if (!path.isEmpty() && completion) completion(path);
                     });
    if (onWindow) {
        // open() makes the dialog window-modal and returns at once; the choice arrives later
        // through the signal.
        dialog->open();
    } else {
        dialog->setWindowModality(Qt::NonModal);
        dialog->show();
    }
}

// Holds no state of its own, so one instance serves every caller. The file dialogs live on the
// heap and delete themselves on closing, because the method that made them has returned by then.
class StandardPanels final : public Panels {
public:
    void chooseFile(QWidget* window, std::function<void(const QString&)> completion) override {
        // window() climbs from any child widget to its top-level window, so a caller may pass a
        // pane. While another modal dialog is up the parent is dropped, and the panel takes the
        // free-standing path.
        QWidget* parent = window && !QApplication::activeModalWidget() ? window->window() : nullptr;
        openOneFile(parent, QString(), {}, nullptr, std::move(completion));
    }

    void chooseSaveLocation(QWidget* window, const QString& suggestedName, const QString& typeFilter,
                            std::function<void(const QString&)> completion) override {
        QWidget* parent = window && !QApplication::activeModalWidget() ? window->window() : nullptr;
        auto* dialog = new QFileDialog(parent);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        // AnyFile accepts a name that does not exist yet, which a save needs.
        dialog->setFileMode(QFileDialog::AnyFile);
        QStringList filters;
        if (!typeFilter.isEmpty()) filters << typeFilter;
        // The first filter in the list is the one selected at the start. A typeFilter of "JSON
        // (*.json)" gives that entry followed by "All Files (*)"; an empty one leaves "All Files
        // (*)" alone.
        filters << QStringLiteral("All Files (*)");
        dialog->setNameFilters(filters);
        dialog->selectFile(suggestedName);
        showFileDialog(dialog, parent != nullptr, std::move(completion));
    }

    void chooseFiles(QWidget* window, bool allowsMultiple, const QStringList& nameFilters, const QString& prompt,
                     const QString& message, std::function<void(const QStringList&)> completion) override {
        QWidget* parent = window && !QApplication::activeModalWidget() ? window->window() : nullptr;
        auto* dialog = new QFileDialog(parent);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setFileMode(allowsMultiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        if (!nameFilters.isEmpty()) dialog->setNameFilters(nameFilters);
        if (!prompt.isEmpty()) dialog->setLabelText(QFileDialog::Accept, prompt);
        if (!message.isEmpty()) dialog->setWindowTitle(message);
        dialog->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
        // filesSelected carries the whole selection in one call, as a list of one for a single
        // file, so both file modes share this handler.
        QObject::connect(dialog, &QFileDialog::filesSelected, dialog,
                         [completion = std::move(completion)](const QStringList& paths) {
                             if (!paths.isEmpty() && completion) completion(paths);
                         });
        dialog->open();
    }

    void chooseFolder(QWidget* window, const QString& prompt, const QString& message,
                      std::function<void(const QString&)> completion) override {
        QWidget* parent = window && !QApplication::activeModalWidget() ? window->window() : nullptr;
        auto* dialog = new QFileDialog(parent);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        if (!prompt.isEmpty()) dialog->setLabelText(QFileDialog::Accept, prompt);
        if (!message.isEmpty()) dialog->setWindowTitle(message);
        dialog->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
        QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                         [completion = std::move(completion)](const QString& folder) {
                             if (!folder.isEmpty() && completion) completion(folder);
                         });
        dialog->open();
    }

    void presentPanel(const Alert& alert) override {
        QWidget* window = sheetWindow();
        auto* box = new QMessageBox(QMessageBox::Warning, QApplication::applicationDisplayName(), alert.text,
                                    QMessageBox::Ok, window);
        box->setInformativeText(alert.informativeText);
        if (window) {
            // Self-deletion is set on this path alone. exec() below would honour it too, and the
            // explicit delete after it would then free the box twice.
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->setWindowModality(Qt::WindowModal);
            box->open();
            return;
        }
        box->setWindowModality(Qt::ApplicationModal);
        box->exec();
        delete box;
    }

    bool confirm(const QString& text, const QString& informativeText, const QString& button) override {
        // The single button has index 0. Cancel gives nullopt, which compares unequal to 0, so it
        // reads as false.
        return choose(text, informativeText, {button}) == 0;
    }

    std::optional<int> choose(const QString& text, const QString& informativeText, const QStringList& buttons) override {
        QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text);
        box.setInformativeText(informativeText);
        box.setWindowModality(Qt::ApplicationModal);
        // Kept in the order of the titles passed in, so a position here is the index returned.
        // Cancel is left out on purpose.
        std::vector<QAbstractButton*> choices;
        for (const QString& title : buttons)
            choices.push_back(box.addButton(vantrell::literalTitle(title), QMessageBox::AcceptRole));
        box.addButton(QMessageBox::Cancel);
        // The cast holds because addButton() with a text and a role returns a QPushButton. front()
        // on an empty vector is undefined, hence the check.
        if (!choices.empty()) box.setDefaultButton(static_cast<QPushButton*>(choices.front()));
        box.exec();
        // With buttons {"Save", "Discard"}, clicking Discard returns 1; Cancel matches no entry
        // and falls through to nullopt.
        for (std::size_t index = 0; index < choices.size(); ++index)
            if (box.clickedButton() == choices[index]) return static_cast<int>(index);
        return std::nullopt;
    }

    void beep() override { QApplication::beep(); }

    bool openWithDefaultApplication(const QString& path) override {
        // fromLocalFile() builds a proper file URL, so characters such as "#" or "?" in a name
        // stay part of the path.
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
};

// Returns a reference to the pointer so that setPanels() can assign through it. The pointer does
// not own its target: a replacement must stay alive until another one, or nullptr, is set.
Panels*& installedPanels() {
    static Panels* panels = nullptr;
    return panels;
}

void collectEditors(QWidget* widget, std::vector<EditorTextView*>& found) {
    if (auto* editor = qobject_cast<EditorTextView*>(widget)) {
        found.push_back(editor);
        return;
    }
    // children() also lists layouts and other plain objects, hence the cast. isWindow() leaves out
    // dialogs parented to this widget. isHidden() reports an explicit hide, unlike !isVisible(),
    // so editors in a window that has not been shown yet are still found, while the pages a
    // stacked widget has hidden are not. The root itself is not tested.
    for (QObject* child : widget->children())
        if (auto* childWidget = qobject_cast<QWidget*>(child);
            childWidget && !childWidget->isWindow() && !childWidget->isHidden())
            collectEditors(childWidget, found);
}

}  // namespace

Panels& panels() {
    static StandardPanels standard;
    Panels* installed = installedPanels();
    return installed ? *installed : standard;
}

void setPanels(Panels* replacement) { installedPanels() = replacement; }

void chooseFile(QWidget* window, std::function<void(const QString&)> completion) {
    panels().chooseFile(window, std::move(completion));
}

QFileDialog* openOneFile(QWidget* window, const QString& title, const QStringList& filters, QObject* context,
                         std::function<void(const QString&)> opened, const QString& acceptLabel) {
    auto* dialog = new QFileDialog(window, title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    if (!filters.isEmpty()) dialog->setNameFilters(filters);
    if (!acceptLabel.isEmpty()) dialog->setLabelText(QFileDialog::Accept, acceptLabel);
    // With a context, its destruction also cuts the connection, so a late choice cannot call into
    // an object that is gone.
    QObject::connect(dialog, &QFileDialog::fileSelected, context ? context : dialog,
                     [opened = std::move(opened)](const QString& path) {
                         if (!path.isEmpty() && opened) opened(path);
                     });
    if (window) {
        dialog->open();
    } else {
        dialog->setWindowModality(Qt::NonModal);
        dialog->show();
    }
    // The dialog deletes itself once closed, so a caller that keeps the pointer needs a guard such
    // as QPointer.
    return dialog;
}

void presentPanel(const Alert& alert) { panels().presentPanel(alert); }

bool confirm(const QString& text, const QString& informativeText, const QString& button) {
    return panels().confirm(text, informativeText, button);
}

std::vector<EditorTextView*> editors(QWidget* root) {
    std::vector<EditorTextView*> found;
    // A null root gives an empty list, which lets editorsOfFrontWindow() pass on frontWindow()
    // unchecked.
    if (root) collectEditors(root, found);
    return found;
}

QWidget* frontWindow() {
    // This can be a dialog as well as a main window; the name test below applies to the fallback
    // alone.
    if (QWidget* active = QApplication::activeWindow()) return active;
    // Without an active window, the first visible main window stands in.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->objectName().startsWith(QLatin1String("main"))) return window;
    return nullptr;
}

std::vector<EditorTextView*> editorsOfFrontWindow() { return editors(frontWindow()); }

EditorTextView* focusedEditor() {
    QWidget* window = frontWindow();
    auto* editor = qobject_cast<EditorTextView*>(QApplication::focusWidget());
    // The cast already yields null when nothing, or something other than an editor, has the focus.
    // The window comparison ties the result to the same window that editorsOfFrontWindow()
    // searches.
    if (!editor || !window || editor->window() != window) return nullptr;
    return editor;
}

}  // namespace tinkerdesk::EditorFileCommands
