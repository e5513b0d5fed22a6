#pragma once
// The property-list converter's files: "Open Plist…" reads an XML or binary
// .plist into the input, "Save Binary…" writes the binary output as a
// .plist file.
//
// A chosen file is read through the editor's importer: only a regular file
// is read, off the GUI thread, never past the converter's own input limit,
// and every refusal is the importer's alert. The dialogs go through a small
// replaceable interface, so that tests answer them with paths in a
// temporary folder; alerts and beeps go through the editor's presenter.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace tinkerdesk {

class DataPackModel;
class PackToolState;

namespace DataPackPlistFiles {

// The largest file read: the converter's own input limit.
inline constexpr std::int64_t openLimit = 20'000'000;

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // One file, no folders; the completion runs only when one was chosen.
    // window: the window the dialog is modal on (nullptr: free-standing).
    virtual void chooseOpen(QWidget* window, std::function<void(const QString& path)> completion) = 0;
    // The place to save a .plist, offering the name; the completion runs
    // only when the user confirmed.
    virtual void chooseSave(QWidget* window, const QString& suggestedName,
                            std::function<void(const QString& path)> completion) = 0;
};

// The dialogs in use (the standard Qt ones unless replaced).
Dialogs& dialogs();
// Replaces them; nullptr restores the standard ones. The caller keeps
// ownership.
void setDialogs(Dialogs* dialogs);

// The window a dialog is modal on: the active window while it shows no
// modal dialog of its own, else none.
QWidget* dialogWindow();

// The bytes of a binary output: the text without white space, read as
// standard Base64; nothing when that fails or gives no bytes.
std::optional<QByteArray> binaryBytes(const QString& outputText);

// "Open Plist…": chooses a file and, once it is read and made the
// converter's input text (off the GUI thread), puts it in with the forward
// direction and the watcher told not to examine it. A refused file changes
// nothing. done (may be empty) gets whether an input was put in.
void open(PackToolState& pack, DataPackModel& model, std::function<void(bool opened)> done = {});

// "Save Binary…": an output that is not Base64 beeps and shows no dialog;
// otherwise the bytes are written where the user chooses, and a failed
// write beeps after the writer's alert. done (may be empty) gets whether a
// file was written; it is not called when the dialog is cancelled.
void save(const QString& outputText, std::function<void(bool written)> done = {});

}  // namespace DataPackPlistFiles

}  // namespace tinkerdesk
