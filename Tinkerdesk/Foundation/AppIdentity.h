#pragma once
// The application's name and icon, for any screen that shows them. They sit
// down here so that a screen need not reach up to the application object
// that starts the process for a constant.

#include <QIcon>
#include <QString>

namespace tinkerdesk::AppIdentity {

inline const QString appName = QStringLiteral("Tinkerdesk");

// The icon as the desktop entry's icon file draws it, from the resources.
inline QIcon applicationIcon() { return QIcon(QStringLiteral(":/tinkerdesk/app.vantrell.tinkerdesk.svg")); }

}  // namespace tinkerdesk::AppIdentity
