#pragma once
// The Keyboard Shortcuts reference: one page of the application's keys,
// grouped by area. Each key is read from the menu action that binds it, so
// the page and the menus agree; the two desktop-wide keys come from the
// hot-key registry's settings. It opens as a sheet on the window in use, or
// as a window of its own in the middle of the screen.

#include <QDialog>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

namespace ShortcutsText {
inline const QString title = QStringLiteral("Keyboard Shortcuts");
inline const QString notSet = QStringLiteral("Not set");
inline const QString done = QStringLiteral("Done");
}  // namespace ShortcutsText

struct ShortcutEntry {
    // A section header has a title and nothing else.
    QString section;
    QString keys;
    QString description;
    // Empty: the key label is read aloud instead.
    QString spoken;

    bool isHeader() const { return !section.isEmpty(); }
    // "All tools: Shift-Control-0".
    QString accessibleDescription() const;
};

namespace ShortcutsContent {
// The table, with the keys of the actions found below `window` (a main
// window's menus) and the recorded hot keys in `defaults`; without a window
// the application's own bindings stand.
std::vector<ShortcutEntry> entries(const QWidget* window, const vantrell::VantrellDefaults& defaults);
}  // namespace ShortcutsContent

class ShortcutsView final : public QWidget {
    Q_OBJECT

public:
    ShortcutsView(const std::vector<ShortcutEntry>& entries, std::function<void()> done, QWidget* parent = nullptr);
};

namespace ShortcutsWindow {

enum class Presentation { sheet, window };
// How the reference opens over the window in use (the active window, else
// a main window): a sheet unless there is none, it is hidden, it already
// has a sheet, or it is a panel.
Presentation presentation(const QWidget* host);
// The window in use, as presentation() takes it.
QWidget* hostWindow();

// Opens the reference, or brings the open one forward.
QDialog* show();
// Ends the sheet or closes the window, and forgets it.
void close();
// The stored window (none before the first open and after close()).
QDialog* current();

}  // namespace ShortcutsWindow

}  // namespace tinkerdesk
