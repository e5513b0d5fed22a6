/*
 * Turns a mode, a class or a right into the words and chmod commands on the screen, and applies
 * one box's change to a mode. Modes come in by value and a changed copy goes out, so the caller's
 * mode stays as it was. Longer texts are built from shorter ones: octalCommand() extends
 * copiedCommand(), and symbolicCommand() wraps symbolicClauses(). Changing a shared piece changes
 * every text built on it.
 */
#include "Tinkerdesk/Permissions/PermissionsText.h"

#include <QByteArray>

namespace tinkerdesk::PermissionsText {

namespace {

QString qt(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString classLetter(Who who) {
    switch (who) {
        case Who::user: return QStringLiteral("u");
        case Who::group: return QStringLiteral("g");
        case Who::other: return QStringLiteral("o");
    }
    // Reached only by a value outside the enumerators. The switch has no default, which lets a
    // compiler warn here when an enumerator is added without a case.
    return {};
}

QString rightLetter(Access access) {
    switch (access) {
        case Access::read: return QStringLiteral("r");
        case Access::write: return QStringLiteral("w");
        case Access::execute: return QStringLiteral("x");
    }
    return {};
}

QString rightWord(Access access) {
    switch (access) {
        case Access::read: return QStringLiteral("read");
        case Access::write: return QStringLiteral("write");
        case Access::execute: return QStringLiteral("execute");
    }
    return {};
}

}  // namespace

QString rowLabel(Who who) {
    switch (who) {
        case Who::user: return QStringLiteral("Owner");
        case Who::group: return QStringLiteral("Group");
        case Who::other: return QStringLiteral("Others");
    }
    return {};
}

QString specialTitle(Who who) {
    switch (who) {
        case Who::user: return QStringLiteral("setuid");
        case Who::group: return QStringLiteral("setgid");
        case Who::other: return QStringLiteral("sticky");
    }
    return {};
}

std::uint16_t specialBit(Who who) {
    switch (who) {
        case Who::user: return UnixPermissions::setuidBit;
        case Who::group: return UnixPermissions::setgidBit;
        case Who::other: return UnixPermissions::stickyBit;
    }
    return 0;
}

QString columnHeader(Access access) {
    switch (access) {
        case Access::read: return QStringLiteral("Read");
        case Access::write: return QStringLiteral("Write");
        case Access::execute: return QStringLiteral("Exec");
    }
    return {};
}

// The class words read the same as the row labels.
QString boxAccessibleName(Who who, Access access) { return rowLabel(who) + QLatin1Char(' ') + rightWord(access); }

UnixPermissions withRight(UnixPermissions permissions, Who who, Access access, bool on) {
    permissions.set(who, access, on);
    return permissions;
}

UnixPermissions withSpecial(UnixPermissions permissions, Who who, bool on) {
    const std::uint16_t bit = specialBit(who);
    // The bit is cleared first, then put back if wanted, so the result doesn't depend on whether
    // it was set before. Turning setuid off in 04755 gives 0755; turning setgid on in 0755 gives
    // 02755.
    auto mode = static_cast<std::uint16_t>(permissions.mode & ~bit);
    if (on) mode = static_cast<std::uint16_t>(mode | bit);
    return UnixPermissions(mode);
}

// A class without rights still gets its clause, because "o=" is what makes chmod take the rights
// away: 0640 gives "u=rw,g=r,o=".
QString symbolicClauses(UnixPermissions permissions) {
    QString clauses;
    for (Who who : UnixPermissions::allWho) {
        if (!clauses.isEmpty()) clauses += QLatin1Char(',');
        clauses += classLetter(who) + QLatin1Char('=');
        for (Access access : UnixPermissions::allAccess)
            if (permissions.has(who, access)) clauses += rightLetter(access);
    }
    return clauses;
}

QString symbolicCommand(UnixPermissions permissions) { return QStringLiteral("chmod ") + symbolicClauses(permissions); }

// copiedCommand() already ends in a space, so the placeholder word follows it directly.
QString octalCommand(UnixPermissions permissions, bool directory) {
    return copiedCommand(permissions) + (directory ? QStringLiteral("dir") : QStringLiteral("file"));
}

QString copiedCommand(UnixPermissions permissions) {
    return QStringLiteral("chmod ") + qt(permissions.octal()) + QLatin1Char(' ');
}

QString typeCharacter(bool directory) { return directory ? QStringLiteral("d") : QStringLiteral("-"); }

QString headingSymbolic(UnixPermissions permissions, bool directory) {
    return typeCharacter(directory) + qt(permissions.symbolic());
}

std::optional<UmaskLines> umaskLines(const QString& umask) {
    // Named so that the bytes live through the call below; the string_view doesn't own them.
    const QByteArray text = umask.toUtf8();
    const auto defaults =
        PermissionsTool::umaskDefaults(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    if (!defaults) return std::nullopt;
    // "new files" gets three spaces and "new dirs" four, so in a monospaced font both octal modes
    // start in the same column.
    const auto line = [](const char* label, UnixPermissions mode) {
        return QString::fromLatin1(label).leftJustified(12, QLatin1Char(' ')) + qt(mode.octal()) +
               QStringLiteral("  ") + qt(mode.symbolic());
    };
    return UmaskLines{line("new files", defaults->file), line("new dirs", defaults->directory)};
}

}  // namespace tinkerdesk::PermissionsText
