#pragma once
// Renders any widget into a PNG file, off to the side of the user's work, so
// screenshots of screens come out automatically in light and dark and under
// each theme. A run is asked for from outside through settings or launch
// arguments: "VantrellSnapshots" (output folder), "VantrellSnapshotsOnly"
// (comma-separated names, "prefix*" patterns allowed), "VantrellSnapshotsActive"
// and the environment variable VANTRELL_SNAPSHOT_DEBUG.

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

#include "VantrellUI/VantrellThemeStore.h"

class QWidget;

namespace vantrell::VantrellSnapshot {

// The requested output folder, read anew on every call.
std::optional<QString> requestedDirectory();
// The name patterns, or none when the switch is not set.
std::optional<QStringList> onlyFilter();
// Splits a filter setting at commas, trims blanks and drops empty pieces.
QStringList parseFilter(const QString& setting);

// Whether a file name (without extension) is selected: its base name, with
// a trailing "-light" and then "-dark" removed, against the patterns.
bool wants(const QString& name);
bool wants(const QString& name, const std::optional<QStringList>& filter);

// Renders the widget at exactly `size` into a PNG file in a light or dark
// context, after letting layout and animations settle. The widget is hosted
// for the render and handed back to its former parent afterwards. Returns
// whether the file was written; a name the filter rejects is not drawn.
bool render(QWidget* view, QSize size, const QString& file, VantrellColorScheme scheme,
            const QString& title = {}, double settleSeconds = 0.6);
// NAME-light.png and NAME-dark.png in the folder.
bool renderBoth(QWidget* view, QSize size, const QString& name, const QString& folder, const QString& title = {});
// NAME.png under one theme (dark when the theme has no light palette); the
// user's theme is current again afterwards.
bool renderThemed(QWidget* view, QSize size, const QString& name, const QString& themeID, const QString& folder,
                  const QString& title = {});

// Ends the application once a driver has rendered what it wanted.
void finish();

}  // namespace vantrell::VantrellSnapshot
