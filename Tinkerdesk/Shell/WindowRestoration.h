#pragma once
// What the main windows leave behind for the next launch: each one's
// selection and frame, and the screen the frame was on. The desktop keeps
// no window state for the application, so the application keeps its own;
// the first plain main window of a launch brings them all back.

#include <QList>
#include <QRect>
#include <QString>

#include <optional>

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

struct WindowRestoration {
    // The settings key of the record.
    static inline const QString defaultsKey = QStringLiteral("mainWindow.restoration");

    // A tool identifier or "home", as the window's stored selection is kept.
    QString selectedTool;
    // The window's normal (not maximised) geometry, in desktop coordinates.
    QRect frame;
    bool maximized = false;
    // The name of the screen the frame was on.
    QString screen;
    // The window showed tool states of its own (a tool opened in a new
    // window); it comes back as such a window.
    bool independent = false;

    // The front window's record; nothing when no record is stored or it
    // does not read as one.
    static std::optional<WindowRestoration> load(const vantrell::VantrellDefaults& defaults);
    // A record of one window (the windows behind it are dropped).
    void save(vantrell::VantrellDefaults& defaults) const;

    // Every window's record, from the back to the front. The front one is
    // stored as the one-window record always was, the others in a list
    // inside it, so a record of a single window still reads and an older
    // build still finds the front window in it.
    static QList<WindowRestoration> loadAll(const vantrell::VantrellDefaults& defaults);
    static void saveAll(vantrell::VantrellDefaults& defaults, const QList<WindowRestoration>& windows);
};

// A screen as the placement sees it: its name and the area windows may take.
struct ScreenArea {
    QString name;
    QRect available;
};

// Where a stored frame goes now: on the screen of that name when it is
// still there, else on the screen the frame overlaps most, else on the
// first; shrunk to that screen's available area (never below minimum) and
// moved inside it. An empty screen list leaves the frame as it was.
QRect restoredFrame(const QRect& frame, const QString& screen, const QList<ScreenArea>& screens,
                    const QSize& minimum);
// The same over the screens of the running desktop.
QRect restoredFrame(const QRect& frame, const QString& screen, const QSize& minimum);

}  // namespace tinkerdesk
