#pragma once
// The permissions screen's words and the small rules behind what it shows:
// the presets, the grid's labels and the bits its boxes stand for, the chmod
// commands, the heading's type character and the umask lines. Pure
// functions, so they are checked without widgets.

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

#include "TinkerdeskKit/Text/PermissionsTool.h"

namespace tinkerdesk::PermissionsText {

using Who = UnixPermissions::Who;
using Access = UnixPermissions::Access;

// The presets menu, in its order.
inline const std::array<QString, 10> presets = {
    QStringLiteral("644"), QStringLiteral("600"),  QStringLiteral("755"),  QStringLiteral("700"),
    QStringLiteral("775"), QStringLiteral("777"),  QStringLiteral("400"),  QStringLiteral("1777"),
    QStringLiteral("2775"), QStringLiteral("4755"),
};

// The grid: a row per class, a column per right and one for the class's
// special bit.
QString rowLabel(Who who);          // "Owner", "Group", "Others"
QString specialTitle(Who who);      // "setuid", "setgid", "sticky"
std::uint16_t specialBit(Who who);  // 0o4000, 0o2000, 0o1000
QString columnHeader(Access access);  // "Read", "Write", "Exec"
// The accessible name of a right's box: "Owner read", "Others execute".
QString boxAccessibleName(Who who, Access access);

// What a click on a box makes of the mode shown: the right (or the special
// bit) set or cleared, every other bit as it was.
UnixPermissions withRight(UnixPermissions permissions, Who who, Access access, bool on);
UnixPermissions withSpecial(UnixPermissions permissions, Who who, bool on);

// "u=rwx,g=rx,o=rx": each class and the rights it holds; the special bits
// have no clause.
QString symbolicClauses(UnixPermissions permissions);
QString symbolicCommand(UnixPermissions permissions);  // "chmod u=rwx,g=rx,o=rx"
// "chmod 755 file", "chmod 4755 dir".
QString octalCommand(UnixPermissions permissions, bool directory);
// What the copy button copies: "chmod 755 ", ready for a path to be typed.
QString copiedCommand(UnixPermissions permissions);
// The heading's ls form: "-rwxr-xr-x", "drwxr-xr-x".
QString typeCharacter(bool directory);
QString headingSymbolic(UnixPermissions permissions, bool directory);

// The umask panel's two lines, the labels padded to twelve characters:
// "new files   644  rw-r--r--" and "new dirs    755  rwxr-xr-x". Nothing
// for a text that is not a umask.
struct UmaskLines {
    QString files;
    QString directories;
    friend bool operator==(const UmaskLines&, const UmaskLines&) = default;
};
std::optional<UmaskLines> umaskLines(const QString& umask);

inline const QString modePlaceholder = QStringLiteral("755, rwxr-xr-x, -rw-r--r--, u+x,g-w\u2026");
inline const QString modeAccessibleLabel = QStringLiteral("Mode: octal, symbolic or chmod expression");
inline const QString presetsTitle = QStringLiteral("Presets");
inline const QString invalidSymbol = QStringLiteral("questionmark.circle");
inline const QString invalidTitle = QStringLiteral("Not a mode or chmod expression");
inline const QString specialHeader = QStringLiteral("Special");
inline const QString directoryTitle = QStringLiteral("Directory (d)");
inline const QString copyAxName = QStringLiteral("chmod command");
inline const QString umaskTitle = QStringLiteral("umask");
inline const QString umaskPlaceholder = QStringLiteral("022");
inline const QString umaskAccessibleLabel = QStringLiteral("umask");
inline const QString umaskError = QStringLiteral("umask must be octal, e.g. 022");

}  // namespace tinkerdesk::PermissionsText
