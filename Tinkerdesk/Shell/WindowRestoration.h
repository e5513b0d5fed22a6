#pragma once
// What a main window leaves behind for the next launch: its selection and
// its frame, and the screen the frame was on. The desktop keeps no window
// state for the application, so the application keeps its own; the first
// plain main window of a launch takes it back.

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

    // Nothing when no record is stored or it does not read as one.
    static std::optional<WindowRestoration> load(const vantrell::VantrellDefaults& defaults);
    void save(vantrell::VantrellDefaults& defaults) const;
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
